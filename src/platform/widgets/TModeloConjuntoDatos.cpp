/*
 * Keeps a Qt table model in step with a dataset reached through a data source. FijarFuenteDatos
 * connects the source's EventoDatos signal to Evento. Evento turns each dataset event into the
 * smallest model change it can follow: one row inserted, removed, moved or repainted. When a
 * change cannot be followed, or the row count stops matching FilasEsperadas, it falls back to
 * Reiniciar. filas_ and filaNueva_ are shared by every row lookup, because rows after a row being
 * inserted sit one lower in the dataset. Footer summaries scan stored rows only and are announced
 * through ResumenesCambiados.
 */
#include "TModeloConjuntoDatos.h"

#include <cmath>
#include <limits>

#include "TValorLocal.h"

namespace {

// Rows the dataset shows now, a row being inserted included.
int FilasEsperadas(const TConjuntoDatos* conjunto) {
  // With no dataset, or a closed one, the model shows no rows. While inserting, the new row counts
  // on top of the stored ones, so 10 stored rows show as 11.
  if (!conjunto || !conjunto->Activo()) return 0;
  return conjunto->CantidadRegistros() + (conjunto->Estado() == TEstadoConjunto::Insercion ? 1 : 0);
}

// Delphi-like "#.##": at most two decimals, none when whole, no leading zero
// and nothing at all for zero.
QString FormatoAlmohadilla(double valor, const QString& formato, const QLocale& local) {
  // Decimals are the characters after the first '.' of the format: "#.##" gives 2, "#" gives 0.
  const qsizetype punto = formato.indexOf(QLatin1Char('.'));
  const int decimales = punto < 0 ? 0 : int(formato.size() - punto - 1);
  const double escala = std::pow(10.0, decimales);
  // Rounds before anything else. For example, 0.456 with "#.##" becomes round(45.6)/100 = 0.46,
  // and 2.5 prints as "2.50" before its zeros are trimmed.
  const double redondeado = std::round(valor * escala) / escala;
  // The zero test comes after rounding, so 0.004 with two decimals also shows nothing.
  if (redondeado == 0) return {};
  // The absolute value is formatted, and the sign is added back at the end. This keeps the "0."
  // test below working for negatives: -0.46 becomes "-.46".
  QString texto = QString::number(std::fabs(redondeado), 'f', decimales);
  if (decimales > 0) {
    while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
    if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
  }
  // Only a zero integer part is dropped: "0.46" becomes ".46", while "10.5" stays as it is.
  if (texto.startsWith(QStringLiteral("0."))) texto.remove(0, 1);
  // QString::number always writes '.', so the locale's decimal point replaces it only after
  // trimming has looked for '.'.
  texto.replace(QLatin1Char('.'), local.decimalPoint());
  return redondeado < 0 ? local.negativeSign() + texto : texto;
}

double Numero(const QVariant& valor) {
  if (valor.typeId() == qMetaTypeId<TImporte>()) return valor.value<TImporte>().ComoDoble();
  return valor.toDouble();
}

// Ordering for the minimum and maximum summaries, chosen by field type. Strings compare by
// locale-aware order, money by TImporte's own operator<, and any other type as doubles.
bool Menor(const TCampo& campo, const QVariant& a, const QVariant& b) {
  switch (campo.Tipo()) {
    case TTipoDato::Moneda:
      return a.value<TImporte>() < b.value<TImporte>();
    case TTipoDato::Cadena:
      return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    case TTipoDato::Fecha:
      return a.toDate() < b.toDate();
    case TTipoDato::FechaHora:
      return a.toDateTime() < b.toDateTime();
    default:
      return Numero(a) < Numero(b);
  }
}

}  // namespace

TModeloConjuntoDatos::TModeloConjuntoDatos(QObject* padre) : QAbstractTableModel(padre) {}

TModeloConjuntoDatos::~TModeloConjuntoDatos() = default;

// Setting the same source again changes nothing. Otherwise the old connection is dropped before
// the new one is made, so the previous source's events stop reaching Evento, and the model resets
// to the new dataset.
void TModeloConjuntoDatos::FijarFuenteDatos(TFuenteDatos* fuente) {
  if (fuente == fuente_) return;
  disconnect(conexion_);
  fuente_ = fuente;
  if (fuente_) conexion_ = connect(fuente_, &TFuenteDatos::EventoDatos, this, &TModeloConjuntoDatos::Evento);
  Reiniciar();
}

