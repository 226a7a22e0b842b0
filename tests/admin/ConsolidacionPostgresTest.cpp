// Consolidating into a PostgreSQL server of the suite's own: a folder of
// records, a re-run, a newer version of a record, a run killed half way, and
// the server's rows beside the .sqlite output of the same folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <memory>

#include "Consolidacion.h"
#include "ConsolidacionPostgresConexion.h"
#include "HerramientaFicha.h"
#include "RutasPrueba.h"
#include "TAdminPrueba.h"
#include "TServidorPostgres.h"

namespace {

// Stands for SQL NULL in joined rows, so that a null differs from an empty string. Both Filas and
// the SQLite reader in the comparison test use it, so their rows can be compared.
const QString kNulo = QStringLiteral("∅");
// Sessions waiting for the researchers' table.
const QString kEsperando = QStringLiteral(
    "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE NOT l.granted "
    "AND c.relname = 'Investigadores'");

// All tests share one PostgreSQL server, and each test works in a fresh schema on it. SetUp builds
// the same set of record files for every test: three good ones, a byte copy of one of them, a text
// file, and a newer version kept in a separate folder.
class ConsolidacionPostgresTest : public TAdminPrueba {
 protected:
  // The server is started once for the suite and destroyed after its last test. The tests keep
  // apart by schema name, not by server.
  static void SetUpTestSuite() { servidor_ = std::make_unique<TServidorPostgres>(); }
  static void TearDownTestSuite() { servidor_.reset(); }

