// Keyboard input for the window tests, delivered as a user's keys are.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

// Types text into a control, key by key. Keys may rebuild the form: a
// control that goes stops the typing.
inline void Teclear(QWidget* destino, const QString& texto) {
  const QPointer<QWidget> control(destino);
  for (QChar letra : texto) {
    if (!control) return;
    QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
    QCoreApplication::sendEvent(control, &pulsar);
    if (!control) return;
    QKeyEvent soltar(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letra));
    QCoreApplication::sendEvent(control, &soltar);
  }
}

// One key, pressed and released.
inline void Tecla(QWidget* destino, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
  const QPointer<QWidget> control(destino);
  if (!control) return;
  QKeyEvent pulsar(QEvent::KeyPress, tecla, modificadores);
  QCoreApplication::sendEvent(control, &pulsar);
  if (!control) return;
  QKeyEvent soltar(QEvent::KeyRelease, tecla, modificadores);
  QCoreApplication::sendEvent(control, &soltar);
}

// Gives a control the keyboard focus as a click would, its window activated
// first (a closed dialog leaves no active window). False when it cannot take it.
inline bool Enfocar(QWidget* control) {
  for (int intento = 0; intento < 20 && control; ++intento) {
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() == control) return true;
  }
  return false;
}