void TModeloConjuntoDatos::FijarColumnas(std::vector<TColumnaGrilla> columnas) {
  // Columns are replaced under a full reset because every cell may change. ResumenesCambiados then
  // lets the footer repaint.
  beginResetModel();
  columnas_ = std::move(columnas);
  endResetModel();
  emit ResumenesCambiados();
}

void TModeloConjuntoDatos::AgregarColumna(const TColumnaGrilla& columna) {
  // The new column takes the index equal to the current count: with 3 columns it becomes column 3.
  const int n = int(columnas_.size());
  beginInsertColumns({}, n, n);
  columnas_.push_back(columna);
  endInsertColumns();
  emit ResumenesCambiados();
}

void TModeloConjuntoDatos::QuitarColumnas() { FijarColumnas({}); }

TCampo* TModeloConjuntoDatos::CampoColumna(int columna) const {
  TConjuntoDatos* conjunto = ConjuntoDatos();
  if (!conjunto || columna < 0 || columna >= int(columnas_.size())) return nullptr;
  // Fields are looked up by name on every call, so a column whose field the dataset lacks gives
  // nullptr and shows empty cells.
  return conjunto->BuscarCampo(columnas_[std::size_t(columna)].Campo);
}

// --- Following the dataset ------------------------------------------------------

void TModeloConjuntoDatos::Reiniciar() {
  // Counts are recomputed between beginResetModel and endResetModel, so views never pair the old
  // count with new data. The current row is announced only after the reset.
  beginResetModel();
  TConjuntoDatos* conjunto = ConjuntoDatos();
  filas_ = FilasEsperadas(conjunto);
  filaNueva_ = conjunto && conjunto->Activo() ? conjunto->FilaInsercion() : -1;
  endResetModel();
  emit ResumenesCambiados();
  AnunciarFilaActual();
}

