// TGrillaComponentes, kind 12: a fixed table of cells, 90 x 330. Caption cells
// are titles, data cells are text boxes each bound to one field of the
// grid's Tabla. The cells are built by CrearCeldas (also CrearMiembros) from
// the grid's properties and are rebuilt, all of them, on every call.
#pragma once

#include "IPropiedadesCompuestos.h"
#include "TComponenteCompuesto.h"

class TGrillaComponentes : public TComponenteCompuesto,
                           public virtual IGrillaComponentesPropiedades,
                           public virtual IGrillaComponentes {
 public:
  TGrillaComponentes();

  void CrearMiembros() override { CrearCeldas(); }
  // Builds |Filas| x (|Columnas| + 1) cells row by row: the first TituloFilas
  // rows and TituloColumnas columns are titles, the rest text boxes whose
  // Campo is taken from Campos row by row. Campos is first padded with empty
  // lines so every cell has one.
  void CrearCeldas() override;

  // Stored only; the cells keep their own sizes.
  void FijarAlto(int alto) override { TItemPuntoCompuesto::FijarAlto(alto); }
  void FijarAncho(int ancho) override { TItemPuntoCompuesto::FijarAncho(ancho); }

  PListaTextos ObtenerColumnas() const override { return columnas_; }
  PListaTextos ObtenerFilas() const override { return filas_; }
  PListaTextos ObtenerCampos() const override { return campos_; }
  int ObtenerEncabezadoAlto() const override { return encabezadoAlto_; }
  int ObtenerEncabezadoAncho() const override { return encabezadoAncho_; }
  void FijarEncabezadoAlto(int alto) override { encabezadoAlto_ = alto; }
  void FijarEncabezadoAncho(int ancho) override { encabezadoAncho_ = ancho; }
  void FijarColumnaAncho(int ancho) override { columnaAncho_ = ancho; }
  void FijarFilaAlto(int alto) override { filaAlto_ = alto; }
  int ObtenerColumnaAncho() const override { return columnaAncho_; }
  int ObtenerFilaAlto() const override { return filaAlto_; }
  int ObtenerTituloColumnas() const override { return tituloColumnas_; }
  int ObtenerTituloFilas() const override { return tituloFilas_; }
  void FijarTituloColumnas(int titulos) override { tituloColumnas_ = titulos; }
  void FijarTituloFilas(int titulos) override { tituloFilas_ = titulos; }
  PListaTextos ObtenerColumnasTotal() const override { return columnasTotal_; }
  PListaTextos ObtenerFilasTotal() const override { return filasTotal_; }
  PListaTextos ObtenerColumnasCalculadas() const override { return columnasCalculadas_; }
  PListaTextos ObtenerFilasCalculadas() const override { return filasCalculadas_; }

 private:
  PListaTextos columnas_, filas_, campos_;
  PListaTextos filasTotal_, columnasTotal_, filasCalculadas_, columnasCalculadas_;
  int columnaAncho_ = 80;
  int filaAlto_ = 20;
  int encabezadoAncho_ = 80;
  int encabezadoAlto_ = 20;
  int tituloColumnas_ = 1;
  int tituloFilas_ = 1;
};
