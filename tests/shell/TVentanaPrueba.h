// Fixture base of the tests that run the main window over the record data
// module: the dialogs' waits run on the test clock, which moves on a tenth of
// a second every time the event loop turns.
#pragma once

#include <QTimer>

#include "TFichaModuloPrueba.h"

class TVentanaPrueba : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    reloj_->avanzar = false;
    QObject::connect(&pasoReloj_, &QTimer::timeout, [this] { reloj_->tick += 100; });
    pasoReloj_.start(0);
  }
  void TearDown() override {
    pasoReloj_.stop();
    TFichaModuloPrueba::TearDown();
  }

  QTimer pasoReloj_;
};
