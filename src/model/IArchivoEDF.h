// An opened form definition: its lines, header, points, the current point and
// the model its components are loaded into. Implemented by TArchivoEDF; the
// form model only calls it (a point adding a subpoint has its line written).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "IFicha.h"
#include "IModeloMVP.h"

class IPresentadorMVP;

class IArchivoEDF : public virtual IInterfaz {
 public:
  virtual QString ObtenerArchivo() const = 0;
  virtual std::shared_ptr<IModeloMVP> ObtenerModelo() const = 0;
  virtual bool ObtenerModificado() const = 0;
  virtual std::shared_ptr<IFicha> ObtenerFicha() const = 0;
  // A top-level point; throws EIndiceLista outside the list.
  virtual PPunto ObtenerPunto(int i) const = 0;
  virtual int CantidadPuntos() const = 0;
  // -1 selects every point.
  virtual int ObtenerPuntoActual() const = 0;
  // The whole file, one entry per line; every read and write works on it.
  virtual QStringList& ObtenerLineas() = 0;
  // -1 selects the point itself.
  virtual int ObtenerSubpuntoActual() const = 0;
  virtual void FijarSubpuntoActual(int subpunto) = 0;
  virtual void FijarArchivo(const QString& archivo) = 0;
  virtual void FijarModelo(std::shared_ptr<IModeloMVP> modelo) = 0;
  virtual void FijarModificado(bool modificado) = 0;
  virtual void FijarPuntoActual(int punto) = 0;
  // Parses header and points from the lines.
  virtual void Analizar() = 0;
  // Rewrites the header line and the point lines of the current selection.
  virtual void EscribirEncabezados() = 0;
  // Reads the current selection's components into the model.
  virtual void CargarComponentes(const std::shared_ptr<IModeloMVP>& modelo) = 0;
  // The process-wide index of the item line that failed last (-1 none).
  virtual int LineaError() const = 0;
  // Writes the current selection's components back into the lines.
  virtual void EscribirComponentes() = 0;
  virtual void AgregarPunto(PPunto punto) = 0;
  // Inserts punto before existente.
  virtual void InsertarPunto(const PPunto& existente, PPunto punto) = 0;
  virtual void SeleccionarPunto(int punto, int subpunto) = 0;
  // Loads a point into the presenter's model (for detail dialogs).
  virtual void CargarPuntoEn(const std::shared_ptr<IPresentadorMVP>& presentador, int punto) = 0;
  virtual bool ObtenerPendiente() const = 0;
  virtual void FijarPendiente(bool pendiente) = 0;
  virtual void Confirmar() = 0;
  // Reads the file into the lines; EedfError when it does not exist.
  virtual void Abrir() = 0;
  virtual void GuardarTodo() = 0;
};