  void SetUp() override {
    // This check runs before the base SetUp, so when the server did not come up every test stops
    // here and shows the server's own error.
    ASSERT_TRUE(servidor_->Listo()) << servidor_->Error().toStdString();
    TAdminPrueba::SetUp();
    // Every test in a schema of its own on the one server.
    esquema_ = QStringLiteral("t%1").arg(++numero_);
    // The sub folder receives b.qlv06, so a run must look into subfolders to find three good
    // records. "nueva" sits outside the deliveries folder, so only a run that names it reads the
    // newer version.
    entrada_ = Ruta() + QStringLiteral("entregas");
    QDir().mkpath(entrada_ + QStringLiteral("/sub"));
    QDir().mkpath(Ruta() + QStringLiteral("nueva"));
    QFile fuente(RutaFuentes() + QStringLiteral("/data/Vedav.edf"));
    ASSERT_TRUE(fuente.open(QIODevice::ReadOnly));
    QFile destino(Ruta() + QStringLiteral("Vedav.edf"));
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    // The run's --definicion points at this copy, which is written through LineasEDF::Dividir and
    // Unir rather than copied byte for byte.
    destino.write(LineasEDF::Unir(LineasEDF::Dividir(QString::fromUtf8(fuente.readAll()))));
    definicion_ = destino.fileName();

    const qint64 alfa = NuevaActividad(QStringLiteral("Alfa"));
    // These UPDATEs have no WHERE, so they apply to every row present. That gives Alfa its
    // objectives, its start date and its director Pérez, Ana.
    Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = 'Objetivos', FechaInicio = '2021-03-01'; "
                            "UPDATE ActividadesInvestigacion SET DirectorApellido = 'Pérez', DirectorNombre = 'Ana'"));
    NuevoInvestigador(alfa, QStringLiteral("Gómez"));
    // The title holds a tab and a backslash. The first test reads it back from the server
    // unchanged.
    NuevaPublicacion(alfa, 3, QStringLiteral("Libro\tuno\\dos"));
    // vaciar is false, so Alfa's rows stay in place. The researcher added next then lands on the
    // same activity, and nueva/a.qlv06 becomes the same record with two researchers where a.qlv06
    // has only Gómez.
    Entregar(QStringLiteral("entregas/a.qlv06"), false);
    // The same record handed in again later with one researcher more.
    NuevoInvestigador(alfa, QStringLiteral("Nuevo"));
    Entregar(QStringLiteral("nueva/a.qlv06"), true);
    QFile nueva(Ruta() + QStringLiteral("nueva/a.qlv06"));
    ASSERT_TRUE(nueva.open(QIODevice::ReadWrite));
    // The newer file's modification time is set one day ahead. Its time is therefore later than
    // that of a.qlv06, which was packed earlier in this SetUp.
    ASSERT_TRUE(nueva.setFileTime(QDateTime::currentDateTimeUtc().addDays(1), QFileDevice::FileModificationTime));
    nueva.close();
    // A name with a newline and double quotes has to survive the trip to the server.
    const qint64 beta = NuevaActividad(QStringLiteral("Beta\n\"dos\""));
    NuevoProducto(beta, true, QStringLiteral("Patente"));
    Entregar(QStringLiteral("entregas/sub/b.qlv06"), true);
    // An activity with no name produces c-falta.qlv06, the record that FichasConFaltantes reports
    // with missing information.
    NuevaActividad(QString());
    Entregar(QStringLiteral("entregas/c-falta.qlv06"), true);
    // A byte copy of a.qlv06 has the same SHA-256, so a run counts one of the two as a duplicate.
    // Which one it counts depends on thread timing.
    QFile::copy(entrada_ + QStringLiteral("/a.qlv06"), entrada_ + QStringLiteral("/z-copia.qlv06"));
    QFile texto(entrada_ + QStringLiteral("/e-texto.qlv06"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    // Not a zip archive: this file is the one that is omitted, and it is why the runs over
    // entregas end with exit code 3.
    texto.write("esto no es una ficha");
  }

  // The record now in the system record, as a record file (then emptied).
  void Entregar(const QString& nombre, bool vaciar) {
    modulo_->Desconectar();
    cfComprimir(FichaSistema() + QStringLiteral("/*.nx1"), Ruta() + nombre);
    // When the rows are kept, the next record is built on top of this one rather than from empty
    // tables.
    if (!vaciar) return;
    for (const char* tabla : {"Actividades", "ActividadesInvestigacion", "Investigadores", "Publicaciones",
                              "Productos", "PublicacionesProductosFichas", "VinculacionOtrosProyectos"})
      Ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabla)));
  }

  // Builds the argument list: the application folder, the subcommand, the definition and the
  // output, then whatever the caller appends.
  QStringList Argumentos(const QString& salida, const QStringList& mas) const {
    return QStringList{QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("consolidar"),
                       QStringLiteral("--definicion"), definicion_, QStringLiteral("--salida"), salida} +
           mas;
  }
  // A run into the test's schema, of the deliveries folder or of `entradas`.
  int Correr(const QStringList& mas, QString* salida = nullptr, QString* errores = nullptr,
             const QStringList& entradas = {}) {
    QString s, e;
    QTextStream ts(&s), te(&e);
    // The schema is always passed, so every run writes into this test's own schema. The inputs are
    // entrada_ unless the caller gives others.
    const int codigo = EjecutarHerramientaFicha(
        Argumentos(servidor_->Conexion(), QStringList{QStringLiteral("--esquema"), esquema_} + mas +
                                              (entradas.isEmpty() ? QStringList{entrada_} : entradas)),
        ts, te);
    if (salida) *salida = s;
    if (errores) *errores = e;
    return codigo;
  }

  // A query's rows, each as its values joined by "|" (NULL as ∅).
  QStringList Filas(const QString& sql) {
    // Each call opens its own connection. That lets it run while another connection of the test
    // holds a lock open in a transaction.
    TConexionPostgres c(servidor_->Conexion());
    c.Conectar();
    // Every "S." in the query becomes the quoted schema. For example, with esquema_ equal to t3,
    // S."Fichas" becomes "t3"."Fichas".
    const TResultadoPostgres r = c.Ejecutar(QString(sql).replace(QStringLiteral("S."), u'"' + esquema_ + QStringLiteral("\".")));
    QStringList filas;
    for (int f = 0; f < r.Filas(); ++f) {
      QStringList valores;
      for (int v = 0; v < r.Columnas(); ++v) valores << (r.Nulo(f, v) ? kNulo : r.Valor(f, v));
      // A row of Alfa and 2021-03-01 comes out as "Alfa|2021-03-01", and a NULL column shows as ∅.
      filas << valores.join(u'|');
    }
    return filas;
  }
  // Returns the first column of the first row as an integer. A query that returns no rows gives 0.
  int Contar(const QString& sql) { return Filas(sql).value(0).toInt(); }

  void DetenerAMitad(std::unique_ptr<TConexionPostgres>& bloqueo, QProcess& hijo);

  static std::unique_ptr<TServidorPostgres> servidor_;
  // Counts the tests run so far, so the schemas are named t1, t2 and so on, one per test.
  static inline int numero_ = 0;
  QString esquema_, entrada_, definicion_;
};

