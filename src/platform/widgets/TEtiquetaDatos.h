// Read-only label bound to a field: shows the field's value as text in the
// user's locale. The user never changes it.
#pragma once

#include <QLabel>

#include "TControlDatos.h"

class TEtiquetaDatos : public QLabel, public TControlDatos {
  Q_OBJECT

 public:
  explicit TEtiquetaDatos(QWidget* padre = nullptr);
  ~TEtiquetaDatos() override;

  QVariant Valor() const override { return valor_; }
  // Shows the value; a label never writes its field.
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override { return text(); }

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool) override {}
  int RolFondo() const override;

 private:
  QVariant valor_;
};
