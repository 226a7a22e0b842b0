// IComponentePresentadorMVP: the presenter of a whole form. Its model is a
// root group into which the definition loads the current point; its view (a
// TVistaFormulario, or none) builds the controls of what is loaded.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "IArchivoEDF.h"
#include "IComponentes.h"
#include "IPresentadorMVP.h"
#include "TModuloDatos.h"
#include "TiposFormulario.h"

class QWidget;
class TFuenteDatos;
class TPanelContenedor;

// One required field found empty, as the required-field scan reports it:
// the component (by its line), the dataset and field it is bound to, and the
// row of that dataset (-1 for the current one).
struct TCampoRequeridoVacio {
  int Linea = 0;
  QString Tabla;
  QString Campo;
  int Fila = -1;
};
using TListaRequeridos = std::vector<TCampoRequeridoVacio>;

class IComponentePresentadorMVP : public virtual IPresentadorMVP {
 public:
  using TAlCargarPunto = std::function<void(IComponentePresentadorMVP& presentador)>;
  using TAlCambiarEstado = std::function<void(TedfPuntoInformacion punto, TedfAbrirOperacion operacion)>;
  using TAlFaltarRequerido = std::function<void(int punto, int subpunto, int evento, const QString& mensaje)>;
  using TAlAvanzar = std::function<void(int porcentaje)>;

  // Writes the blank definition beside the program and opens it.
  virtual void NuevaDefinicion() = 0;
  virtual void AbrirDefinicion(const QString& archivo) = 0;
  virtual void AgregarPunto(PPunto punto) = 0;
  // Makes the point (-1: the whole record) current and loads it.
  virtual void CargarPunto(int punto, int subpunto) = 0;
  // Scrolls the view to the point's or subpoint's title.
  virtual void MostrarPunto(int punto, int subpunto) = 0;
  // Analizar, then RegistrarTablas.
  virtual void PrepararTablas() = 0;
  virtual bool ObtenerSinListaTablas() const = 0;
  virtual void FijarSinListaTablas(bool sinLista) = 0;
  // Modal dialog of a point for adding (accion 1) or modifying (0) the
  // current record of the first table; true when closed with OK.
  virtual bool MostrarDetalle(int punto, std::optional<QStringList> tablas, const QString& campoClave, int accion,
                              bool editable, bool ancho, bool transaccion, bool editarPrimero) = 0;
  // Modal dialog choosing a record of `tabla`; `otro` carries the free text
  // in and out. True when closed with OK.
  virtual bool MostrarSeleccion(int punto, QString& otro, const QString& campoClave, const QString& tabla,
                                bool conOtro) = 0;
  // With a point current: Confirmar then Analizar (true); with -1 nothing.
  virtual bool Recargar() = 0;
  virtual void GuardarComo(const QString& archivo) = 0;
  virtual bool ObtenerEsDetalle() const = 0;
  virtual void FijarEsDetalle(bool esDetalle) = 0;
  virtual std::shared_ptr<IArchivoEDF> ObtenerArchivoEDF() const = 0;
  // The main form's presenter (for dialog presenters), or null.
  virtual std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentadorRaiz() const = 0;
  virtual std::shared_ptr<IFicha> ObtenerFicha() const = 0;
  // Data sources of the form, in registration order.
  virtual const QList<TFuenteDatos*>& ObtenerConjuntosDatos() const = 0;
  virtual PPunto ObtenerPunto(int indice) const = 0;
  // The presenter of the dialog shown now, or null.
  virtual std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentadorDetalle() const = 0;
  virtual int ObtenerPuntoActual() const = 0;
  virtual TAlAvanzar ObtenerAlAvanzar() const = 0;
  virtual void FijarAlAvanzar(TAlAvanzar evento) = 0;
  virtual int ObtenerSubpuntoActual() const = 0;
  // Clears the container's click event.
  virtual void LimpiarClicContenedor(TPanelContenedor& contenedor) = 0;
  virtual int CantidadPuntos() const = 0;
  virtual TAlFaltarRequerido ObtenerAlFaltarRequerido() const = 0;
  virtual void FijarAlFaltarRequerido(TAlFaltarRequerido evento) = 0;
  // The data modules where data sources are found by name; assigned by the builder.
  virtual TListaModulos& ObtenerModulosDatos() = 0;
  virtual TAlCargarPunto ObtenerAlCargarPunto() const = 0;
  virtual void FijarAlCargarPunto(TAlCargarPunto evento) = 0;
  virtual TAlCambiarEstado ObtenerAlCambiarEstado() const = 0;
  virtual QWidget* ObtenerControlOrigen() const = 0;
  virtual void FijarAlCambiarEstado(TAlCambiarEstado evento) = 0;
  virtual bool VistaBloqueada() const = 0;
  // Empties the root group and clears the selection.
  virtual void Liberar() = 0;
  // Tells the view it has no presenter.
  virtual void SoltarVista() = 0;
  virtual void SeleccionarTodos() = 0;
  virtual void CortarComponentes() = 0;
  virtual void RegistrarTablas() = 0;
  virtual void AbrirTablas() = 0;
  virtual void CerrarTablas() = 0;
  virtual void CopiarComponentes() = 0;
  virtual void PegarComponentes() = 0;
  virtual void EliminarSeleccionados() = 0;
  virtual void DeshabilitarControles() = 0;
  virtual void HabilitarControles() = 0;
  // 1 or 3: the view refreshes in place; otherwise the model notifies.
  virtual void Notificar(std::uint8_t tipo) = 0;
  virtual void AgregarComponente(std::uint8_t tipo, bool antes) = 0;
  virtual void Seleccionar(int linea, bool exclusivo) = 0;
  virtual PComponente ObtenerComponente(int linea) const = 0;
  virtual void CambiarSeleccion(const PComponente& componente, bool seleccionado) = 0;
  // Raises AlCambiarEstado with code 0, 1, 4 or 5 for tipo 0..3.
  virtual void NotificarEstado(int tipo) = 0;
  // Paints the bound edits of the empty required fields red.
  virtual void MostrarRequeridos(const TListaRequeridos& faltantes) = 0;
};