std::unique_ptr<TServidorPostgres> ConsolidacionPostgresTest::servidor_;

}  // namespace

TEST_F(ConsolidacionPostgresTest, AFolderGoesInOnceAndARerunAddsNothing) {
  QString salida, errores;
  // Three connections load the folder. Exit code 3 comes from the one file that is skipped.
  ASSERT_EQ(Correr({QStringLiteral("--conexiones"), QStringLiteral("3")}, &salida, &errores), 3) << errores.toStdString();
  // The duplicate is the byte copy of a.qlv06 and the omitted file is e-texto.qlv06, which leaves
  // three records consolidated.
  EXPECT_TRUE(salida.contains(u"consolidadas: 3; duplicadas: 1; omitidas: 1.")) << salida.toStdString();
  EXPECT_TRUE(errores.contains(u"entregas/e-texto.qlv06: El archivo no es una ficha")) << errores.toStdString();
  // These counts must hold after the first run, after a plain re-run and after a forced reload.
  // Only Gómez appears as a researcher because a.qlv06 was packed before Nuevo was added.
  const auto comprobar = [&] {
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")), 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(DISTINCT \"SHA-256\") FROM S.\"Fichas\"")), 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Actividades\"")), 3);
    EXPECT_EQ(Filas(QStringLiteral("SELECT \"Apellido\" FROM S.\"Investigadores\"")), QStringList{QStringLiteral("Gómez")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT \"Archivo\", \"Motivo\" FROM S.\"Problemas\"")).size(), 1);
  };
  comprobar();
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Publicacion\" FROM S.\"Publicaciones\"")),
            QStringList{QStringLiteral("Libro\tuno\\dos")});
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Actividad\", \"FechaInicio\" FROM S.\"Actividades\" ORDER BY 1")).value(0),
            u"Alfa|2021-03-01");
  // The amount is read back from the server as text with all four decimals.
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"MontoFinanciado\" FROM S.\"ActividadesInvestigacion\" "
                                 "WHERE \"DirectorApellido\" = 'Pérez'")),
            QStringList{QStringLiteral("1234.5678")});
  // The views answer.
  // (Which of a.qlv06 and its copy went in depends on the timing.)
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Archivo\" LIKE 'entregas/%', \"Información faltante\" "
                                 "FROM S.\"FichasConFaltantes\" ORDER BY 2")),
            (QStringList{QStringLiteral("t|2"), QStringLiteral("t|4"), QStringLiteral("t|5")}));
  // Alfa is the only activity with a start year (2021). The two activities with no start date are
  // grouped under NULL, shown as ∅.
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Año\", \"Actividades\", \"Fichas\" FROM S.\"ActividadesPorProgramaYAnio\" "
                                 "ORDER BY 1")),
            (QStringList{QStringLiteral("2021|1|1"), QStringLiteral("∅|2|2")}));
  // Nobody works across programmes yet. The UPDATEs further down create such a case.
  EXPECT_TRUE(Filas(QStringLiteral("SELECT * FROM S.\"InvestigadoresEntreProgramas\"")).isEmpty());

  // A plain re-run finds all three files already loaded. It inserts nothing, yet still exits 3
  // because e-texto.qlv06 is still skipped.
  ASSERT_EQ(Correr({}, &salida), 3);
  EXPECT_TRUE(salida.contains(u"consolidadas: 0; duplicadas: 1; omitidas: 1.")) << salida.toStdString();
  EXPECT_TRUE(salida.contains(u"Ya cargadas antes: 3;")) << salida.toStdString();
  comprobar();

  // Asked to, a re-run replaces the rows of the files it finds loaded.
  ASSERT_EQ(Correr({QStringLiteral("--recargar")}, &salida), 3);
  // With --recargar the same three files are consolidated again, and the counts checked by
  // comprobar stay the same, so their rows were replaced rather than added twice.
  EXPECT_TRUE(salida.contains(u"consolidadas: 3; duplicadas: 1; omitidas: 1.")) << salida.toStdString();
  comprobar();

  // The researcher of one programme directs an activity of another.
  Filas(QStringLiteral("UPDATE S.\"Investigadores\" SET \"Nombre\" = ' Juan'; "
                       "UPDATE S.\"ActividadesInvestigacion\" SET \"DirectorApellido\" = 'Gómez', \"DirectorNombre\" = 'Juan' "
                       "WHERE \"DirectorApellido\" IS NULL AND \"idActividades\" = 2; "
                       "UPDATE S.\"Actividades\" SET \"idCarreras\" = 99 WHERE \"idActividades\" = 2"));
  // The UPDATEs above run through Filas and return no rows. The view then reports Gómez in upper
  // case and the name ' Juan' trimmed and upper-cased to JUAN, counted over two programmes and two
  // records.
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Apellido\" = upper('Gómez'), \"Nombre\", \"Programas\", \"Fichas\" "
                                 "FROM S.\"InvestigadoresEntreProgramas\"")),
            QStringList{QStringLiteral("t|JUAN|2|2")});
}

