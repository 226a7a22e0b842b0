// A connection to a PostgreSQL server through libpq, for the consolidation
// into a server. libpq is used directly (not Qt's driver) because the rows go
// in with COPY, which the Qt driver does not offer.
//
// The connection string is handed to libpq as it is (a URI or key=value
// words), so every libpq option applies: sslmode and the certificates for
// TLS, the service file, PGPASSWORD and ~/.pgpass for the password.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

struct pg_conn;
struct pg_result;

// A failure of the server or of the connection; `perdida` when the
// connection itself is gone (or the server asked to try again), so the work
// may be retried on a new connection.
class EPostgres : public std::runtime_error {
 public:
  EPostgres(const QString& texto, bool perdida) : std::runtime_error(texto.toStdString()), perdida_(perdida) {}
  QString Texto() const { return QString::fromUtf8(what()); }
  bool Perdida() const { return perdida_; }

 private:
  bool perdida_;
};

class TResultadoPostgres {
 public:
  int Filas() const;
  int Columnas() const;
  QString Valor(int fila, int columna) const;
  bool Nulo(int fila, int columna) const;

 private:
  friend class TConexionPostgres;
  struct TLiberar {
    void operator()(pg_result* r) const;
  };
  std::unique_ptr<pg_result, TLiberar> resultado_;
};

class TConexionPostgres {
 public:
  explicit TConexionPostgres(QString cadena);
  ~TConexionPostgres();
  TConexionPostgres(const TConexionPostgres&) = delete;
  TConexionPostgres& operator=(const TConexionPostgres&) = delete;

  // Connects (again, when the connection was lost); throws EPostgres.
  void Conectar();
  bool Conectada() const;
  // One statement with text parameters $1, $2, ...; throws EPostgres.
  TResultadoPostgres Ejecutar(const QString& sql, const QStringList& parametros = {});
  // COPY ... FROM STDIN with the rows in COPY's text format.
  void Copiar(const QString& sql, const QByteArray& filas);
  // An option of the live connection as libpq took it (e.g. "sslmode").
  QString Opcion(const char* clave) const;

 private:
  [[noreturn]] void Fallar(const pg_result* resultado);
  QString cadena_;
  pg_conn* conexion_ = nullptr;
};

// A connection string's problem before it is used (empty when none): it
// does not parse, or it holds a password, which belongs in PGPASSWORD or
// ~/.pgpass rather than on a command line anyone may read.
QString ProblemaCadenaPostgres(const QString& cadena);

// Whether a destination names a server: a URI "postgresql://..." or
// "postgres://...", or libpq's key=value words starting with a keyword libpq
// knows ("host=... dbname=...").
bool EsCadenaPostgres(const QString& destino);

// A value in COPY's text format (backslash, tab and line ends escaped).
void AgregarCampoCopia(QByteArray& fila, const char* texto, qsizetype largo);
