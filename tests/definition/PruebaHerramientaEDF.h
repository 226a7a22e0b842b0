// The fixture of the vedav-edf tests: runs a command of the tool into two
// texts and finds the test definitions.
#pragma once

#include <QFile>
#include <QTextStream>

#include "HerramientaEDF.h"
#include "PruebaEDF.h"

class TPruebaHerramientaEDF : public TPruebaEDF {
 protected:
  static QString Fixture(const QString& nombre) {
    return RutaFuentes() + QStringLiteral("/tests/definition/fixtures/") + nombre;
  }
  static QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
  }
  // Runs the command; its output and error streams land in salida_ and
  // errores_. Design mode is never left set.
  int Ejecutar(const QStringList& argumentos) {
    salida_.clear();
    errores_.clear();
    QTextStream salida(&salida_), errores(&errores_);
    const int resultado = EjecutarHerramientaEDF(argumentos, salida, errores);
    EXPECT_FALSE(ModoDiseno);
    return resultado;
  }
  QString salida_, errores_;
};
