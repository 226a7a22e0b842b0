// The database on a folder: connecting, aliases, tables, nested transactions,
// the file while open, compaction, and building databases from scripts.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <chrono>

#include <sqlite3.h>

#include "EErrorBaseDatos.h"
#include "TFichaMotor.h"
#include "TTareaCompactacion.h"

namespace {

class TBaseDatosTest : public TFichaMotor {
 protected:
  // Size in bytes of the database file on disk, read again on every call. The compaction test
  // compares a reading taken before compacting with one taken after.
  qint64 Tamano() const { return QFileInfo(base_.Archivo()).size(); }
};

// Checks the layout the fixture builds. The record folder holds one file, datos.nx1. The seven
// main tables are listed in this order. Lookup tables can be reached only through their alias
// prefix, and names match whatever their case.
TEST_F(TBaseDatosTest, ArchivoUnicoConExtensionNx1EnLaCarpeta) {
  EXPECT_EQ(servidor_.ObtenerNombreServidor(), QStringLiteral("INTERNO"));
  EXPECT_EQ(base_.Archivo(), CarpetaFicha() + QStringLiteral("/datos.nx1"));
  // QDir::Files must list exactly one name, so no other file may sit beside datos.nx1 while the
  // database is open.
  EXPECT_EQ(QDir(CarpetaFicha()).entryList(QDir::Files), QStringList{QStringLiteral("datos.nx1")});
  EXPECT_EQ(base_.Tablas(), (QStringList{QStringLiteral("Actividades"), QStringLiteral("ActividadesInvestigacion"),
                                         QStringLiteral("Investigadores"), QStringLiteral("Productos"),
                                         QStringLiteral("Publicaciones"), QStringLiteral("PublicacionesProductosFichas"),
                                         QStringLiteral("VinculacionOtrosProyectos")}));
  EXPECT_TRUE(base_.TablaExiste(QStringLiteral("actividades")));
  EXPECT_TRUE(base_.TablaExiste(QStringLiteral("SIS_40.TiposPublicacion")));
  // Both the alias and the table are written in lower case and still found, so lookup ignores
  // case.
  EXPECT_TRUE(base_.TablaExiste(QStringLiteral("sis_orvalen.tipostitulo")));
  // A lookup table is not visible without its alias prefix, and an unknown alias such as
  // SIS_MODELO makes the name count as missing rather than raise.
  EXPECT_FALSE(base_.TablaExiste(QStringLiteral("TiposPublicacion")));
  EXPECT_FALSE(base_.TablaExiste(QStringLiteral("SIS_MODELO.TiposPublicacion")));
  // A name holding a quote and a semicolon is only looked up and answers false; the next check
  // shows Actividades is still there.
  EXPECT_FALSE(base_.TablaExiste(QStringLiteral("x'; DROP TABLE Actividades; --")));
  EXPECT_TRUE(base_.TablaExiste(QStringLiteral("Actividades")));
}

// Three folders that cannot be connected: one that does not exist, one whose database file is 4096
// bytes of 'x', and an empty path. Each must raise CarpetaNoConectable and leave the database
// closed.
TEST_F(TBaseDatosTest, CarpetasQueNoSePuedenConectarDan10018) {
  const QString basura = Ruta() + QStringLiteral("Basura");
  QDir().mkpath(basura);
  // ArchivoDe gives the database file path for a folder, so the junk lands exactly where Abrir
  // looks.
  QFile archivo(TBaseDatos::ArchivoDe(basura));
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write(QByteArray(4096, 'x'));
  archivo.close();
  for (const QString& carpeta : {Ruta() + QStringLiteral("NoExiste"), basura, QString()}) {
    SCOPED_TRACE(carpeta.toStdString());
    base_.FijarCarpeta(carpeta);
    EXPECT_EQ(CodigoDeError([&] { base_.Abrir(); }), EErrorBaseDatos::CarpetaNoConectable);
    EXPECT_FALSE(base_.Abierta());
  }
  // A failed Abrir on a missing folder must not create that folder.
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("NoExiste")));

  // A lookup folder without a database: at once when the database is open,
  // and again on every later opening until the alias goes.
  base_.FijarCarpeta(CarpetaFicha());
  base_.Abrir();
  // An alias added while the database is open is attached at once, so the empty folder fails here
  // rather than on the next query.
  EXPECT_EQ(CodigoDeError([&] { sesion_.AgregarAlias(QStringLiteral("SIS_40"), Ruta() + QStringLiteral("Vacia")); }),
            EErrorBaseDatos::CarpetaNoConectable);
  base_.Cerrar();
  // The failed alias stays registered, so reopening fails on it too.
  EXPECT_EQ(CodigoDeError([&] { base_.Abrir(); }), EErrorBaseDatos::CarpetaNoConectable);
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Vacia")));
  // Removal by the lower-case name succeeds, so alias names also ignore case; once the alias is
  // gone the folder opens again.
  EXPECT_TRUE(sesion_.EliminarAlias(QStringLiteral("sis_40")));
  base_.Abrir();
  // A name containing a space is refused as AliasInvalido, and ExisteAlias then shows nothing was
  // registered.
  EXPECT_EQ(CodigoDeError([&] { sesion_.AgregarAlias(QStringLiteral("SIS 40"), Ruta() + QStringLiteral("SIS_40")); }),
            EErrorBaseDatos::AliasInvalido);
  EXPECT_FALSE(sesion_.ExisteAlias(QStringLiteral("SIS 40")));
}

