#include "TGrillaComponentes.h"

#include <algorithm>

#include "THojas.h"

namespace {

PListaTextos Lista(const QStringList& lineas) { return std::make_shared<TListaTextos>(lineas); }

}  // namespace

TGrillaComponentes::TGrillaComponentes()
    : columnas_(Lista({QStringLiteral("Columna1"), QStringLiteral("Columna2"), QStringLiteral("Total")})),
      filas_(Lista({QString(), QStringLiteral("Fila1"), QStringLiteral("Fila2"), QStringLiteral("Total")})),
      campos_(Lista(QStringList(9, QString()))),
      filasTotal_(Lista({QStringLiteral("3")})),
      columnasTotal_(Lista({QStringLiteral("3")})),
      filasCalculadas_(std::make_shared<TListaTextos>()),
      columnasCalculadas_(std::make_shared<TListaTextos>()) {
  alto_ = 90;
  ancho_ = 330;
}

void TGrillaComponentes::CrearCeldas() {
  auto primero = MiembroComo<IItemPuntoHojaPropiedades>(*this, 0);
  const int evento = primero ? primero->ObtenerEventoID() : 0;
  Limpiar(false);

  // Declared before the caption column below, so the column is taken out
  // again before the observers hear of the new cells.
  TCambios cambios(*this);
  // A leading caption column for the row captions, taken out again at the
  // end whatever happens.
  columnas_->Insertar(0, QString());
  struct TQuitarColumna {
    TListaTextos& columnas;
    ~TQuitarColumna() { columnas.Eliminar(0); }
  } quitarColumna{*columnas_};

  const QStringList& C = columnas_->Lineas();
  const QStringList& R = filas_->Lineas();
  const int nc = int(C.size()), nr = int(R.size());
  // Caption counts the lists cannot back (a definition may hold any) are
  // clamped to them; the properties keep what was read or set.
  const int tc = std::clamp(tituloColumnas_, 0, nc), tf = std::clamp(tituloFilas_, 0, nr);
  while (campos_->Cantidad() <= (nr - tf) * (nc - tc) + (nc - tc)) campos_->Agregar(QString());

  for (int r = 0; r < nr; ++r) {
    for (int c = 0; c < nc; ++c) {
      const bool titulo = r < tf || c < tc;
      PComponente celda;
      if (titulo) {
        auto hoja = std::make_shared<THojaTitulo>();
        celda = hoja;
        Agregar(celda);
        hoja->FijarEnGrilla(true);
        hoja->FijarEventoID(evento);
        hoja->FijarTitulo(c == 0 ? R[r] : C[c]);
      } else {
        celda = std::make_shared<THojaCuadro>();
        Agregar(celda);
      }
      auto hoja = Como<IItemPuntoHojaPropiedades>(celda);
      hoja->FijarBordePlano(true);
      hoja->FijarTabla(TablaPropia());
      hoja->FijarEventoID(evento);
      if (!titulo) hoja->FijarCampo(campos_->Linea((nc - tc) * (r - tf) + c - tc));

      auto general = Como<IItemPuntoPropiedades>(celda);
      general->FijarAlto(filaAlto_);
      general->FijarAncho(columnaAncho_);
      if (c < tc) general->FijarAncho(encabezadoAncho_);
      if (r < tf) general->FijarAlto(encabezadoAlto_);
      general->FijarMargen(r == 0 && c == 0 ? ObtenerMargen() : 0);
      general->FijarAlineacion(c == 0 ? 1 : 0);

      if (!titulo) {
        auto cuadro = Como<IHojaCuadroPropiedades>(celda);
        const QString fila = QString::number(r), columna = QString::number(c);
        if (filasTotal_->Contiene(fila) || columnasTotal_->Contiene(columna)) cuadro->FijarAutollenado(true);
        if (filasCalculadas_->Contiene(fila) || columnasCalculadas_->Contiene(columna)) cuadro->FijarCalculado(true);
      }
    }
  }
}
