/*
 * Runs one SQL text against a TBaseDatos and reads back its rows. The text is translated lazily,
 * and valores_ holds one value per translated parameter. Preparar takes a TPlanSQL from the base,
 * and Correr runs each translated statement in turn, binding parameters and the rowid of the
 * previous insert. Abrir keeps the last row-producing statement as the cursor. Its rows are copied
 * into filas_ when later statements follow it. The typed readers go through Celda, so they see the
 * cursor or the buffered row alike. The usual order is FijarSQL, FijarParametro, Abrir or
 * Ejecutar, then Siguiente and Valor.
 */
#include "TConsultaMotor.h"

#include <sqlite3.h>

#include <QDebug>
#include <algorithm>

#include "EErrorBaseDatos.h"
#include "TBaseDatos.h"
#include "TPlanSQL.h"
#include "TTraductorSQL.h"

namespace {


// Value of exactly n ASCII digits, or -1 when any byte is not a digit; "0042" with n 4 gives 42.
int Digitos(const char* p, int n) {
  int valor = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    valor = valor * 10 + (p[i] - '0');
  }
  return valor;
}

// "YYYY-MM-DD" at the start of the text; anything else gives an invalid date.
QDate LeerFecha(const char* p, int n) {
  if (n < 10 || p[4] != '-' || p[7] != '-') return {};
  const int anio = Digitos(p, 4), mes = Digitos(p + 5, 2), dia = Digitos(p + 8, 2);
  if (anio < 0 || mes < 0 || dia < 0) return {};
  // An out-of-range month or day, such as month 13, makes QDate itself invalid.
  return QDate(anio, mes, dia);
}

