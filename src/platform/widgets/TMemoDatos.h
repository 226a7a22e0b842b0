// Multi-line data-aware text (a memo) with a vertical scroll bar. Enter
// inserts a new line. The text is limited to LongitudMaxima characters, by
// default the size of a string field: a change that makes it longer raises
// AlExcederLongitud (the form shows its message there) and is cut to the limit.
#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "TControlDatos.h"

class TMemoDatos : public QPlainTextEdit, public TControlDatos {
  Q_OBJECT

 public:
  explicit TMemoDatos(QWidget* padre = nullptr);
  ~TMemoDatos() override;

  QVariant Valor() const override;
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override { return toPlainText(); }
  bool CursorAlInicio() const override;
  bool CursorAlFinal() const override;

  // Maximum characters; 0 means the bound field's size, or no limit.
  int LongitudMaxima() const { return longitudMaxima_; }
  void FijarLongitudMaxima(int longitud) { longitudMaxima_ = longitud; }
  // The limit in force (LongitudMaxima or the field's size; 0 for none).
  int LimiteEfectivo() const;

  std::function<void(TMemoDatos&)> AlExcederLongitud;

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  // The flat frame is drawn by the memo itself.
  bool MarcoPropio(bool visible) override;
  bool event(QEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  void TextoCambiado();
  void RepintarMarco();

  int longitudMaxima_ = 0;
  bool marcoPropio_ = false;
};