void TModeloConjuntoDatos::Evento(TEventoDatos evento, TCampo* campo) {
  TConjuntoDatos* conjunto = ConjuntoDatos();
  // Clamped so that an empty column list does not give a last column of -1.
  const int ultimaColumna = std::max(columnCount() - 1, 0);
  // This first switch handles events that leave the row count alone and returns. Only
  // ConjuntoCambiado reaches the row-change handling below.
  switch (evento) {
    case TEventoDatos::ActualizarRegistro:
      return;
    case TEventoDatos::EstadoCambiado:
      if (!conjunto || !conjunto->Activo()) {
        // A closed dataset resets the model only if rows or a new row are still shown, so repeated
        // state changes while closed do not reset the views again.
        if (filas_ > 0 || filaNueva_ >= 0) Reiniciar();
        return;
      }
      // An edit that ends shows the stored row again (the buffer was shown).
      if (const int fila = FilaActual(); fila >= 0 && fila < filas_)
        emit dataChanged(index(fila, 0), index(fila, ultimaColumna));
      return;
    case TEventoDatos::Desplazamiento:
      // A move changes no cells, only which row is current.
      AnunciarFilaActual();
      return;
    case TEventoDatos::CampoCambiado:
    case TEventoDatos::RegistroCambiado: {
      const int fila = FilaActual();
      // A current row outside the model's rows has nothing shown to repaint.
      if (fila < 0 || fila >= filas_) return;
      int desde = 0, hasta = ultimaColumna;
      // With a field given, only the column showing that field is repainted. With no field, or a
      // field no column shows, the whole row is repainted.
      if (campo) {
        for (int c = 0; c < columnCount(); ++c)
          if (CampoColumna(c) == campo) desde = hasta = c;
      }
      emit dataChanged(index(fila, desde), index(fila, hasta));
      return;
    }
    case TEventoDatos::ConjuntoCambiado:
      break;
  }
  if (!conjunto) {
    Reiniciar();
    return;
  }
  // Each case checks that the described change fits the model's present state before applying it;
  // a mismatch clears seguido.
  const TCambioFilas cambio = conjunto->CambioFilas();
  bool seguido = true;
  switch (cambio.Tipo) {
    case TCambioFilas::NuevaFila:
      // Only one row may be inserted at a time. Its place may be 0 through filas_, where filas_
      // means appending after the last row.
      if (filaNueva_ >= 0 || cambio.Fila < 0 || cambio.Fila > filas_) {
        seguido = false;
        break;
      }
      beginInsertRows({}, cambio.Fila, cambio.Fila);
      filaNueva_ = cambio.Fila;
      ++filas_;
      endInsertRows();
      break;
    case TCambioFilas::NuevaFilaDescartada:
      if (filaNueva_ < 0 || filaNueva_ != cambio.Fila) {
        seguido = false;
        break;
      }
      beginRemoveRows({}, filaNueva_, filaNueva_);
      filaNueva_ = -1;
      --filas_;
      endRemoveRows();
      break;
    case TCambioFilas::FilaInsertada:
      // Desde is where the new row was shown and Fila is where it was stored, so the shown row
      // must be the model's new row.
      if (filaNueva_ < 0 || filaNueva_ != cambio.Desde) {
        seguido = false;
        break;
      }
      if (cambio.Fila < 0) {  // stored where the view does not show it
        beginRemoveRows({}, filaNueva_, filaNueva_);
        filaNueva_ = -1;
        --filas_;
        endRemoveRows();
      } else if (cambio.Fila != filaNueva_) {
        const int desde = filaNueva_;
        // The destination is counted before the move, so moving down needs one past the target.
        // For example, a row moved from 2 to 5 uses destination 6, while a row moved from 5 to 2
        // uses destination 2.
        beginMoveRows({}, desde, desde, {}, cambio.Fila > desde ? cambio.Fila + 1 : cambio.Fila);
        filaNueva_ = -1;
        endMoveRows();
        // The moved row now shows stored values instead of the buffer, so its cells are repainted.
        emit dataChanged(index(cambio.Fila, 0), index(cambio.Fila, ultimaColumna));
      } else {
        filaNueva_ = -1;
        emit dataChanged(index(cambio.Fila, 0), index(cambio.Fila, ultimaColumna));
      }
      break;
    case TCambioFilas::FilaGuardada:
      // A posted edit keeps its place, so only its cells change. This is not accepted while a new
      // row is shown.
      if (filaNueva_ >= 0 || cambio.Fila < 0 || cambio.Fila >= filas_) {
        seguido = false;
        break;
      }
      emit dataChanged(index(cambio.Fila, 0), index(cambio.Fila, ultimaColumna));
      break;
    case TCambioFilas::FilaEliminada:
      if (filaNueva_ >= 0 || cambio.Fila < 0 || cambio.Fila >= filas_) {
        seguido = false;
        break;
      }
      beginRemoveRows({}, cambio.Fila, cambio.Fila);
      --filas_;
      endRemoveRows();
      break;
    case TCambioFilas::Todo:
      // A change of everything cannot be followed row by row.
      seguido = false;
      break;
  }
  // Anything not followed, or followed to a count that differs, starts over.
  if (!seguido || filas_ != FilasEsperadas(conjunto)) {
    Reiniciar();
    return;
  }
  // After a followed change the summaries may differ, and the current row may have shifted.
  emit ResumenesCambiados();
  AnunciarFilaActual();
}

void TModeloConjuntoDatos::AnunciarFilaActual() {
  const int fila = FilaActual();
  // filaActual_ holds the last row announced, so repeated events on the same row emit nothing.
  if (fila == filaActual_) return;
  filaActual_ = fila;
  emit FilaActualCambiada(fila);
}

int TModeloConjuntoDatos::FilaActual() const {
  const TConjuntoDatos* conjunto = ConjuntoDatos();
  if (!conjunto || !conjunto->Activo()) return -1;
  if (conjunto->Estado() == TEstadoConjunto::Insercion) return filaNueva_;
  // NumeroRegistro counts from 1, so record 1 is row 0. A record number of 0, or one past the
  // shown rows, gives -1.
  const int fila = conjunto->NumeroRegistro() - 1;
  return fila >= filas_ ? -1 : fila;
}

