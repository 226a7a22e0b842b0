/*
 * Runs the record-file tool's "requeridos" command in-process over the program's definition and
 * checks its exit codes and output lines. A record with no activities gives 0 and no lines. An
 * empty activity gives 3, a heading and one line per missing required field. Malformed command
 * lines give 2 and the usage text, and a missing definition file gives 1 and a message. The
 * fixture keeps the non-empty lines of standard output and the whole error stream from
 * EjecutarHerramientaFicha.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "HerramientaFicha.h"
#include "TAdminPrueba.h"

namespace {

class RequeridosFichaTest : public TAdminPrueba {
 protected:
  struct TResultado {
    int codigo;
    QStringList lineas;
    QString errores;
  };
  // The program's definition, as the build stages it (Windows-1252).
  QString DefinicionPrograma() const {
    QFile fuente(RutaFuentes() + QStringLiteral("/data/Vedav.edf"));
    EXPECT_TRUE(fuente.open(QIODevice::ReadOnly));
    QFile destino(Ruta() + QStringLiteral("Vedav.edf"));
    EXPECT_TRUE(destino.open(QIODevice::WriteOnly));
    // The source is decoded as UTF-8, split into lines and joined again by LineasEDF, and those
    // joined bytes are what the tool later reads from the application folder.
    destino.write(LineasEDF::Unir(LineasEDF::Dividir(QString::fromUtf8(fuente.readAll()))));
    return destino.fileName();
  }
  TResultado Correr(const QStringList& argumentos) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarHerramientaFicha(argumentos, s, e);
    // SkipEmptyParts drops the empty piece after the final newline and any blank line, so lineas
    // counts only lines with text.
    return {codigo, salida.split(u'\n', Qt::SkipEmptyParts), errores};
  }
};

}  // namespace

TEST_F(RequeridosFichaTest, AnEmptyActivityListsEachRequiredFieldOnceAndABlankRecordNothing) {
  const QString definicion = DefinicionPrograma();
  // The same command line serves both runs; only the record's contents change between them.
  const QStringList orden{QStringLiteral("--aplicacion"), Ruta(),       QStringLiteral("requeridos"),
                          QStringLiteral("--definicion"), definicion, QStringLiteral("--sistema")};
  const TResultado blanca = Correr(orden);
  EXPECT_EQ(blanca.codigo, 0) << blanca.errores.toStdString();
  EXPECT_TRUE(blanca.lineas.isEmpty());

  // An activity whose name is empty, so the name and every other required field are missing.
  NuevaActividad(QString());
  modulo_->Desconectar();
  const TResultado vacia = Correr(orden);
  // 3 marks a record with missing fields, unlike the 0 of the blank record above.
  ASSERT_EQ(vacia.codigo, 3) << vacia.errores.toStdString();
  ASSERT_GE(vacia.lineas.size(), 3);
  EXPECT_TRUE(vacia.lineas[0].startsWith(u"!!Ficha de actividades de investigación")) << vacia.lineas[0].toStdString();
  EXPECT_TRUE(vacia.lineas[1].startsWith(u"!Vedav 1")) << vacia.lineas[1].toStdString();
  // After the two heading lines, each line is the point number and an instruction; the director's
  // fields fall under subpoint 1.1.
  EXPECT_EQ(vacia.lineas.mid(2), (QStringList{
                                     "1 - Completar la denominación de la actividad.",
                                     "1 - Completar la fecha de inicio.",
                                     "1 - Completar los objetivos.",
                                     "1.1 - Completar el apellido del director.",
                                     "1.1 - Completar el nombre del director.",
                                 }));
}

TEST_F(RequeridosFichaTest, AWrongCommandLineGivesTheUsage) {
  // A command alone, two stray positional arguments, --definicion without a value, and an unknown
  // option.
  for (const QStringList& mal : {QStringList{"requeridos"}, QStringList{"requeridos", "a", "b"},
                                 QStringList{"requeridos", "--definicion"}, QStringList{"requeridos", "-x"}}) {
    const TResultado r = Correr(mal);
    EXPECT_EQ(r.codigo, 2) << mal.join(u' ').toStdString();
    EXPECT_TRUE(r.errores.startsWith(u"Uso: vedav-ficha")) << r.errores.toStdString();
  }
  // The command line is well formed but names a definition that does not exist, which is a failure
  // (1) rather than a usage error.
  const TResultado falta = Correr({QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("requeridos"),
                                   QStringLiteral("--definicion"), Ruta() + QStringLiteral("no.edf"),
                                   QStringLiteral("--sistema")});
  EXPECT_EQ(falta.codigo, 1);
  EXPECT_FALSE(falta.errores.isEmpty());
}