QDateTime LeerFechaHora(const char* p, int n) {
  const QDate fecha = LeerFecha(p, n);
  if (!fecha.isValid()) return {};
  // A bare date reads as midnight.
  if (n <= 10) return QDateTime(fecha, QTime(0, 0));
  // Byte 10 is skipped unchecked, so both "T" and a space pass as the separator. More than eight
  // characters of time means milliseconds follow.
  QString resto = QString::fromLatin1(p + 11, n - 11);
  const QTime hora = QTime::fromString(resto, resto.size() > 8 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
  return hora.isValid() ? QDateTime(fecha, hora) : QDateTime();
}

// Binds one value by its Qt type at 1-based position n and returns the SQLite result code; the
// caller turns a failure into an exception. Invalid or null variants bind NULL.
int Vincular(sqlite3_stmt* s, int n, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(s, n);
  switch (v.typeId()) {
    case QMetaType::Bool:
      return sqlite3_bind_int(s, n, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return sqlite3_bind_int64(s, n, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(s, n, v.toDouble());
    case QMetaType::QString: {
      // The string is read in place so that a null QString binds NULL while an empty one binds ''.
      const QString& texto = *static_cast<const QString*>(v.constData());
      if (texto.isNull()) return sqlite3_bind_null(s, n);
      // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
      // buffer, since the temporaries here die when the call returns.
      return sqlite3_bind_text16(s, n, texto.utf16(), static_cast<int>(texto.size() * 2), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
      const QDate fecha = v.toDate();
      if (!fecha.isValid()) return sqlite3_bind_null(s, n);
      return sqlite3_bind_text(s, n, fecha.toString(Qt::ISODate).toLatin1().constData(), -1, SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
      const QDateTime momento = v.toDateTime();
      if (!momento.isValid()) return sqlite3_bind_null(s, n);
      // Milliseconds are written only when non-zero, matching the two layouts LeerFechaHora
      // accepts.
      const QString formato = momento.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss");
      return sqlite3_bind_text(s, n, momento.toString(formato).toLatin1().constData(), -1, SQLITE_TRANSIENT);
    }
    case QMetaType::QTime:
      return sqlite3_bind_text(s, n, v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1().constData(), -1,
                               SQLITE_TRANSIENT);
    case QMetaType::QByteArray: {
      const QByteArray& datos = *static_cast<const QByteArray*>(v.constData());
      if (datos.isNull()) return sqlite3_bind_null(s, n);
      return sqlite3_bind_blob(s, n, datos.constData(), static_cast<int>(datos.size()), SQLITE_TRANSIENT);
    }
    default:
      break;
  }
  // An amount in units, so every SQLite tool shows 1500.25 for 1500,25.
  if (v.metaType() == QMetaType::fromType<TImporte>()) return sqlite3_bind_double(s, n, v.value<TImporte>().ComoDoble());
  // Any other type binds as its toString text.
  const QString texto = v.toString();
  return sqlite3_bind_text16(s, n, texto.utf16(), static_cast<int>(texto.size() * 2), SQLITE_TRANSIENT);
}

// True when any statement may write. Otra counts too, since its effect is not known.
bool Escribe(const TTextoTraducido& traduccion) {
  return std::any_of(traduccion.Sentencias.begin(), traduccion.Sentencias.end(), [](const TSentenciaTraducida& s) {
    return s.Clase == TClaseSentencia::Insercion || s.Clase == TClaseSentencia::Modificacion ||
           s.Clase == TClaseSentencia::Otra;
  });
}

}  // namespace

TConsultaMotor::TConsultaMotor(TBaseDatos* base, const QString& nombre) : nombre_(nombre) { FijarBaseDatos(base); }

TConsultaMotor::~TConsultaMotor() { FijarBaseDatos(nullptr); }

// The plan belongs to the old connection, so it is given up before the base changes. The
// destructor passes nullptr to unregister.
void TConsultaMotor::FijarBaseDatos(TBaseDatos* base) {
  if (base == base_) return;
  Despreparar();
  if (base_) base_->Desregistrar(this);
  base_ = base;
  if (base_) base_->Registrar(this);
}

void TConsultaMotor::FijarSQL(const QString& texto) {
  // Setting the same text again after translation keeps the plan and the parameter values.
  if (texto == texto_ && traduccion_) return;
  Despreparar();
  texto_ = texto;
  traduccion_.reset();
  // valores_ is refilled, sized to the new parameter list, by the next Traduccion call.
  valores_.clear();
}

const TTextoTraducido& TConsultaMotor::Traduccion() {
  if (!traduccion_) {
    // With plan reuse on, the translation comes from the base's shared cache; otherwise the query
    // translates privately.
    traduccion_ = base_ && reutilizarPlan_ ? base_->Traducir(texto_)
                                           : std::make_shared<const TTextoTraducido>(TTraductorSQL::Traducir(texto_));
    // Every parameter starts as an invalid QVariant, which binds as NULL.
    valores_.assign(traduccion_->Parametros.size(), QVariant());
  }
  return *traduccion_;
}

QStringList TConsultaMotor::Parametros() { return Traduccion().Parametros; }

int TConsultaMotor::NumeroParametros() { return static_cast<int>(Traduccion().Parametros.size()); }

// Case-insensitive linear search; the first match wins and -1 means absent.
int TConsultaMotor::IndiceParametro(const QString& nombre) {
  const QStringList& nombres = Traduccion().Parametros;
  for (int i = 0; i < nombres.size(); ++i)
    if (nombres[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TConsultaMotor::FijarParametro(const QString& nombre, const QVariant& valor) {
  const int indice = IndiceParametro(nombre);
  if (indice < 0)
    throw EErrorBaseDatos(EErrorBaseDatos::ParametroDesconocido,
                          QStringLiteral("La consulta %1 no tiene el parámetro \"%2\".").arg(nombre_, nombre));
  valores_[indice] = valor;
}

void TConsultaMotor::FijarParametro(int indice, const QVariant& valor) {
  // NumeroParametros forces translation, so valores_ is sized before it is indexed.
  if (indice < 0 || indice >= NumeroParametros())
    throw EErrorBaseDatos(EErrorBaseDatos::ParametroDesconocido,
                          QStringLiteral("La consulta %1 no tiene el parámetro número %2.").arg(nombre_).arg(indice));
  valores_[indice] = valor;
}

// Unlike FijarParametro, an unknown name gives an invalid QVariant rather than an error.
QVariant TConsultaMotor::ObtenerParametro(const QString& nombre) {
  const int indice = IndiceParametro(nombre);
  return indice < 0 ? QVariant() : valores_[indice];
}

void TConsultaMotor::LimpiarParametros() {
  // Translating first makes sure valores_ has one slot per parameter before it is cleared.
  Traduccion();
  std::fill(valores_.begin(), valores_.end(), QVariant());
}

TBaseDatos& TConsultaMotor::BaseAbierta() const {
  if (!base_ || !base_->Abierta())
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("La consulta %1 no tiene una base de datos abierta.").arg(nombre_));
  return *base_;
}

void TConsultaMotor::Preparar() {
  TBaseDatos& base = BaseAbierta();
  Traduccion();
  // The plan stays on the query across runs until Despreparar, Liberar or a new text drops it.
  if (!plan_) plan_ = base.TomarPlan(texto_, traduccion_, reutilizarPlan_);
}

void TConsultaMotor::Despreparar() {
  Cerrar();
  // The plan goes back to the base for reuse only when reuse is on. The reset covers the case
  // where it is not handed back.
  if (plan_ && base_ && reutilizarPlan_) base_->DevolverPlan(std::move(plan_));
  plan_.reset();
}

// Drops the plan without offering it back to the base.
void TConsultaMotor::Liberar() {
  Cerrar();
  plan_.reset();
}

void TConsultaMotor::Abrir() {
  // Closing first resets any previous cursor before the statements run again.
  Cerrar();
  Correr(true);
}

void TConsultaMotor::Ejecutar() {
  Cerrar();
  Correr(false);
}

void TConsultaMotor::LiberarFilas() {
  // Each buffered value is a duplicate owned by this query and must be freed here.
  for (std::vector<sqlite3_value*>& fila : filas_)
    for (sqlite3_value* valor : fila) sqlite3_value_free(valor);
  filas_.clear();
  guardadas_ = false;
}

sqlite3_value* TConsultaMotor::Celda(int indice) const {
  // Buffered rows are read by fila_; otherwise the current row of the live cursor is read. Callers
  // check eof_ first.
  return guardadas_ ? filas_[fila_][indice] : sqlite3_column_value(cursor_, indice);
}

void TConsultaMotor::Cerrar() {
  LiberarFilas();
  // Resetting the cursor ends its read so it holds no lock.
  if (cursor_) sqlite3_reset(cursor_);
  cursor_ = nullptr;
  activa_ = false;
  eof_ = true;
  campos_.clear();
}

void TConsultaMotor::Correr(bool conCursor) {
  Preparar();
  TBaseDatos& base = *base_;
  // The timeout is applied on every run, since other queries share the connection.
  base.AplicarTiempoEspera(tiempoEspera_);
  if (base.RegistroSentencias()) qInfo().noquote() << QStringLiteral("SQL %1:").arg(nombre_) << texto_;
  const TTextoTraducido& traduccion = plan_->Traduccion();
  sqlite3* conexion = base.Conexion();
  // Rowid of the latest insert that changed rows, bound where a statement asks for ClaveAnterior.
  std::optional<qint64> clave;
  filasAfectadas_ = 0;
  // The base thinks a transaction is open, but the connection is back in autocommit.
  if (base.NivelTransaccion() > 0 && sqlite3_get_autocommit(conexion) && Escribe(traduccion))
    // The engine undid the caller's transaction after an error (I/O, disk
    // full); a write now would commit on its own.
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("El motor deshizo la transacción por un error anterior."));
  bool puntoAbierto = false;
  sqlite3_stmt* candidato = nullptr;
  bool hayFila = false;
  try {
    if (traduccion.Atomico) {
      // The savepoint makes the statements of one text all-or-nothing, also inside the caller's
      // transaction.
      base.EjecutarControl("SAVEPOINT vedav_texto");
      puntoAbierto = true;
    }
    for (std::size_t i = 0; i < traduccion.Sentencias.size(); ++i) {
      const TSentenciaTraducida& traducida = traduccion.Sentencias[i];
      // Each statement is prepared only when reached, so an earlier one may create what it uses.
      sqlite3_stmt* sentencia = plan_->Sentencia(conexion, i);
      Vincular(sentencia, traducida, clave);
      if (conCursor && sqlite3_column_count(sentencia) > 0) {
        // Only the last statement with rows keeps its cursor; an earlier
        // one is dropped when the next one comes.
        if (candidato) sqlite3_reset(candidato);
        LiberarFilas();
        candidato = sentencia;
        int resultado = sqlite3_step(sentencia);
        if (resultado != SQLITE_ROW && resultado != SQLITE_DONE)
          throw EErrorBaseDatos::DesdeMotor(conexion, resultado);
        hayFila = resultado == SQLITE_ROW;
        // Rows are copied only when rows exist and more statements follow.
        if (hayFila && i + 1 < traduccion.Sentencias.size()) {
          // The statements after this one may change what it reads: its rows
          // are read to the end before they run.
          const int columnas = sqlite3_column_count(sentencia);
          guardadas_ = true;
          for (; resultado == SQLITE_ROW; resultado = sqlite3_step(sentencia)) {
            std::vector<sqlite3_value*>& fila = filas_.emplace_back();
            // Column values become invalid after the next step, so each one is duplicated.
            for (int c = 0; c < columnas; ++c) fila.push_back(sqlite3_value_dup(sqlite3_column_value(sentencia, c)));
          }
          if (resultado != SQLITE_DONE) throw EErrorBaseDatos::DesdeMotor(conexion, resultado);
          fila_ = 0;
        }
        // A statement that stays live as the cursor is left on its first row; one with no rows, or
        // whose rows were copied, is reset.
        if (!hayFila || guardadas_) sqlite3_reset(sentencia);
        // Row-returning statements under a cursor add nothing to filasAfectadas_ or clave.
        continue;
      }
      int resultado;
      // Any rows are stepped through and discarded, as with a SELECT run by Ejecutar.
      while ((resultado = sqlite3_step(sentencia)) == SQLITE_ROW) {
      }
      if (resultado != SQLITE_DONE) throw EErrorBaseDatos::DesdeMotor(conexion, resultado);
      // An insert that changed nothing keeps the earlier key rather than clearing it.
      if (traducida.Clase == TClaseSentencia::Insercion && sqlite3_changes(conexion) > 0)
        clave = sqlite3_last_insert_rowid(conexion);
      if (traducida.Clase == TClaseSentencia::Insercion || traducida.Clase == TClaseSentencia::Modificacion)
        filasAfectadas_ += sqlite3_changes(conexion);
      sqlite3_reset(sentencia);
    }
    if (puntoAbierto) {
      base.EjecutarControl("RELEASE vedav_texto");
      puntoAbierto = false;
    }
  } catch (...) {
    // On any failure, buffered rows are freed and every statement is reset. The savepoint is
    // rolled back and released without raising a second error, and the first error is rethrown.
    LiberarFilas();
    plan_->Reiniciar();
    if (puntoAbierto) {
      base.EjecutarControlSinError("ROLLBACK TO vedav_texto");
      base.EjecutarControlSinError("RELEASE vedav_texto");
    }
    throw;
  }
  if (!conCursor) return;
  // The cursor may stay null when no statement returns columns; the query is then active with no
  // fields and at eof.
  cursor_ = candidato;
  eof_ = !hayFila;
  activa_ = true;
  DescribirCampos();
}

// Parameter positions are 1-based. Each entry of Valores is either an index into valores_ or the
// ClaveAnterior marker, which binds NULL before any key exists.
void TConsultaMotor::Vincular(sqlite3_stmt* sentencia, const TSentenciaTraducida& traducida,
                              const std::optional<qint64>& clave) {
  for (std::size_t n = 0; n < traducida.Valores.size(); ++n) {
    const int fuente = traducida.Valores[n];
    const int posicion = static_cast<int>(n) + 1;
    int resultado;
    if (fuente == TSentenciaTraducida::ClaveAnterior)
      resultado = clave ? sqlite3_bind_int64(sentencia, posicion, *clave) : sqlite3_bind_null(sentencia, posicion);
    else
      resultado = ::Vincular(sentencia, posicion, valores_[fuente]);
    if (resultado != SQLITE_OK) throw EErrorBaseDatos::DesdeMotor(base_->Conexion(), resultado);
  }
}

// The declared type is used when it names one. Otherwise the storage class of the first row's cell
// decides, and an empty result gives Cadena.
void TConsultaMotor::DescribirCampos() {
  campos_.clear();
  if (!cursor_) return;
  const int n = sqlite3_column_count(cursor_);
  campos_.reserve(n);
  for (int i = 0; i < n; ++i) {
    TCampoMotor campo;
    campo.Nombre = QString::fromUtf8(sqlite3_column_name(cursor_, i));
    if (!TCampoMotor::DesdeTipoDeclarado(sqlite3_column_decltype(cursor_, i), campo.Tipo, campo.Tamano)) {
      // With buffered rows fila_ is 0 here, so Celda reads the first copied row.
      switch (eof_ ? SQLITE_NULL : sqlite3_value_type(Celda(i))) {
        case SQLITE_INTEGER:
          campo.Tipo = TTipoCampo::Entero;
          break;
        case SQLITE_FLOAT:
          campo.Tipo = TTipoCampo::Flotante;
          break;
        case SQLITE_BLOB:
          campo.Tipo = TTipoCampo::Binario;
          break;
        default:
          campo.Tipo = TTipoCampo::Cadena;
          break;
      }
    }
    campos_.push_back(std::move(campo));
  }
}

void TConsultaMotor::Siguiente() {
  if (eof_) return;
  if (guardadas_) {
    // With three buffered rows, fila_ goes 0, 1, 2, and the third call makes it 3, which sets
    // eof_.
    eof_ = ++fila_ >= filas_.size();
    return;
  }
  const int resultado = sqlite3_step(cursor_);
  if (resultado == SQLITE_ROW) return;
  if (resultado == SQLITE_DONE) {
    eof_ = true;
    // Resetting at the end ends the read without waiting for Cerrar.
    sqlite3_reset(cursor_);
    return;
  }
  // The error is read from the connection before Cerrar resets the cursor.
  const EErrorBaseDatos error = EErrorBaseDatos::DesdeMotor(base_->Conexion(), resultado);
  Cerrar();
  throw error;
}

const TCampoMotor& TConsultaMotor::Campo(int indice) const {
  if (indice < 0 || indice >= NumeroCampos())
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("La consulta %1 no tiene el campo número %2.").arg(nombre_).arg(indice));
  return campos_[indice];
}

int TConsultaMotor::IndiceCampo(const QString& nombre) const {
  for (int i = 0; i < NumeroCampos(); ++i)
    if (campos_[i].Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool TConsultaMotor::HayFila(int indice) const {
  // Called only for its check, which throws on a bad index. The result is false at eof or on a
  // NULL cell.
  Campo(indice);
  return !eof_ && sqlite3_value_type(Celda(indice)) != SQLITE_NULL;
}

bool TConsultaMotor::EsNulo(int indice) const { return !HayFila(indice); }

// Converts by the field's described type, not by the cell's storage class. NULL or eof gives an
// invalid QVariant.
QVariant TConsultaMotor::Valor(int indice) const {
  if (!HayFila(indice)) return {};
  switch (campos_[indice].Tipo) {
    case TTipoCampo::Entero:
      return QVariant(static_cast<qlonglong>(sqlite3_value_int64(Celda(indice))));
    case TTipoCampo::Cadena:
      return QVariant(Texto(indice));
    case TTipoCampo::Moneda:
      return QVariant::fromValue(Moneda(indice));
    case TTipoCampo::Flotante:
      return QVariant(sqlite3_value_double(Celda(indice)));
    case TTipoCampo::Fecha:
      return QVariant(Fecha(indice));
    case TTipoCampo::FechaHora:
      return QVariant(FechaHora(indice));
    case TTipoCampo::Booleano:
      return QVariant(sqlite3_value_int64(Celda(indice)) != 0);
    case TTipoCampo::Binario: {
      const void* datos = sqlite3_value_blob(Celda(indice));
      return QByteArray(static_cast<const char*>(datos), sqlite3_value_bytes(Celda(indice)));
    }
  }
  return {};
}

QVariant TConsultaMotor::Valor(const QString& nombre) const {
  const int indice = IndiceCampo(nombre);
  // Unlike ObtenerParametro, an unknown name throws.
  if (indice < 0)
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("La consulta %1 no tiene el campo \"%2\".").arg(nombre_, nombre));
  return Valor(indice);
}

// NULL or eof reads as 0.
qint64 TConsultaMotor::Entero(int indice) const { return HayFila(indice) ? sqlite3_value_int64(Celda(indice)) : 0; }

QString TConsultaMotor::Texto(int indice) const {
  if (!HayFila(indice)) return {};
  // The text is fetched before its byte count, so the count is that of the UTF-8 form just
  // produced.
  const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(Celda(indice)));
  return QString::fromUtf8(texto, sqlite3_value_bytes(Celda(indice)));
}

TImporte TConsultaMotor::Moneda(int indice) const {
  if (!HayFila(indice)) return {};
  // Amounts in units whatever their storage class: a whole amount (stored as
  // an integer by the column's numeric affinity), a real rounded to the
  // nearest ten-thousandth, or a text in the C locale.
  switch (sqlite3_value_type(Celda(indice))) {
    case SQLITE_INTEGER:
      return TImporte::DesdeEntero(sqlite3_value_int64(Celda(indice)));
    case SQLITE_FLOAT:
      return TImporte::DesdeDoble(sqlite3_value_double(Celda(indice)));
    default:
      // Text is read with "." as the separator; text that does not parse gives a zero amount.
      return TImporte::DesdeTexto(Texto(indice), u".").value_or(TImporte());
  }
}

double TConsultaMotor::Flotante(int indice) const { return HayFila(indice) ? sqlite3_value_double(Celda(indice)) : 0; }

QDate TConsultaMotor::Fecha(int indice) const {
  if (!HayFila(indice)) return {};
  const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(Celda(indice)));
  // A text that is not "YYYY-MM-DD" gives an invalid QDate.
  return LeerFecha(texto, sqlite3_value_bytes(Celda(indice)));
}

QDateTime TConsultaMotor::FechaHora(int indice) const {
  if (!HayFila(indice)) return {};
  const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(Celda(indice)));
  return LeerFechaHora(texto, sqlite3_value_bytes(Celda(indice)));
}

bool TConsultaMotor::Booleano(int indice) const { return HayFila(indice) && sqlite3_value_int64(Celda(indice)) != 0; }
