// The record-file tool's report command over the program's own definition and
// a record: the PDF's text holds the stored values in form order, the blank
// report only the labels; wrong command lines and failures answer 2 and 1.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "ReporteFicha.h"
#include "TFichaModuloPrueba.h"

namespace {

class ReporteFichaTest : public TFichaModuloPrueba {
 protected:
  struct TResultado {
    int codigo;
    QString errores;
  };
  TResultado Correr(const QStringList& argumentos) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarReporteFicha(
        QStringList{QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("reporte")} + argumentos, s, e);
    return {codigo, errores};
  }
  // The program's definition as installed (Windows-1252).
  QString Definicion() { return InstalarDefinicionPrograma(QStringLiteral("Definicion.edf")); }
  static QString TextoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

TEST_F(ReporteFichaTest, ThePdfHoldsTheStoredValuesInFormOrderAndTheBlankOneOnlyTheLabels) {
  Conectar();
  const qint64 actividad = NuevaActividad(QStringLiteral("Ecología del monte"));
  Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = 'Medir la sequía', FechaInicio = '2005-03-01';"
                          "UPDATE ActividadesInvestigacion SET DirectorApellido = 'Quiroga', "
                          "AgenciaEvaluadora = 'Agencia Uno', InstitucionFinanciadora = 'Fundación Dos';"));
  NuevoInvestigador(actividad, QStringLiteral("Pérez"));
  NuevaPublicacion(actividad, 3, QStringLiteral("Libro del agua"));
  modulo_->Desconectar();
  const QString definicion = Definicion();
  const QString pdf = Ruta() + QStringLiteral("lleno.pdf");

  const auto lleno = Correr({QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), pdf});
  ASSERT_EQ(lleno.codigo, 0) << lleno.errores.toStdString();
  // With VEDAV_CAPTURA set to a file name the PDF is kept there, to be looked at.
  if (const QString copia = qEnvironmentVariable("VEDAV_CAPTURA"); !copia.isEmpty()) {
    QFile::remove(copia);
    QFile::copy(pdf, copia);
  }
  const QString texto = TextoPdf(pdf).simplified();
  const QStringList valores = {"Ecología del monte", "Medir la sequía", "Quiroga",      "Agencia Uno",
                               "Fundación Dos",     "Pérez",           "Libro del agua"};
  qsizetype desde = 0;
  for (const QString& valor : valores) {
    const qsizetype pos = texto.indexOf(valor, desde);
    EXPECT_GE(pos, 0) << valor.toStdString() << " after " << desde << " in " << texto.toStdString();
    if (pos >= 0) desde = pos + valor.size();
  }

  const QString blanco = Ruta() + QStringLiteral("blanco.html");
  const auto enBlanco =
      Correr({QStringLiteral("--en-blanco"), QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), blanco});
  ASSERT_EQ(enBlanco.codigo, 0) << enBlanco.errores.toStdString();
  QFile html(blanco);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString textoBlanco = QString::fromUtf8(html.readAll());
  EXPECT_TRUE(textoBlanco.contains(QStringLiteral("Denominación de la actividad")));
  EXPECT_TRUE(textoBlanco.contains(QStringLiteral("Apellido")));
  for (const QString& valor : valores) EXPECT_FALSE(textoBlanco.contains(valor)) << valor.toStdString();
}

TEST_F(ReporteFichaTest, WrongCommandLinesAndFailures) {
  for (const QStringList& malos : {QStringList{QStringLiteral("--sistema")},
                                   {QStringLiteral("--sistema"), QStringLiteral("salida.txt")},
                                   {QStringLiteral("--tamano"), QStringLiteral("x"), QStringLiteral("--sistema"),
                                    QStringLiteral("s.pdf")},
                                   {QStringLiteral("--otra"), QStringLiteral("--sistema"), QStringLiteral("s.pdf")}})
    EXPECT_EQ(Correr(malos).codigo, 2) << malos.join(QLatin1Char(' ')).toStdString();
  const auto sinFicha = Correr({Ruta() + QStringLiteral("no-existe.qlv06"), Ruta() + QStringLiteral("s.pdf")});
  EXPECT_EQ(sinFicha.codigo, 1);
  EXPECT_FALSE(sinFicha.errores.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("s.pdf")));
}

}  // namespace
