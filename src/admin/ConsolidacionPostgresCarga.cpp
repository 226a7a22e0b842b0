/*
 * Builds the server copy of the form's schema and loads one record file into it. The constructor
 * runs the form's SQL definition in an in-memory SQLite database and reads each table's columns
 * and declared types, mapping each to a PostgreSQL type. Preparar uses that list to create, in one
 * transaction under an advisory lock, the schema's tables, indexes and views, but only when some
 * are absent. Cargar then decides, in one transaction per file, whether the file is skipped, kept
 * only in "Historial" or loaded, and streams each table's rows with COPY, each row headed by the
 * file's new number in "Fichas". Cargar writes into the tables Preparar creates, so Preparar must
 * have run on the schema first.
 */
#include "ConsolidacionPostgresCarga.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <memory>

#include "ConsolidacionPostgresConexion.h"
#include "ConsolidacionRequeridos.h"
#include "FControlador.h"

namespace {

// Quotes a name by doubling each inner double quote and wrapping the result in double quotes, so
// ab"c becomes "ab""c". SQLite and PostgreSQL share this rule, so the same quoting serves both.
QString Id(const QString& nombre) {
  QString citado = nombre;
  citado.replace(u'"', QStringLiteral("\"\""));
  return u'"' + citado + u'"';
}

// The server's type of a declared type, read as the record's engine reads it.
QString TipoServidor(const QString& declarado) {
  const QString t = declarado.toUpper();
  // The tests run in order and the first match wins. "DATETIME" must come before "DATE", or it
  // would map to date. "SMALLINT" maps to bigint. A type with no known word, or an empty one, maps
  // to text.
  if (t.contains(u"BOOL")) return QStringLiteral("boolean");
  if (t.contains(u"DATETIME") || t.contains(u"TIMESTAMP")) return QStringLiteral("timestamp");
  if (t.contains(u"DATE")) return QStringLiteral("date");
  if (t.contains(u"CURRENCY") || t.contains(u"MONEY")) return QStringLiteral("numeric(19,4)");
  if (t.contains(u"INT")) return QStringLiteral("bigint");
  if (t.contains(u"BLOB")) return QStringLiteral("bytea");
  if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB")) return QStringLiteral("double precision");
  if (t.contains(u"NUMERIC") || t.contains(u"DECIMAL")) return QStringLiteral("numeric");
  return QStringLiteral("text");  // declared lengths are the form's business, as in the .sqlite output
}

// Deleters let the SQLite handles close and finalize on every way out, including the throws in the
// constructor.
struct TCerrar {
  void operator()(sqlite3* b) const { sqlite3_close_v2(b); }
};
struct TFinalizar {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using TBase = std::unique_ptr<sqlite3, TCerrar>;
using TSentencia = std::unique_ptr<sqlite3_stmt, TFinalizar>;

// Returns null on failure after finalizing any partial statement. The caller then reads the reason
// from sqlite3_errmsg on the same base, before another call can overwrite it.
TSentencia PrepararSqlite(sqlite3* base, const QString& sql) {
  sqlite3_stmt* s = nullptr;
  const QByteArray texto = sql.toUtf8();
  if (sqlite3_prepare_v2(base, texto.constData(), int(texto.size()), &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return TSentencia(s);
}

QString Columna(sqlite3_stmt* s, int c) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
}

// The rows of one record table in COPY's text format, each headed by the
// file's number; a problem when the record's table is not this one.
QString FilasCopia(sqlite3* base, const TTablaPostgres& tabla, const QByteArray& ficha, QByteArray& filas) {
  QStringList columnas;
  for (const QString& c : tabla.columnas) columnas << Id(c);
  // Columns are named one by one and rows come in rowid order. A table or column that the file
  // lacks makes the prepare fail, which is why a null statement is reported as another form
  // version.
  const TSentencia s = PrepararSqlite(base, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                          .arg(columnas.join(QStringLiteral(", ")), Id(tabla.nombre)));
  if (!s)
    return QStringLiteral("La ficha corresponde a otra versión del formulario (%1).")
        .arg(QString::fromUtf8(sqlite3_errmsg(base)));
  // The last step result is kept so that, after the loop, an error can be told apart from the
  // normal end of rows.
  int paso;
  while ((paso = sqlite3_step(s.get())) == SQLITE_ROW) {
    // The file's number comes first in each row, matching the column list that Cargar gives COPY,
    // where "FichaOrigen" leads.
    filas.append(ficha);
    for (int c = 0; c < int(tabla.columnas.size()); ++c) {
      filas.append('\t');
      switch (sqlite3_column_type(s.get(), c)) {
        case SQLITE_NULL:
          // \N is COPY's text marker for NULL.
          filas.append("\\N", 2);
          break;
        case SQLITE_INTEGER:
          filas.append(QByteArray::number(sqlite3_column_int64(s.get(), c)));
          break;
        case SQLITE_FLOAT: {
          const double d = sqlite3_column_double(s.get(), c);
          // A float in a bigint column is sent as an integer when it has no fraction and fits, so
          // 3.0 becomes "3" while 3.5 stays "3.5". The 9e18 bound keeps the cast under qint64's
          // limit of about 9.22e18. Other columns get the shortest text that reads back to the
          // same double.
          const bool entera = tabla.tipos[c] == u"bigint" && std::trunc(d) == d && std::fabs(d) < 9e18;
          filas.append(entera ? QByteArray::number(qint64(d)) : QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
          break;
        }
        case SQLITE_BLOB:
          if (tabla.tipos[c] == u"bytea") {
            // In COPY text a backslash is unescaped once, so "\\x" arrives as bytea's hex prefix
            // \x. For example, the bytes 01 FF are written as \\x01ff.
            filas.append("\\\\x", 3);
            filas.append(QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(s.get(), c)),
                                    sqlite3_column_bytes(s.get(), c)).toHex());
            break;
          }
          // A blob in a column that is not bytea is sent as escaped text, like any other value.
          [[fallthrough]];
        default:
          // Text goes out as raw UTF-8 bytes. AgregarCampoCopia escapes tabs, newlines and
          // backslashes so they cannot split the field or the row.
          AgregarCampoCopia(filas, reinterpret_cast<const char*>(sqlite3_column_blob(s.get(), c)),
                            sqlite3_column_bytes(s.get(), c));
      }
    }
    filas.append('\n');
  }
  // Anything other than SQLITE_DONE means the file could not be read to the end. The rows already
  // gathered are then left unsent, because Cargar stops on any problem.
  if (paso != SQLITE_DONE)
    return QStringLiteral("La ficha está dañada (%1).").arg(QString::fromUtf8(sqlite3_errmsg(base)));
  return {};
}

// The signature's SHA-256 in hex gives "Firma" a fixed length whatever the signature's size, and
// equal signatures give equal values.
QString Hex(const QString& texto) {
  return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

// The definition is read from a Qt resource and run in a throwaway in-memory SQLite database,
// purely to learn its tables and columns. A definition that fails to run throws EControlador.
TEsquemaPostgres::TEsquemaPostgres(const QString& esquema) : esquema_(esquema) {
  QFile archivo(QStringLiteral(":/sql/ficha.sql"));
  if (!archivo.open(QIODevice::ReadOnly))
    throw EControlador(QStringLiteral("No se pudo leer el esquema de la ficha (%1).").arg(archivo.errorString()));
  sqlite3* crudo = nullptr;
  sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const TBase base(crudo);
  if (sqlite3_exec(base.get(), archivo.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw EControlador(QStringLiteral("No se pudo leer el esquema de la ficha (%1).")
                           .arg(QString::fromUtf8(sqlite3_errmsg(base.get()))));
  // Name order fixes the order of tablas_, which is the order in which Preparar creates the tables
  // and Cargar copies them. Names starting with "sqlite" are SQLite's own tables and are skipped.
  const TSentencia tablas = PrepararSqlite(
      base.get(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                 "ORDER BY name"));
  while (tablas && sqlite3_step(tablas.get()) == SQLITE_ROW) {
    TTablaPostgres tabla{Columna(tablas.get(), 0), {}, {}};
    // In table_info's rows, column 1 is the column's name and column 2 its declared type, kept in
    // declaration order.
    const TSentencia info = PrepararSqlite(base.get(), QStringLiteral("PRAGMA table_info(%1)").arg(Id(tabla.nombre)));
    while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
      tabla.columnas << Columna(info.get(), 1);
      tabla.tipos << TipoServidor(Columna(info.get(), 2));
    }
    tablas_.push_back(std::move(tabla));
  }
}

// For schema a and table Fichas this gives "a"."Fichas".
QString TEsquemaPostgres::T(const QString& tabla) const { return Id(esquema_) + u'.' + Id(tabla); }

void TEsquemaPostgres::Preparar(TConexionPostgres& c) const {
  // A schema already complete is left alone: no lock is taken on tables
  // others may be reading, and a role with no right to create may load.
  QStringList nombres{QStringLiteral("Fichas"), QStringLiteral("Historial"), QStringLiteral("Problemas"),
                      QStringLiteral("ActividadesPorProgramaYAnio"), QStringLiteral("InvestigadoresEntreProgramas"),
                      QStringLiteral("FichasConFaltantes")};
  for (const TTablaPostgres& tabla : tablas_) nombres << tabla.nombre;
  QStringList literales;
  // Each name becomes an SQL literal with its quotes doubled, while the schema goes as parameter
  // $1. The loop works on a copy, so nombres is left unchanged.
  for (QString n : nombres) literales << u'\'' + n.replace(u'\'', QStringLiteral("''")) + u'\'';
  const TResultadoPostgres hay = c.Ejecutar(
      QStringLiteral("SELECT count(*) FROM pg_class r JOIN pg_namespace n ON n.oid = r.relnamespace "
                     "WHERE n.nspname = $1 AND r.relname IN (%1)")
          .arg(literales.join(u", ")),
      {esquema_});
  // The schema counts as complete only when every listed name is found: three tables, three views
  // and each record table. A partial count falls through to creation, where IF NOT EXISTS keeps
  // whatever already exists.
  if (hay.Valor(0, 0).toInt() == int(nombres.size())) return;

  const QString fichas = T(QStringLiteral("Fichas"));
  // All the creation runs in one transaction. The advisory lock is held until the COMMIT, so a
  // second run waits and then finds every IF NOT EXISTS already satisfied.
  c.Ejecutar(QStringLiteral("BEGIN"));
  // Two runs starting at once do not both create.
  c.Ejecutar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))"),
             {QStringLiteral("vedav-esquema:") + esquema_});
  c.Ejecutar(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(Id(esquema_)));
  // The identity "Ficha" is the number copied into each row's "FichaOrigen". The unique "SHA-256"
  // allows each file's bytes at most once, and the index on "Firma" serves the version lookup in
  // Cargar.
  c.Ejecutar(QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS %1 (\"Ficha\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                 "\"Archivo\" text NOT NULL, \"Directores\" text, \"Actividades\" integer, "
                 "\"Información faltante\" integer, \"Detalle de la información faltante\" text, "
                 "\"SHA-256\" text NOT NULL UNIQUE, \"Estado\" text, \"Firma\" text, \"Fecha\" timestamptz, "
                 "\"Cargada\" timestamptz NOT NULL DEFAULT now())")
                 .arg(fichas));
  c.Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Fichas_Firma\" ON %1 (\"Firma\")").arg(fichas));
  // "Historial" has no key. It is indexed by "SHA-256" for the check in Cargar that skips files
  // already replaced.
  c.Ejecutar(QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS %1 (\"Ficha\" bigint, \"Archivo\" text NOT NULL, \"Directores\" text, "
                 "\"Actividades\" integer, \"Información faltante\" integer, \"SHA-256\" text NOT NULL, "
                 "\"Firma\" text, \"Fecha\" timestamptz, \"Cargada\" timestamptz, "
                 "\"Reemplazada\" timestamptz NOT NULL DEFAULT now(), \"Reemplazada por\" text, "
                 "\"SHA-256 de la nueva\" text)")
                 .arg(T(QStringLiteral("Historial"))));
  c.Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Historial_SHA-256\" ON %1 (\"SHA-256\")")
                 .arg(T(QStringLiteral("Historial"))));
  // The key on "Archivo" keeps one row per file name, which RegistrarProblema overwrites.
  c.Ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Archivo\" text PRIMARY KEY, \"Motivo\" text NOT NULL, "
                            "\"Fecha\" timestamptz NOT NULL DEFAULT now())")
                 .arg(T(QStringLiteral("Problemas"))));
  for (const TTablaPostgres& tabla : tablas_) {
    // "FichaOrigen" leads every record table, ahead of the form's own columns.
    QStringList columnas{QStringLiteral("\"FichaOrigen\" bigint NOT NULL")};
    for (qsizetype i = 0; i < tabla.columnas.size(); ++i) columnas << Id(tabla.columnas[i]) + u' ' + tabla.tipos[i];
    c.Ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(T(tabla.nombre), columnas.join(u", ")));
    // The file's rows by their own key: replacing a file and joining within one.
    c.Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"FichaOrigen\", %3)")
                   .arg(Id(tabla.nombre + QStringLiteral("_FichaOrigen")), T(tabla.nombre), Id(tabla.columnas.value(0))));
  }
  // These indexes and views name specific tables and columns of the form, such as "idCarreras",
  // "FechaInicio", "Apellido" and "DirectorApellido". If the definition lacks any of them, the
  // server refuses the statement and Preparar throws.
  const QString actividades = T(QStringLiteral("Actividades")), ai = T(QStringLiteral("ActividadesInvestigacion")),
                investigadores = T(QStringLiteral("Investigadores"));
  c.Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Actividades_Programa\" ON %1 (\"idCarreras\", \"FechaInicio\")")
                 .arg(actividades));
  // An expression index on the same upper(btrim(...)) forms that the people view groups by.
  c.Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Investigadores_Persona\" ON %1 "
                            "(upper(btrim(\"Apellido\")), upper(btrim(\"Nombre\")))")
                 .arg(investigadores));
  // Counts, per programme and start year, the activities whose "idTipoActividad" is 1, together
  // with how many files they came from.
  c.Ejecutar(QStringLiteral(
                 "CREATE OR REPLACE VIEW %1 AS SELECT a.\"idCarreras\" AS \"Programa\", "
                 "CAST(EXTRACT(YEAR FROM a.\"FechaInicio\") AS integer) AS \"Año\", count(*) AS \"Actividades\", "
                 "count(DISTINCT a.\"FichaOrigen\") AS \"Fichas\" FROM %2 a WHERE a.\"idTipoActividad\" = 1 "
                 "GROUP BY 1, 2")
                 .arg(T(QStringLiteral("ActividadesPorProgramaYAnio")), actividades));
  // The form asks for no document number: a person is a surname and a name.
  c.Ejecutar(QStringLiteral(
                 "CREATE OR REPLACE VIEW %1 AS WITH personas AS ("
                 "SELECT upper(btrim(i.\"Apellido\")) AS apellido, upper(btrim(i.\"Nombre\")) AS nombre, "
                 "a.\"idCarreras\" AS programa, i.\"FichaOrigen\" AS ficha FROM %2 i "
                 "JOIN %3 ai ON ai.\"FichaOrigen\" = i.\"FichaOrigen\" "
                 "AND ai.\"idActividadesInvestigacion\" = i.\"idActividadesInvestigacion\" "
                 "JOIN %4 a ON a.\"FichaOrigen\" = ai.\"FichaOrigen\" AND a.\"idActividades\" = ai.\"idActividades\" "
                 "UNION ALL SELECT upper(btrim(ai.\"DirectorApellido\")), upper(btrim(ai.\"DirectorNombre\")), "
                 "a.\"idCarreras\", ai.\"FichaOrigen\" FROM %3 ai "
                 "JOIN %4 a ON a.\"FichaOrigen\" = ai.\"FichaOrigen\" AND a.\"idActividades\" = ai.\"idActividades\") "
                 "SELECT apellido AS \"Apellido\", nombre AS \"Nombre\", count(DISTINCT programa) AS \"Programas\", "
                 "array_agg(DISTINCT programa ORDER BY programa) AS \"Lista de programas\", "
                 "count(DISTINCT ficha) AS \"Fichas\" FROM personas WHERE apellido <> '' "
                 "GROUP BY 1, 2 HAVING count(DISTINCT programa) > 1")
                 .arg(T(QStringLiteral("InvestigadoresEntreProgramas")), investigadores, ai, actividades));
  // Lists the "Fichas" rows that report at least one missing item.
  c.Ejecutar(QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT \"Ficha\", \"Archivo\", \"Directores\", "
                            "\"Información faltante\", \"Detalle de la información faltante\" FROM %2 "
                            "WHERE \"Información faltante\" > 0")
                 .arg(T(QStringLiteral("FichasConFaltantes")), fichas));
  c.Ejecutar(QStringLiteral("COMMIT"));
}

