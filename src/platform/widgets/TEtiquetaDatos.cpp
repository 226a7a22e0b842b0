/*
 * Keeps the last value in valor_ and shows it as text, formatted through the bound field when
 * there is one and as free text otherwise; the label is read-only from construction.
 */
#include "TEtiquetaDatos.h"

#include "TCampo.h"
#include "TValorLocal.h"

TEtiquetaDatos::TEtiquetaDatos(QWidget* padre) : QLabel(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  FijarSoloLectura(true);
}

TEtiquetaDatos::~TEtiquetaDatos() = default;

void TEtiquetaDatos::Mostrar(const QVariant& valor) {
  valor_ = valor;
  const TCampo* campo = Campo();
  setText(campo ? ValorLocal::Texto(*campo, valor, Local()) : ValorLocal::TextoLibre(valor, Local()));
}

void TEtiquetaDatos::FijarValor(const QVariant& valor) {
  const QString antes = text();
  Mostrar(valor);
  // Listeners hear of a change only when the shown text differs, so a value that formats the same
  // stays silent.
  if (text() != antes && AlCambiarValor) AlCambiarValor(*this, TOrigenCambio::Programa);
}

QVariant TEtiquetaDatos::ValorMostrado(const TCampo*, bool& valido) const {
  valido = true;
  return valor_;
}

int TEtiquetaDatos::RolFondo() const { return -1; }
