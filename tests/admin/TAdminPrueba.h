// Fixture of the administration tests: the record module connected to the
// system record, a host window, and small form definitions written into the
// application folder from point and item lines.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <functional>
#include <memory>

#include "TFichaModuloPrueba.h"
#include "TLineasEDF.h"

class TAdminPrueba : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(600, 300);
  }
  void TearDown() override {
    ventana_.reset();
    TFichaModuloPrueba::TearDown();
  }

  // An item line bound (when tabla is given) to a field, with more attributes.
  static QString Item(const QString& nombre, int tipo, const QString& mas) {
    return QStringLiteral("<Item Nombre=\"%1\" Tipo=\"%2\" Ancho=\"200\" Alto=\"21\" Margen=\"10\" Alineacion=\"1\" "
                          "Visible=\"1\" %3>\r\n</Item>")
        .arg(nombre)
        .arg(tipo)
        .arg(mas);
  }
  // A point with its items and subpoints (points nested as text).
  static QString Punto(const QString& nombre, const QString& titulo, bool visible, const QStringList& contenido,
                       const QString& mas = {}) {
    return QStringLiteral("<Punto Nombre=\"%1\" Resumen=\"%1\" Titulo=\"%2\" Detalle=\"%2\" Visible=\"%3\" %4>\r\n")
               .arg(nombre, titulo)
               .arg(visible ? 1 : 0)
               .arg(mas) +
           contenido.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</Punto>");
  }
  // Writes the definition (header "Prueba", "Detalle prueba") and gives its path.
  QString Definicion(const QStringList& puntos, const QString& nombre = QStringLiteral("prueba.edf")) const {
    const QString texto = QStringLiteral(
                              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              "<Vedav Nombre=\"Prueba\" Resumen=\"Resumen prueba\" Titulo=\"Prueba\" "
                              "Detalle=\"Detalle prueba\">\r\n") +
                          puntos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</Vedav>\r\n");
    QFile archivo(Ruta() + nombre);
    if (archivo.open(QIODevice::WriteOnly)) archivo.write(LineasEDF::Unir(texto.split(QStringLiteral("\r\n"))));
    return archivo.fileName();
  }
  static bool Esperar(const std::function<bool()>& condicion) {
    QElapsedTimer reloj;
    reloj.start();
    while (!condicion()) {
      if (reloj.elapsed() > 3000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  std::unique_ptr<QWidget> ventana_;
};
