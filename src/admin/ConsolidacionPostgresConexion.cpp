/*
 * Wraps libpq, loaded at run time, in a connection class that throws EPostgres on each failure,
 * marking whether a new try may cure it. Pq() resolves the listed functions once into a static
 * table, and every other call goes through that table. Conectar opens or reopens the link and
 * fixes the encoding, date style and time zone. Ejecutar runs plain or parameterised SQL and
 * Copiar streams COPY data, both sending their errors through Fallar. The free functions check a
 * connection string, tell a connection string from other destinations and escape a COPY field.
 */
#include "ConsolidacionPostgresConexion.h"

#include <libpq-fe.h>

#include <QLibrary>
#include <QRegularExpression>
#include <type_traits>
#include <vector>

namespace {

// libpq is loaded the first time a consolidation needs it, not when the
// program starts: with the Kerberos, LDAP and TLS libraries it brings, linking
// it cost every start of the program and its tools some 50 ms, for a feature
// most users never open. The functions keep their libpq names.
#define VEDAV_FUNCIONES_PQ(X) \
  X(PQclear) X(PQconndefaults) X(PQconnectdb) X(PQconninfo) \
  X(PQconninfoFree) X(PQconninfoParse) X(PQerrorMessage) X(PQexec) \
  X(PQexecParams) X(PQfinish) X(PQfreemem) X(PQgetResult) \
  X(PQgetisnull) X(PQgetvalue) X(PQnfields) X(PQntuples) \
  X(PQputCopyData) X(PQputCopyEnd) X(PQresultErrorField) X(PQresultErrorMessage) \
  X(PQresultStatus) X(PQsetClientEncoding) X(PQsetNoticeProcessor) X(PQstatus)

// Holds one pointer per listed function, typed by decltype from libpq's own declaration.
struct TLibpq {
#define X(funcion) decltype(&::funcion) funcion = nullptr;
  VEDAV_FUNCIONES_PQ(X)
#undef X
};

// Throws EPostgres when libpq is not installed or lacks a function; the next
// call tries again.
const TLibpq& Pq() {
  // A static whose initializer throws stays uninitialised in C++, so the lambda runs again on the
  // next call.
  static const TLibpq libpq = [] {
    QLibrary biblioteca(QStringLiteral("pq"), 5);
    if (!biblioteca.load())
      throw EPostgres(
          QStringLiteral("No se pudo cargar la biblioteca de PostgreSQL (libpq): %1").arg(biblioteca.errorString()),
          false);
    TLibpq funciones;
    const auto resolver = [&biblioteca](auto& destino, const char* nombre) {
      // Casts the resolved address to the exact pointer type of the field it fills.
      destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(biblioteca.resolve(nombre));
      if (!destino)
        throw EPostgres(QStringLiteral("La biblioteca de PostgreSQL (libpq) no ofrece la función %1.")
                            .arg(QLatin1String(nombre)),
                        false);
    };
#define X(funcion) resolver(funciones.funcion, #funcion);
    VEDAV_FUNCIONES_PQ(X)
#undef X
    return funciones;  // the library stays loaded: QLibrary does not unload on destruction
  }();
  return libpq;
}

// Server states after which the same work may succeed on a new try.
bool EstadoReintentable(const char* estado) {
  // A null state, meaning there was no server result, is not retryable here. Class 08 is matched
  // by prefix, so every code in that class counts.
  if (!estado) return false;
  const QLatin1String e(estado);
  return e == QLatin1String("40001") || e == QLatin1String("40P01") || e.startsWith(QLatin1String("08")) ||
         e == QLatin1String("57P01") || e == QLatin1String("57P02") || e == QLatin1String("57P03");
}

// Null gives an empty string. Only the first line is kept, so for "a\nb\n" the result is "a".
QString PrimeraLinea(const char* texto) {
  return QString::fromUtf8(texto ? texto : "").trimmed().section(u'\n', 0, 0);
}

struct TLiberarOpciones {
  void operator()(PQconninfoOption* o) const { Pq().PQconninfoFree(o); }
};
using TOpciones = std::unique_ptr<PQconninfoOption, TLiberarOpciones>;

}  // namespace

void TResultadoPostgres::TLiberar::operator()(pg_result* r) const { Pq().PQclear(r); }

// An empty result has no rows and no columns. Valor and Nulo need a row and a column within these
// counts.
int TResultadoPostgres::Filas() const { return resultado_ ? Pq().PQntuples(resultado_.get()) : 0; }

