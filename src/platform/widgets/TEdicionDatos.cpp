/*
 * Binds a line edit to a field through TControlDatos. Each keystroke goes through TextoEditado,
 * which asks IniciarCambioUsuario and only marks the change pending, so the text is written when
 * the focus leaves or the record is posted. Mostrar and FijarValor format values with ValorLocal
 * in the current locale. AplicarLongitud runs at construction, on FijarLongitudMaxima and whenever
 * the field is bound. It sets either a character limit or a digit-counting validator, and refused
 * input raises a tooltip from AvisoRechazo.
 */
#include "TEdicionDatos.h"

#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TValorLocal.h"

TEdicionDatos::TEdicionDatos(QWidget* padre) : TLineaMarcoPlano(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  connect(this, &QLineEdit::textEdited, this, &TEdicionDatos::TextoEditado);
  connect(this, &QLineEdit::inputRejected, this, &TEdicionDatos::AvisarRechazo);
  AplicarLongitud();
  AplicarAspecto();
}

TEdicionDatos::~TEdicionDatos() = default;

// The flat frame: one pixel of the frame colour, two of dark blue with the
// cursor in the box, over the box's own background, the text inside it.
bool TEdicionDatos::MarcoPropio(bool visible) {
  // The frame goes to the edit's own drawing, so AplicarAspecto sets no style sheet for it.
  FijarMarco(visible, AColorQt(ColorMarco()));
  return true;
}

void TEdicionDatos::TextoEditado() {
  // A refused keystroke is undone by showing the field again.
  if (!IniciarCambioUsuario()) {
    MostrarCampo();
    return;
  }
  // Not written yet; Salio or the record post writes it.
  CambioUsuario(false);
}

QVariant TEdicionDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  return valido ? valor : QVariant();
}

QVariant TEdicionDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  // Unbound, empty text is NULL; any other text is the value.
  if (!campo) return text().isEmpty() ? QVariant() : QVariant(text());
  try {
    return ValorLocal::Leer(*campo, text(), Local());
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TEdicionDatos::Mostrar(const QVariant& valor) {
  const TCampo* campo = Campo();
  setText(campo ? ValorLocal::Texto(*campo, valor, Local()) : ValorLocal::TextoLibre(valor, Local()));
  // The cursor is put at the start so a long value shows its beginning.
  setCursorPosition(0);
}

void TEdicionDatos::FijarValor(const QVariant& valor) {
  QString texto;
  // A string is shown verbatim, with no conversion through the field.
  if (valor.typeId() == QMetaType::QString) {
    texto = valor.toString();
  } else if (const TCampo* campo = Campo()) {
    try {
      texto = ValorLocal::Texto(*campo, campo->Convertir(valor), Local());
    } catch (const EConjuntoDatos&) {
      // A value the field cannot convert is shown as free text.
      texto = ValorLocal::TextoLibre(valor, Local());
    }
  } else {
    texto = ValorLocal::TextoLibre(valor, Local());
  }
  // Cut as typing would be: with maxLength 5, "abcdefg" becomes "abcde".
  if (maxLength() > 0 && texto.size() > maxLength()) texto.truncate(maxLength());
  // An unchanged text raises nothing and writes nothing.
  if (texto == text()) return;
  setText(texto);
  CambioPrograma();
}

bool TEdicionDatos::CursorAlInicio() const { return cursorPosition() == 0; }

bool TEdicionDatos::CursorAlFinal() const { return cursorPosition() == text().size(); }

void TEdicionDatos::FijarLongitudMaxima(int longitud) {
  // A negative length is taken as 0, meaning no limit of its own.
  longitudMaxima_ = std::max(longitud, 0);
  AplicarLongitud();
}

void TEdicionDatos::CampoEnlazado(TCampo*) { AplicarLongitud(); }

namespace {

// The limit of a number's text: at most `limite` digits in the whole part
// (the locale's group separators, which the control puts in itself, not
// counted) and at most four decimals, as the money type keeps them. Anything
// that is not a number being typed is refused.
class TValidadorLongitud : public QValidator {
 public:
  TValidadorLongitud(int limite, QObject* padre) : QValidator(padre), limite_(limite) {}
  // Traced with "." as group and "," as decimal and a limit of 7: "25.000.000" becomes "25000000",
  // 8 digits, so it is Invalid. A lone sign or empty text passes, since empty parts pass the digit
  // test.
  State validate(QString& texto, int&) const override {
    const QLocale local = locale();
    QString t = texto.trimmed();
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+' || t.startsWith(local.negativeSign())))
      t.remove(0, 1);
    t.remove(local.groupSeparator());
    const qsizetype coma = t.indexOf(local.decimalPoint());
    const QString entero = coma < 0 ? t : t.left(coma);
    const QString decimales = coma < 0 ? QString() : t.mid(coma + local.decimalPoint().size());
    const auto cifras = [](const QString& s) {
      return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    };
    if (!cifras(entero) || !cifras(decimales)) return Invalid;
    if (entero.size() > limite_ || decimales.size() > kDecimales) return Invalid;
    return Acceptable;
  }

 private:
  static constexpr int kDecimales = 4;
  int limite_;
};

}  // namespace

void TEdicionDatos::AplicarLongitud() {
  int limite = 32767;  // QLineEdit's own default
  const TCampo* campo = Campo();  // looked up now: fields may be redefined while closed
  // Any bound field that is not a string counts as a number.
  const bool numero = campo && campo->Tipo() != TTipoDato::Cadena;
  // LongitudMaxima caps characters only for strings or unbound; otherwise a string field's size
  // does. A number keeps the default limit and is checked by the validator instead.
  if (longitudMaxima_ > 0 && !numero)
    limite = longitudMaxima_;
  else if (campo && campo->Tipo() == TTipoDato::Cadena && campo->Tamano() > 0)
    limite = campo->Tamano();
  setMaxLength(limite);
  const QValidator* anterior = validator();
  if (longitudMaxima_ > 0 && numero) {
    auto* validador = new TValidadorLongitud(longitudMaxima_, this);
    validador->setLocale(Local());
    setValidator(validador);
  } else {
    setValidator(nullptr);
  }
  delete anterior;
}

QString TEdicionDatos::AvisoRechazo() const {
  // The validator's message comes first; the character message is given only for a limit below the
  // default.
  if (validator() && longitudMaxima_ > 0)
    return QStringLiteral("Este cuadro admite números de hasta %1 cifras enteras y 4 decimales.").arg(longitudMaxima_);
  if (maxLength() > 0 && maxLength() < 32767)
    return QStringLiteral("Este cuadro admite hasta %1 caracteres.").arg(maxLength());
  return {};
}

void TEdicionDatos::AvisarRechazo() {
  // A read-only box says nothing about refused input.
  if (isReadOnly()) return;
  const QString aviso = AvisoRechazo();
  if (aviso.isEmpty()) return;
  ultimoAviso_ = aviso;
  // The tooltip appears just under the box's bottom-left corner.
  QToolTip::showText(mapToGlobal(QPoint(0, height())), aviso, this);
}

void TEdicionDatos::AplicarSoloLectura(bool soloLectura) { setReadOnly(soloLectura); }
