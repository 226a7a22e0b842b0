// TScrollBoxContenedor: the scroll box that shows a form (the view's outer
// and inner containers). It can be selected as a whole, knows the group
// whose form it shows and the presenter to refresh, and carries the lock
// flag (Bloqueado) that the builder, the presenter and the view raise around
// long operations: while it is set notifications and container rules do
// nothing.
//
// A change of its width refreshes the form shown in it in place, once the
// resizing pauses: titles are measured again for the new width and every
// container below them moves to make room.
//
// Its widget is a plain canvas: containers are placed on it by coordinates,
// and the canvas grows to hold them. Containers and controls marked as
// anchored right (AnclarDerecha) follow the width of the visible area.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "IComponentes.h"

class IComponentePresentadorMVP;

class TScrollBoxContenedor : public QScrollArea {
  Q_OBJECT
 public:
  explicit TScrollBoxContenedor(QWidget* padre = nullptr);
  ~TScrollBoxContenedor() override;

  // The canvas that holds the containers.
  QWidget* Lienzo() const { return widget(); }
  // Resizes the canvas to hold every child (at least the visible area).
  void AjustarLienzo();

  bool Seleccionado() const { return seleccionado_; }
  void FijarSeleccionado(bool seleccionado);
  PCompuesto Compuesto() const { return compuesto_; }
  // Visible exactly when there is a group.
  void FijarCompuesto(PCompuesto compuesto);
  std::shared_ptr<IComponentePresentadorMVP> Presentador() const { return presentador_.lock(); }
  void FijarPresentador(const std::shared_ptr<IComponentePresentadorMVP>& presentador) { presentador_ = presentador; }
  bool Bloqueado() const { return bloqueado_; }
  void FijarBloqueado(bool bloqueado) { bloqueado_ = bloqueado; }

  std::function<void(const PComponente&, bool)> AlSeleccionar;
  std::function<void(const PComponente&)> AlClic;

  // Keeps the widget's right edge at its present distance from the right of
  // its parent when the parent is resized, or at `separacion` when given: a
  // layout made while the parent was narrower than its content (a window not
  // shown yet) clamps the widget, and its present distance would carry that
  // clamp to every later width.
  static void AnclarDerecha(QWidget& control, bool anclar, std::optional<int> separacion = std::nullopt);
  // Anchored top and right: the control keeps its distance from its
  // parent's right edge by moving (its width stays).
  static void AnclarDerechaMoviendo(QWidget& control, bool anclar);

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void RefrescarPorMedida();

  bool seleccionado_ = false;
  QTimer medida_;
  PCompuesto compuesto_;
  std::weak_ptr<IComponentePresentadorMVP> presentador_;
  bool bloqueado_ = false;
};

// Keeps right-anchored children in place as their parent is resized.
void SeguirAnclas(QWidget& padre);
