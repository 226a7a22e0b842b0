/*
 * Implements a cached-update query. Abrir runs the select in sql_ through an internal engine query
 * and copies each result row into the in-memory table. Later posts and deletes are written back
 * through sqlInsert_, sqlUpdate_ or sqlDelete_ inside one engine transaction. A busy counter,
 * raised for a scope by TOcupacion, silences the row-event overrides while the query loads or
 * writes itself. When the master moves to another integer key, CambioMaestro binds the master's
 * values and reloads. After an insert, LeerFila re-reads the row through identityField_.
 */
#include "TnxMemQuery.h"

#include <QSet>

#include "EAbortoSilencioso.h"
#include "EErrorBaseDatos.h"
#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TControlesDeshabilitados.h"
#include "TCursorEspera.h"
#include "TEnlaceMaestro.h"
#include "TEntorno.h"
#include "TErroresBD.h"
#include "TFuenteDatos.h"
#include "TGuardas.h"
#include "TServicioInteraccion.h"
#include "TiposMotor.h"

namespace {

// Prefix of parameters that take a field's value from before the edit; it is matched without
// regard to case.
const QString kOld = QStringLiteral("OLD_");

// The text of an engine value, for fields of another class; fields read it in
// C form (FijarValor), never with the user's locale.
QString TextoMotor(const QVariant& valor) {
  // TImporte amounts are written with '.' as the decimal separator; other types use QVariant's own
  // text conversion.
  if (valor.typeId() == qMetaTypeId<TImporte>()) return valor.value<TImporte>().ComoTexto(QLatin1Char('.'));
  return valor.toString();
}

// A column of a result with the field of the same name.
struct TColumnaCampo {
  int columna;
  TCampo* campo;
  // Worked out once per result, so copying each row only chooses between passing the value as it
  // is and passing its text.
  bool mismaClase;
};

// Columns whose name matches no field are left out; the column index is kept so that values are
// read by position.
std::vector<TColumnaCampo> Columnas(const TConsultaMotor& consulta, const TConjuntoDatos& conjunto) {
  std::vector<TColumnaCampo> columnas;
  for (int i = 0; i < consulta.NumeroCampos(); ++i)
    if (TCampo* campo = conjunto.BuscarCampo(consulta.Campo(i).Nombre))
      columnas.push_back({i, campo, MismaClase(consulta.Campo(i).Tipo, campo->Tipo())});
  return columnas;
}

bool EmpiezaCon(const QString& texto, const char* prefijo) {
  return texto.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

}  // namespace

// Raises the busy counter for a scope.
class TnxMemQuery::TOcupacion {
 public:
  // A counter, not a flag, because scopes nest (LeerFila's inside Escribir's, for one), and the
  // query is idle only when the outermost scope ends.
  explicit TOcupacion(TnxMemQuery& consulta) : consulta_(consulta) { ++consulta_.ocupado_; }
  ~TOcupacion() { --consulta_.ocupado_; }
  TOcupacion(const TOcupacion&) = delete;
  TOcupacion& operator=(const TOcupacion&) = delete;

