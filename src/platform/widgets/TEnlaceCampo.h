// The QObject side of TControlDatos (which cannot be a QObject itself, its
// widget already is): it follows the data source's notifications and the
// focus of the control's widgets, and hands both to the control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "TFuenteDatos.h"

class TControlDatos;

class TEnlaceCampo : public QObject {
  Q_OBJECT

 public:
  explicit TEnlaceCampo(TControlDatos& control) : control_(control) {}

  TFuenteDatos* Fuente() const { return fuente_; }
  void FijarFuente(TFuenteDatos* fuente);
  void Seguir(QWidget& parte) { parte.installEventFilter(this); }
  // The focus is inside the control.
  bool Dentro() const { return dentro_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Evento(TEventoDatos evento, TCampo* campo);

  TControlDatos& control_;
  QPointer<TFuenteDatos> fuente_;
  QMetaObject::Connection conexion_;
  QMetaObject::Connection destruida_;
  bool dentro_ = false;
};
