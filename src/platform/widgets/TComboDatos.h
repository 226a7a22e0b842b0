// Data-aware combo box over fixed entries, in drop-down-list style: only an
// entry of the list can be chosen. The value is the chosen entry's text,
// written into the field at once; a field value that is no entry shows no
// choice (IndiceElegido -1).
#pragma once

#include <QComboBox>

#include "TControlDatos.h"

class TComboDatos : public QComboBox, public TControlDatos {
  Q_OBJECT

 public:
  explicit TComboDatos(QWidget* padre = nullptr);
  ~TComboDatos() override;

  QVariant Valor() const override;
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override { return currentText(); }

  // Replaces the entries (kept in the order given, unless Ordenado).
  void FijarElementos(const QStringList& elementos);
  QStringList Elementos() const;
  bool Ordenado() const { return ordenado_; }
  void FijarOrdenado(bool ordenado);
  int FilasDesplegables() const { return maxVisibleItems(); }
  void FijarFilasDesplegables(int filas) { setMaxVisibleItems(filas); }
  // Index of the chosen entry; -1 for none.
  int IndiceElegido() const { return currentIndex(); }

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;
  void showPopup() override;

 private:
  void Elegido(int indice);

  bool ordenado_ = false;
};
