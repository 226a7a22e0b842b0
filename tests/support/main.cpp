// Test main: a headless QApplication exists for the whole run, so widget and
// event-loop tests work without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "PlataformaQt.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  InstalarPlataformaQt();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
