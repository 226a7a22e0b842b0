// Single-line data-aware edit. Shows the bound field's value as text in the
// user's locale and writes the typed text back through the field. The text is
// limited to LongitudMaxima characters, by default the size of a string field
// (no limit for other types).
#pragma once

#include <QLineEdit>

#include "TControlDatos.h"
#include "TMarcoPlano.h"

class TEdicionDatos : public TLineaMarcoPlano, public TControlDatos {
  Q_OBJECT

 public:
  explicit TEdicionDatos(QWidget* padre = nullptr);
  ~TEdicionDatos() override;

  QVariant Valor() const override;
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override { return text(); }
  bool CursorAlInicio() const override;
  bool CursorAlFinal() const override;

  // Maximum characters; 0 means the bound field's size (a string field), or
  // no limit. For a field that is not a string it is the number of digits of
  // the whole part ("2.500.000,75" is 7), with up to four decimals; other
  // characters are refused.
  int LongitudMaxima() const { return longitudMaxima_; }
  void FijarLongitudMaxima(int longitud);
  // What the control says (as a tooltip at the box) when it refuses a key
  // for the limit; empty when it has no limit to tell.
  QString AvisoRechazo() const;
  // The last refusal told since creation (for tests and assistive tools).
  QString UltimoAviso() const { return ultimoAviso_; }

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  void CampoEnlazado(TCampo* campo) override;
  bool MarcoPropio(bool visible) override;

 private:
  void AplicarLongitud();
  void TextoEditado();
  void AvisarRechazo();

  int longitudMaxima_ = 0;
  QString ultimoAviso_;
};