TEST_F(ConsolidacionPostgresTest, ANewerVersionReplacesTheOlderWhichStaysInTheHistory) {
  // The first load gives the reference state that the newer version will replace.
  ASSERT_EQ(Correr({}), 3);
  // a.qlv06 and its copy are the same file: which of the two goes in and which
  // is its duplicate depends on the threads' timing.
  const QStringList cargada = Filas(QStringLiteral(
      "SELECT \"Archivo\", \"SHA-256\" FROM S.\"Fichas\" WHERE \"Archivo\" IN ('entregas/a.qlv06', 'entregas/z-copia.qlv06')"));
  // Exactly one of the two identical files is stored. The text of that row ("file|hash") is kept
  // so the history row can be checked against it.
  ASSERT_EQ(cargada.size(), 1);
  const QString antes = cargada.value(0);
  QString salida;
  // Only the "nueva" folder is read. It holds no bad file, so the exit code is 0.
  ASSERT_EQ(Correr({}, &salida, nullptr, {Ruta() + QStringLiteral("nueva")}), 0);
  EXPECT_TRUE(salida.contains(u"versiones anteriores al historial: 1.")) << salida.toStdString();
  // Still three records: the newer version takes the place of the older one instead of being added
  // next to it.
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")), 3);
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\" WHERE \"Archivo\" = 'nueva/a.qlv06'")), 1);
  QStringList investigadores = Filas(QStringLiteral("SELECT \"Apellido\" FROM S.\"Investigadores\" ORDER BY 1"));
  // Both researchers now appear, and the single publication below is not doubled.
  EXPECT_EQ(investigadores, (QStringList{QStringLiteral("Gómez"), QStringLiteral("Nuevo")}));
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Publicaciones\"")), 1);
  const QStringList historial = Filas(QStringLiteral(
      "SELECT \"Archivo\", \"SHA-256\", \"Reemplazada por\", \"Fecha\" IS NOT NULL, \"Cargada\" IS NOT NULL "
      "FROM S.\"Historial\""));
  // The history row joins the older file's name and hash with the file that replaced it and two
  // non-null dates, for example "entregas/a.qlv06|<hash>|nueva/a.qlv06|t|t".
  EXPECT_EQ(historial, QStringList{QStringLiteral("%1|nueva/a.qlv06|t|t").arg(antes)});

  // The older file handed in again changes nothing: it is the history's.
  ASSERT_EQ(Correr({}, &salida), 3);
  // The older file found again in entregas is recognised through the history, so nothing is
  // consolidated and the researchers stay the same.
  EXPECT_TRUE(salida.contains(u"consolidadas: 0;")) << salida.toStdString();
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Apellido\" FROM S.\"Investigadores\" ORDER BY 1")), investigadores);
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Historial\"")), 1);
}

