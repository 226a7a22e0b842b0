#include "TEnlaceCampo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include "TControlDatos.h"

void TEnlaceCampo::FijarFuente(TFuenteDatos* fuente) {
  if (fuente == fuente_) return;
  disconnect(conexion_);
  disconnect(destruida_);
  fuente_ = fuente;
  if (fuente_) {
    conexion_ = connect(fuente_, &TFuenteDatos::EventoDatos, this, &TEnlaceCampo::Evento);
    // A source that goes away leaves the control unbound and enabled.
    destruida_ = connect(fuente_, &QObject::destroyed, this, [this] {
      fuente_ = nullptr;
      control_.AplicarHabilitado();
    });
  }
}

void TEnlaceCampo::Evento(TEventoDatos evento, TCampo* campo) {
  switch (evento) {
    case TEventoDatos::EstadoCambiado:
      control_.AplicarHabilitado();
      // A closed dataset shows nothing.
      if (!control_.ConjuntoDatos() || !control_.ConjuntoDatos()->Activo()) break;
      return;
    case TEventoDatos::ActualizarRegistro:
      // A text the field cannot take stops the post (the caller gets the
      // message), so that it stays on screen instead of being replaced.
      if (control_.Modificado() && !control_.Escribir(false) && control_.ConjuntoDatos())
        control_.ConjuntoDatos()->RechazarActualizacion(QString::fromUtf8(kMensajeValorNoValido));
      return;
    case TEventoDatos::CampoCambiado:
      if (campo && campo != control_.Campo()) return;
      break;
    case TEventoDatos::ConjuntoCambiado:
    case TEventoDatos::Desplazamiento:
    case TEventoDatos::RegistroCambiado:
      break;
  }
  if (control_.cambiando_ > 0) return;  // the control's own change
  control_.MostrarCampo();
}

bool TEnlaceCampo::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn) {
    if (!dentro_) {
      dentro_ = true;
      control_.Entro();
    }
  } else if (evento->type() == QEvent::FocusOut) {
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
    // A popup or another window taking the focus for a while is no leaving.
    if (dentro_ && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
      QWidget* nuevo = QApplication::focusWidget();
      QWidget& propio = *control_.Control();
      if (!nuevo || (nuevo != &propio && !propio.isAncestorOf(nuevo))) {
        dentro_ = false;
        control_.Salio();
      }
    }
  }
  return QObject::eventFilter(objeto, evento);
}
