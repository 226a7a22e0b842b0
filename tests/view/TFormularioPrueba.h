// Fixture of the form tests: the installation data and a record module
// connected to the system record holding one activity, a small definition
// with every kind of control bound to it, and a presenter and view on a
// shown window, with the whole record loaded.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "TComponentePresentadorMVP.h"
#include "TFichaModuloPrueba.h"
#include "TPanelContenedor.h"
#include "TVistaFormulario.h"

class TFormularioPrueba : public TFichaModuloPrueba {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The definition's item lines of point 0 and point 1 (detail), in order.
  static QString Definicion();
  void Abrir();
  // The container of the item whose Nombre is given.
  TPanelContenedor* Contenedor(const QString& nombre) const;
  template <class T>
  T* Control(const QString& nombre) const;
  // Types text as keystrokes into the focused control.
  static void Teclear(QWidget* control, const QString& texto);
  // Runs the event loop until the condition holds (at most a few seconds).
  static bool Esperar(const std::function<bool()>& condicion);

  qint64 actividad_ = 0;
  std::unique_ptr<QWidget> ventana_;
  std::shared_ptr<TVistaFormulario> vista_;
  std::shared_ptr<TComponentePresentadorMVP> presentador_;
};

template <class T>
T* TFormularioPrueba::Control(const QString& nombre) const {
  TPanelContenedor* c = Contenedor(nombre);
  return c ? c->findChild<T*>() : nullptr;
}
