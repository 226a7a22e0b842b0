#include "TEdicionDatos.h"

#include <QValidator>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TValorLocal.h"

TEdicionDatos::TEdicionDatos(QWidget* padre) : QLineEdit(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  connect(this, &QLineEdit::textEdited, this, &TEdicionDatos::TextoEditado);
  AplicarLongitud();
  AplicarAspecto();
}

TEdicionDatos::~TEdicionDatos() = default;

void TEdicionDatos::TextoEditado() {
  if (!IniciarCambioUsuario()) {
    MostrarCampo();
    return;
  }
  CambioUsuario(false);
}

QVariant TEdicionDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  return valido ? valor : QVariant();
}

QVariant TEdicionDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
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
  setCursorPosition(0);
}

void TEdicionDatos::FijarValor(const QVariant& valor) {
  QString texto;
  if (valor.typeId() == QMetaType::QString) {
    texto = valor.toString();
  } else if (const TCampo* campo = Campo()) {
    try {
      texto = ValorLocal::Texto(*campo, campo->Convertir(valor), Local());
    } catch (const EConjuntoDatos&) {
      texto = ValorLocal::TextoLibre(valor, Local());
    }
  } else {
    texto = ValorLocal::TextoLibre(valor, Local());
  }
  if (maxLength() > 0 && texto.size() > maxLength()) texto.truncate(maxLength());
  if (texto == text()) return;
  setText(texto);
  CambioPrograma();
}

bool TEdicionDatos::CursorAlInicio() const { return cursorPosition() == 0; }

bool TEdicionDatos::CursorAlFinal() const { return cursorPosition() == text().size(); }

void TEdicionDatos::FijarLongitudMaxima(int longitud) {
  longitudMaxima_ = std::max(longitud, 0);
  AplicarLongitud();
}

void TEdicionDatos::CampoEnlazado(TCampo*) { AplicarLongitud(); }

namespace {

// The limit of a number's text: the characters typed, the locale's group
// separators (which the control puts in itself) not counted.
class TValidadorLongitud : public QValidator {
 public:
  TValidadorLongitud(int limite, QObject* padre) : QValidator(padre), limite_(limite) {}
  State validate(QString& texto, int&) const override {
    QString cifras = texto;
    cifras.remove(locale().groupSeparator());
    return cifras.size() <= limite_ ? Acceptable : Invalid;
  }

 private:
  int limite_;
};

}  // namespace

void TEdicionDatos::AplicarLongitud() {
  int limite = 32767;  // QLineEdit's own default
  const TCampo* campo = Campo();  // looked up now: fields may be redefined while closed
  const bool numero = campo && campo->Tipo() != TTipoDato::Cadena;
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

void TEdicionDatos::AplicarSoloLectura(bool soloLectura) { setReadOnly(soloLectura); }
