/*
 * Writes a consolidation to an SQLite file at a temporary path. The constructor creates the file,
 * turns journaling off, attaches an empty in-memory schema "ficha", and creates every record table
 * from the embedded record schema in main, with a leading "FichaOrigen" column and an index on it.
 * For each record, CopiarFicha maps the record's bytes read-only into "ficha" and copies all its
 * tables inside one transaction; Hoja and Fila create and fill the extra sheet tables. Cerrar must
 * be called to keep the file, since the destructor closes and deletes it while the handle is still
 * open.
 */
#include "ConsolidacionSqlite.h"

#include <sqlite3.h>

#include <QFile>

#include "FControlador.h"

namespace {

// %1 is the destination path, %2 the reason SQLite or Qt gave.
const QString kNoSeEscribio = QStringLiteral("No se pudo escribir el destino \"%1\" (%2).");

// Quotes an identifier by doubling its inner quotes: a"b becomes "a""b", so any label can name a
// table or column.
QString Identificador(const QString& nombre) {
  QString citado = nombre;
  citado.replace(u'"', QStringLiteral("\"\""));
  return u'"' + citado + u'"';
}

// A table and its quoted columns, in the order its values are inserted.
struct TTablaFicha {
  QString nombre;
  QStringList columnas;  // quoted
};

class TEscritorSqlite : public IEscritorSqlite {
 public:
  explicit TEscritorSqlite(const QString& temporal) : ruta_(temporal) {
    // A leftover file at the path is removed so the database starts empty.
    QFile::remove(temporal);
    sqlite3* base = nullptr;
    const int abierta = sqlite3_open_v2(QFile::encodeName(temporal).constData(), &base,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is kept even when opening fails, so Fallar can report SQLite's message;
    // libpq-style null handles happen only when SQLite had no memory, hence "sin memoria".
    base_ = base;
    if (abierta != SQLITE_OK) Fallar();
    // A temporary file renamed into place only when complete: no journal needed.
    Ejecutar("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; ATTACH DATABASE ':memory:' AS ficha;");
    CrearTablasFicha();
  }
  ~TEscritorSqlite() override {
    if (!base_) return;
    sqlite3_close_v2(base_);
    QFile::remove(ruta_);
  }

  // Sheet columns get no declared type, so SQLite stores each value with its own type; duplicate
  // labels make CREATE TABLE fail and throw. The returned index is what Fila takes.
  int Hoja(const QString& nombre, const std::vector<TEncabezadoConsolidado>& columnas) override {
    QStringList definiciones;
    for (const auto& c : columnas) definiciones << Identificador(c.etiqueta);
    Ejecutar(QStringLiteral("CREATE TABLE %1 (%2);").arg(Identificador(nombre), definiciones.join(QStringLiteral(", "))));
    hojas_.push_back({nombre, definiciones});
    return int(hojas_.size()) - 1;
  }

  void Fila(int hoja, const TFilaConsolidada& fila) override {
    const TTablaFicha& tabla = hojas_.at(size_t(hoja));
    QStringList marcas;
    // One numbered placeholder per column: three columns give "?1,?2,?3".
    for (int i = 1; i <= tabla.columnas.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    sqlite3_stmt* s = Preparar(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Identificador(tabla.nombre), marcas.join(u',')));
    // Values past the column count are ignored; columns without a value stay unbound and so insert
    // NULL.
    for (size_t i = 0; i < fila.size() && int(i) < tabla.columnas.size(); ++i) {
      const TValorConsolidado& v = fila[i];
      const int n = int(i) + 1;
      switch (v.tipo) {
        case TValorConsolidado::Tipo::Nulo:
          sqlite3_bind_null(s, n);
          break;
        case TValorConsolidado::Tipo::Entero:
        case TValorConsolidado::Tipo::Booleano:
        case TValorConsolidado::Tipo::Importe:
          sqlite3_bind_int64(s, n, v.entero);
          break;
        case TValorConsolidado::Tipo::Real:
          sqlite3_bind_double(s, n, v.real);
          break;
        case TValorConsolidado::Tipo::Fecha:
        case TValorConsolidado::Tipo::Texto: {
          const QByteArray texto = v.texto.toUtf8();
          // SQLITE_TRANSIENT makes SQLite copy the text, since texto is destroyed when the case
          // ends.
          sqlite3_bind_text(s, n, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
          break;
        }
      }
    }
    const int paso = sqlite3_step(s);
    sqlite3_finalize(s);
    if (paso != SQLITE_DONE) Fallar();
  }

  QString CopiarFicha(int fichaOrigen, QByteArray& bytes) override {
    // The bytes are used in place, not copied, as both the database size and the buffer size, so
    // they must stay unchanged until the schema is detached below.
    if (sqlite3_deserialize(base_, "ficha", reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                            bytes.size(), SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
      Fallar();
    QString problema;
    Ejecutar("BEGIN");
    for (const TTablaFicha& tabla : tablas_) {
      const QString columnas = tabla.columnas.join(QStringLiteral(", "));
      // Every row gets the file's number in "FichaOrigen" and is copied in rowid order, keeping
      // the record's own order.
      const QByteArray sql = QStringLiteral("INSERT INTO main.%1 (\"FichaOrigen\", %2) SELECT ?1, %2 FROM ficha.%1 ORDER BY rowid")
                                 .arg(Identificador(tabla.nombre), columnas)
                                 .toUtf8();
      sqlite3_stmt* s = nullptr;
      // Preparing fails when the record lacks one of these tables or columns.
      if (sqlite3_prepare_v2(base_, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        // The record's own tables are not these: the record is skipped, the run goes on.
        problema = QStringLiteral("La ficha corresponde a otra versión del formulario (%1).")
                       .arg(QString::fromUtf8(sqlite3_errmsg(base_)));
        sqlite3_finalize(s);
        break;
      }
      sqlite3_bind_int(s, 1, fichaOrigen);
      const int paso = sqlite3_step(s);
      sqlite3_finalize(s);
      if (paso != SQLITE_DONE) Fallar();
    }
    // Commit only when every table was copied, so a record that does not fit leaves no rows
    // behind.
    Ejecutar(problema.isEmpty() ? "COMMIT" : "ROLLBACK");
    // The bytes stay the caller's: empty the attached database before they go.
    Ejecutar("DETACH DATABASE ficha; ATTACH DATABASE ':memory:' AS ficha;");
    return problema;
  }

  void Cerrar() override {
    Ejecutar("DETACH DATABASE ficha");
    // If closing fails, base_ stays set and the destructor closes and deletes the file.
    if (sqlite3_close_v2(base_) != SQLITE_OK) Fallar();
    base_ = nullptr;
  }

 private:
  [[noreturn]] void Fallar() {
    const QString texto = base_ ? QString::fromUtf8(sqlite3_errmsg(base_)) : QStringLiteral("sin memoria");
    throw EControlador(kNoSeEscribio.arg(ruta_, texto));
  }
  void Ejecutar(const QString& sql) {
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_exec(base_, texto.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) Fallar();
  }
  void Ejecutar(const char* sql) { Ejecutar(QString::fromUtf8(sql)); }
  sqlite3_stmt* Preparar(const QString& sql) {
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(base_, texto.constData(), int(texto.size()), &s, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s);
      Fallar();
    }
    return s;
  }

  // The record tables and their declared columns, from the record's own
  // schema, each with "FichaOrigen" first.
  void CrearTablasFicha() {
    QFile esquema(QStringLiteral(":/sql/ficha.sql"));
    if (!esquema.open(QIODevice::ReadOnly)) throw EControlador(kNoSeEscribio.arg(ruta_, esquema.errorString()));
    Ejecutar(QString::fromUtf8(esquema.readAll()).replace(QStringLiteral("CREATE TABLE "),
                                                          QStringLiteral("CREATE TABLE temp.")).replace(
        QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX temp.")));
    // Tables are read in name order, which is the order of tablas_ and of the copies in
    // CopiarFicha.
    sqlite3_stmt* tablas = Preparar(QStringLiteral(
        "SELECT name FROM temp.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList nombres;
    while (sqlite3_step(tablas) == SQLITE_ROW)
      nombres << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tablas, 0)));
    sqlite3_finalize(tablas);
    for (const QString& nombre : nombres) {
      TTablaFicha tabla{nombre, {}};
      // Each column keeps its declared type (field 2 of table_info, field 1 being the name) but no
      // constraints, so the record's keys are not unique any more.
      QStringList definiciones{QStringLiteral("\"FichaOrigen\" INTEGER NOT NULL")};
      sqlite3_stmt* info = Preparar(QStringLiteral("PRAGMA temp.table_info(%1)").arg(Identificador(nombre)));
      while (sqlite3_step(info) == SQLITE_ROW) {
        const QString columna = Identificador(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))));
        tabla.columnas << columna;
        definiciones << columna + u' ' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
      }
      sqlite3_finalize(info);
      // The index is named after its table, e.g. "X_FichaOrigen" for table X.
      Ejecutar(QStringLiteral("CREATE TABLE main.%1 (%2); CREATE INDEX main.%3 ON %1 (\"FichaOrigen\");")
                   .arg(Identificador(nombre), definiciones.join(QStringLiteral(", ")),
                        Identificador(nombre + QStringLiteral("_FichaOrigen"))));
      // The temp table is dropped once its columns are read.
      Ejecutar(QStringLiteral("DROP TABLE temp.%1").arg(Identificador(nombre)));
      tablas_.push_back(std::move(tabla));
    }
  }

  QString ruta_;
  sqlite3* base_ = nullptr;
  std::vector<TTablaFicha> tablas_;
  std::vector<TTablaFicha> hojas_;
};

}  // namespace

// The constructor does all the setup, so this throws EControlador when the file or its tables
// cannot be created.
std::unique_ptr<IEscritorSqlite> CrearEscritorSqlite(const QString& temporal) {
  return std::make_unique<TEscritorSqlite>(temporal);
}
