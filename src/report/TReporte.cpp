/*
 * Works out the report's paper geometry, adds bands and finds data sources by name. Sizes are held
 * in millimetres and turned into report units only when asked for, after applying the orientation.
 */
#include "TReporte.h"

#include <QLocale>
#include <QPrinterInfo>

#include "IDatosReporte.h"

namespace {

// The default printer's page size is used only when there is a printer and its size is valid.
// Otherwise the locale decides: Letter for US imperial, A4 for anything else.
QPageSize PapelPorDefecto() {
  const QPrinterInfo impresora = QPrinterInfo::defaultPrinter();
  if (!impresora.isNull() && impresora.defaultPageSize().isValid()) return impresora.defaultPageSize();
  return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

TReporte::TReporte() : Papel(PapelPorDefecto()) {}

double TReporte::AnchoPagina() const {
  const QSizeF mm = Papel.size(QPageSize::Millimeter);
  // Landscape swaps the paper's sides. For example, A4 portrait gives 210 mm × 3.77953 ≈ 793.7
  // units of width.
  return (Orientacion == QPageLayout::Portrait ? mm.width() : mm.height()) * UnidadesPorMilimetro;
}

double TReporte::AltoPagina() const {
  const QSizeF mm = Papel.size(QPageSize::Millimeter);
  return (Orientacion == QPageLayout::Portrait ? mm.height() : mm.width()) * UnidadesPorMilimetro;
}

double TReporte::AnchoUtil() const {
  // With the default 10 mm margins, A4 portrait gives (210 − 20) × 3.77953 ≈ 718.1 units of
  // printable width.
  return AnchoPagina() - (Margenes.left() + Margenes.right()) * UnidadesPorMilimetro;
}

double TReporte::AltoUtil() const {
  return AltoPagina() - (Margenes.top() + Margenes.bottom()) * UnidadesPorMilimetro;
}

QPageLayout TReporte::Disposicion() const {
  return QPageLayout(Papel, Orientacion, Margenes, QPageLayout::Millimeter);
}

void TReporte::FijarDisposicion(const QPageLayout& disposicion) {
  Papel = disposicion.pageSize();
  Orientacion = disposicion.orientation();
  // Margins are read back in millimetres so they match the unit Disposicion builds the layout
  // with.
  Margenes = disposicion.margins(QPageLayout::Millimeter);
}

TBanda& TReporte::AgregarBanda(TTipoBanda tipo) {
  Bandas.push_back(std::make_unique<TBanda>(tipo));
  // The reference stays valid when Bandas reallocates, because each band lives on the heap behind
  // its unique_ptr.
  return *Bandas.back();
}

// Returns the first source whose name matches ignoring case, skipping null entries, or nullptr
// when none matches.
IDatosReporte* TReporte::BuscarDatos(const QString& nombre) const {
  for (IDatosReporte* d : Datos)
    if (d && d->Nombre().compare(nombre, Qt::CaseInsensitive) == 0) return d;
  return nullptr;
}