 private:
  TnxMemQuery& consulta_;
};

TnxMemQuery::TnxMemQuery(QObject* padre) : TTablaMemoria(padre) {
  FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
  // Detail fields that merely repeat the master fields are cleared, so HacerNuevoRegistro copies
  // the master's key itself.
  LimpiarDetailFieldsIguales();
}

TnxMemQuery::~TnxMemQuery() = default;

// Example: "a\r\nb\r\n" gives ["a", "b"]; one trailing newline is dropped, and an empty text gives
// an empty list rather than one empty line.
QStringList TnxMemQuery::Lineas(const QString& texto) {
  QString normal = texto;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (normal.endsWith(QLatin1Char('\n'))) normal.chop(1);
  return normal.isEmpty() ? QStringList() : normal.split(QLatin1Char('\n'));
}

void TnxMemQuery::FijarDatabase(TBaseDatos* base) {
  database_ = base;
  // A null base leaves the previous session in place.
  if (base) session_ = base->ObtenerSesion();
}

void TnxMemQuery::FijarFuenteMaestra(TFuenteDatos* fuente) { EnlaceMaestro().FijarFuente(fuente); }
QString TnxMemQuery::MasterFields() const { return EnlaceMaestro().CamposMaestros(); }
void TnxMemQuery::FijarMasterFields(const QString& campos) { EnlaceMaestro().FijarCamposMaestros(campos); }
QString TnxMemQuery::DetailFields() const { return EnlaceMaestro().CamposDetalle(); }
void TnxMemQuery::FijarDetailFields(const QString& campos) { EnlaceMaestro().FijarCamposDetalle(campos); }

// Detail fields equal to the master fields, ignoring case, are cleared; HacerNuevoRegistro copies
// the master key only when DetailFields is empty.
void TnxMemQuery::LimpiarDetailFieldsIguales() {
  if (!DetailFields().isEmpty() && DetailFields().compare(MasterFields(), Qt::CaseInsensitive) == 0)
    FijarDetailFields(QString());
}

void TnxMemQuery::EscribirError(const QString& mensaje) const { ErroresBD::Agregar(Nombre(), mensaje); }

// --- Opening, closing, loading --------------------------------------------------

void TnxMemQuery::Abrir() {
  if (Activo()) return;
  LimpiarDetailFieldsIguales();
  // Read before TOcupacion raises the counter: when the query is already busy, only the table
  // opens, with no select and no rows.
  const bool estabaOcupada = ocupado_ > 0;
  TOcupacion ocupacion(*this);
  // Closes the internal query on every way out, including when the select or the load throws.
  TAlSalir cerrar([this] {
    if (consultaInterna_) consultaInterna_->Cerrar();
  });
  // The rows loaded now are those of the master's current key: a later move
  // reloads whenever the master is on another key, whatever this query showed
  // before it was closed (a reconnection opens the master on its first row).
  ultimaClaveMaestra_ = 0;
  if (!estabaOcupada) PrepararSelect();
  TTablaMemoria::Abrir();
  if (!estabaOcupada) {
    CargarFilas();
    // The key is remembered so that CambioMaestro skips reloading while the master stays on it.
    ultimaClaveMaestra_ = ClaveMaestraActual();
  }
}

// Example: a master row whose key field holds 17 gives 17; a closed or empty master, or a missing,
// non-integer or NULL key, gives 0, which CambioMaestro treats as no key.
qint64 TnxMemQuery::ClaveMaestraActual() const {
  const TConjuntoDatos* maestro = EnlaceMaestro().Maestro();
  if (!maestro || !maestro->Activo() || maestro->EstaVacio()) return 0;
  const TCampo* campoClave = maestro->BuscarCampo(MasterFields());
  if (!campoClave || !campoClave->EsEntero() || campoClave->EsNulo()) return 0;
  return campoClave->ComoEntero();
}

void TnxMemQuery::Cerrar() {
  // Reset so that the next opening or master move reloads whatever key the master is on.
  ultimaClaveMaestra_ = 0;
  LimpiarDetailFieldsIguales();
  // Busy during the close, so the row events it raises do nothing.
  TOcupacion ocupacion(*this);
  TTablaMemoria::Cerrar();
}

// Built once and kept, then pointed at database_ again whenever FijarDatabase has changed the base
// since.
TConsultaMotor& TnxMemQuery::CrearConsultaInterna() {
  if (!consultaInterna_) {
    consultaInterna_ = std::make_unique<TConsultaMotor>(database_, Nombre() + QStringLiteral("_ConsultaInterna"));
    consultaInterna_->FijarTiempoEspera(TiempoEspera);
  }
  if (consultaInterna_->ObtenerBaseDatos() != database_) consultaInterna_->FijarBaseDatos(database_);
  return *consultaInterna_;
}

void TnxMemQuery::PrepararSelect() {
  TConsultaMotor& consulta = CrearConsultaInterna();
  consulta.Cerrar();
  QString texto = sql_.join(QLatin1Char('\n'));
  // Every SIS_MODELO in the statement text becomes SIS_40 before it reaches the engine.
  texto.replace(QStringLiteral("SIS_MODELO"), QStringLiteral("SIS_%1").arg(40));
  consulta.FijarSQL(texto);
  TFuenteDatos* fuente = FuenteMaestra();
  // Without a master source, no parameters are bound here.
  if (!fuente) return;
  TConjuntoDatos* maestro = fuente->ConjuntoDatos();
  if (!maestro) {
    const QString mensaje = QStringLiteral("La fuente de datos Maestra no tiene asignado un objeto DataSet.");
    EscribirError(mensaje);
    throw EConjuntoDatos(Nombre() + QStringLiteral(": ") + mensaje);
  }
  // The master is opened if needed, so that its current field values can be bound.
  if (!maestro->Activo()) maestro->Abrir();
  auto fijar = [&consulta](const QString& parametro, const TCampo& campo) {
    const QVariant valor = campo.Valor();
    // An invalid value is bound as 0, so with no master value the select asks for key 0.
    consulta.FijarParametro(parametro, valor.isValid() ? valor : QVariant(0));
  };
  const QStringList parametros = consulta.Parametros();
  // With one parameter, its name is ignored and it takes the master's MasterFields field; with
  // several, each takes the master field of its own name.
  if (parametros.size() == 1) {
    fijar(MasterFields(), maestro->CampoPorNombre(MasterFields()));
  } else {
    for (const QString& parametro : parametros) fijar(parametro, maestro->CampoPorNombre(parametro));
  }
}

void TnxMemQuery::CargarFilas() {
  // Put back on every way out, last declared first.
  TRestaurar<TEvento> antesDeGuardar(AntesDeGuardar, nullptr);
  TConsultaMotor& consulta = CrearConsultaInterna();
  TAlSalir cerrar([&consulta] { consulta.Cerrar(); });
  TAlSalir primero([this] { Primero(); });
  TControlesDeshabilitados controles(*this);
  // The link to the master is cut for the length of the load and restored by the guard below.
  EnlaceMaestro().Desconectar();
  TAlSalir conectar([this] { EnlaceMaestro().Conectar(); });
  // Declared last, so it runs first: the half-copied row is cancelled and indexes rebuilt; then
  // the master link reconnects, controls come back, the first row is selected and the internal
  // query closes.
  TAlSalir reconstruir([this] {
    Cancelar();  // a row left half-copied by an error
    ReconstruirIndices();
  });

  Vaciar();
  if (!consulta.Activa()) consulta.Abrir();
  if (!Activo()) TTablaMemoria::Abrir();
  // DespuesDeInsertar is off only for the row additions that follow.
  TRestaurar<TEvento> despuesDeInsertar(DespuesDeInsertar, nullptr);
  const std::vector<TColumnaCampo> columnas = Columnas(consulta, *this);
  while (!consulta.Eof()) {
    Agregar();
    for (const TColumnaCampo& c : columnas) {
      const QVariant valor = consulta.Valor(c.columna);
      // An invalid value (a NULL column) clears the field.
      if (!valor.isValid()) {
        c.campo->Limpiar();
        continue;
      }
      // A value of another class goes in as the engine's text, read in C
      // form (never with the user's locale).
      if (c.mismaClase)
        c.campo->FijarValor(valor);
      else
        c.campo->FijarValor(TextoMotor(valor));
      // When the direct assignment left the field NULL, its text form is tried as a second chance.
      if (c.campo->EsNulo()) c.campo->FijarValor(TextoMotor(valor));
    }
    // Each row is posted as it is copied; both callers hold the busy counter, so
    // HacerAntesDeGuardar does not write it to the database.
    Guardar();
    consulta.Siguiente();
  }
}

void TnxMemQuery::CambioMaestro() {
  TTablaMemoria::CambioMaestro();
  // Moves caused by this query's own loading or writing are ignored.
  if (ocupado_ > 0) return;
  TConjuntoDatos* maestro = EnlaceMaestro().Maestro();
  // A master with disabled controls is loading, so its moves trigger nothing here.
  if (!maestro || !maestro->Activo() || maestro->ControlesDeshabilitados() || maestro->EstaVacio()) return;
  const TCampo* campoClave = maestro->BuscarCampo(MasterFields());
  if (!campoClave || !campoClave->EsEntero() || campoClave->EsNulo()) return;
  const qint64 clave = campoClave->ComoEntero();
  // Example: with ultimaClaveMaestra_ at 5, a move to key 8 loads the rows for 8; further moves
  // that stay on 8 do nothing.
  if (clave == 0 || clave == ultimaClaveMaestra_ || !Activo()) return;
  // A pending edit of this query is written before its rows are replaced.
  VerificarModoNavegacion();
  TOcupacion ocupacion(*this);
  // The new key is recorded even when the load throws, so a failing key is not retried on every
  // move while the master stays on it.
  TAlSalir alSalir([this, clave] {
    ultimaClaveMaestra_ = clave;
    if (consultaInterna_) consultaInterna_->Cerrar();
  });
  PrepararSelect();
  CargarFilas();
}

// --- Row events -------------------------------------------------------------------

void TnxMemQuery::HacerAntesDeInsertar() {
  if (ocupado_ > 0) return;
  // A detail row needs its master's row: without one (no activity yet, or a
  // new one not posted) it would be stored under no key and belong to nothing.
  TFuenteDatos* fuente = FuenteMaestra();
  // Only a master that is itself a TnxMemQuery, linked through master fields, is checked; a master
  // row whose key is NULL or 0 counts as missing.
  if (auto* maestro = fuente ? qobject_cast<TnxMemQuery*>(fuente->ConjuntoDatos()) : nullptr;
      maestro && !MasterFields().isEmpty() && (maestro->EstaVacio() || !maestro->ClaveMaestraValida(*this))) {
    MostrarInformacion(QStringLiteral(
        "No se puede agregar esta información porque todavía no existe el registro al que pertenece. Agregue "
        "primero ese registro (por ejemplo, la actividad) y vuelva a intentarlo."));
    // EAbortoSilencioso ends the insert once the message has been shown.
    throw EAbortoSilencioso();
  }
  TTablaMemoria::HacerAntesDeInsertar();
}

void TnxMemQuery::HacerDespuesDeInsertar() {
  if (ocupado_ == 0) TTablaMemoria::HacerDespuesDeInsertar();
}

void TnxMemQuery::HacerNuevoRegistro() {
  // Defaults are filled only for a real insertion, never for rows added while the query is busy.
  if (ocupado_ > 0 || Estado() != TEstadoConjunto::Insercion) return;
  const QDateTime ahora = Entorno::Reloj().Ahora();
  const int anio = ahora.date().year();
  for (int i = 0; i < CantidadCampos(); ++i) {
    TCampo& campo = Campo(i);
    const QString& nombre = campo.Nombre();
    switch (campo.Tipo()) {
      case TTipoDato::Cadena:
        // A four-character text field named anio... gets the current year, zero-padded to four
        // digits; fields named pais... get the fixed country name.
        if (EmpiezaCon(nombre, "anio") && campo.Tamano() == 4)
          campo.FijarValor(QString::number(anio).rightJustified(4, QLatin1Char('0')));
        if (EmpiezaCon(nombre, "pais")) campo.FijarValor(QStringLiteral("Argentina"));
        break;
      case TTipoDato::EnteroCorto:
      case TTipoDato::Entero:
      case TTipoDato::EnteroLargo:
        if (EmpiezaCon(nombre, "id")) break;  // keys and links stay NULL
        campo.FijarValor(0);
        // Integer fields not named id... get 0, and those named anio... then get the current year.
        if (EmpiezaCon(nombre, "anio")) campo.FijarValor(anio);
        break;
      case TTipoDato::Logico:
        campo.FijarValor(false);
        break;
      case TTipoDato::Flotante:
      case TTipoDato::Moneda:
      case TTipoDato::Fecha:
      case TTipoDato::FechaHora:
        // Amounts and dates stay NULL until the teacher gives them: a 0 or
        // today's date nobody typed would be handed over as information.
        break;
    }
  }
  TTablaMemoria::HacerNuevoRegistro();
  // With DetailFields cleared, the first master field is copied by name from the master's current
  // row, after the base handler has run.
  if (FuenteMaestra() && DetailFields().isEmpty()) {
    const QStringList maestros = TEnlaceMaestro::Nombres(MasterFields());
    TConjuntoDatos* maestro = EnlaceMaestro().Maestro();
    if (!maestros.isEmpty() && maestro)
      if (TCampo* campo = BuscarCampo(maestros.first()))
        campo->FijarValor(maestro->CampoPorNombre(maestros.first()).Valor());
  }
}

void TnxMemQuery::HacerAntesDeGuardar() {
  if (ocupado_ > 0) return;
  TTablaMemoria::HacerAntesDeGuardar();
  // Edition becomes an update statement; any other state becomes an insert.
  Escribir(Estado() == TEstadoConjunto::Edicion ? TCambio::Modificar : TCambio::Agregar);
}

void TnxMemQuery::HacerDespuesDeGuardar() {
  if (ocupado_ == 0) TTablaMemoria::HacerDespuesDeGuardar();
}

void TnxMemQuery::HacerAntesDeEliminar() {
  if (ocupado_ > 0) return;
  // Details are matched by lower-case name, so one reached twice through ConjuntosDetalle is
  // emptied only once.
  QSet<QString> vistos;
  for (TConjuntoDatos* conjunto : ConjuntosDetalle()) {
    auto* detalle = qobject_cast<TnxMemQuery*>(conjunto);
    if (!detalle || detalle->EnlaceMaestro().Maestro() != this) continue;
    // Details with no open database are skipped, as are those for which this row's key is NULL or
    // 0.
    if (!detalle->Database() || !detalle->Database()->Abierta()) continue;
    const QString nombre = detalle->Nombre().toLower();
    if (vistos.contains(nombre) || !ClaveMaestraValida(*detalle)) continue;
    vistos.insert(nombre);
    const bool abierto = detalle->Activo();
    try {
      // A detail that was closed is opened just for the cascade; each of its deletes runs its own
      // HacerAntesDeEliminar, so the cascade reaches further levels.
      if (!abierto) detalle->Abrir();
      while (!detalle->EstaVacio()) detalle->Eliminar();
    } catch (const std::exception&) {
      // The cascade goes on with the next detail.
    }
    try {
      if (!abierto) detalle->Cerrar();
    } catch (const std::exception&) {
    }
  }
  TTablaMemoria::HacerAntesDeEliminar();
  // The master's own delete is written after the deletes of its details.
  Escribir(TCambio::Eliminar);
}

bool TnxMemQuery::ClaveMaestraValida(const TnxMemQuery& detalle) const {
  // Detail rows under a key of 0 or NULL may belong to another record.
  for (const QString& nombre : TEnlaceMaestro::Nombres(detalle.MasterFields())) {
    const TCampo* campo = BuscarCampo(nombre);
    if (!campo || campo->EsNulo()) return false;
    // Example: a numeric key holding 0 or NULL makes this false, which blocks both the cascade and
    // any new detail row under it.
    if (campo->EsNumerico() && campo->ComoFlotante() == 0) return false;
  }
  return true;
}

void TnxMemQuery::VaciarConsulta() {
  const bool abierta = Activo();
  if (!abierta) Abrir();
  while (!EstaVacio()) Eliminar();
  if (!abierta) Cerrar();
}

// --- Writing ------------------------------------------------------------------------

void TnxMemQuery::CerrarSentencias() {
  // Statements are dropped before each write and rebuilt from the current text by CrearSentencia.
  for (auto& sentencia : sentencias_) sentencia.reset();
}

TConsultaMotor& TnxMemQuery::CrearSentencia(TCambio cambio, const QString& texto) {
  static const char* const kSufijos[] = {"Modificar", "Agregar", "Eliminar"};
  // One slot for each kind of change, indexed by the TCambio value, in the same order as kSufijos.
  auto& sentencia = sentencias_[int(cambio)];
  if (!sentencia) {
    sentencia = std::make_unique<TConsultaMotor>(
        database_, Nombre() + QStringLiteral("_Q") + QLatin1String(kSufijos[int(cambio)]));
    sentencia->FijarTiempoEspera(TiempoEspera);
    sentencia->FijarSQL(texto);
  }
  return *sentencia;
}

void TnxMemQuery::Escribir(TCambio cambio) {
  if (ocupado_ > 0) return;
  // Raised so that the statements and the re-read raise no row events of their own.
  TOcupacion ocupacion(*this);
  CerrarSentencias();
  const QStringList& lineas =
      cambio == TCambio::Modificar ? sqlUpdate_ : cambio == TCambio::Agregar ? sqlInsert_ : sqlDelete_;
  // With no statement text for this kind of change, the change stays in memory only.
  if (lineas.isEmpty()) return;
  if (!database_)
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("La consulta %1 no tiene una base de datos.").arg(Nombre()));
  // The batch and the re-read share one transaction, which is confirmed only at the end; a throw
  // before Confirmar leaves it unconfirmed.
  TTransaccionMotor transaccion(*database_);
  QString texto = lineas.join(QLatin1Char('\n')) + QLatin1Char('\n');
  if (cambio == TCambio::Agregar) {
    // The table is guessed from the first line, "INSERT INTO <table>", and
    // the key the batch generates is read back through LastAutoInc.
    const QString nombreSentencia = Nombre() + QStringLiteral("_QAgregar");
    const int inicio = texto.indexOf(QLatin1String("insert into"), 0, Qt::CaseInsensitive);
    QString tabla;
    if (inicio >= 0) {
      // 12 is the length of "insert into" plus one space; the name runs to the first newline of
      // the whole text, so "INSERT INTO Publicaciones\n(...)" gives "Publicaciones".
      const int desde = inicio + 12;
      tabla = texto.mid(desde, texto.indexOf(QLatin1Char('\n')) - desde).trimmed();
    }
    // An unknown table is only logged; the statement still runs.
    if (!database_->TablaExiste(tabla))
      EscribirError(QStringLiteral("%1 (ExecSQL): No se encontró la tabla adivinada \"%2\".").arg(nombreSentencia, tabla));
    // The closing SELECT makes the batch return the generated key, which Ejecutar reads as
    // LastAutoIncField.
    texto += QStringLiteral("SELECT TOP 1 LastAutoInc as LastAutoIncField FROM %1;").arg(tabla);
  }
  TConsultaMotor& sentencia = CrearSentencia(cambio, texto);
  VincularParametros(sentencia, false);
  Ejecutar(cambio, sentencia);
  // Zero affected rows on an update or delete means no stored row matches this row's parameters.
  if (cambio != TCambio::Agregar && sentencia.FilasAfectadas() == 0) {
    // The row in memory has no row in the database any more: an update is
    // refused, a delete is done in memory all the same.
    const bool modificar = cambio == TCambio::Modificar;
    const QString operacion = modificar ? QStringLiteral("modificación") : QStringLiteral("eliminación");
    const QString mensaje = QStringLiteral("%1 (ExecSQL): Ninguna fila de la base de datos coincide con la %2.")
                                .arg(sentencia.ObtenerNombre(), operacion);
    EscribirError(mensaje);
    if (modificar) throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, Nombre() + QStringLiteral(": ") + mensaje);
  }
  // Deletes are not re-read; an insert needs exactly one row back, while an update accepts none.
  if (cambio != TCambio::Eliminar) LeerFila(cambio == TCambio::Agregar);
  transaccion.Confirmar();
}