// Aliases are attached and detached while the database stays open. Removing SIS_40 hides its
// tables at once, and adding it again brings them back without reopening.
TEST_F(TBaseDatosTest, AliasSeAdjuntanYSeparanConLaBaseAbierta) {
  const QString tipos = QStringLiteral("SELECT TipoPublicacion FROM SIS_40.TiposPublicacion WHERE idTiposPublicacion = 4");
  EXPECT_EQ(Ejecutar(tipos), QStringLiteral("Capítulo de libro"));
  EXPECT_TRUE(sesion_.EliminarAlias(QStringLiteral("SIS_40")));
  // Removing an alias that is no longer there returns false instead of raising.
  EXPECT_FALSE(sesion_.EliminarAlias(QStringLiteral("SIS_40")));
  // A query on a detached alias raises TablaInexistente, the same code as any missing table.
  EXPECT_EQ(CodigoDeError([&] { Ejecutar(tipos); }), EErrorBaseDatos::TablaInexistente);
  sesion_.AgregarAlias(QStringLiteral("SIS_40"), Ruta() + QStringLiteral("SIS_40"));
  EXPECT_EQ(Ejecutar(tipos), QStringLiteral("Capítulo de libro"));
  // SIS_ORVALEN was never touched, so it stays usable throughout.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT TipoTitulo FROM SIS_ORVALEN.TiposTitulo WHERE idTiposTitulo = 3")),
            QStringLiteral("Maestría"));
}

// Deactivating the server cascades down: the open query, the database and the session all close,
// and the cursor count drops to zero.
TEST_F(TBaseDatosTest, ApagarElServidorCierraTodo) {
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(QStringLiteral("SELECT * FROM Actividades"));
  consulta.Abrir();
  servidor_.Desactivar();
  EXPECT_FALSE(consulta.Activa());
  EXPECT_FALSE(base_.Abierta());
  EXPECT_FALSE(sesion_.Activa());
  EXPECT_FALSE(servidor_.Activo());
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 0);
  base_.Abrir();  // switches session and server on again
  EXPECT_TRUE(servidor_.Activo());
  // The query keeps its SQL text across the shutdown and opens again without a new FijarSQL.
  consulta.Abrir();
  EXPECT_TRUE(consulta.Activa());
}

