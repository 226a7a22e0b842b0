// Report rows over a dataset of the data-access layer. The range is either the
// dataset's current row alone or every row from first to last; the dataset is
// neither opened nor closed, and its current row is put back when the engine
// is done.
#pragma once

#include <QPointer>

#include "IDatosReporte.h"

class TConjuntoDatos;

enum class TRangoDatos { RegistroActual, Todos };

class TDatosReporteConjunto : public IDatosReporte {
 public:
  TDatosReporteConjunto(TConjuntoDatos& conjunto, const QString& nombre,
                        TRangoDatos rango = TRangoDatos::RegistroActual);

  TConjuntoDatos* Conjunto() const { return conjunto_; }
  TRangoDatos Rango() const { return rango_; }
  void FijarRango(TRangoDatos rango) { rango_ = rango; }

  QString Nombre() const override { return nombre_; }
  void Primero() override;
  void Siguiente() override;
  bool Fin() const override { return fin_; }
  void Terminar() override;
  bool TieneCampo(const QString& campo) const override;
  TTipoCampoReporte TipoCampo(const QString& campo) const override;
  QVariant Valor(const QString& campo) const override;

 private:
  QPointer<TConjuntoDatos> conjunto_;
  QString nombre_;
  TRangoDatos rango_;
  bool fin_ = true;
  int registroInicial_ = -1;  // row to return to; -1 while untouched
};
