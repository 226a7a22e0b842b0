/*
 * Fills the combo from a list data source and keeps the bound key in step with it. LeerLista
 * rebuilds the entries and the parallel claves_ vector when the source, either field name or its
 * rows change, then selects the key kept in mostrada_ again. User choices arrive through activated
 * in Elegido, which writes the key through CambioUsuario. Display by code goes through Mostrar
 * with signals blocked. When read-only, keys, wheel and popup are swallowed so the shown choice
 * cannot move.
 */
#include "TLookupDatos.h"

#include <QKeyEvent>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TFuenteDatos.h"
#include "TValorLocal.h"

TLookupDatos::TLookupDatos(QWidget* padre) : QComboBox(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  setEditable(false);
  setCurrentIndex(-1);
  // activated fires only for user choices, not for setCurrentIndex, so a selection made by code
  // never reaches Elegido.
  connect(this, &QComboBox::activated, this, &TLookupDatos::Elegido);
  AplicarAspecto();
}

TLookupDatos::~TLookupDatos() = default;

void TLookupDatos::FijarFuenteLista(TFuenteDatos* fuente) {
  if (fuente == fuenteLista_) return;
  // The old source is disconnected first, so it can no longer reload this list.
  disconnect(conexionLista_);
  fuenteLista_ = fuente;
  if (fuenteLista_)
    conexionLista_ = connect(fuenteLista_, &TFuenteDatos::EventoDatos, this, [this](TEventoDatos evento, TCampo*) {
      // Rows added, removed, changed or reloaded, or the list closed.
      if (evento == TEventoDatos::ConjuntoCambiado || evento == TEventoDatos::EstadoCambiado) LeerLista();
    });
  LeerLista();
}

void TLookupDatos::FijarCampoClave(const QString& nombre) {
  campoClave_ = nombre;
  LeerLista();
}

void TLookupDatos::FijarCampoLista(const QString& nombre) {
  campoLista_ = nombre;
  LeerLista();
}

void TLookupDatos::LeerLista() {
  // Signals stay blocked while clearing and refilling, so the reload reports no index changes.
  const bool bloqueado = blockSignals(true);
  clear();
  claves_.clear();
  TConjuntoDatos* lista = fuenteLista_ ? fuenteLista_->ConjuntoDatos() : nullptr;
  const TCampo* clave = lista ? lista->BuscarCampo(campoClave_) : nullptr;
  const TCampo* texto = lista ? lista->BuscarCampo(campoLista_) : nullptr;
  // Unless the source is active and both fields exist, the combo stays empty and every key shows
  // no choice.
  if (lista && lista->Activo() && clave && texto) {
    const int filas = lista->CantidadRegistros();
    claves_.reserve(std::size_t(filas));
    QStringList textos;
    textos.reserve(filas);
    for (int fila = 0; fila < filas; ++fila) {
      // claves_[i] and entry i always describe the same row, since one loop fills both.
      claves_.push_back(lista->ValorEnFila(fila, clave->Indice()));
      textos << ValorLocal::Texto(*texto, lista->ValorEnFila(fila, texto->Indice()), Local());
    }
    addItems(textos);
  }
  // The key shown before the reload is selected again: it stays if its row is still listed and
  // clears otherwise.
  setCurrentIndex(IndiceDeClave(mostrada_));
  blockSignals(bloqueado);
}

int TLookupDatos::IndiceDeClave(const QVariant& clave) const {
  if (!clave.isValid() || clave.isNull()) return -1;
  TConjuntoDatos* lista = fuenteLista_ ? fuenteLista_->ConjuntoDatos() : nullptr;
  const TCampo* campoClave = lista ? lista->BuscarCampo(campoClave_) : nullptr;
  // Keys compared in the list's key type (the bound field may be of another integer type).
  QString buscada;
  try {
    buscada = campoClave ? campoClave->Texto(campoClave->Convertir(clave)) : clave.toString();
  } catch (const EConjuntoDatos&) {
    // A key the list's key field cannot convert matches no entry.
    return -1;
  }
  for (std::size_t i = 0; i < claves_.size(); ++i) {
    const QString texto = campoClave ? campoClave->Texto(claves_[i]) : claves_[i].toString();
    if (texto == buscada) return int(i);
  }
  return -1;
}

QString TLookupDatos::TextoDeClave(const QVariant& clave) const {
  const int indice = IndiceDeClave(clave);
  return indice < 0 ? QString() : itemText(indice);
}

void TLookupDatos::Elegido(int indice) {
  // A refused edit or an index out of range puts the field's value back, undoing the combo's own
  // move.
  if (!IniciarCambioUsuario() || indice < 0 || std::size_t(indice) >= claves_.size()) {
    MostrarCampo();
    return;
  }
  // mostrada_ follows the user's choice so a later reload of the list selects it again.
  mostrada_ = claves_[std::size_t(indice)];
  setCurrentIndex(indice);
  CambioUsuario(true);
}

QVariant TLookupDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  return valido ? valor : QVariant();
}

QVariant TLookupDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  const int indice = currentIndex();
  if (indice < 0 || std::size_t(indice) >= claves_.size()) return {};
  const QVariant clave = claves_[std::size_t(indice)];
  // Unbound, the list's key is returned as it is.
  if (!campo) return clave;
  try {
    return campo->Convertir(clave);
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TLookupDatos::Mostrar(const QVariant& valor) {
  mostrada_ = valor;
  const bool bloqueado = blockSignals(true);
  setCurrentIndex(IndiceDeClave(valor));
  blockSignals(bloqueado);
}

void TLookupDatos::FijarValor(const QVariant& clave) {
  const int antes = currentIndex();
  Mostrar(clave);
  // Only a moved index raises CambioPrograma; a key missing both before and after stays silent.
  if (currentIndex() != antes) CambioPrograma();
}

// Read-only is enforced by the key, wheel and popup overrides below.
void TLookupDatos::AplicarSoloLectura(bool) {}

void TLookupDatos::keyPressEvent(QKeyEvent* evento) {
  // Tab and Backtab still pass, so the focus can leave a read-only combo.
  if (SoloLectura() && evento->key() != Qt::Key_Tab && evento->key() != Qt::Key_Backtab) {
    evento->ignore();
    return;
  }
  QComboBox::keyPressEvent(evento);
}

void TLookupDatos::wheelEvent(QWheelEvent* evento) {
  if (SoloLectura()) return;
  QComboBox::wheelEvent(evento);
}

void TLookupDatos::showPopup() {
  if (SoloLectura()) return;
  QComboBox::showPopup();
}