// Inserts or overwrites by file name, so a file keeps only its latest reason and time.
void TEsquemaPostgres::RegistrarProblema(TConexionPostgres& c, const QString& archivo, const QString& motivo) const {
  c.Ejecutar(QStringLiteral("INSERT INTO %1 (\"Archivo\", \"Motivo\") VALUES ($1, $2) ON CONFLICT (\"Archivo\") "
                            "DO UPDATE SET \"Motivo\" = EXCLUDED.\"Motivo\", \"Fecha\" = now()")
                 .arg(T(QStringLiteral("Problemas"))),
             {archivo, motivo});
}

// The transaction's outcome follows one of five paths: skipped as already loaded, skipped as
// already replaced, kept only in history behind a newer version, refused with a recorded problem,
// or loaded (moving any older versions to history). Only the skip paths roll back without writing
// anything.
TCargaPostgres TEsquemaPostgres::Cargar(TConexionPostgres& c, TFichaPostgres& f, const QString& recargarAntes) const {
  const TFichaLeida& ficha = *f.ficha;
  const QString sha = QString::fromLatin1(ficha.sha256);
  // An empty signature gives a null "Firma". Version tracking is then off, and the lock below keys
  // on the hash instead.
  const QString firma = ficha.firma.isEmpty() ? QString() : Hex(ficha.firma);
  const QString fichas = T(QStringLiteral("Fichas")), historial = T(QStringLiteral("Historial"));
  TCargaPostgres carga;
  // Removes a file's rows from every record table, by its number in "Fichas".
  const auto borrarFilas = [&](const QString& numero) {
    for (const TTablaPostgres& tabla : tablas_)
      c.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE \"FichaOrigen\" = $1").arg(T(tabla.nombre)), {numero});
  };
  try {
    // Everything from here to COMMIT or ROLLBACK is one transaction. The advisory lock, keyed on
    // the schema plus the signature or the hash, ends with it.
    c.Ejecutar(QStringLiteral("BEGIN"));
    // Files of one record (or with the same bytes) go one after another.
    c.Ejecutar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))"),
               {esquema_ + u':' + (firma.isEmpty() ? sha : firma)});
    // The third column is true when the existing load predates recargarAntes. Without
    // recargarAntes, '-infinity' makes it always false, so a loaded file is never reloaded. With
    // the run's start time, a file loaded before the run gives t and is reloaded, while the same
    // bytes loaded earlier in this run give f.
    const TResultadoPostgres cargada = c.Ejecutar(
        QStringLiteral("SELECT \"Ficha\", \"Archivo\", \"Cargada\" < $2::timestamptz FROM %1 WHERE \"SHA-256\" = $1")
            .arg(fichas),
        {sha, recargarAntes.isEmpty() ? QStringLiteral("-infinity") : recargarAntes});
    const bool recargar = cargada.Filas() > 0 && cargada.Valor(0, 2) == u"t";
    // Finds whether these bytes were already moved to "Historial" as an older version, and which
    // file replaced them.
    const TResultadoPostgres anterior = c.Ejecutar(
        QStringLiteral("SELECT \"Reemplazada por\" FROM %1 WHERE \"SHA-256\" = $1 LIMIT 1").arg(historial), {sha});
    // These are the two skip cases. A file loaded and not due for reload reports the name it was
    // loaded under; bytes present only in "Historial" report the file that replaced them. ROLLBACK
    // ends the transaction and frees the lock.
    if ((cargada.Filas() > 0 && !recargar) || (cargada.Filas() == 0 && anterior.Filas() > 0)) {
      c.Ejecutar(QStringLiteral("ROLLBACK"));
      carga.desenlace = cargada.Filas() > 0 ? TCargaPostgres::Desenlace::YaCargada : TCargaPostgres::Desenlace::Anterior;
      carga.otra = cargada.Filas() > 0 ? cargada.Valor(0, 1) : anterior.Valor(0, 0);
      return carga;
    }
    // On reload, the old "Fichas" row and its rows are removed, and the file gets a new number
    // from the identity.
    if (cargada.Filas() > 0) {
      borrarFilas(cargada.Valor(0, 0));
      c.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE \"Ficha\" = $1").arg(fichas), {cargada.Valor(0, 0)});
    }
    if (!firma.isEmpty()) {
      // Looks up the other files with the same signature. The row comparison orders by "Fecha" and
      // breaks a tie of dates by hash, so of two files with equal dates exactly one counts as
      // newer.
      const TResultadoPostgres version = c.Ejecutar(
          QStringLiteral("SELECT \"Ficha\", \"Archivo\", \"SHA-256\", (\"Fecha\", \"SHA-256\") > ($2::timestamptz, $3) "
                         "FROM %1 WHERE \"Firma\" = $1 AND \"SHA-256\" <> $3")
              .arg(fichas),
          {firma, f.fecha, sha});
      for (int v = 0; v < version.Filas(); ++v) {
        // At the first newer version found, this file is written to "Historial" pointing at that
        // version, and its old problem is cleared. It commits rather than rolls back so that the
        // history row stays.
        if (version.Valor(v, 3) == u"t") {
          // The server holds a newer version: this one goes to the history only.
          c.Ejecutar(QStringLiteral("INSERT INTO %1 (\"Archivo\", \"Directores\", \"Actividades\", "
                                    "\"Información faltante\", \"SHA-256\", \"Firma\", \"Fecha\", \"Reemplazada por\", "
                                    "\"SHA-256 de la nueva\") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)")
                         .arg(historial),
                     {ficha.nombre, ficha.directores.join(QStringLiteral("; ")), QString::number(ficha.actividades),
                      QString::number(CantidadFaltantes(f.faltantes)), sha, firma, f.fecha, version.Valor(v, 1),
                      version.Valor(v, 2)});
          c.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE \"Archivo\" = $1").arg(T(QStringLiteral("Problemas"))),
                     {ficha.nombre});
          c.Ejecutar(QStringLiteral("COMMIT"));
          carga.desenlace = TCargaPostgres::Desenlace::Anterior;
          carga.otra = version.Valor(v, 1);
          return carga;
        }
      }
      // Each older version is copied to "Historial" with this file as its replacement, then its
      // rows and its "Fichas" row are deleted. With several older versions, reemplazada keeps the
      // name of the last one.
      for (int v = 0; v < version.Filas(); ++v) {
        // The SELECT list follows the column order that Preparar gives "Historial", with now()
        // landing in "Reemplazada". A change there must be matched here.
        c.Ejecutar(QStringLiteral("INSERT INTO %1 SELECT \"Ficha\", \"Archivo\", \"Directores\", \"Actividades\", "
                                  "\"Información faltante\", \"SHA-256\", \"Firma\", \"Fecha\", \"Cargada\", now(), $2, $3 "
                                  "FROM %2 WHERE \"Ficha\" = $1")
                       .arg(historial, fichas),
                   {version.Valor(v, 0), ficha.nombre, sha});
        borrarFilas(version.Valor(v, 0));
        c.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE \"Ficha\" = $1").arg(fichas), {version.Valor(v, 0)});
        carga.reemplazada = version.Valor(v, 1);
      }
    }
    // RETURNING gives the number that heads every COPY row. A null QString is sent as SQL NULL, so
    // an unsigned file stores a NULL "Firma" and matches no other file in the version query.
    const TResultadoPostgres nueva = c.Ejecutar(
        QStringLiteral("INSERT INTO %1 (\"Archivo\", \"Directores\", \"Actividades\", \"Información faltante\", "
                       "\"Detalle de la información faltante\", \"SHA-256\", \"Estado\", \"Firma\", \"Fecha\") "
                       "VALUES ($1, $2, $3, $4, $5, $6, 'Consolidada', $7, $8) RETURNING \"Ficha\"")
            .arg(fichas),
        {ficha.nombre, ficha.directores.join(QStringLiteral("; ")), QString::number(ficha.actividades),
         QString::number(CantidadFaltantes(f.faltantes)), f.faltantes.join(u'\n'), sha,
         firma.isEmpty() ? QString() : firma, f.fecha});
    // A successful load clears any earlier problem recorded under the same file name.
    c.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE \"Archivo\" = $1").arg(T(QStringLiteral("Problemas"))),
               {ficha.nombre});

    sqlite3* crudo = nullptr;
    // The file's database is opened read-only in memory over bytes. The call to data() on that
    // copy gives SQLite its own buffer. If deserializing fails, the problem is set and the loop
    // below stops at once.
    sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const TBase base(crudo);
    QByteArray bytes = ficha.base;
    if (sqlite3_deserialize(base.get(), "main", reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                            bytes.size(), SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
      carga.problema = QStringLiteral("La ficha está dañada (%1).").arg(QString::fromUtf8(sqlite3_errmsg(base.get())));
    // The number in ASCII, used as the first field of every row.
    const QByteArray numero = nueva.Valor(0, 0).toLatin1();
    QByteArray filas;
    for (const TTablaPostgres& tabla : tablas_) {
      if (!carga.problema.isEmpty()) break;
      filas.clear();
      carga.problema = FilasCopia(base.get(), tabla, numero, filas);
      // A table with no rows sends no COPY. A problem is checked at the top of the next pass, so
      // it stops all further tables.
      if (!carga.problema.isEmpty() || filas.isEmpty()) continue;
      QStringList columnas{QStringLiteral("\"FichaOrigen\"")};
      for (const QString& col : tabla.columnas) columnas << Id(col);
      c.Copiar(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(T(tabla.nombre), columnas.join(u", ")), filas);
    }
    // ROLLBACK undoes the new "Fichas" row and every move to history, so the older versions stay
    // loaded. The reason is then recorded outside the transaction, and desenlace stays Problema.
    if (!carga.problema.isEmpty()) {
      c.Ejecutar(QStringLiteral("ROLLBACK"));
      RegistrarProblema(c, ficha.nombre, carga.problema);
      return carga;
    }
    c.Ejecutar(QStringLiteral("COMMIT"));
    carga.desenlace = TCargaPostgres::Desenlace::Cargada;
    return carga;
  } catch (const EPostgres& e) {
    // A lost connection, or a state worth retrying, is rethrown after nothing has been committed,
    // so the caller can try the whole file again. Any other server error means the server refused
    // the contents.
    if (e.Perdida() || !c.Conectada()) throw;
    // The server refused the file's contents: the run goes on without it.
    try {
      c.Ejecutar(QStringLiteral("ROLLBACK"));
      // Clearing carga drops any otra or reemplazada set before the failure. If the ROLLBACK or
      // the recording fails without losing the link, the problem is still returned, possibly
      // unrecorded.
      carga = {};
      carga.problema = QStringLiteral("El servidor rechazó la ficha: %1").arg(e.Texto());
      RegistrarProblema(c, ficha.nombre, carga.problema);
    } catch (const EPostgres& otra) {
      if (otra.Perdida()) throw;
    }
    return carga;
  }
}
