// Container frames (kind 15): a control made by class name (the component's
// Frame, registered with RegistrarClaseControl) and bound to the data source
// of the component's Tabla.
//
// A frame that is the first member of its group, or one loaded while the
// presenter has no table list, does not scroll with the form: it stands above
// the form's inner scroll box, as high as its component, and goes with its
// container. When such a frame cannot be made the user is told once, and the
// component stays without a control. A frame without a Frame name, one that
// cannot be made inside its container, and every frame in design mode show a
// placeholder instead: a framed container with the Frame name in bold italic.
#pragma once

#include <QWidget>

#include "IComponentes.h"

class TPanelContenedor;
class TVistaFormulario;

// The placeholder's caption: the Frame name, centred in bold italic.
class TRotuloMarco : public QWidget {
  Q_OBJECT
 public:
  TRotuloMarco(const QString& texto, QWidget* padre);
  QString Texto() const { return texto_; }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QString texto_;
};

// The frame of a container-frame member, or its placeholder caption; nullptr
// when a frame that stands above the form could not be made. Asked again for
// the same container, the frame already made is given back and a failure is
// not reported twice.
QWidget* CrearMarcoMiembro(TVistaFormulario& vista, TPanelContenedor& contenedor, const PComponente& miembro);