void TnxMemQuery::VincularParametros(TConsultaMotor& consulta, bool claveGeneradaParaNulos) {
  for (const QString& parametro : consulta.Parametros()) {
    // Example: :OLD_idX binds field idX's value from before the edit, :idX binds its current
    // value, and a name that matches no field binds an invalid value.
    const bool anterior = parametro.startsWith(kOld, Qt::CaseInsensitive);
    const TCampo* campo = BuscarCampo(anterior ? parametro.mid(kOld.size()) : parametro);
    QVariant valor;
    if (campo) valor = anterior ? campo->ValorAnterior() : campo->Valor();
    // Only in the re-read: the first unbound parameter takes the generated key, which is then
    // reset, so later unbound parameters get 0.
    if (claveGeneradaParaNulos && !valor.isValid()) {
      valor = QVariant::fromValue<qlonglong>(ultimaClaveGenerada_);
      ultimaClaveGenerada_ = 0;
    }
    consulta.FijarParametro(parametro, valor);
  }
}

void TnxMemQuery::Ejecutar(TCambio cambio, TConsultaMotor& sentencia) {
  // Updates and deletes are prepared and executed; an insert batch is opened as a query because of
  // its closing SELECT.
  if (cambio != TCambio::Agregar) {
    sentencia.Preparar();
    sentencia.Ejecutar();
  } else {
    sentencia.Abrir();
    const int indice = sentencia.IndiceCampo(QStringLiteral("LastAutoIncField"));
    if (indice >= 0 && !sentencia.EsNulo(indice)) ultimaClaveGenerada_ = sentencia.Entero(indice);
  }
  sentencia.Despreparar();
  sentencia.Cerrar();
}

