// The record-file tool's report command over the program's own definition and
// a record: the PDF's text holds the stored values in form order, the blank
// report only the labels; values print as the form shows them; hidden points
// stay out; every export format by extension; wrong command lines and
// failures answer 2 and 1.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "FControlador.h"
#include "OrdenFicha.h"
#include "TReporteFichaPrueba.h"

namespace {

// The fixture adds nothing. Each test fills the record through the inherited helpers and calls
// Correr, which puts the application folder and the "reporte" command in front of the given
// arguments.
class ReporteFichaTest : public TReporteFichaPrueba {};

TEST_F(ReporteFichaTest, ThePdfHoldsTheStoredValuesInFormOrderAndTheBlankOneOnlyTheLabels) {
  Conectar();
  const qint64 actividad = NuevaActividad(QStringLiteral("Ecología del monte"));
  // Fields of both the activity and its research row are set, so the PDF must show values from
  // both tables.
  Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = 'Medir la sequía', FechaInicio = '2005-03-01';"
                          "UPDATE ActividadesInvestigacion SET DirectorApellido = 'Quiroga', "
                          "AgenciaEvaluadora = 'Agencia Uno', InstitucionFinanciadora = 'Fundación Dos';"));
  NuevoInvestigador(actividad, QStringLiteral("Pérez"));
  NuevaPublicacion(actividad, 3, QStringLiteral("Libro del agua"));
  // The record is filled through the module's connection, and that connection is closed before the
  // command runs against the same folder.
  modulo_->Desconectar();
  const QString definicion = DefinicionPrograma();
  const QString pdf = Ruta() + QStringLiteral("lleno.pdf");

  // The output path follows --sistema, and its extension picks the format: PDF here, HTML for the
  // blank report below.
  const auto lleno = Correr({QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), pdf});
  ASSERT_EQ(lleno.codigo, 0) << lleno.errores.toStdString();
  // With VEDAV_CAPTURA set to a file name the PDF is kept there, to be looked at.
  if (const QString copia = qEnvironmentVariable("VEDAV_CAPTURA"); !copia.isEmpty()) {
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(copia);
    QFile::copy(pdf, copia);
  }
  // simplified() turns line breaks and runs of spaces into single spaces, so a value that
  // pdftotext splits across lines still matches.
  const QString texto = TextoPdf(pdf).simplified();
  const QStringList valores = {"Ecología del monte", "Medir la sequía", "Quiroga",      "Agencia Uno",
                               "Fundación Dos",     "Pérez",           "Libro del agua"};
  // Each search starts where the previous value ended, which checks the form order. If "Quiroga"
  // is found at 120, the search for "Agencia Uno" starts at 127.
  qsizetype desde = 0;
  for (const QString& valor : valores) {
    const qsizetype pos = texto.indexOf(valor, desde);
    EXPECT_GE(pos, 0) << valor.toStdString() << " after " << desde << " in " << texto.toStdString();
    // On a miss desde is left where it was, so one missing value does not make every later value
    // fail too.
    if (pos >= 0) desde = pos + valor.size();
  }

  const QString blanco = Ruta() + QStringLiteral("blanco.html");
  // --en-blanco prints the form with no values; the HTML is read as raw UTF-8 text.
  const auto enBlanco =
      Correr({QStringLiteral("--en-blanco"), QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), blanco});
  ASSERT_EQ(enBlanco.codigo, 0) << enBlanco.errores.toStdString();
  QFile html(blanco);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString textoBlanco = QString::fromUtf8(html.readAll());
  EXPECT_TRUE(textoBlanco.contains(QStringLiteral("Denominación de la actividad")));
  EXPECT_TRUE(textoBlanco.contains(QStringLiteral("Apellido")));
  // None of the seven stored values may leak into the blank report.
  for (const QString& valor : valores) EXPECT_FALSE(textoBlanco.contains(valor)) << valor.toStdString();
}