// Transactions nest by level, and only the outermost confirm or undo ends the transaction. An
// inner confirm therefore leaves its rows at the mercy of the outer outcome.
TEST_F(TBaseDatosTest, TransaccionesAnidadas) {
  const QString insertar = QStringLiteral("INSERT INTO Actividades (Actividad) VALUES (:a)");
  // The inner one is confirmed, then the outer one is undone: nothing stays.
  base_.IniciarTransaccion();
  Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("externa")}});
  base_.IniciarTransaccion();
  Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("interna")}});
  // At level 2 this confirm only drops one level: EnTransaccion stays true and both rows are still
  // uncommitted.
  base_.ConfirmarTransaccion();
  EXPECT_TRUE(base_.EnTransaccion());
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 2);
  // Undoing at level 1 discards both rows, including the inner one that had been confirmed.
  base_.DeshacerTransaccion();
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 0);

  // The inner one is undone, the outer one confirmed: only the outer row stays.
  base_.IniciarTransaccion();
  Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("externa")}});
  {
    // TTransaccionMotor leaving scope without Confirmar undoes only its own level, so the level
    // goes from 2 back to 1.
    TTransaccionMotor interna(base_);
    Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("interna")}});
    EXPECT_EQ(base_.NivelTransaccion(), 2);
  }
  EXPECT_EQ(base_.NivelTransaccion(), 1);
  base_.ConfirmarTransaccion();
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Actividad FROM Actividades")), QStringLiteral("externa"));

  // With no transaction open, confirming raises EstadoInvalido, while undoing is accepted
  // silently.
  EXPECT_EQ(CodigoDeError([&] { base_.ConfirmarTransaccion(); }), EErrorBaseDatos::EstadoInvalido);
  base_.DeshacerTransaccion();  // nothing open: nothing happens
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 1);
}

// Covers the case where the engine rolls back on its own while base_ still counts one level open.
TEST_F(TBaseDatosTest, TrasDeshacerElMotorLaTransaccionNingunaEscrituraSeConfirmaSola) {
  const QString insertar = QStringLiteral("INSERT INTO Actividades (Actividad) VALUES (:a)");
  base_.IniciarTransaccion();
  Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("antes")}});
  // What the engine does by itself after an I/O error or a full disk.
  ASSERT_EQ(sqlite3_exec(base_.Conexion(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(base_.EnTransaccion());

  // While the wrapper believes it is in a transaction the engine no longer has, writes are
  // refused, so none can slip through in autocommit mode.
  EXPECT_EQ(CodigoDeError([&] { Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("después")}}); }),
            EErrorBaseDatos::EstadoInvalido);
  EXPECT_EQ(CodigoDeError([&] { Ejecutar(QStringLiteral("UPDATE Actividades SET Actividad = 'x'")); }),
            EErrorBaseDatos::EstadoInvalido);
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 0);  // reading goes on
  // Confirming reports the lost transaction and clears the level, as EnTransaccion then shows;
  // this is how the caller acknowledges it.
  EXPECT_EQ(CodigoDeError([&] { base_.ConfirmarTransaccion(); }), EErrorBaseDatos::EstadoInvalido);
  EXPECT_FALSE(base_.EnTransaccion());

  // Once the caller has taken note, writing works again.
  Ejecutar(insertar, {{QStringLiteral("a"), QStringLiteral("luego")}});
  // Only "luego" is left: "antes" went with the rollback and "después" was refused.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Actividad FROM Actividades")), QStringLiteral("luego"));
}

// A copy of the file taken while the database is open holds the rows written outside a transaction
// and those explicitly confirmed. An update still pending is absent from it.
TEST_F(TBaseDatosTest, ArchivoCopiadoConLaBaseAbiertaTieneLoConfirmado) {
  Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('sin transacción')"));
  {
    TTransaccionMotor transaccion(base_);
    Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('confirmada')"));
    transaccion.Confirmar();
  }
  // A change still pending must not reach the copy.
  base_.IniciarTransaccion();
  Ejecutar(QStringLiteral("UPDATE Actividades SET Actividad = 'pendiente'"));
  const QString copia = Ruta() + QStringLiteral("Copia");
  QDir().mkpath(copia);
  // Copied while the UPDATE is still pending; the copy must keep the original texts.
  ASSERT_TRUE(QFile::copy(base_.Archivo(), TBaseDatos::ArchivoDe(copia)));
  base_.DeshacerTransaccion();

  TBaseDatos otra(&sesion_);
  otra.FijarCarpeta(copia);
  otra.Abrir();
  TConsultaMotor consulta(&otra);
  consulta.FijarSQL(QStringLiteral("PRAGMA integrity_check; SELECT Actividad FROM Actividades ORDER BY idActividades"));
  consulta.Abrir();
  QStringList actividades;
  for (; !consulta.Eof(); consulta.Siguiente()) actividades.append(consulta.Texto(0));
  EXPECT_EQ(actividades, (QStringList{QStringLiteral("sin transacción"), QStringLiteral("confirmada")}));
  // Checked on its own, the copy passes SQLite's integrity check.
  consulta.FijarSQL(QStringLiteral("PRAGMA integrity_check"));
  consulta.Abrir();
  EXPECT_EQ(consulta.Texto(0), QStringLiteral("ok"));
}