// The tool run as a child over the deliveries, stopped half way: the tables
// exist, and a lock of the test's holds the file with researchers
// half-written in its transaction while the files without them go in.
void ConsolidacionPostgresTest::DetenerAMitad(std::unique_ptr<TConexionPostgres>& bloqueo, QProcess& hijo) {
  QDir().mkpath(Ruta() + QStringLiteral("vacia"));
  // A run over an empty folder creates the schema's tables and exits 0. Without it, the LOCK TABLE
  // below would have no table to lock.
  ASSERT_EQ(Correr({}, nullptr, nullptr, {Ruta() + QStringLiteral("vacia")}), 0);
  bloqueo = std::make_unique<TConexionPostgres>(servidor_->Conexion());
  bloqueo->Conectar();
  bloqueo->Ejecutar(QStringLiteral("BEGIN"));
  // The lock lasts until this connection's COMMIT. Until then, any session of the child that
  // touches Investigadores waits.
  bloqueo->Ejecutar(QStringLiteral("LOCK TABLE \"%1\".\"Investigadores\" IN ACCESS EXCLUSIVE MODE").arg(esquema_));
  hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The tool runs as a separate process, so it can be killed half way through. It uses two
  // connections and prints no progress.
  hijo.start(QString::fromUtf8(HerramientaFichaPrueba()),
             Argumentos(servidor_->Conexion(), {QStringLiteral("--esquema"), esquema_, QStringLiteral("--conexiones"),
                                                QStringLiteral("2"), QStringLiteral("--sin-progreso"), entrada_}));
  ASSERT_TRUE(hijo.waitForStarted());
  QElapsedTimer reloj;
  reloj.start();
  // Polls every 20 ms until two records are stored and one session is waiting on the lock. It
  // gives up after 60 s, or as soon as the child ends.
  while ((Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")) < 2 || Contar(kEsperando) < 1) &&
         reloj.elapsed() < 60000 && hijo.state() == QProcess::Running)
    QThread::msleep(20);
  // A child that is no longer running did not block on the lock, so the half-way state the tests
  // rely on was never reached.
  ASSERT_EQ(hijo.state(), QProcess::Running);
  // The two stored records are b.qlv06 and c-falta.qlv06, which have no researchers. The record
  // with Gómez is the one held waiting.
  ASSERT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")), 2);
}

TEST_F(ConsolidacionPostgresTest, ARunKilledHalfWayIsFinishedByTheNextOne) {
  std::unique_ptr<TConexionPostgres> bloqueo;
  QProcess hijo;
  DetenerAMitad(bloqueo, hijo);
  // A fatal failure inside DetenerAMitad only returns from that helper, so the test must check for
  // it and stop itself.
  if (HasFatalFailure()) return;
  hijo.kill();
  ASSERT_TRUE(hijo.waitForFinished());
  // The lock is released only after the child is dead, so the child never gets to finish its
  // waiting transaction.
  bloqueo->Ejecutar(QStringLiteral("COMMIT"));
  bloqueo.reset();
  // The killed run's sessions end once the server finds their client gone.
  QElapsedTimer reloj;
  reloj.start();
  // Waits until no client session is left apart from this query's own. That means the killed
  // child's sessions have ended and their open work is gone.
  while (Contar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
                               "AND pid <> pg_backend_pid()")) > 0 &&
         reloj.elapsed() < 60000)
    QThread::msleep(20);
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")), 2);
  // The half-written record left nothing behind: two records and no researchers.
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Investigadores\"")), 0);

  QString salida;
  ASSERT_EQ(Correr({}, &salida), 3);
  // The next run adds only the record that was cut off. The two already stored are counted as
  // loaded before.
  EXPECT_TRUE(salida.contains(u"consolidadas: 1;")) << salida.toStdString();
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")), 3);
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(DISTINCT \"SHA-256\") FROM S.\"Fichas\"")), 3);
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Actividades\"")), 3);
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Apellido\" FROM S.\"Investigadores\"")), QStringList{QStringLiteral("Gómez")});
}

TEST_F(ConsolidacionPostgresTest, ALostConnectionIsOpenedAgainAndTheRunGoesOn) {
  std::unique_ptr<TConexionPostgres> bloqueo;
  QProcess hijo;
  DetenerAMitad(bloqueo, hijo);
  if (HasFatalFailure()) return;
  // The server drops the waiting session, then the lock goes.
  EXPECT_EQ(Filas(QStringLiteral("SELECT pg_terminate_backend(l.pid) FROM pg_locks l JOIN pg_class c "
                                 "ON c.oid = l.relation WHERE NOT l.granted AND c.relname = 'Investigadores'")),
            QStringList{QStringLiteral("t")});
  bloqueo->Ejecutar(QStringLiteral("COMMIT"));
  // The child ends on its own within 60 s. It could only do that after reconnecting and finishing
  // the record whose session was dropped.
  ASSERT_TRUE(hijo.waitForFinished(60000));
  EXPECT_EQ(hijo.exitCode(), 3);  // e-texto.qlv06 is not a record
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM S.\"Fichas\"")), 3);
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Apellido\" FROM S.\"Investigadores\"")), QStringList{QStringLiteral("Gómez")});
}

