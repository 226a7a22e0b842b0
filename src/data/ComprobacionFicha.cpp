#include "ComprobacionFicha.h"

#include <sqlite3.h>

#include <QFile>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "EErrorBaseDatos.h"
#include "TBaseDatos.h"
#include "TDatosInstalacion.h"

namespace {

struct TColumna {
  QString nombre;
  QString tipo;
  bool noNulo = false;
  QString omision;  // the default's text; empty when there is none
  int clave = 0;    // position in the primary key, 0 outside it

  // Names and declared types are compared ignoring case, so INTEGER equals integer; the default's
  // text, NOT NULL and key position must match exactly.
  bool operator==(const TColumna& otra) const {
    return nombre.compare(otra.nombre, Qt::CaseInsensitive) == 0 && tipo.compare(otra.tipo, Qt::CaseInsensitive) == 0 &&
           noNulo == otra.noNulo && omision == otra.omision && clave == otra.clave;
  }
};

struct TTablaEsperada {
  QString nombre;
  std::vector<TColumna> columnas;  // in order
};
// Keyed by the table's name in upper case: names are compared regardless of case.
using TEsquema = std::map<QString, TTablaEsperada>;

struct TCerrar {
  // One deleter type serves both handles, chosen by overload; both engine calls accept a null
  // handle.
  void operator()(sqlite3* conexion) const { sqlite3_close_v2(conexion); }
  void operator()(sqlite3_stmt* sentencia) const { sqlite3_finalize(sentencia); }
};
using TSentencia = std::unique_ptr<sqlite3_stmt, TCerrar>;

QString Texto(sqlite3_stmt* sentencia, int columna) {
  const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, columna));
  // The length comes from the byte count, and a NULL column gives a null QString, which compares
  // equal to an empty one.
  return texto ? QString::fromUtf8(texto, sqlite3_column_bytes(sentencia, columna)) : QString();
}

// Prepares `sql` on the connection; nullptr (with the engine's message in
// `error`) when it cannot be prepared, which in a damaged file is a finding.
TSentencia Preparar(sqlite3* conexion, const char* sql, QString& error) {
  sqlite3_stmt* sentencia = nullptr;
  if (sqlite3_prepare_v2(conexion, sql, -1, &sentencia, nullptr) != SQLITE_OK) {
    error = QString::fromUtf8(sqlite3_errmsg(conexion));
    sqlite3_finalize(sentencia);
    return nullptr;
  }
  return TSentencia(sentencia);
}

// The columns of `tabla` in the main database, or an error text.
std::optional<std::vector<TColumna>> Columnas(sqlite3* conexion, const QString& tabla, QString& error) {
  // The 'main' argument limits the lookup to the main database, so a temp or attached table of the
  // same name is not read; a table that does not exist gives no rows and an empty vector, not an
  // error.
  TSentencia info = Preparar(conexion, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?, 'main')",
                             error);
  if (!info) return std::nullopt;
  const QByteArray nombre = tabla.toUtf8();
  // SQLITE_TRANSIENT makes the engine copy the name, so the QByteArray need not outlive the
  // statement.
  sqlite3_bind_text(info.get(), 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
  std::vector<TColumna> columnas;
  int paso;
  while ((paso = sqlite3_step(info.get())) == SQLITE_ROW)
    columnas.push_back({Texto(info.get(), 0), Texto(info.get(), 1), sqlite3_column_int(info.get(), 2) != 0,
                        Texto(info.get(), 3), sqlite3_column_int(info.get(), 4)});
  if (paso != SQLITE_DONE) {
    error = QString::fromUtf8(sqlite3_errmsg(conexion));
    return std::nullopt;
  }
  return columnas;
}

