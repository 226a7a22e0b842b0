/*
 * Fills a combo box with colour entries, each item's data holding a 24-bit colour as a uint and
 * its icon a bordered swatch drawn by Muestra. Entry 0 is the preset, which FijarPreestablecido
 * changes; the five palette colours follow, captured at construction, then the twenty named ones.
 * FijarColor searches the entries and otherwise reuses or appends a single trailing custom entry,
 * marked through the kNombrePersonalizado role.
 */
#include "TListaColores.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include "ColoresQt.h"

namespace {

struct TColorNombrado {
  const char* Nombre;
  std::uint32_t Color;
};

constexpr TColorNombrado kColores[] = {
    {"Negro", ColorRGB(0, 0, 0)},          {"Blanco", ColorRGB(255, 255, 255)},
    {"Gris", ColorRGB(128, 128, 128)},     {"Plata", ColorRGB(192, 192, 192)},
    {"Granate", ColorRGB(128, 0, 0)},      {"Rojo", ColorRGB(255, 0, 0)},
    {"Verde oscuro", ColorRGB(0, 128, 0)}, {"Verde", ColorRGB(0, 255, 0)},
    {"Oliva", ColorRGB(128, 128, 0)},      {"Amarillo", ColorRGB(255, 255, 0)},
    {"Azul marino", ColorRGB(0, 0, 128)},  {"Azul", ColorRGB(0, 0, 255)},
    {"Púrpura", ColorRGB(128, 0, 128)},    {"Fucsia", ColorRGB(255, 0, 255)},
    {"Verde azulado", ColorRGB(0, 128, 128)}, {"Aguamarina", ColorRGB(0, 255, 255)},
    {"Verde menta", ColorRGB(192, 220, 192)}, {"Celeste", ColorRGB(166, 202, 240)},
    {"Crema", ColorRGB(255, 251, 240)},    {"Gris medio", ColorRGB(160, 160, 164)},
};

struct TColorSistema {
  const char* Nombre;
  QPalette::ColorRole Rol;
};

constexpr TColorSistema kSistema[] = {
    {"Texto de ventana", QPalette::WindowText}, {"Fondo de ventana", QPalette::Window},
    {"Fondo de cuadro de texto", QPalette::Base}, {"Cara de botón", QPalette::Button},
    {"Resaltado", QPalette::Highlight},
};

// Item role that flags the custom entry, so FijarColor never matches it as an ordinary colour.
constexpr int kNombrePersonalizado = Qt::UserRole + 1;

}  // namespace

TListaColores::TListaColores(QWidget* padre) : QComboBox(padre) {
  setIconSize(QSize(24, 12));
  // The preset holds 0 until FijarPreestablecido replaces it.
  Agregar(QStringLiteral("Predeterminado"), 0);
  const QPalette colores = QApplication::palette();
  for (const auto& sistema : kSistema)
    Agregar(QString::fromUtf8(sistema.Nombre), ColorEntero(colores.color(QPalette::Active, sistema.Rol)));
  for (const auto& nombrado : kColores) Agregar(QString::fromUtf8(nombrado.Nombre), nombrado.Color);
  connect(this, &QComboBox::currentIndexChanged, this, &TListaColores::AlCambiarColor);
}

void TListaColores::Agregar(const QString& nombre, std::uint32_t color) {
  addItem(Muestra(color), nombre, QVariant::fromValue<uint>(color));
}

QIcon TListaColores::Muestra(std::uint32_t color) {
  QPixmap muestra(24, 12);
  muestra.fill(ColorQt(color));
  QPainter pintor(&muestra);
  pintor.setPen(Qt::black);
  pintor.drawRect(0, 0, muestra.width() - 1, muestra.height() - 1);
  return QIcon(muestra);
}

void TListaColores::FijarPreestablecido(std::uint32_t color) {
  setItemData(0, QVariant::fromValue<uint>(color));
  setItemIcon(0, Muestra(color));
}

void TListaColores::FijarColor(std::uint32_t color) {
  // The top byte is masked off. Example: 0x01000000 becomes 0 and selects entry 0 while the preset
  // still holds 0, because the first match wins.
  color &= 0xFFFFFF;
  int indice = -1;
  for (int i = 0; i < count() && indice < 0; ++i)
    if (itemData(i).toUInt() == color && !itemData(i, kNombrePersonalizado).toBool()) indice = i;
  // With no match, the last entry is reused if it already is the custom one; otherwise a custom
  // entry is appended and marked. Either way its data and swatch take the colour.
  if (indice < 0) {
    indice = count() - 1;
    if (!itemData(indice, kNombrePersonalizado).toBool()) {
      Agregar(QStringLiteral("Personalizado"), color);
      indice = count() - 1;
      setItemData(indice, true, kNombrePersonalizado);
    }
    setItemData(indice, QVariant::fromValue<uint>(color));
    setItemIcon(indice, Muestra(color));
  }
  // currentIndexChanged, which is forwarded as AlCambiarColor, fires only when the index changes,
  // so recolouring the already selected custom entry emits nothing.
  setCurrentIndex(indice);
}

std::uint32_t TListaColores::Color() const { return currentData().toUInt(); }
