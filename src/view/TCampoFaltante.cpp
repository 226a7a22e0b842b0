/*
 * Derives an entry's field, dataset and message texts from the dataset pointer and field name it
 * keeps.
 */
#include "TCampoFaltante.h"

#include "TCampo.h"
#include "TConjuntoDatos.h"

// The dataset is given only while its field is still found by name.
TConjuntoDatos* TCampoFaltante::ObtenerConjunto() const { return ObtenerCampo() ? conjunto_.data() : nullptr; }

QString TCampoFaltante::DescripcionMensaje() const {
  return descripcion_.isEmpty() ? QStringLiteral("información") : descripcion_;
}

QString TCampoFaltante::FraseArticulo() const {
  // Any nonzero article selects the masculine form: plural with 1 and an empty description gives
  // "los información".
  const char* articulo = plural_ ? (articulo_ == 0 ? "las " : "los ") : (articulo_ == 0 ? "la " : "el ");
  return QString::fromLatin1(articulo) + DescripcionMensaje();
}

TCampo* TCampoFaltante::ObtenerCampo() const { return conjunto_ ? conjunto_->BuscarCampo(campo_) : nullptr; }

QString TCampoFaltante::NombreCampo() const {
  const TCampo* campo = ObtenerCampo();
  return campo ? campo->Nombre() : QStringLiteral("(Desconocido)");
}

void TCampoFaltante::FijarCampo(TCampo* campo) {
  conjunto_ = campo ? &campo->Conjunto() : nullptr;
  campo_ = campo ? campo->Nombre() : QString();
}
