/*
 * Tests DatosInstalacion::Preparar, which builds the installation data from SQL scripts in a given
 * folder: the SIS_40 and Gestión databases, the AddFiles.RudoZuzez blank record archive, and the
 * Vedav del Sistema system record. Preparar returns the names of the entries it built. A second
 * call with nothing changed builds nothing, and a newer script rebuilds its entries. The system
 * record is rebuilt only when its database file is missing, and a missing script throws without
 * leaving half-built entries. The fixture copies the scripts into the test folder and dates them a
 * day back, so a test can make chosen ones newer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TDatosInstalacion.h"
#include "TDescompresorZip.h"
#include "TEntornoPrueba.h"
#include "TServidorMotor.h"
#include "TSesion.h"

namespace {

class TDatosInstalacionTest : public TEntornoPrueba {
 protected:
  // A copy of the scripts, a day old, so that a test can make one of them newer.
  void SetUp() override {
    // The scripts are copied from the shared script folder into the test's own folder.
    TEntornoPrueba::SetUp();
    guiones_ = carpeta_.filePath(QStringLiteral("sql"));
    QDir().mkpath(guiones_);
    for (const char* guion : {DatosInstalacion::GuionFicha, DatosInstalacion::GuionSis40, DatosInstalacion::GuionGestion}) {
      const QString copia = QDir(guiones_).filePath(QString::fromUtf8(guion));
      ASSERT_TRUE(QFile::copy(QDir(QString::fromLatin1(DatosInstalacion::CarpetaGuiones)).filePath(QString::fromUtf8(guion)),
                              copia));
      // Owner read and write, because Fechar opens each copy ReadWrite to set its time and a
      // copied file may keep the source's read-only mode.
      QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      // A day back, so every entry built during the test is newer than every script.
      Fechar(guion, QDateTime::currentDateTime().addDays(-1));
    }
  }
  void Fechar(const char* guion, const QDateTime& fecha) {
    // The file must open for writing before its modification time can be set.
    QFile archivo(QDir(guiones_).filePath(QString::fromUtf8(guion)));
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(archivo.setFileTime(fecha, QFileDevice::FileModificationTime));
  }
  // Makes a script newer than an entry built a minute ago.
  void Retocar(const char* guion) { Fechar(guion, QDateTime::currentDateTime().addSecs(-1)); }
  // Runs a text on the database of a folder; the first value of its last SELECT.
  static QVariant Valor(const QString& carpeta, const QString& sql) {
    // A separate server, session and database, so the query does not depend on the fixture's
    // connections and closes when they are destroyed.
    TServidorMotor servidor;
    TSesion sesion(&servidor);
    TBaseDatos base(&sesion);
    base.FijarCarpeta(carpeta);
    base.Abrir();
    TConsultaMotor consulta(&base);
    consulta.FijarSQL(sql);
    consulta.Abrir();
    // Returns the first column of the first row. A statement with no columns, or a result with no
    // rows, gives a null QVariant; an INSERT, for example, returns nothing.
    return consulta.NumeroCampos() && !consulta.Eof() ? consulta.Valor(0) : QVariant();
  }

  QString guiones_;
};

TEST_F(TDatosInstalacionTest, PrepararDejaLaInstalacionCompletaYUnaSegundaVezNoEscribeNada) {
  // The list names the four entries in the order they were built.
  EXPECT_EQ(DatosInstalacion::Preparar(Ruta(), guiones_),
            (QStringList{QStringLiteral("SIS_40"), QStringLiteral("Gestión"), QStringLiteral("AddFiles.RudoZuzez"),
                         QStringLiteral("Vedav del Sistema")}));
  EXPECT_EQ(Valor(Ruta() + QStringLiteral("SIS_40"),
                  QStringLiteral("SELECT TipoPublicacion FROM TiposPublicacion WHERE idTiposPublicacion = 4")),
            QVariant(QStringLiteral("Capítulo de libro")));
  EXPECT_EQ(Valor(Ruta() + QStringLiteral("Gestión"), QStringLiteral("SELECT COUNT(*) FROM TiposTitulo")), 4);
  EXPECT_EQ(Valor(Ruta() + QStringLiteral("Vedav del Sistema"), QStringLiteral("SELECT COUNT(*) FROM Actividades")), 0);

  // The archive is a standard zip of a blank record under bare names.
  const QString extraida = Ruta() + QStringLiteral("extraida");
  EXPECT_EQ(TDescompresorZip().Descomprimir(Ruta() + QStringLiteral("AddFiles.RudoZuzez"), extraida), 1);
  // The unpacked folder holds the database file TBaseDatos expects, so it opens as a record with
  // empty Publicaciones.
  EXPECT_TRUE(QFileInfo::exists(TBaseDatos::ArchivoDe(extraida)));
  EXPECT_EQ(Valor(extraida, QStringLiteral("SELECT COUNT(*) FROM Publicaciones")), 0);

  // Nothing is newer than its entries, so nothing is built again.
  EXPECT_TRUE(DatosInstalacion::Preparar(Ruta(), guiones_).isEmpty());
  // No hidden entry matching .*-* may remain in Ruta() after a build.
  EXPECT_TRUE(QDir(Ruta()).entryList(QStringList{QStringLiteral(".*-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(TDatosInstalacionTest, UnGuionMasNuevoRehaceSusEntradasPeroNuncaLaFichaDelSistema) {
  DatosInstalacion::Preparar(Ruta(), guiones_);
  const QString sistema = Ruta() + QStringLiteral("Vedav del Sistema");
  // Data stored in the system record, which a rebuild would erase.
  Valor(sistema, QStringLiteral("INSERT INTO Actividades (Actividad, idTipoActividad) VALUES ('Guardada', 1)"));
  // Everything built so far, the system record with its data included, is
  // older than the scripts about to be touched.
  for (const QString& entrada : {TBaseDatos::ArchivoDe(Ruta() + QStringLiteral("SIS_40")),
                                 TBaseDatos::ArchivoDe(Ruta() + QStringLiteral("Gestión")),
                                 Ruta() + QStringLiteral("AddFiles.RudoZuzez"), TBaseDatos::ArchivoDe(sistema)}) {
    QFile archivo(entrada);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    // Dated a minute back, so the scripts Retocar dates one second back are newer than every
    // entry.
    ASSERT_TRUE(archivo.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
  }
  Retocar(DatosInstalacion::GuionFicha);
  Retocar(DatosInstalacion::GuionGestion);

  // Only the entries built from the touched scripts come back. The system record is listed in
  // neither, and its data survives.
  EXPECT_EQ(DatosInstalacion::Preparar(Ruta(), guiones_),
            (QStringList{QStringLiteral("Gestión"), QStringLiteral("AddFiles.RudoZuzez")}));
  EXPECT_EQ(Valor(sistema, QStringLiteral("SELECT Actividad FROM Actividades")), QVariant(QStringLiteral("Guardada")));

  // Only a system record without its database file is built again.
  QFile::remove(TBaseDatos::ArchivoDe(sistema));
  // With its database file removed, the system record is rebuilt from scratch, and the saved row
  // is gone.
  EXPECT_EQ(DatosInstalacion::Preparar(Ruta(), guiones_), QStringList{QStringLiteral("Vedav del Sistema")});
  EXPECT_EQ(Valor(sistema, QStringLiteral("SELECT COUNT(*) FROM Actividades")), 0);
}

TEST_F(TDatosInstalacionTest, UnGuionQueFaltaEsUnErrorYNoDejaNadaAMedias) {
  // Without the record script, the archive and the system record are not built, and nothing hidden
  // is left.
  QFile::remove(QDir(guiones_).filePath(QString::fromUtf8(DatosInstalacion::GuionFicha)));
  EXPECT_ANY_THROW(DatosInstalacion::Preparar(Ruta(), guiones_));
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("AddFiles.RudoZuzez")));
  EXPECT_FALSE(QFileInfo::exists(TBaseDatos::ArchivoDe(Ruta() + QStringLiteral("Vedav del Sistema"))));
  EXPECT_TRUE(QDir(Ruta()).entryList(QStringList{QStringLiteral(".*-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

}  // namespace
