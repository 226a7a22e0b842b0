// The bare peer of the launch and memory benchmarks: a Qt main window with a
// menu, filling the screen as the program's does, that prints "visible" at
// its first paint. A benchmark runs itself with --desnudo to get it.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>

class TVentanaDesnuda : public QMainWindow {
 protected:
  void paintEvent(QPaintEvent* evento) override {
    QMainWindow::paintEvent(evento);
    if (avisado_) return;
    avisado_ = true;
    std::fputs("visible\n", stdout);
    std::fflush(stdout);
  }

 private:
  bool avisado_ = false;
};

inline int Desnudo(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  TVentanaDesnuda ventana;
  ventana.setWindowTitle(QStringLiteral("Desnudo"));
  ventana.menuBar()->addMenu(QStringLiteral("&Archivo"))->addAction(QStringLiteral("&Salir"));
  ventana.menuBar()->addMenu(QStringLiteral("Ay&uda"));
  if (QScreen* pantalla = ventana.screen()) ventana.setGeometry(pantalla->availableGeometry());
  ventana.showMaximized();
  return aplicacion.exec();
}
