// The one exception of the database engine. Every failure of the engine
// layer is raised as an EErrorBaseDatos with a numeric code and the engine's
// message; nothing in this layer returns error flags.
//
// Codes the program recognises:
//   9729  a duplicate value in a unique index (or primary key)
//   10018 the database folder cannot be connected: missing folder, unreadable
//         file, or a file that is not a database (also a lookup folder that an
//         alias names)
//   10024 the table does not exist
// Codes of this layer's own:
//   10200 the object is not in a state for the operation (database closed,
//         query without database, commit without a transaction, compaction
//         inside a transaction, reading a closed cursor)
//   10201 the query text has no parameter of that name
//   10202 an alias name that is not a plain identifier
//   10203 a script file that cannot be read or a database file that cannot be
//         put in place
//   20000 + the SQLite extended result code for every other engine failure
//         (for example 20005 busy after the time-out, 20001 syntax error,
//         21299 NOT NULL constraint)
#pragma once

#include <QString>
#include <exception>
#include <string>

struct sqlite3;

class EErrorBaseDatos : public std::exception {
 public:
  static constexpr int ClaveDuplicada = 9729;
  static constexpr int CarpetaNoConectable = 10018;
  static constexpr int TablaInexistente = 10024;
  static constexpr int EstadoInvalido = 10200;
  static constexpr int ParametroDesconocido = 10201;
  static constexpr int AliasInvalido = 10202;
  static constexpr int ArchivoInvalido = 10203;
  static constexpr int BaseMotor = 20000;

  EErrorBaseDatos(int codigo, const QString& mensaje, int codigoMotor = 0);

  // Builds the error of a failed SQLite call on the connection: the code is
  // mapped as listed above and the message is the engine's, after the
  // optional context (for example the folder being opened).
  static EErrorBaseDatos DesdeMotor(sqlite3* conexion, int resultado, const QString& contexto = {});
  // Maps an SQLite extended result code and message to the program's code.
  static int CodigoDe(int resultado, const QString& mensajeMotor);

  int ObtenerCodigo() const { return Codigo; }
  const QString& ObtenerMensaje() const { return Mensaje; }
  // The SQLite extended result code, 0 when the failure is of this layer.
  int ObtenerCodigoMotor() const { return CodigoMotor; }
  const char* what() const noexcept override { return texto_.c_str(); }

  int Codigo;
  QString Mensaje;
  int CodigoMotor;

 private:
  std::string texto_;
};