// 2000 rows of 1000 characters are written, then all but the first 100 deleted, which leaves free
// pages. CompactarTabla runs as a task, must bring free pages to zero, and must shrink the file
// below a quarter of its earlier size.
TEST_F(TBaseDatosTest, CompactarUnaTablaAchicaElArchivo) {
  base_.EjecutarGuion(QStringLiteral("CREATE TABLE Grande (id INTEGER PRIMARY KEY AUTOINCREMENT, Texto VARCHAR(1000))"));
  {
    TTransaccionMotor transaccion(base_);
    TConsultaMotor insertar(&base_);
    insertar.FijarSQL(QStringLiteral("INSERT INTO Grande (Texto) VALUES (:Texto)"));
    for (int i = 0; i < 2000; ++i) {
      // Each row is one letter repeated 1000 times, cycling a to z by i % 26.
      insertar.FijarParametro(0, QString(1000, QLatin1Char('a' + i % 26)));
      insertar.Ejecutar();
    }
    transaccion.Confirmar();
  }
  // Keeping ids 1 to 100 leaves about 100 KB of text out of about 2 MB, so the one-quarter bound
  // has room to spare.
  Ejecutar(QStringLiteral("DELETE FROM Grande WHERE id > 100"));
  const qint64 antes = Tamano();
  EXPECT_GT(base_.PaginasLibres(), 0);

  // An unknown table is refused before any task starts.
  EXPECT_EQ(CodigoDeError([&] { base_.CompactarTabla(QStringLiteral("NoExiste")); }), EErrorBaseDatos::TablaInexistente);
  base_.IniciarTransaccion();
  // Compaction is refused as EstadoInvalido while a transaction is open.
  EXPECT_EQ(CodigoDeError([&] { base_.CompactarTabla(QStringLiteral("Grande")); }), EErrorBaseDatos::EstadoInvalido);
  base_.DeshacerTransaccion();

  bool huboEventos = false;
  // This zero-delay timer fires only if events are handled during the wait below, so huboEventos
  // shows the wait loop does not starve the event loop.
  QTimer::singleShot(0, [&huboEventos] { huboEventos = true; });
  const std::unique_ptr<TTareaCompactacion> tarea = base_.CompactarTabla(QStringLiteral("Grande"));
  // Blocks on the worker in short slices, handling events between them.
  while (!tarea->Esperar(std::chrono::milliseconds(10))) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(huboEventos);
  // Once the task has finished, Esperar with zero duration returns true at once.
  EXPECT_TRUE(tarea->Esperar(std::chrono::milliseconds(0)));
  EXPECT_EQ(base_.PaginasLibres(), 0);
  EXPECT_EQ(tarea->ObtenerEstado(), TTareaCompactacion::TEstado::Terminada);
  // On a finished task Comprobar raises nothing.
  tarea->Comprobar();

  EXPECT_LT(Tamano(), antes / 4);
  EXPECT_EQ(Filas(QStringLiteral("Grande")), 100);
  // Id 27 was written at i = 26, and 26 % 26 = 0 gives 'a', so the kept rows survive compaction
  // intact.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Texto FROM Grande WHERE id = 27")).toString(), QString(1000, QLatin1Char('a')));
}