QString TnxMemQuery::TextoRelectura(const QString& select, const QString& campoIdentidad) {
  QStringList lineas = Lineas(select);
  // Lines are dropped from the end until no ORDER BY remains anywhere in the text.
  while (lineas.join(QLatin1Char('\n')).contains(QLatin1String("order by"), Qt::CaseInsensitive))
    lineas.removeLast();
  QString texto = lineas.join(QLatin1Char('\n'));
  if (texto.contains(QLatin1String("WHERE"), Qt::CaseInsensitive)) {
    // Example: "SELECT * FROM T WHERE idA = :idA" with identity idT becomes "SELECT * FROM T
    // WHERE (idT = :idT)".
    texto.truncate(texto.lastIndexOf(QLatin1String("WHERE"), -1, Qt::CaseInsensitive));
    if (texto.contains(QLatin1Char(';'))) texto.truncate(texto.indexOf(QLatin1Char(';')));
  }
  return texto + QStringLiteral(" WHERE ") + QStringLiteral("(%1 = :%1)").arg(campoIdentidad);
}

void TnxMemQuery::LeerFila(bool exigirUna) {
  // Without an identity field nothing is re-read, even after an insert.
  if (identityField_.isEmpty()) return;
  TOcupacion ocupacion(*this);
  TCursorEspera cursor;
  TConsultaMotor& consulta = CrearConsultaInterna();
  // The select text is saved and put back on every exit, so the next load or move uses the normal
  // select again.
  const QString copia = consulta.ObtenerSQL();
  TAlSalir restaurar([&consulta, &copia] {
    consulta.Cerrar();
    consulta.FijarSQL(copia);
  });
  // An empty internal query text, meaning it was never prepared, falls back to sql_.
  consulta.FijarSQL(TextoRelectura(copia.isEmpty() ? sql_.join(QLatin1Char('\n')) : copia, identityField_));
  VincularParametros(consulta, true);
  consulta.Abrir();
  int filas = 0;
  if (!consulta.Eof()) {
    const std::vector<TColumnaCampo> columnas = Columnas(consulta, *this);
    std::vector<QVariant> valores;
    for (const TColumnaCampo& c : columnas) valores.push_back(consulta.Valor(c.columna));
    consulta.Siguiente();
    // A second row is read only to tell whether one exists: 1 means unique, 2 stands for more than
    // one.
    filas = consulta.Eof() ? 1 : 2;
    // Fields are filled only when exactly one row matched.
    if (filas == 1) {
      for (std::size_t i = 0; i < columnas.size(); ++i) {
        try {
          // A value the field refuses in its own type is tried again as the engine's text.
          columnas[i].campo->FijarValor(valores[i]);
        } catch (const EConjuntoDatos&) {
          columnas[i].campo->FijarValor(TextoMotor(valores[i]));
        }
      }
    }
  }
  // After an update, finding no row or several rows leaves the fields as they were and raises no
  // error.
  if (exigirUna && filas != 1) {
    // An added row that cannot be told apart in the database is not saved.
    const QString encontro =
        filas == 0 ? QStringLiteral("no encontró ninguna fila") : QStringLiteral("encontró más de una fila");
    const QString mensaje =
        QStringLiteral("%1: La relectura de la fila agregada %2.").arg(consulta.ObtenerNombre(), encontro);
    EscribirError(mensaje);
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, Nombre() + QStringLiteral(": ") + mensaje);
  }
}
