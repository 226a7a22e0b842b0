/*
 * Binds a non-editable combo box to a field through TControlDatos. The base's MostrarCampo calls
 * Mostrar, which selects the entry whose text matches the field value. A user's choice arrives in
 * Elegido, which asks IniciarCambioUsuario and then writes at once through CambioUsuario(true).
 * FijarValor selects an entry from code and reports it through CambioPrograma. Index changes made
 * from code run with signals blocked, and read-only is enforced by swallowing keys, wheel turns
 * and the popup rather than by a widget property.
 */
#include "TComboDatos.h"

#include <QKeyEvent>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TValorLocal.h"

TComboDatos::TComboDatos(QWidget* padre) : QComboBox(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  setEditable(false);
  // Starts with no entry chosen, the state that matches a NULL field.
  setCurrentIndex(-1);
  // QComboBox raises activated only for a choice made by the user, never for setCurrentIndex from
  // code.
  connect(this, &QComboBox::activated, this, &TComboDatos::Elegido);
  AplicarAspecto();
}

TComboDatos::~TComboDatos() = default;

void TComboDatos::FijarElementos(const QStringList& elementos) {
  // The choice is kept by text, not index, because the list is replaced and may be sorted: "B" at
  // index 0 of ["B","A"] is found again at index 1.
  const QString elegido = currentIndex() >= 0 ? currentText() : QString();
  {
    const bool bloqueado = blockSignals(true);
    clear();
    addItems(elementos);
    if (ordenado_) model()->sort(0);
    // findText gives -1 when the old text is not among the new entries, which leaves no choice.
    setCurrentIndex(elegido.isEmpty() ? -1 : findText(elegido, Qt::MatchExactly));
    blockSignals(bloqueado);
  }
  // When bound, the field value is matched against the new entries, so a value that had no entry
  // may now show one.
  if (FuenteDatos()) MostrarCampo();
}

QStringList TComboDatos::Elementos() const {
  QStringList elementos;
  for (int i = 0; i < count(); ++i) elementos << itemText(i);
  return elementos;
}

void TComboDatos::FijarOrdenado(bool ordenado) {
  ordenado_ = ordenado;
  // Feeding the current entries back sorts them; switching sorting off keeps their present order.
  if (ordenado_) FijarElementos(Elementos());
}

void TComboDatos::Elegido(int indice) {
  // A refused change shows the field again, which undoes the user's choice on screen.
  if (!IniciarCambioUsuario()) {
    MostrarCampo();
    return;
  }
  setCurrentIndex(indice);
  // true writes the chosen text to the field now, not when the focus leaves as an edit does.
  CambioUsuario(true);
}

QVariant TComboDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  return valido ? valor : QVariant();
}

QVariant TComboDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  // No choice reads as NULL and still counts as valid.
  if (currentIndex() < 0) return {};
  // Unbound, the value is the entry text itself.
  if (!campo) return currentText();
  try {
    return ValorLocal::Leer(*campo, currentText(), Local());
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TComboDatos::Mostrar(const QVariant& valor) {
  const TCampo* campo = Campo();
  // Unbound, the value is formatted without a field; a value with no exact entry ends at -1.
  const QString texto = campo ? ValorLocal::Texto(*campo, valor, Local()) : ValorLocal::TextoLibre(valor, Local());
  const bool bloqueado = blockSignals(true);
  setCurrentIndex(texto.isEmpty() ? -1 : findText(texto, Qt::MatchExactly));
  blockSignals(bloqueado);
}

void TComboDatos::FijarValor(const QVariant& valor) {
  const QString antes = currentText();
  const int indiceAntes = currentIndex();
  {
    const bool bloqueado = blockSignals(true);
    const TCampo* campo = Campo();
    QString texto = ValorLocal::TextoLibre(valor, Local());
    // A string is looked up as it is; other values are converted and formatted as the field shows
    // them, keeping the free text if conversion throws.
    if (campo && valor.typeId() != QMetaType::QString) {
      try {
        texto = ValorLocal::Texto(*campo, campo->Convertir(valor), Local());
      } catch (const EConjuntoDatos&) {
      }
    }
    setCurrentIndex(texto.isEmpty() ? -1 : findText(texto, Qt::MatchExactly));
    blockSignals(bloqueado);
  }
  // Only a real change of index or text is written and reported.
  if (currentIndex() != indiceAntes || currentText() != antes) CambioPrograma();
}

// Read-only is enforced by the event handlers below, since QComboBox has no read-only property.
void TComboDatos::AplicarSoloLectura(bool) {}

void TComboDatos::keyPressEvent(QKeyEvent* evento) {
  // Read-only: the keys that would choose another entry do nothing.
  if (SoloLectura() && evento->key() != Qt::Key_Tab && evento->key() != Qt::Key_Backtab) {
    evento->ignore();
    return;
  }
  QComboBox::keyPressEvent(evento);
}

void TComboDatos::wheelEvent(QWheelEvent* evento) {
  if (SoloLectura()) return;
  QComboBox::wheelEvent(evento);
}

void TComboDatos::showPopup() {
  if (SoloLectura()) return;
  QComboBox::showPopup();
}
