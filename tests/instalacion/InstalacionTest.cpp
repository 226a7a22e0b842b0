// The program and its record tool as installed: run from a read-only copy of
// an installation (bin/ beside share/vedav/), each user with a home folder of
// his own, several at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "RutasPrueba.h"

namespace {

// One limit, 90 seconds, bounds every process start, finish and polled condition below, so a hung
// program fails its test instead of blocking the run.
constexpr int kEsperaMs = 90000;

// Copies a folder tree (files and folders only).
bool Copiar(const QString& origen, const QString& destino) {
  // Recurses into each subfolder. The first mkpath or copy that fails returns false at once and
  // leaves a partial tree. QFile::copy does not overwrite, so the destination must not already
  // hold these files.
  if (!QDir().mkpath(destino)) return false;
  // Without QDir::Hidden, hidden entries are neither listed nor copied.
  for (const QFileInfo& e : QDir(origen).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString copia = destino + QLatin1Char('/') + e.fileName();
    if (e.isDir() ? !Copiar(e.filePath(), copia) : !QFile::copy(e.filePath(), copia)) return false;
  }
  return true;
}

// Every entry of the tree with its size and modification time.
QStringList Instantanea(const QString& carpeta) {
  QStringList lineas;
  // Unlike Copiar, this walk includes hidden entries, so a hidden file written into the
  // installation also shows up as a difference.
  QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo e(it.next());
    // Each line holds the path, the size and the modification time in milliseconds, so a rewrite
    // that keeps the size still changes the line.
    lineas << e.filePath() + QLatin1Char(' ') + QString::number(e.size()) + QLatin1Char(' ') +
                  QString::number(e.lastModified().toMSecsSinceEpoch());
  }
  // Iteration order is not guaranteed, so the lines are sorted before two snapshots are compared.
  lineas.sort();
  return lineas;
}

void SoloLectura(const QString& carpeta) {
  // All entries are gathered before any permission changes, so the walk finishes over a tree that
  // is still writable.
  QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  QStringList entradas;
  while (it.hasNext()) entradas << it.next();
  // The iterator does not yield the root itself, so it is added last.
  entradas << carpeta;
  for (const QString& e : entradas) {
    // Folders and executable files keep their execute bits, so folders can still be entered and
    // the copied programs can still run. Every write bit is cleared, for owner, group and others
    // alike.
    const bool ejecutable = QFileInfo(e).isDir() || QFileInfo(e).isExecutable();
    QFile::setPermissions(e, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                                 (ejecutable ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : QFile::Permissions()));
  }
}

// A user of the computer: a home folder and the XDG folders in it.
struct TUsuario {
  QString Home;
  QProcessEnvironment Entorno;
  // This is XDG_DATA_HOME as Usuario sets it, plus the Vedav folder where the per-user record and
  // the Temporales working folders are expected.
  QString Datos() const { return Home + QStringLiteral("/datos/Vedav/"); }
  // The socket lies inside XDG_RUNTIME_DIR as Usuario sets it. Its appearance is what tells the
  // tests that an instance is listening.
  QString Canal() const { return Home + QStringLiteral("/run/RudoZuzez.socket"); }
};

}  // namespace

class InstalacionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raiz_.isValid());
    // The fake installation copies the usr layout: programs go in bin/ and their data in
    // share/vedav/.
    instalacion_ = raiz_.path() + QStringLiteral("/usr");
    const QString app = QString::fromUtf8(CarpetaAppPrueba());
    const QString datos = instalacion_ + QStringLiteral("/share/vedav");
    ASSERT_TRUE(QDir().mkpath(datos));
    ASSERT_TRUE(QDir().mkpath(instalacion_ + QStringLiteral("/bin")));
    for (const char* nombre : {"Vedav.edf", "Velmora2006.hlp", "AddFiles.RudoZuzez"})
      ASSERT_TRUE(QFile::copy(app + QLatin1Char('/') + QString::fromUtf8(nombre), datos + QLatin1Char('/') + QString::fromUtf8(nombre)));
    ASSERT_TRUE(Copiar(app + QStringLiteral("/SIS_40"), datos + QStringLiteral("/SIS_40")));
    ASSERT_TRUE(Copiar(app + QStringLiteral("/Gestión"), datos + QStringLiteral("/Gestión")));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(ProgramaPrueba()), Programa()));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(HerramientaFichaPrueba()), Herramienta()));
    // The permissions are changed first and the snapshot is taken after them. TearDown compares
    // against this snapshot, so anything the programs write under instalacion_ fails the test.
    SoloLectura(instalacion_);
    antes_ = Instantanea(instalacion_);
  }

  void TearDown() override {
    // Children that are still running are killed and reaped before the comparison, so none of them
    // writes during it or holds files the temporary folder must delete.
    for (auto& proceso : procesos_) {
      if (proceso->state() == QProcess::NotRunning) continue;
      proceso->kill();
      proceso->waitForFinished(kEsperaMs);
    }
    // The program never wrote inside its installation.
    EXPECT_EQ(Instantanea(instalacion_), antes_);
    // Let the temporary folder be removed.
    QFile::setPermissions(instalacion_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Only folders get write permission back. Deleting a file needs write permission on its
    // folder, not on the file, so the files can stay read-only.
    QDirIterator it(instalacion_, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QString Programa() const { return instalacion_ + QStringLiteral("/bin/vedav"); }
  QString Herramienta() const { return instalacion_ + QStringLiteral("/bin/vedav-ficha"); }

  TUsuario Usuario(const QString& nombre) {
    TUsuario u;
    u.Home = raiz_.path() + QStringLiteral("/home/") + nombre;
    QDir().mkpath(u.Home + QStringLiteral("/run"));
    // The runtime folder is made owner-only, as the XDG base directory rules require of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(u.Home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    u.Entorno = QProcessEnvironment::systemEnvironment();
    u.Entorno.insert(QStringLiteral("HOME"), u.Home);
    u.Entorno.insert(QStringLiteral("XDG_DATA_HOME"), u.Home + QStringLiteral("/datos"));
    u.Entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), u.Home + QStringLiteral("/config"));
    u.Entorno.insert(QStringLiteral("XDG_CACHE_HOME"), u.Home + QStringLiteral("/cache"));
    u.Entorno.insert(QStringLiteral("XDG_STATE_HOME"), u.Home + QStringLiteral("/estado"));
    u.Entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), u.Home + QStringLiteral("/run"));
    // This points at a folder under the temporary root, so configuration installed system-wide
    // cannot reach the programs under test.
    u.Entorno.insert(QStringLiteral("XDG_CONFIG_DIRS"), raiz_.path() + QStringLiteral("/etc/xdg"));
    // The offscreen platform lets the graphical program start with no display.
    u.Entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return u;
  }

  QProcess& Iniciar(const TUsuario& u, const QString& programa, const QStringList& argumentos) {
    // Each QProcess lives on the heap and is owned by procesos_. The returned reference stays
    // valid after later push_back calls, and TearDown can find every child to kill it.
    procesos_.push_back(std::make_unique<QProcess>());
    QProcess& p = *procesos_.back();
    p.setProcessEnvironment(u.Entorno);
    // The working folder is the user's home, so files written by relative path land there and not
    // in the installation.
    p.setWorkingDirectory(u.Home);
    p.start(programa, argumentos);
    // This uses EXPECT, not ASSERT, so the process is returned even when it did not start. Callers
    // then see it as not running.
    EXPECT_TRUE(p.waitForStarted(kEsperaMs)) << programa.toStdString();
    return p;
  }

  // Runs to the end; gives the exit code (-1 when it did not end well).
  int Ejecutar(const TUsuario& u, const QString& programa, const QStringList& argumentos) {
    QProcess& p = Iniciar(u, programa, argumentos);
    // On a timeout or a crash, salida_ keeps the output of the previous run.
    if (!p.waitForFinished(kEsperaMs) || p.exitStatus() != QProcess::NormalExit) return -1;
    // Standard output comes first, then standard error, whole rather than interleaved.
    salida_ = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
  }

  QTemporaryDir raiz_;
  QString instalacion_;
  QStringList antes_;
  QString salida_;
  std::vector<std::unique_ptr<QProcess>> procesos_;
};