void TModeloConjuntoDatos::FijarFilaActual(int fila) {
  TConjuntoDatos* conjunto = ConjuntoDatos();
  if (!conjunto || !conjunto->Activo() || fila < 0 || fila >= filas_ || fila == FilaActual()) return;
  // Model rows after a new row are one higher than dataset rows. For example, with the new row at
  // 2, model row 5 is dataset row 4, which is record 5. Choosing the new row itself does nothing.
  if (filaNueva_ >= 0) {
    if (fila == filaNueva_) return;
    if (fila > filaNueva_) --fila;  // rows after the new one are one lower in the dataset
  }
  conjunto->FijarNumeroRegistro(fila + 1);
}

// --- Cells ---------------------------------------------------------------------

QVariant TModeloConjuntoDatos::ValorCelda(int fila, const TCampo& campo) const {
  const TConjuntoDatos& conjunto = campo.Conjunto();
  // Rows being inserted or edited read the field's buffer; any other row reads the stored row. For
  // example, with the new row at 1, model row 3 reads dataset row 2.
  if (filaNueva_ >= 0) {
    if (fila == filaNueva_) return campo.Valor();  // the buffer of the row being inserted
    if (fila > filaNueva_) --fila;
  } else if (conjunto.Estado() == TEstadoConjunto::Edicion && fila == conjunto.NumeroRegistro() - 1) {
    return campo.Valor();  // the row being edited shows its edit
  }
  // Rows outside the stored rows give a null value.
  if (fila < 0 || fila >= conjunto.CantidadRegistros()) return {};
  return conjunto.ValorEnFila(fila, campo.Indice());
}

// A flat table: only the invisible root has rows.
int TModeloConjuntoDatos::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int TModeloConjuntoDatos::columnCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant TModeloConjuntoDatos::data(const QModelIndex& indice, int rol) const {
  // Rows past filas_, and columns whose field is missing, give nothing for every role.
  if (!indice.isValid() || indice.row() >= filas_) return {};
  const TCampo* campo = CampoColumna(indice.column());
  if (!campo) return {};
  switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return ValorLocal::Texto(*campo, ValorCelda(indice.row(), *campo));
    case Qt::AccessibleDescriptionRole: {
      // The description comes from the callback set with FijarDescripcionFila. Empty text becomes
      // null, so nothing extra is read.
      const QString descripcion = descripcionFila_ ? descripcionFila_(indice.row()) : QString();
      return descripcion.isEmpty() ? QVariant() : QVariant(descripcion);
    }
    case Qt::EditRole:
      return ValorCelda(indice.row(), *campo);
    case RolOrden: {
      // NULL sorts before every value, as the lowest value of its kind.
      const QVariant valor = ValorCelda(indice.row(), *campo);
      // Numbers and booleans sort as doubles, with NULL as the lowest double. Dates sort with NULL
      // as Julian day 0. Any other type sorts as its text.
      if (campo->EsNumerico() || campo->Tipo() == TTipoDato::Logico)
        return valor.isValid() ? Numero(valor) : std::numeric_limits<double>::lowest();
      if (campo->Tipo() == TTipoDato::Fecha) return valor.isValid() ? valor.toDate() : QDate::fromJulianDay(0);
      if (campo->Tipo() == TTipoDato::FechaHora)
        return valor.isValid() ? valor.toDateTime() : QDate::fromJulianDay(0).startOfDay();
      return valor.toString();
    }
    case Qt::TextAlignmentRole:
      // Numeric fields are right-aligned, others left-aligned, and all are centred vertically.
      return QVariant::fromValue(Qt::AlignVCenter | (campo->EsNumerico() ? Qt::AlignRight : Qt::AlignLeft));
    default:
      return {};
  }
}

QVariant TModeloConjuntoDatos::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
  // Vertical headers and sections out of range are left to the base class.
  if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= int(columnas_.size()))
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
  if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole) return {};
  const TColumnaGrilla& columna = columnas_[std::size_t(seccion)];
  // The caption is the column's Titulo, else the field's title, else the bare field name when the
  // dataset lacks the field.
  if (!columna.Titulo.isEmpty()) return columna.Titulo;
  const TCampo* campo = CampoColumna(seccion);
  return campo ? campo->Titulo() : columna.Campo;
}

// --- Summaries -------------------------------------------------------------------