int TResultadoPostgres::Columnas() const { return resultado_ ? Pq().PQnfields(resultado_.get()) : 0; }

// libpq returns an empty string for NULL, so Valor gives "" there and only Nulo tells the two
// apart.
QString TResultadoPostgres::Valor(int fila, int columna) const {
  return QString::fromUtf8(Pq().PQgetvalue(resultado_.get(), fila, columna));
}

bool TResultadoPostgres::Nulo(int fila, int columna) const {
  return Pq().PQgetisnull(resultado_.get(), fila, columna) != 0;
}

TConexionPostgres::TConexionPostgres(QString cadena) : cadena_(std::move(cadena)) {}

TConexionPostgres::~TConexionPostgres() {
  if (conexion_) Pq().PQfinish(conexion_);
}

bool TConexionPostgres::Conectada() const { return conexion_ && Pq().PQstatus(conexion_) == CONNECTION_OK; }

// Calling again replaces the old link. If the new one fails, conexion_ keeps the failed handle,
// which Conectada reports as false and the destructor finishes. The throw is marked as lost, so
// the caller retries.
void TConexionPostgres::Conectar() {
  if (conexion_) Pq().PQfinish(conexion_);
  conexion_ = Pq().PQconnectdb(cadena_.toUtf8().constData());
  if (Pq().PQstatus(conexion_) != CONNECTION_OK)
    throw EPostgres(QStringLiteral("No se pudo conectar con el servidor PostgreSQL: %1")
                        .arg(PrimeraLinea(Pq().PQerrorMessage(conexion_))),
                    true);
  // The server's notices ("already exists, skipping") are not the user's business.
  Pq().PQsetNoticeProcessor(conexion_, [](void*, const char*) {}, nullptr);
  // Text values are exchanged in UTF-8 and dates as YYYY-MM-DD whatever the server's defaults.
  Pq().PQsetClientEncoding(conexion_, "UTF8");
  // Both SET statements go in one PQexec. A failure here throws like any other command.
  Ejecutar(QStringLiteral("SET DateStyle = ISO, YMD; SET TimeZone = 'UTC'"));
}

// Failures are marked lost when the link is down or the SQLSTATE is retryable. The message comes
// from the result, or from the connection when there is no result or the result's message is
// empty.
void TConexionPostgres::Fallar(const pg_result* resultado) {
  const char* estado = resultado ? Pq().PQresultErrorField(resultado, PG_DIAG_SQLSTATE) : nullptr;
  const bool perdida = Pq().PQstatus(conexion_) != CONNECTION_OK || EstadoReintentable(estado);
  const QString texto = PrimeraLinea(resultado ? Pq().PQresultErrorMessage(resultado) : Pq().PQerrorMessage(conexion_));
  throw EPostgres(texto.isEmpty() ? PrimeraLinea(Pq().PQerrorMessage(conexion_)) : texto, perdida);
}

TResultadoPostgres TConexionPostgres::Ejecutar(const QString& sql, const QStringList& parametros) {
  if (!Conectada()) throw EPostgres(QStringLiteral("Se perdió la conexión con el servidor."), true);
  std::vector<QByteArray> textos;
  std::vector<const char*> valores;
  // The reserve keeps textos from reallocating while valores holds pointers into its elements. A
  // null QString becomes a null pointer, which is SQL NULL, while an empty non-null one is ''.
  textos.reserve(size_t(parametros.size()));
  for (const QString& p : parametros) {
    textos.push_back(p.toUtf8());
    valores.push_back(p.isNull() ? nullptr : textos.back().constData());
  }
  TResultadoPostgres r;
  // Without parameters PQexec accepts several statements in one string, as Conectar uses. With
  // parameters, PQexecParams takes a single statement whose values are all text, with their types
  // left to the server.
  r.resultado_.reset(parametros.isEmpty()
                         ? Pq().PQexec(conexion_, sql.toUtf8().constData())
                         : Pq().PQexecParams(conexion_, sql.toUtf8().constData(), int(valores.size()), nullptr,
                                        valores.data(), nullptr, nullptr, 0));
  // A missing result counts as a fatal error.
  const ExecStatusType estado = r.resultado_ ? Pq().PQresultStatus(r.resultado_.get()) : PGRES_FATAL_ERROR;
  if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) Fallar(r.resultado_.get());
  return r;
}