// The task is built directly on the file while another connection holds a write transaction. It
// must end as Fallida, and Comprobar must raise the busy code.
TEST_F(TBaseDatosTest, UnaCompactacionQueFallaSeInforma) {
  // Free pages to reclaim, while another connection keeps a write lock
  // beyond the task's time-out.
  Ejecutar(QStringLiteral("INSERT INTO Actividades (Objetivos) VALUES (:texto); DELETE FROM Actividades"),
           {{QStringLiteral("texto"), QString(20000, QLatin1Char('x'))}});
  // The second TBaseDatos on the same folder is a separate connection whose locks block base_.
  TBaseDatos otra(&sesion_);
  otra.FijarCarpeta(CarpetaFicha());
  otra.Abrir();
  otra.IniciarTransaccion();
  TConsultaMotor escribir(&otra);
  // An insert and a delete inside otra's open transaction take the write lock without leaving a
  // row.
  escribir.FijarSQL(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('x'); DELETE FROM Actividades"));
  escribir.Ejecutar();
  // Built straight on the file path with 10 as its time-out, without going through CompactarTabla.
  TTareaCompactacion tarea(base_.Archivo(), 10);
  while (!tarea.Esperar(std::chrono::milliseconds(10))) QCoreApplication::processEvents();
  EXPECT_EQ(tarea.ObtenerEstado(), TTareaCompactacion::TEstado::Fallida);
  EXPECT_EQ(CodigoDeError([&] { tarea.Comprobar(); }), EErrorBaseDatos::BaseMotor + 5);  // busy
  // Undoing releases otra's lock and discards its changes.
  otra.DeshacerTransaccion();
}

// A query's time-out bounds how long it waits on another connection's lock. The default is 60000;
// at 20, the write fails as busy while otra holds the lock and succeeds once otra commits.
TEST_F(TBaseDatosTest, ElTiempoDeEsperaLimitaLaEsperaDeUnBloqueo) {
  TBaseDatos otra(&sesion_);
  otra.FijarCarpeta(CarpetaFicha());
  otra.Abrir();
  otra.IniciarTransaccion();
  TConsultaMotor bloquear(&otra);
  bloquear.FijarSQL(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('otra')"));
  bloquear.Ejecutar();

  TConsultaMotor consulta(&base_);
  EXPECT_EQ(consulta.ObtenerTiempoEspera(), 60000);
  consulta.FijarTiempoEspera(20);
  consulta.FijarSQL(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('esta')"));
  // otra's insert is still uncommitted, so the 20 runs out and the busy code is raised.
  EXPECT_EQ(CodigoDeError([&] { consulta.Ejecutar(); }), EErrorBaseDatos::BaseMotor + 5);
  otra.ConfirmarTransaccion();
  // The same query runs again without new SQL once the lock is gone; 'otra' and 'esta' then make
  // the two rows.
  consulta.Ejecutar();
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 2);
}

// CrearDesdeGuion builds a database in a folder from a script file. A good script creates it,
// while a failing script or a missing file leaves the earlier database in place and no stray files
// behind.
TEST_F(TBaseDatosTest, CrearDesdeGuionReemplazaSoloSiTermina) {
  const QString carpeta = Ruta() + QStringLiteral("Nueva");
  const QString bueno = Ruta() + QStringLiteral("bueno.sql");
  const QString malo = Ruta() + QStringLiteral("malo.sql");
  EscribirArchivo(QStringLiteral("bueno.sql"),
                  "-- tabla\nCREATE TABLE T (a INTEGER, b VARCHAR(3));\nINSERT INTO T VALUES (1, 'uno');\n");
  EscribirArchivo(QStringLiteral("malo.sql"), "CREATE TABLE T (a INTEGER);\nINSERT INTO NoExiste VALUES (1);\n");
  TBaseDatos::CrearDesdeGuion(carpeta, bueno);
  // The bad script fails on its second statement after creating its own T. The good T, with column
  // b and the row 'uno', is read back at the end, so the first database was not replaced.
  EXPECT_EQ(CodigoDeError([&] { TBaseDatos::CrearDesdeGuion(carpeta, malo); }), EErrorBaseDatos::TablaInexistente);
  EXPECT_EQ(CodigoDeError([&] { TBaseDatos::CrearDesdeGuion(carpeta, Ruta() + QStringLiteral("falta.sql")); }),
            EErrorBaseDatos::ArchivoInvalido);
  // Hidden entries are listed too, so no temporary file from the failed builds may remain.
  EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("datos.nx1")});
  base_.FijarCarpeta(carpeta);
  base_.Abrir();
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT b FROM T WHERE a = 1")), QStringLiteral("uno"));
}

}  // namespace
