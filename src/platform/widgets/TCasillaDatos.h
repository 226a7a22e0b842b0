// Data-aware check box. For a Boolean field checked is true; for any other
// field the value written is ValorMarcado or ValorDesmarcado (by default 1
// and 0, as text converted by the field) and a field value equal to neither
// shows unchecked. NULL shows unchecked. The choice is written at once. A
// read-only check box stays enabled and ignores clicks. No caption by default.
#pragma once

#include <QCheckBox>

#include "TControlDatos.h"

class TCasillaDatos : public QCheckBox, public TControlDatos {
  Q_OBJECT

 public:
  explicit TCasillaDatos(QWidget* padre = nullptr);
  ~TCasillaDatos() override;

  QVariant Valor() const override;  // bool unbound; the field's form bound
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override;   // "Verdadero" or "Falso"

  QString ValorMarcado() const { return marcado_; }
  void FijarValorMarcado(const QString& valor) { marcado_ = valor; }
  QString ValorDesmarcado() const { return desmarcado_; }
  void FijarValorDesmarcado(const QString& valor) { desmarcado_ = valor; }

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  int RolFondo() const override;
  void nextCheckState() override;

 private:
  QString marcado_ = QStringLiteral("1");
  QString desmarcado_ = QStringLiteral("0");
};
