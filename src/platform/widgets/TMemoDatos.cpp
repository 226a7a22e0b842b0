#include "TMemoDatos.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TMarcoPlano.h"
#include "TValorLocal.h"

TMemoDatos::TMemoDatos(QWidget* padre) : QPlainTextEdit(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &TMemoDatos::TextoCambiado);
  AplicarAspecto();
}

TMemoDatos::~TMemoDatos() = default;

bool TMemoDatos::MarcoPropio(bool visible) {
  if (visible != marcoPropio_) {
    marcoPropio_ = visible;
    // A plain box one pixel wide keeps the frame's room clear of the text and
    // the bar; the memo paints its own colours over it.
    if (visible) {
      setFrameStyle(QFrame::Box | QFrame::Plain);
      setLineWidth(1);
    } else {
      setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
  }
  RepintarMarco();
  return true;
}

// The frame is painted in two places: its outer pixel on the memo, the
// thicker frame's inner one on the text area.
void TMemoDatos::RepintarMarco() {
  update();
  viewport()->update();
}

bool TMemoDatos::event(QEvent* evento) {
  const bool resultado = QPlainTextEdit::event(evento);
  // The memo's own paint event is the text area's: its frame is painted here.
  if (evento->type() == QEvent::Paint && marcoPropio_) MarcoPlano::Pintar(*this, AColorQt(ColorMarco()));
  return resultado;
}

void TMemoDatos::paintEvent(QPaintEvent* evento) {
  QPlainTextEdit::paintEvent(evento);
  if (!marcoPropio_ || MarcoPlano::Ancho(*this) < 2) return;
  // The cursor's thicker frame takes the text area's outer pixel, as a style
  // sheet's border did, without moving the text; the bar covers its right side.
  QPainter pintor(viewport());
  const QColor tinta = MarcoPlano::ColorCursor();
  const QRect r = viewport()->rect();
  pintor.fillRect(QRect(r.left(), r.top(), r.width(), 1), tinta);
  pintor.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), tinta);
  pintor.fillRect(QRect(r.left(), r.top(), 1, r.height()), tinta);
}

void TMemoDatos::scrollContentsBy(int dx, int dy) {
  QPlainTextEdit::scrollContentsBy(dx, dy);
  // Scrolling moves the pixels already drawn, the thicker frame's among them:
  // the text area is drawn whole again instead.
  if (marcoPropio_ && MarcoPlano::Ancho(*this) == 2) viewport()->update();
}

void TMemoDatos::focusInEvent(QFocusEvent* evento) {
  QPlainTextEdit::focusInEvent(evento);
  if (marcoPropio_) RepintarMarco();
}

void TMemoDatos::focusOutEvent(QFocusEvent* evento) {
  QPlainTextEdit::focusOutEvent(evento);
  if (marcoPropio_) RepintarMarco();
}

int TMemoDatos::LimiteEfectivo() const {
  if (longitudMaxima_ > 0) return longitudMaxima_;
  const TCampo* campo = Campo();
  if (campo && campo->Tipo() == TTipoDato::Cadena) return campo->Tamano();
  return 0;
}

void TMemoDatos::TextoCambiado() {
  if (Mostrando()) return;
  if (!IniciarCambioUsuario()) {
    MostrarCampo();
    return;
  }
  const int limite = LimiteEfectivo();
  if (limite > 0 && toPlainText().size() > limite) {
    // Only the first characters stay, the caret at their end. The text is cut
    // before anything is said: the message takes the focus away, and leaving
    // with a text too long for the field would hold the teacher in the box.
    const QString cortado = toPlainText().left(limite);
    {
      const bool bloqueado = blockSignals(true);
      setPlainText(cortado);
      blockSignals(bloqueado);
    }
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    CambioUsuario(false);
    if (AlExcederLongitud) AlExcederLongitud(*this);
    return;
  }
  CambioUsuario(false);
}

QVariant TMemoDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  return valido ? valor : QVariant();
}

QVariant TMemoDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  const QString texto = toPlainText();
  if (!campo) return texto.isEmpty() ? QVariant() : QVariant(texto);
  try {
    return ValorLocal::Leer(*campo, texto, Local());
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TMemoDatos::Mostrar(const QVariant& valor) {
  const TCampo* campo = Campo();
  QString texto = campo ? ValorLocal::Texto(*campo, valor, Local()) : ValorLocal::TextoLibre(valor, Local());
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(texto);
}

void TMemoDatos::FijarValor(const QVariant& valor) {
  const TCampo* campo = Campo();
  QString texto = valor.typeId() == QMetaType::QString || !campo ? ValorLocal::TextoLibre(valor, Local())
                                                                 : ValorLocal::Texto(*campo, valor, Local());
  const int limite = LimiteEfectivo();
  if (limite > 0 && texto.size() > limite) texto.truncate(limite);
  if (texto == toPlainText()) return;
  {
    const bool bloqueado = blockSignals(true);
    setPlainText(texto);
    blockSignals(bloqueado);
  }
  CambioPrograma();
}

bool TMemoDatos::CursorAlInicio() const { return textCursor().atStart(); }

bool TMemoDatos::CursorAlFinal() const { return textCursor().atEnd(); }

void TMemoDatos::AplicarSoloLectura(bool soloLectura) { setReadOnly(soloLectura); }