TEST_F(ConsolidacionPostgresTest, TheServerHoldsTheRowsOfTheSqliteOutputTableByTable) {
  QFile::remove(entrada_ + QStringLiteral("/z-copia.qlv06"));  // which of two copies goes in depends on timing
  // The same folder is consolidated twice, once into the server and once into a .sqlite file. Both
  // runs exit 3 because e-texto.qlv06 is still skipped.
  ASSERT_EQ(Correr({QStringLiteral("--conexiones"), QStringLiteral("3")}), 3);
  const QString base = Ruta() + QStringLiteral("consolidado.sqlite");
  QString s, e;
  QTextStream ts(&s), te(&e);
  ASSERT_EQ(EjecutarHerramientaFicha(Argumentos(base, {entrada_}), ts, te), 3) << e.toStdString();

  sqlite3* crudo = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(base).constData(), &crudo, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // The read-only database is closed by sqlite3_close_v2 when lite goes out of scope, including
  // when an ASSERT returns early.
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> lite(crudo, sqlite3_close_v2);
  // Joins each row with "|" like Filas does, shows NULL as ∅, and sorts the list. Because of the
  // sort, queries without ORDER BY compare the same way on both sides.
  const auto filasLite = [&](const QString& sql) {
    QStringList filas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(lite.get(), sql.toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList valores;
      for (int i = 0; i < sqlite3_column_count(st); ++i)
        valores << (sqlite3_column_type(st, i) == SQLITE_NULL
                        ? kNulo
                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
      filas << valores.join(u'|');
    }
    sqlite3_finalize(st);
    filas.sort();
    return filas;
  };
  const QStringList tablas = Filas(QStringLiteral(
      "SELECT table_name FROM information_schema.tables WHERE table_schema = '%1' AND table_type = 'BASE TABLE' "
      "AND table_name NOT IN ('Fichas', 'Historial', 'Problemas') ORDER BY 1").arg(esquema_));
  // The seven data tables that Entregar empties. Fichas, Historial and Problemas are compared
  // separately at the end.
  ASSERT_EQ(tablas.size(), 7);
  int filasComparadas = 0;
  for (const QString& tabla : tablas) {
    // Rows joined to their file by its SHA-256: file numbers differ between the two.
    QStringList columnas, columnasServidor;
    for (const QString& c : Filas(QStringLiteral("SELECT column_name || '|' || data_type FROM information_schema.columns "
                                                 "WHERE table_schema = '%1' AND table_name = '%2' "
                                                 "AND column_name <> 'FichaOrigen' ORDER BY ordinal_position")
                                      .arg(esquema_, tabla))) {
      const QString nombre = c.section(u'|', 0, 0);
      columnas << QStringLiteral("t.\"%1\"").arg(nombre);
      // Boolean columns are cast to int on the server, so they print as 1 or 0 instead of
      // PostgreSQL's t or f.
      columnasServidor << (c.section(u'|', 1) == u"boolean" ? QStringLiteral("t.\"%1\"::int").arg(nombre)
                                                            : QStringLiteral("t.\"%1\"").arg(nombre));
    }
    // Each row is joined to its record and selected with the record's SHA-256 instead of
    // FichaOrigen, because record numbers differ between the two outputs.
    const QString desde = QStringLiteral(" FROM \"%1\" t JOIN \"Fichas\" f ON f.\"Ficha\" = t.\"FichaOrigen\"").arg(tabla);
    const QStringList enLite = filasLite(QStringLiteral("SELECT f.\"SHA-256\", ") + columnas.join(u", ") + desde);
    // Only the two quoted table names after FROM and JOIN get the S. prefix for the server.
    QStringList enServidor = Filas(QStringLiteral("SELECT f.\"SHA-256\", ") + columnasServidor.join(u", ") +
                                   QString(desde).replace(QStringLiteral("FROM \""), QStringLiteral("FROM S.\""))
                                       .replace(QStringLiteral("JOIN \""), QStringLiteral("JOIN S.\"")));
    enServidor.sort();
    EXPECT_EQ(enServidor, enLite) << tabla.toStdString();
    filasComparadas += int(enLite.size());
  }
  // At least eight rows must have been compared, so that empty tables cannot make the loop pass
  // trivially.
  EXPECT_GE(filasComparadas, 8);
  // %1 is "S." for the server and empty for SQLite. The SQLite Fichas table also lists the
  // duplicate, so only its consolidated rows are compared with the server's.
  const QString fichas = QStringLiteral(
      "SELECT \"Archivo\", \"Directores\", \"Actividades\", \"Información faltante\", "
      "\"Detalle de la información faltante\", \"SHA-256\" FROM %1\"Fichas\"");
  EXPECT_EQ(Filas(fichas.arg(QStringLiteral("S.")) + QStringLiteral(" ORDER BY 1")),
            filasLite(fichas.arg(QString()) + QStringLiteral(" WHERE \"Estado\" = 'Consolidada'")));
  EXPECT_EQ(Filas(QStringLiteral("SELECT \"Archivo\" FROM S.\"Problemas\"")),
            filasLite(QStringLiteral("SELECT \"Archivo\" FROM \"Problemas\"")));
}

TEST_F(ConsolidacionPostgresTest, ConnectionStringsAndSchemasAreCheckedBeforeAnythingIsRead) {
  struct TCaso {
    const char* destino;
    bool servidor;
  };
  // Connection URIs with either scheme, keyword strings and a service name count as PostgreSQL. A
  // .sqlite file name does not, and neither does a name that merely contains "=".
  for (const TCaso& caso : {TCaso{"postgresql://agencia@db.example.org/acreditacion", true},
                            TCaso{"postgres://db/acreditacion?sslmode=verify-full", true},
                            TCaso{"host=/run/postgresql dbname=acreditacion", true},
                            TCaso{"service=agencia", true}, TCaso{"consolidado.sqlite", false},
                            TCaso{"datos=1.xlsx", false}})
    EXPECT_EQ(TConsolidacion::Formato(QString::fromUtf8(caso.destino)) == u"postgresql", caso.servidor) << caso.destino;

  // Each case must exit 2 before any input is read. The error output must contain the given text:
  // the hint for a password in a URI or in a keyword string, an invalid connection string or
  // schema, or the usage line.
  struct TRechazo {
    QStringList argumentos;
    const char* mensaje;
  };
  const QString conexion = servidor_->Conexion();
  for (const TRechazo& r :
       {TRechazo{{QStringLiteral("--salida"), QStringLiteral("postgresql://agencia:secreta@db/acreditacion")}, "PGPASSWORD"},
        TRechazo{{QStringLiteral("--salida"), conexion + QStringLiteral(" password=secreta")}, "~/.pgpass"},
        TRechazo{{QStringLiteral("--salida"), QStringLiteral("host='sin cerrar")}, "no es válida"},
        TRechazo{{QStringLiteral("--salida"), conexion, QStringLiteral("--esquema"), QStringLiteral("x\"; DROP SCHEMA")},
                 "no es válido"},
        TRechazo{{QStringLiteral("--salida"), conexion, QStringLiteral("--conexiones"), QStringLiteral("0")}, "Uso:"},
        TRechazo{{QStringLiteral("--salida"), QStringLiteral("c.xlsx"), QStringLiteral("--esquema"), QStringLiteral("a")},
                 "Uso:"}}) {
    QString s, e;
    QTextStream ts(&s), te(&e);
    EXPECT_EQ(EjecutarHerramientaFicha(QStringList{QStringLiteral("consolidar")} + r.argumentos + QStringList{entrada_},
                                       ts, te),
              2)
        << r.mensaje;
    EXPECT_TRUE(e.contains(QString::fromUtf8(r.mensaje))) << e.toStdString();
    // A password written in the destination never appears in the error output.
    EXPECT_FALSE(e.contains(u"secreta")) << e.toStdString();
  }
  // No schema starting with x exists afterwards, so the rejected schema name created nothing.
  EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM information_schema.schemata WHERE schema_name LIKE 'x%'")), 0);

  // TLS and the other connection options are libpq's, passed through as written.
  TConexionPostgres c(conexion + QStringLiteral(" sslmode=disable application_name=vedav"));
  c.Conectar();
  EXPECT_EQ(c.Opcion("sslmode"), u"disable");
  EXPECT_EQ(c.Opcion("application_name"), u"vedav");
}
