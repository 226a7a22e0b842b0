// TPanelNavegador: the record navigator of the form. A panel over the dataset
// of a record-navigator component: buttons to the first, prior, next and last
// record, a chooser that picks a record by its description field, the counter
// "R de N", and, when the component shows them, "&Nueva" (a small dialog in
// which the new record's description fields are typed) and "&Eliminar".
// Every state change of the dataset updates the buttons and is told to the
// form view (AlNavegar).
//
// TDialogoNuevaFicha is the add dialog: it is not closed while one of its
// fields is empty, and asks before dropping what was typed.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "IComponentes.h"
#include "TFuenteDatos.h"

class TConjuntoDatos;
class TEdicionDatos;
class TVistaFormulario;
enum class TEventoDatos;

class TPanelNavegador : public QFrame {
  Q_OBJECT

 public:
  explicit TPanelNavegador(QWidget* padre = nullptr);
  ~TPanelNavegador() override;

  PComponente Componente() const { return componente_; }
  void FijarComponente(PComponente componente) { componente_ = std::move(componente); }
  // The view that hears AlNavegar.
  void FijarVista(std::weak_ptr<TVistaFormulario> vista) { vista_ = std::move(vista); }

  // The child controls, made once (the add and delete buttons only when the
  // component shows them), and their placement.
  void CrearControles();
  bool ControlesCreados() const { return creados_; }
  void UbicarControles();
  // The height its controls need at the font in use.
  int AltoNecesario() const;

  TFuenteDatos* OrigenDatos() const { return fuente_; }
  void FijarOrigenDatos(TFuenteDatos* fuente);
  TConjuntoDatos* Conjunto() const;
  // Enabled states, the chooser's entry and the counter from the dataset;
  // then AlNavegar. `desdeSelector`: the move came from the chooser.
  void ActualizarEstadoNavegador(bool desdeSelector);

  // The actions of the buttons and of the chooser.
  void Primero();
  void Anterior();
  void Siguiente();
  void Ultimo();
  void ElegirRegistro(int indice);
  void EliminarRegistroNavegador();
  void AgregarRegistroNavegador();

  QPushButton* BotonAgregar() const { return agregar_; }
  QPushButton* BotonEliminar() const { return eliminar_; }
  QLabel* Etiqueta() const { return etiqueta_; }
  QComboBox* Selector() const { return selector_; }
  QToolButton* BotonPrimero() const { return primero_; }
  QToolButton* BotonAnterior() const { return anterior_; }
  QToolButton* BotonSiguiente() const { return siguiente_; }
  QToolButton* BotonUltimo() const { return ultimo_; }
  QLabel* Contador() const { return contador_; }

 protected:
  void changeEvent(QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  void Accion(const std::function<void()>& paso);
  void EventoDatos(TEventoDatos evento);
  void LlenarSelector();
  QString CampoLista() const;
  bool SoloLectura() const;
  void AvisarVista();
  // The chooser's size hint, which a chooser as wide as its entries works out
  // anew from every entry each time it is asked: kept until its entries or
  // font change.
  QSize PistaSelector() const;

  PComponente componente_;
  std::weak_ptr<TVistaFormulario> vista_;
  QPointer<TFuenteDatos> fuente_;
  std::vector<QMetaObject::Connection> conexiones_;
  bool creados_ = false;
  bool selectorSucio_ = true;
  bool actualizando_ = false;
  QPointer<QPushButton> agregar_, eliminar_;
  QPointer<QLabel> etiqueta_, contador_;
  QPointer<QComboBox> selector_;
  QPointer<QToolButton> primero_, anterior_, siguiente_, ultimo_;
  mutable QSize pistaSelector_;
  mutable QString fuentePista_;
};

class TDialogoNuevaFicha : public QDialog {
  Q_OBJECT

 public:
  // The dialog's objectName, by which scripted answers find it.
  static constexpr const char* kNombre = "dlgNuevaFicha";

  // One label and one edit per field, bound to the source.
  TDialogoNuevaFicha(TFuenteDatos* fuente, const QStringList& campos, const QStringList& descripciones);
  ~TDialogoNuevaFicha() override;

  const std::vector<TEdicionDatos*>& Cuadros() const { return cuadros_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }

  // OK posts the record only when every field holds something; any other
  // close cancels the record, after asking when something was typed.
  void done(int resultado) override;

 private:
  bool Completo() const;
  bool Modificado() const;

  QPointer<TFuenteDatos> fuente_;
  QStringList campos_;
  std::vector<TEdicionDatos*> cuadros_;
  QWidget* panelBotones_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};