void TConexionPostgres::Copiar(const QString& sql, const QByteArray& filas) {
  if (!Conectada()) throw EPostgres(QStringLiteral("Se perdió la conexión con el servidor."), true);
  std::unique_ptr<pg_result, TResultadoPostgres::TLiberar> inicio(Pq().PQexec(conexion_, sql.toUtf8().constData()));
  if (!inicio || Pq().PQresultStatus(inicio.get()) != PGRES_COPY_IN) Fallar(inicio.get());
  // Data goes out in pieces of 1 << 20 = 1,048,576 bytes, each small enough for PQputCopyData's
  // int length. If a send fails, the copy is ended with an error message so that the server aborts
  // the COPY.
  constexpr qsizetype kTramo = 1 << 20;
  bool enviado = true;
  for (qsizetype desde = 0; desde < filas.size() && enviado; desde += kTramo)
    enviado = Pq().PQputCopyData(conexion_, filas.constData() + desde, int(std::min(kTramo, filas.size() - desde))) == 1;
  if (Pq().PQputCopyEnd(conexion_, enviado ? nullptr : "envío interrumpido") != 1) Fallar(nullptr);
  // The outcome, then whatever else the server sends until the command is over.
  std::unique_ptr<pg_result, TResultadoPostgres::TLiberar> fin(Pq().PQgetResult(conexion_));
  // Leftover results are drained so the connection is ready for the next command.
  for (pg_result* resto = Pq().PQgetResult(conexion_); resto; resto = Pq().PQgetResult(conexion_)) Pq().PQclear(resto);
  if (!fin || Pq().PQresultStatus(fin.get()) != PGRES_COMMAND_OK) Fallar(fin.get());
}

// Reads the value that the live connection is actually using for one setting, or an empty string
// if there is no connection or no such key.
QString TConexionPostgres::Opcion(const char* clave) const {
  if (!conexion_) return {};
  const TOpciones opciones(Pq().PQconninfo(conexion_));
  for (const PQconninfoOption* o = opciones.get(); o && o->keyword; ++o)
    if (qstrcmp(o->keyword, clave) == 0) return o->val ? QString::fromUtf8(o->val) : QString();
  return {};
}

// An empty return means the string parses and carries no password. A parse error is freed with
// libpq's own PQfreemem.
QString ProblemaCadenaPostgres(const QString& cadena) {
  char* error = nullptr;
  const TOpciones opciones(Pq().PQconninfoParse(cadena.toUtf8().constData(), &error));
  if (!opciones) {
    const QString texto = PrimeraLinea(error);
    Pq().PQfreemem(error);
    return QStringLiteral("La conexión \"%1\" no es válida: %2").arg(cadena, texto);
  }
  for (const PQconninfoOption* o = opciones.get(); o->keyword; ++o)
    if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
      return QStringLiteral(
          "La conexión no debe llevar la contraseña, que quedaría a la vista de otros usuarios del equipo: "
          "póngala en la variable PGPASSWORD o en el archivo ~/.pgpass.");
  return {};
}

// Starts with a libpq URI scheme, or begins with key= for a key that libpq knows. So "host=db" is
// true, "notas=x" is false and "C:\x" is false.
bool EsCadenaPostgres(const QString& destino) {
  const QString d = destino.trimmed();
  if (d.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
      d.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
    return true;
  static const QRegularExpression palabra(QStringLiteral("^([A-Za-z_]+)\\s*="));
  const QRegularExpressionMatch m = palabra.match(d);
  if (!m.hasMatch()) return false;
  const TOpciones conocidas(Pq().PQconndefaults());
  const QByteArray clave = m.captured(1).toLatin1();
  for (const PQconninfoOption* o = conocidas.get(); o && o->keyword; ++o)
    if (clave == o->keyword) return true;
  return false;
}

// Escapes one field for COPY text. A value a, tab, b becomes a\tb written with a backslash, and
// every other byte, including non-ASCII ones, passes unchanged.
void AgregarCampoCopia(QByteArray& fila, const char* texto, qsizetype largo) {
  for (qsizetype i = 0; i < largo; ++i) {
    const char c = texto[i];
    switch (c) {
      case '\\': fila.append("\\\\", 2); break;
      case '\t': fila.append("\\t", 2); break;
      case '\n': fila.append("\\n", 2); break;
      case '\r': fila.append("\\r", 2); break;
      default: fila.append(c);
    }
  }
}