TTipoResumen TModeloConjuntoDatos::TipoResumen(const QString& texto) {
  // Case-insensitive three-letter codes, so "SUM" gives Suma. Any other text means no summary.
  const QString t = texto.toLower();
  if (t == QLatin1String("max")) return TTipoResumen::Maximo;
  if (t == QLatin1String("sum")) return TTipoResumen::Suma;
  if (t == QLatin1String("min")) return TTipoResumen::Minimo;
  if (t == QLatin1String("cou")) return TTipoResumen::Cuenta;
  if (t == QLatin1String("ave")) return TTipoResumen::Promedio;
  return TTipoResumen::Ninguno;
}

QVariant TModeloConjuntoDatos::Resumen(int columna) const {
  const TCampo* campo = CampoColumna(columna);
  if (!campo) return {};
  const TTipoResumen tipo = columnas_[std::size_t(columna)].Resumen;
  if (tipo == TTipoResumen::Ninguno) return {};
  const TConjuntoDatos& conjunto = campo->Conjunto();
  // Scans stored rows only, so a row being inserted is excluded and an edited row counts its
  // stored value. A closed dataset gives no rows: count 0, sum 0, and a null minimum or maximum.
  const int filas = conjunto.Activo() ? conjunto.CantidadRegistros() : 0;
  qlonglong cuenta = 0;
  TImporte sumaExacta;
  double suma = 0;
  QVariant extremo;
  for (int fila = 0; fila < filas; ++fila) {
    const QVariant valor = conjunto.ValorEnFila(fila, campo->Indice());
    // NULL values are skipped, both from the extremes and from the count.
    if (!valor.isValid() || valor.isNull()) continue;
    ++cuenta;
    if (campo->Tipo() == TTipoDato::Moneda)
      sumaExacta = sumaExacta + valor.value<TImporte>();
    else if (campo->EsNumerico())
      suma += valor.toDouble();
    // Only a strictly lower or higher value replaces the extreme, so the first of equal values is
    // kept.
    if (tipo == TTipoResumen::Minimo && (!extremo.isValid() || Menor(*campo, valor, extremo))) extremo = valor;
    if (tipo == TTipoResumen::Maximo && (!extremo.isValid() || Menor(*campo, extremo, valor))) extremo = valor;
  }
  const bool moneda = campo->Tipo() == TTipoDato::Moneda;
  switch (tipo) {
    case TTipoResumen::Cuenta:
      return cuenta;
    case TTipoResumen::Suma:
      if (moneda) return QVariant::fromValue(sumaExacta);
      // Integer fields round the double sum back to a whole number.
      if (campo->EsEntero()) return qlonglong(std::llround(suma));
      return suma;
    case TTipoResumen::Promedio:
      if (cuenta == 0) return {};
      // Divides by the non-NULL values only. For example, 2, NULL and 4 give 6/2 = 3.
      return (moneda ? sumaExacta.ComoDoble() : suma) / double(cuenta);
    case TTipoResumen::Minimo:
    case TTipoResumen::Maximo:
      return extremo;
    case TTipoResumen::Ninguno:
      break;
  }
  return {};
}

QString TModeloConjuntoDatos::TextoResumen(int columna) const {
  const QVariant valor = Resumen(columna);
  // A null summary shows nothing: no summary type, the average of no values, or the minimum of
  // none.
  if (!valor.isValid() || valor.isNull()) return {};
  const QLocale local;
  const int tipo = valor.typeId();
  // Dates and texts (minimum and maximum) are shown as such, not as numbers.
  if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime || tipo == QMetaType::QString) {
    const TCampo* campo = CampoColumna(columna);
    return campo ? ValorLocal::Texto(*campo, valor, local) : valor.toString();
  }
  // Numbers use the column's format: an empty format gives the locale's own text, and anything
  // else goes to FormatoAlmohadilla. Money reaches it as a double.
  const QString& formato = columnas_[std::size_t(columna)].FormatoResumen;
  if (formato.isEmpty()) return ValorLocal::TextoLibre(valor, local);
  return FormatoAlmohadilla(Numero(valor), formato, local);
}

void TModeloConjuntoDatos::sort(int columna, Qt::SortOrder orden) {
  // The model never reorders its rows. It only announces valid columns, so Qt's negative
  // "unsorted" column is ignored.
  if (columna >= 0) emit OrdenPedido(columna, orden);
}