TEST_F(InstalacionTest, LaHerramientaInstaladaTrabajaSobreLaFichaDelUsuario) {
  const TUsuario ana = Usuario(QStringLiteral("ana"));
  EXPECT_EQ(Ejecutar(ana, Herramienta(), {QStringLiteral("verificar"), QStringLiteral("--sistema")}), 0) << salida_.toStdString();
  EXPECT_TRUE(salida_.contains(QStringLiteral("Actividades"))) << salida_.toStdString();
  EXPECT_TRUE(QFileInfo(ana.Datos() + QStringLiteral("Vedav del Sistema/datos.nx1")).isFile());
  const QString ficha = ana.Home + QStringLiteral("/ficha.qlv06");
  EXPECT_EQ(Ejecutar(ana, Herramienta(), {QStringLiteral("generar"), QStringLiteral("--sistema"), ficha}), 0)
      << salida_.toStdString();
  EXPECT_TRUE(QFileInfo(ficha).size() > 0);
}

TEST_F(InstalacionTest, DosUsuariosALaVezYUnaSegundaEjecucionEntregaSuArchivoALaPrimera) {
  const TUsuario ana = Usuario(QStringLiteral("ana"));
  const TUsuario beto = Usuario(QStringLiteral("beto"));
  // Both instances start with no arguments and stay running until TearDown kills them.
  QProcess& deAna = Iniciar(ana, Programa(), {});
  QProcess& deBeto = Iniciar(beto, Programa(), {});
  // Each listens on his own channel over his own record.
  for (const TUsuario* u : {&ana, &beto}) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // An instance counts as ready only when its socket, its system record and its Temporales
          // folder all exist.
          return QFileInfo::exists(u->Canal()) && QFileInfo(u->Datos() + QStringLiteral("Vedav del Sistema")).isDir() &&
                 QFileInfo(u->Datos() + QStringLiteral("Temporales")).isDir();
        },
        kEsperaMs))
        << u->Home.toStdString();
  }
  EXPECT_EQ(deAna.state(), QProcess::Running);
  EXPECT_EQ(deBeto.state(), QProcess::Running);

  // Ana opens a record file from the file manager: the new start hands it
  // over and ends; her running window opens it into a working folder.
  const QString ficha = ana.Home + QStringLiteral("/Mi ficha 2026.qlv06");
  // The zipped blank record from the test application folder stands in as a record file with the
  // .qlv06 name.
  ASSERT_TRUE(QFile::copy(QString::fromUtf8(CarpetaAppPrueba()) + QStringLiteral("/AddFiles.RudoZuzez"), ficha));
  // This second start for ana must hand the file over through her channel and exit with code 0.
  EXPECT_EQ(Ejecutar(ana, Programa(), {ficha}), 0);
  const auto trabajo = [](const TUsuario& u) {
    return QDir(u.Datos() + QStringLiteral("Temporales")).entryList({QStringLiteral("xr24_*")}, QDir::Dirs);
  };
  // Exactly one xr24_ working folder appears for ana and none for beto. The file therefore reached
  // her running instance and not his.
  EXPECT_TRUE(QTest::qWaitFor([&] { return trabajo(ana).size() == 1; }, kEsperaMs));
  EXPECT_TRUE(trabajo(beto).isEmpty());
  EXPECT_EQ(deAna.state(), QProcess::Running);
}