// Each of these must answer 2: --sistema with no output, a .txt output, a non-numeric --tamano,
// and an unknown option.
TEST_F(ReporteFichaTest, WrongCommandLinesAndFailures) {
  for (const QStringList& malos : {QStringList{QStringLiteral("--sistema")},
                                   {QStringLiteral("--sistema"), QStringLiteral("salida.txt")},
                                   {QStringLiteral("--tamano"), QStringLiteral("x"), QStringLiteral("--sistema"),
                                    QStringLiteral("s.pdf")},
                                   {QStringLiteral("--otra"), QStringLiteral("--sistema"), QStringLiteral("s.pdf")}})
    EXPECT_EQ(Correr(malos).codigo, 2) << malos.join(QLatin1Char(' ')).toStdString();
  // Two positional arguments, a record file that does not exist and an output path; the failure
  // answers 1, says why, and leaves no output file.
  const auto sinFicha = Correr({Ruta() + QStringLiteral("no-existe.qlv06"), Ruta() + QStringLiteral("s.pdf")});
  EXPECT_EQ(sinFicha.codigo, 1);
  EXPECT_FALSE(sinFicha.errores.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("s.pdf")));
}

TEST_F(ReporteFichaTest, ValuesPrintAsTheFormShowsThemInTheUsersLocale) {
  // The default locale is restored right after the run and before the first ASSERT, so an early
  // return cannot leave Spanish (Argentina) as the default for later tests.
  const QLocale anterior;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  Conectar();
  NuevaActividad(QStringLiteral("Ecología"));
  Ejecutar(QStringLiteral("UPDATE Actividades SET FechaInicio = '2005-03-01';"
                          "UPDATE ActividadesInvestigacion SET MontoFinanciado = 12345678;"));
  modulo_->Desconectar();
  const QString pdf = Ruta() + QStringLiteral("valores.pdf");
  const auto r = Correr({QStringLiteral("--definicion"), DefinicionPrograma(), QStringLiteral("--sistema"), pdf});
  QLocale::setDefault(anterior);
  ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
  const QString texto = TextoPdf(pdf).simplified();
  // In this locale 12345678 prints with dots for thousands and a comma for decimals, and
  // 2005-03-01 prints day first as 01/03/2005.
  EXPECT_TRUE(texto.contains(QStringLiteral("$ 12.345.678,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2005"))) << texto.toStdString();
}

TEST_F(ReporteFichaTest, APointHiddenByItsConditionIsLeftOut) {
  const QString tabla = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\" ");
  // Two visible points; the second carries a condition on the director's surname being Gómez.
  const QString definicion = Definicion(
      {Punto(QStringLiteral("1"), QStringLiteral("Director"), true,
             {Item(QStringLiteral("t1"), 0, QStringLiteral("Titulo=\"Ficha\"")),
              Item(QStringLiteral("c1"), 1, tabla + QStringLiteral("Campo=\"DirectorApellido\""))}),
       Punto(QStringLiteral("2"), QStringLiteral("Condicionado"), true,
             {Item(QStringLiteral("t2"), 0, QStringLiteral("Titulo=\"Sección condicionada\"")),
              Item(QStringLiteral("c2"), 1, tabla + QStringLiteral("Campo=\"AgenciaEvaluadora\""))},
             QStringLiteral("Condicion=\"ndsActividadesInvestigacion.DirectorApellido=Gómez\""))});
  // The surname stored for each pass, and whether the conditional point should then be printed.
  struct TCaso {
    const char* director;
    bool muestra;
  } casos[] = {{"Quiroga", false}, {"Gómez", true}};
  for (const TCaso& c : casos) {
    Conectar();
    // The activity is created only when the table is empty, so the second pass updates the row the
    // first pass made.
    if (Filas(QStringLiteral("Actividades")) == 0) NuevaActividad(QStringLiteral("Ecología"));
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET DirectorApellido = '%1', AgenciaEvaluadora = 'Agencia Uno';")
                 .arg(QString::fromUtf8(c.director)));
    modulo_->Desconectar();
    const QString pdf = Ruta() + QStringLiteral("condicion.pdf");
    const auto r = Correr({QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    const QString texto = TextoPdf(pdf);
    // The first point is unconditional, so its value is always printed; the second point's title
    // and value appear only when its condition holds.
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.director))) << c.director;
    EXPECT_EQ(texto.contains(QStringLiteral("Sección condicionada")), c.muestra) << c.director;
    EXPECT_EQ(texto.contains(QStringLiteral("Agencia Uno")), c.muestra) << c.director;
  }
}

