// TComponentePresentadorMVP: the presenter of a whole form. It owns the form
// definition through which points are made current and loaded into its root
// group; the view observes that group, so loading a point builds the
// controls. It also registers, opens and closes the data sources the form is
// bound to, runs the modal detail and selection dialogs (each a presenter and
// view of its own), routes the edit commands to the active control and
// serves editing of the definition itself (select, cut, copy, paste, add,
// delete components).
//
// Create it with TPresentadorMVP::Crear<TComponentePresentadorMVP>(root group,
// view or null). The view keeps its presenter weakly, so nothing needs to be
// let go by hand; SoltarVista is still offered for the builder.
#pragma once

#include <QPointer>

#include "TConjuntoDatos.h"

#include "IComponentePresentadorMVP.h"
#include "TPresentadorMVP.h"

class QLineEdit;
class TConjuntoDatos;
class TVistaFormulario;

class TComponentePresentadorMVP : public TPresentadorMVP, public virtual IComponentePresentadorMVP {
 public:
  TComponentePresentadorMVP();
  ~TComponentePresentadorMVP() override;

  // Also hands the model to the definition.
  void FijarModelo(PInterfaz modelo) override;
  // Moves the selection handler from the old view to the new one.
  void FijarVista(PInterfaz vista) override;

  void NuevaDefinicion() override;
  void AbrirDefinicion(const QString& archivo) override;
  void AgregarPunto(PPunto punto) override;
  void CargarPunto(int punto, int subpunto) override;
  void MostrarPunto(int punto, int subpunto) override;
  void PrepararTablas() override;
  bool ObtenerSinListaTablas() const override { return sinListaTablas_; }
  void FijarSinListaTablas(bool sinLista) override { sinListaTablas_ = sinLista; }
  bool MostrarDetalle(int punto, std::optional<QStringList> tablas, const QString& campoClave, int accion,
                      bool editable, bool ancho, bool transaccion, bool editarPrimero) override;
  bool MostrarSeleccion(int punto, QString& otro, const QString& campoClave, const QString& tabla,
                        bool conOtro) override;
  bool Recargar() override;
  void GuardarComo(const QString& archivo) override;
  bool ObtenerEsDetalle() const override { return esDetalle_; }
  void FijarEsDetalle(bool esDetalle) override { esDetalle_ = esDetalle; }
  std::shared_ptr<IArchivoEDF> ObtenerArchivoEDF() const override { return archivo_; }
  std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentadorRaiz() const override { return raiz_; }
  std::shared_ptr<IFicha> ObtenerFicha() const override { return archivo_->ObtenerFicha(); }
  const QList<TFuenteDatos*>& ObtenerConjuntosDatos() const override { return fuentes_; }
  PPunto ObtenerPunto(int indice) const override { return archivo_->ObtenerPunto(indice); }
  std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentadorDetalle() const override { return detalle_.lock(); }
  int ObtenerPuntoActual() const override { return archivo_->ObtenerPuntoActual(); }
  TAlAvanzar ObtenerAlAvanzar() const override { return alAvanzar_; }
  void FijarAlAvanzar(TAlAvanzar evento) override { alAvanzar_ = std::move(evento); }
  int ObtenerSubpuntoActual() const override { return archivo_->ObtenerSubpuntoActual(); }
  void LimpiarClicContenedor(TPanelContenedor& contenedor) override;
  int CantidadPuntos() const override { return archivo_->CantidadPuntos(); }
  TAlFaltarRequerido ObtenerAlFaltarRequerido() const override { return alFaltarRequerido_; }
  void FijarAlFaltarRequerido(TAlFaltarRequerido evento) override { alFaltarRequerido_ = std::move(evento); }
  TListaModulos& ObtenerModulosDatos() override { return modulos_; }
  TAlCargarPunto ObtenerAlCargarPunto() const override { return alCargarPunto_; }
  void FijarAlCargarPunto(TAlCargarPunto evento) override { alCargarPunto_ = std::move(evento); }
  TAlCambiarEstado ObtenerAlCambiarEstado() const override { return alCambiarEstado_; }
  QWidget* ObtenerControlOrigen() const override;
  void FijarAlCambiarEstado(TAlCambiarEstado evento) override { alCambiarEstado_ = std::move(evento); }
  bool VistaBloqueada() const override;
  void Liberar() override;
  void SoltarVista() override;
  void SeleccionarTodos() override;
  void CortarComponentes() override;
  void RegistrarTablas() override;
  void AbrirTablas() override;
  void CerrarTablas() override;
  void CopiarComponentes() override;
  void PegarComponentes() override;
  void EliminarSeleccionados() override;
  void DeshabilitarControles() override;
  void HabilitarControles() override;
  void Notificar(std::uint8_t tipo) override;
  void AgregarComponente(std::uint8_t tipo, bool antes) override;
  void Seleccionar(int linea, bool exclusivo) override;
  PComponente ObtenerComponente(int linea) const override;
  void CambiarSeleccion(const PComponente& componente, bool seleccionado) override;
  void NotificarEstado(int tipo) override;
  void MostrarRequeridos(const TListaRequeridos& faltantes) override;

  // Edit commands of the main window, for the active control of the form.
  void DeshacerEdicion();
  void CortarTexto();
  void CopiarTexto();
  void PegarTexto();
  void BorrarTexto();
  void SeleccionarTodoTexto();

  // The view as the form view (null when there is none or it is another kind).
  std::shared_ptr<TVistaFormulario> Vista() const;
  // For dialog presenters: the main form's presenter.
  void FijarPresentadorRaiz(std::shared_ptr<IComponentePresentadorMVP> raiz) { raiz_ = std::move(raiz); }
  // The data sources and the points that registered them (decimal indexes).
  void FijarConjuntosDatos(const QList<TFuenteDatos*>& fuentes, const QStringList& puntos);
  const QStringList& ObtenerPuntosConjuntos() const { return puntosFuentes_; }

  // The blank definition's file, in the program's folder.
  static QString ArchivoNuevaDefinicion();

 private:
  // Adds the rows of add/modify/delete grids whose required column is empty
  // to their highlighted rows.
  void ResaltarFilas(TVistaFormulario& vista, const TCampoRequeridoVacio& faltante);
  void Estado(int punto, int subpunto, TedfAbrirOperacion operacion) const;
  PCompuesto Grupo() const;
  QWidget* ControlActivo() const;
  void RegistrarTabla(const QString& nombre, int punto);
  void EnviarTecla(int tecla, Qt::KeyboardModifiers modificadores);

  QList<TFuenteDatos*> fuentes_;
  QStringList puntosFuentes_;
  std::weak_ptr<IComponentePresentadorMVP> detalle_;
  std::shared_ptr<IArchivoEDF> archivo_;
  TAlCargarPunto alCargarPunto_;
  TAlCambiarEstado alCambiarEstado_;
  std::shared_ptr<IComponentePresentadorMVP> raiz_;
  bool esDetalle_ = false;
  QPointer<QLineEdit> otroEdit_;
  QString otroCampo_;
  QPointer<TConjuntoDatos> otroConjunto_;
  TListaModulos modulos_;
  TAlFaltarRequerido alFaltarRequerido_;
  bool sinListaTablas_ = false;
  TAlAvanzar alAvanzar_;

  friend class TDialogoFormulario;
};
