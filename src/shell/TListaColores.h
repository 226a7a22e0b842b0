// A colour list: a drop-down of colour entries, each a swatch and a name. The
// first entry, "Predeterminado", holds the list's preset colour; then come
// the system colours and the named colours. A colour that no entry holds is
// shown as a last entry "Personalizado". The selected colour is always read
// as its actual red, green and blue value, also for a system colour.
#pragma once

#include <QComboBox>
#include <cstdint>

class TListaColores : public QComboBox {
  Q_OBJECT

 public:
  explicit TListaColores(QWidget* padre = nullptr);

  void FijarPreestablecido(std::uint32_t color);
  // Selects the first entry that holds the colour.
  void FijarColor(std::uint32_t color);
  std::uint32_t Color() const;

 signals:
  void AlCambiarColor();

 private:
  void Agregar(const QString& nombre, std::uint32_t color);
  static QIcon Muestra(std::uint32_t color);
};
