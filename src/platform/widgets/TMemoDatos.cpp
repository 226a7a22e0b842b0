#include "TMemoDatos.h"

#include <QScrollBar>
#include <QTextCursor>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TValorLocal.h"

TMemoDatos::TMemoDatos(QWidget* padre) : QPlainTextEdit(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &TMemoDatos::TextoCambiado);
  AplicarAspecto();
}

TMemoDatos::~TMemoDatos() = default;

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