// The schema of a blank record, built once in memory from the script the
// record databases are made from.
const TEsquema& EsquemaFicha() {
  // As a static local this is built on the first call only; if the lambda throws, the next call
  // tries again.
  static const TEsquema esquema = [] {
    QFile guion(QString::fromLatin1(DatosInstalacion::CarpetaGuiones) + QLatin1Char('/') +
                QString::fromLatin1(DatosInstalacion::GuionFicha));
    if (!guion.open(QIODevice::ReadOnly))
      throw EErrorBaseDatos(EErrorBaseDatos::ArchivoInvalido, QStringLiteral("No se pudo leer el esquema de la ficha."));
    const QByteArray sql = guion.readAll();
    sqlite3* abierta = nullptr;
    sqlite3_open_v2(":memory:", &abierta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    const std::unique_ptr<sqlite3, TCerrar> memoria(abierta);
    if (!memoria || sqlite3_exec(memoria.get(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw EErrorBaseDatos::DesdeMotor(memoria.get(), SQLITE_ERROR, QStringLiteral("El esquema de la ficha"));
    QString error;
    TSentencia tablas =
        Preparar(memoria.get(), "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
                 error);
    TEsquema resultado;
    // Names starting with sqlite (the engine's own tables, matched by LIKE ignoring case) are left
    // out; a failed prepare gives an empty schema, and a failed column read gives an empty column
    // list.
    while (tablas && sqlite3_step(tablas.get()) == SQLITE_ROW) {
      const QString tabla = Texto(tablas.get(), 0);
      resultado[tabla.toUpper()] = {tabla, Columnas(memoria.get(), tabla, error).value_or(std::vector<TColumna>{})};
    }
    return resultado;
  }();
  return esquema;
}

}  // namespace

QString ProblemaIntegridadFicha(sqlite3* conexion) {
  QString error;
  // integrity_check also compares every index with its table: a damaged
  // index would otherwise give rows that a search cannot find.
  TSentencia revision = Preparar(conexion, "PRAGMA main.integrity_check(1)", error);
  if (!revision) return error;
  // integrity_check(1) returns at most one row, either the single text ok or the first problem, so
  // one step is enough.
  const int paso = sqlite3_step(revision.get());
  if (paso != SQLITE_ROW) return QString::fromUtf8(sqlite3_errmsg(conexion));
  if (const QString resultado = Texto(revision.get(), 0); resultado != QLatin1String("ok")) return resultado;
  return {};
}

QString ProblemaEsquemaFicha(sqlite3* conexion) {
  QString error;
  TSentencia objetos = Preparar(conexion, "SELECT type, name FROM main.sqlite_schema", error);
  if (!objetos) return error;
  std::map<QString, QString> tipos;  // name (upper case) → type
  int paso;
  while ((paso = sqlite3_step(objetos.get())) == SQLITE_ROW) {
    const QString tipo = Texto(objetos.get(), 0);
    const QString nombre = Texto(objetos.get(), 1);
    // Any trigger ends the check at once, before the tables are compared.
    if (tipo == QLatin1String("trigger")) return QStringLiteral("el disparador %1 no pertenece a una ficha").arg(nombre);
    tipos[nombre.toUpper()] = tipo;
  }
  if (paso != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(conexion));

  for (const auto& [clave, esperada] : EsquemaFicha()) {
    const auto tipo = tipos.find(clave);
    // A view or index with the table's name counts as missing; tables and indexes not in the
    // expected map are never looked up.
    if (tipo == tipos.end() || tipo->second != QLatin1String("table"))
      return QStringLiteral("falta la tabla %1").arg(esperada.nombre);
    const auto columnas = Columnas(conexion, esperada.nombre, error);
    if (!columnas) return error;
    // This is a vector comparison: column order matters, and one column more or one fewer is a
    // mismatch.
    if (*columnas != esperada.columnas)
      return QStringLiteral("la tabla %1 no tiene las columnas de una ficha").arg(esperada.nombre);
  }
  return {};
}

void ComprobarBaseFicha(TBaseDatos& base) {
  sqlite3* conexion = base.Conexion();
  if (!conexion)
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("La base de datos no está abierta."));
  QString problema = ProblemaIntegridadFicha(conexion);
  // The schema is read only when the structural check passed, so a damaged file is reported by
  // that check.
  if (problema.isEmpty()) problema = ProblemaEsquemaFicha(conexion);
  if (!problema.isEmpty())
    throw EErrorBaseDatos(EErrorBaseDatos::BaseMotor + SQLITE_CORRUPT,
                          QStringLiteral("La base de datos de la carpeta \"%1\" está dañada: %2")
                              .arg(base.ObtenerCarpeta(), problema),
                          SQLITE_CORRUPT);
}
