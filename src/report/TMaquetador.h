// Lays a report out once into a document of pages: bands in the order of their
// tops (the title, master bands once, detail bands once per row of their data,
// the whole body once per row of the main data when there is one, each copy
// from a new page); memos read their values, run their after-data procedure,
// stretch (a memo that cannot grow keeps what its box holds and marks the cut
// with "…"), and every object designed below a grown one moves down by that
// growth; bands grow with their objects and
// may split across pages between objects (an object is cut only when it is
// taller than a page, a memo then between its lines).
#pragma once

#include <functional>
#include <memory>

#include "TDocumentoReporte.h"

class QFontMetricsF;
class TGuionReporte;

// Told the pages and objects laid out so far; returning false cancels.
using TProgresoReporte = std::function<bool(int paginas, int objetos)>;

class TMaquetador {
 public:
  explicit TMaquetador(const TReporte& reporte);
  ~TMaquetador();

  void FijarProgreso(TProgresoReporte progreso) { progreso_ = std::move(progreso); }
  // Throws EReporte when the script cannot be read or a value cannot be
  // found. A cancelled layout returns the pages done so far, not Completo.
  TDocumentoReporte Preparar();

 private:
  struct TColocado;
  struct TInstancia;
  TInstancia Instanciar(const TBanda& banda);
  // Height of the band's first print (its first row for a detail band).
  double AltoPrimeraImpresion(const TBanda& banda);
  void Colocar(TInstancia& instancia, bool permitirPartir);
  void Emitir(const TColocado& c, double arriba);
  void NuevaPagina();
  void Avisar();
  static void Recortar(TColocado& c, const QFontMetricsF& m, double anchoTexto);
  QString ValorMemo(const TMemo& memo) const;

  const TReporte& reporte_;
  std::unique_ptr<TGuionReporte> guion_;
  TProgresoReporte progreso_;
  TDocumentoReporte documento_;
  double cursor_ = 0;  // used height of the current page's printable area
  int objetos_ = 0;
  int emitidos_ = 0;  // memos written to pages so far
};

// A number in a display format of '#' and '0' digits with an optional
// fraction: "#0.##" gives at least one integer digit and at most two decimals.
QString FormatearNumero(double valor, const QString& formato);
