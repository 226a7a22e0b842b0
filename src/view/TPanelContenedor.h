// TPanelContenedor: the container of one component on the form. It knows
// its component and its view, can be selected, and carries out the
// data-entry rules of the form for the controls inside it: putting the
// record into edit on entry, the character counter while typing, the
// required-value check and the post when a control is left, and the action
// lines (Acciones) through which a choice enables, disables or clears other
// components, asking first when that would lose data.
//
// TManija is a sizing handle; containers made while ModoDiseno is set get
// four of them.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "IComponentes.h"

#include "IControlDatos.h"
class QMenu;
class TGrupoOpcionesDatos;
class TVistaFormulario;
class TManija;

// One action line: the value it is about, and the component numbers it
// switches (already brought into 0..255).
struct TLineaAccion {
  int Valor = -1;  // -1 when outside 0..255
  std::vector<int> Eventos;
};
std::vector<TLineaAccion> LeerAcciones(const QStringList& lineas);

class TPanelContenedor : public QFrame {
  Q_OBJECT
 public:
  TPanelContenedor(QWidget* padre, std::weak_ptr<TVistaFormulario> vista);
  ~TPanelContenedor() override;

  PComponente Componente() const { return componente_; }
  // In ModoDiseno also builds the container's hint.
  void FijarComponente(PComponente componente);
  std::shared_ptr<TVistaFormulario> Vista() const { return vista_.lock(); }

  bool Seleccionado() const { return seleccionado_; }
  // Only when selectable and different: stores, raises AlSeleccionar, repaints.
  void FijarSeleccionado(bool seleccionado);
  // Shows the state without raising anything.
  void MarcarSeleccionado(bool seleccionado);
  bool Seleccionable() const { return seleccionable_; }
  void FijarSeleccionable(bool seleccionable) { seleccionable_ = seleccionable; }
  bool AspectoMarcador() const { return marcador_; }
  void FijarAspectoMarcador(bool marcador);
  // The last accepted value of the container's choice control (P).
  int ValorGuardado() const { return valor_; }
  // Flat border and template background, or none and the parent's colour.
  void FijarMarco(bool marco);

  std::function<void(const PComponente&, bool)> AlSeleccionar;
  std::function<void(const PComponente&)> AlClic;

  // The control pass: installs the handlers of the controls inside (when
  // enganchar) and applies the current value of the choice controls without
  // asking.
  void PasarControles(bool enganchar);
  // Paints the enabled bound edits, button edits and memos red with white
  // text, keeping their colour in the help-context value.
  void ResaltarRequeridos();
  // Some control of it is marked as a missing required value.
  bool Resaltado() const;
  // The handles (empty outside design mode).
  const std::vector<QPointer<TManija>>& Manijas() const { return manijas_; }

  // Handles of the rules; public for the controls' own hooks. `componente`
  // is the one whose properties (SoloLectura, Requerido, Descripcion) rule
  // the control: the container's own when none is given, a member's for the
  // edit of a cell of a grid of components.
  void Entrar(IControlDatos& control, const PComponente& componente = nullptr);
  // False when leaving was refused (the focus goes back to the control).
  bool Salir(IControlDatos& control, const PComponente& componente = nullptr);
  void Teclear(IControlDatos& control);
  void CambioOpcion(TGrupoOpcionesDatos& grupo, bool usuario);
  void CambioCasilla(IControlDatos& casilla);
  void CambioCombo(IControlDatos& combo);
  void ActivarHijo(QWidget& control);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Clic(bool shift);
  std::shared_ptr<TVistaFormulario> VistaReceptora() const;
  bool AplicarAcciones(int valor);
  // Runs a change rule; a change that does not come from the user is applied
  // as the program's own (nothing asks, reports or clears).
  void AplicarSinConfirmar(TOrigenCambio origen, const std::function<void()>& cambio);
  // Switching this component's targets off would clear a value or grid rows.
  bool PerderiaDatos() const;
  bool Enciende(IControlDatos& control, int valor) const;
  std::vector<int> ValoresAcciones() const;
  bool Omitir(const PComponente& componente) const;
  void Avisar(QWidget& control);
  static void QuitarResaltado(IControlDatos& control);

  int valor_ = 0;
  // The control's value at the last accepted choice (combos and lookups),
  // put back when the teacher refuses the loss of data.
  QVariant valorControl_;
  bool seleccionado_ = false;
  PComponente componente_;
  bool seleccionable_ = true;
  std::weak_ptr<TVistaFormulario> vista_;
  std::vector<QPointer<TManija>> manijas_;
  bool marcador_ = false;
  // Set while the program applies a value (the "tag 1" of the rules): then
  // nothing asks, reports or clears.
  bool programatico_ = false;
  bool restaurando_ = false;
  bool enCambio_ = false;
};

class TManija : public QFrame {
  Q_OBJECT
 public:
  TManija(TPanelContenedor& contenedor, int tipo);
  int Tipo() const { return tipo_; }
  // Moves to its corner of the container.
  void Ubicar();
  QMenu* Menu() const { return menu_; }

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  void Elegir(int etiqueta);
  void Reconstruir();
  TPanelContenedor& contenedor_;
  int tipo_;
  QPoint pulsado_;
  QMenu* menu_ = nullptr;
};
