// TArchivoEDF: an opened form definition. It holds the file's lines (every
// read and write works on them), the header, the points and their subpoints
// with the lines they stand on, the current point and subpoint, and the
// model that components are loaded into and written from.
//
// Failures that the user must see are shown through the interaction service
// (caption "Error", error icon) and end in the silent stop
// (EAbortoSilencioso): first the specific message, then, for a component
// load, the general one. A failed load adds nothing to the model and notifies
// nobody; a failed parse leaves header, points and the pending flag as they
// were. Only Abrir (and saving) raise EedfError, without a message box.
//
// Create it with Crear (the constructor is closed to others): the points it
// parses hold counted references back to it.
#pragma once

#include <vector>

#include "IArchivoEDF.h"
#include "TFicha.h"

// Process-wide: the index of the item line whose reading failed last; -1 at
// start and at the beginning of every component load.
extern int LineaError;

class TArchivoEDF : public virtual IArchivoEDF {
  // Only TArchivoEDF can make one, so only Crear can construct.
  struct TLlave {
    explicit TLlave() = default;
  };

 public:
  static std::shared_ptr<TArchivoEDF> Crear() { return std::make_shared<TArchivoEDF>(TLlave{}); }
  explicit TArchivoEDF(TLlave) {}

  QString ObtenerArchivo() const override { return archivo_; }
  std::shared_ptr<IModeloMVP> ObtenerModelo() const override { return modelo_; }
  bool ObtenerModificado() const override { return modificado_; }
  std::shared_ptr<IFicha> ObtenerFicha() const override { return ficha_; }
  PPunto ObtenerPunto(int i) const override;
  int CantidadPuntos() const override { return int(puntos_.size()); }
  int ObtenerPuntoActual() const override { return puntoActual_; }
  QStringList& ObtenerLineas() override { return lineas_; }
  int ObtenerSubpuntoActual() const override { return subpuntoActual_; }
  void FijarSubpuntoActual(int subpunto) override { subpuntoActual_ = subpunto; }
  void FijarArchivo(const QString& archivo) override { archivo_ = archivo; }
  void FijarModelo(std::shared_ptr<IModeloMVP> modelo) override { modelo_ = std::move(modelo); }
  void FijarModificado(bool modificado) override { modificado_ = modificado; }
  void FijarPuntoActual(int punto) override { puntoActual_ = punto; }

  // Reads the header from line 1 when line 0 holds the declaration (any
  // case); without it, shows "not valid" while pending and keeps the header
  // otherwise. Then rebuilds the points from every line holding "<Punto ".
  // Also "not valid", whatever pending: fewer than two lines, a header or
  // point value that cannot be read, a point without its closing line, a
  // point inside a subpoint.
  void Analizar() override;
  // Line 1 becomes the header; then the point lines of the current selection
  // (all points, last first, each before its subpoints, last first). A point
  // never written (Lineas below 2, or its line is not a point line) gets its
  // point line and its closing line inserted, and the points below move down.
  void EscribirEncabezados() override;
  // Reads every item line of the current selection into a new plain group
  // and adds that group to the model, notifying its observers once.
  void CargarComponentes(const std::shared_ptr<IModeloMVP>& modelo) override;
  int LineaError() const override { return ::LineaError; }
  // Only while ModoDiseno is set. With the current point -1, saves the lines
  // to the file. Otherwise replaces the selection's own item lines by the
  // model's; its subpoints and the points below move with the difference.
  void EscribirComponentes() override;
  // The point goes at the end; its lines go before the last line.
  void AgregarPunto(PPunto punto) override;
  // The point goes before existente (EIndiceLista when existente is not a
  // top-level point); its lines go before existente's.
  void InsertarPunto(const PPunto& existente, PPunto punto) override;
  void SeleccionarPunto(int punto, int subpunto) override;
  void CargarPuntoEn(const std::shared_ptr<IPresentadorMVP>& presentador, int punto) override;
  bool ObtenerPendiente() const override { return pendiente_; }
  void FijarPendiente(bool pendiente) override { pendiente_ = pendiente; }
  void Confirmar() override;
  // Replaces the lines by the file's and sets pending. EedfError "No se pudo
  // acceder al archivo de sistema ..." when it cannot be read.
  void Abrir() override;
  // With the current point -1: headers, then the components, which saves the
  // file (in ModoDiseno). EedfError when the file cannot be written.
  void GuardarTodo() override;

 private:
  int LeerPunto(int linea, const PPunto& padre, std::vector<PPunto>& puntos);
  std::vector<std::pair<int, int>> RangosCarga() const;
  void LeerComponente(int linea, IItemPuntoCompuesto& grupo);
  PPunto Seleccion() const;
  void ReescribirPunto(const PPunto& punto);
  // Moves every point at or below `posicion` by delta lines and grows every
  // point whose block spans it; `excepto` is left alone.
  void Desplazar(int posicion, int delta, const IPunto* excepto);
  void Guardar() const;
  std::shared_ptr<IArchivoEDF> Yo();

  QStringList lineas_;
  QString archivo_;
  std::shared_ptr<TFicha> ficha_ = std::make_shared<TFicha>();
  std::vector<PPunto> puntos_;
  int puntoActual_ = -1;
  int subpuntoActual_ = -1;
  std::shared_ptr<IModeloMVP> modelo_;
  bool modificado_ = false;
  bool pendiente_ = true;
};
