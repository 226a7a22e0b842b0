/*
 * Sets the sizes, anchoring and starting lists that differ from the base defaults, each leaf kind
 * in its own constructor. Each list is a fresh TListaTextos per object, so no two leaves share
 * one. Fields not set here keep the base values, such as width 200.
 */
#include "THojas.h"

namespace {

PListaTextos Lista(const QStringList& lineas) { return std::make_shared<TListaTextos>(lineas); }

}  // namespace

THojaCasillaVerificacion::THojaCasillaVerificacion() {
  alto_ = 20;
  ancho_ = 20;
}

THojaListaOpciones::THojaListaOpciones()
    : items_(Lista({QStringLiteral("Sí"), QStringLiteral("No")})),
      valores_(Lista({QStringLiteral("True"), QStringLiteral("False")})) {
  alto_ = 26;
  ancho_ = 90;
}

THojaGrilla::THojaGrilla()
    : campos_(Lista({QStringLiteral("idTabla"), QStringLiteral("DescripcionTabla")})),
      medidas_(Lista({QStringLiteral("80"), QStringLiteral("220")})),
      titulos_(Lista({QStringLiteral("Código"), QStringLiteral("Descripción")})),
      tiposTotales_(Lista({QString(), QString()})) {
  alto_ = 100;
  ancho_ = 300;
}

TSeparador::TSeparador() {
  alto_ = 2;
  anclaDerecha_ = true;
}

THojaContenedora::THojaContenedora() { anclaDerecha_ = true; }

TNavegadorABM::TNavegadorABM() {
  alto_ = 30;
  anclaDerecha_ = true;
  margen_ = 0;
}