TEST_F(ReporteFichaTest, ADamagedRecordGivesTheProgramsMessageAndNoFile) {
  // A 4096-byte table file of 'x', packed into the record file by cfComprimir.
  EscribirArchivo(QStringLiteral("origen/datos.nx1"), QByteArray(4096, 'x'));
  const QString ficha = Ruta() + QStringLiteral("Rota.qlv06");
  cfComprimir(Ruta() + QStringLiteral("origen/*.nx1"), ficha);
  const QString pdf = Ruta() + QStringLiteral("rota.pdf");
  const auto r = Correr({QStringLiteral("--definicion"), DefinicionPrograma(), ficha, pdf});
  EXPECT_EQ(r.codigo, 1);
  // The whole error text, trimmed, must be exactly the program's damaged-record message.
  EXPECT_EQ(r.errores.trimmed(), QString::fromUtf8(kPareceDanado));
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Connecting and disconnecting with no data leaves a record without activities.
TEST_F(ReporteFichaTest, AllRecordsOfARecordWithoutActivitiesPrintTheFormOnce) {
  Conectar();
  modulo_->Desconectar();
  const QString pdf = Ruta() + QStringLiteral("vacia.pdf");
  // With --todas and nothing to iterate over, the form is still printed once, blank.
  const auto r = Correr({QStringLiteral("--todas"), QStringLiteral("--definicion"), DefinicionPrograma(),
                         QStringLiteral("--sistema"), pdf});
  ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
  std::vector<TPaginaPdf> paginas;
  // Palabras is called here only for the page list; the words it returns are dropped.
  Palabras(pdf, &paginas);
  const QString texto = TextoPdf(pdf).simplified();
  EXPECT_TRUE(texto.startsWith(QStringLiteral("Ficha de actividades de investigación"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Denominación de la actividad")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Investigadores participantes de la carrera")));
  EXPECT_LE(paginas.size(), 2u);
}

TEST_F(ReporteFichaTest, SpreadsheetAndTextDocumentHoldEveryValue) {
  Conectar();
  const qint64 actividad = NuevaActividad(QStringLiteral("Ecología del monte"));
  Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET DirectorApellido = 'Quiroga', "
                          "AgenciaEvaluadora = 'Agencia Uno';"));
  NuevoInvestigador(actividad, QStringLiteral("Pérez"));
  NuevoInvestigador(actividad, QStringLiteral("Sosa"));
  NuevaPublicacion(actividad, 3, QStringLiteral("Libro del agua"));
  modulo_->Desconectar();
  const QString definicion = DefinicionPrograma();

  const QString xlsx = Ruta() + QStringLiteral("ficha.xlsx");
  auto r = Correr({QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), xlsx});
  ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
  const auto filas = FilasXlsx(xlsx);
  // Gives the first row holding exactly that cell text, or an empty list when no row does.
  const auto fila = [&](const QString& celda) {
    for (const QStringList& f : filas)
      if (f.contains(celda)) return f;
    return QStringList();
  };
  // A single field is one row with its label in the first cell and its value after it.
  EXPECT_EQ(fila(QStringLiteral("Ecología del monte")).value(0), QStringLiteral("Denominación de la actividad"));
  EXPECT_EQ(fila(QStringLiteral("Agencia Uno")).value(0), QStringLiteral("Agencia evaluadora"));
  // One row per printed line of a grid, its cells in column order.
  EXPECT_EQ(fila(QStringLiteral("Pérez")).value(0), QStringLiteral("Pérez"));
  EXPECT_TRUE(fila(QStringLiteral("Pérez")).contains(QStringLiteral("Docente")));
  // Each researcher is on a separate row, so Sosa's row must not also hold Pérez.
  EXPECT_FALSE(fila(QStringLiteral("Sosa")).contains(QStringLiteral("Pérez")));
  EXPECT_FALSE(fila(QStringLiteral("Libro del agua")).isEmpty());

  const QString odt = Ruta() + QStringLiteral("ficha.odt");
  r = Correr({QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema"), odt});
  ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
  // The .odt is a zip archive; its content.xml is read through unzip -p and searched for each
  // value.
  const QString contenido =
      QString::fromUtf8(Salida(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
  for (const char* valor : {"Ecología del monte", "Quiroga", "Agencia Uno", "Pérez", "Sosa", "Libro del agua"})
    EXPECT_TRUE(contenido.contains(QString::fromUtf8(valor))) << valor;
}

}  // namespace
