// TItemPuntoComponente: base of every component of a point's form. Holds the
// line, the containing composite and the general properties (all but Visible,
// which leaves and composites keep separately).
#pragma once

#include "IComponentes.h"
#include "TModeloMVP.h"

class TItemPuntoComponente : public TModeloMVP,
                             public virtual IItemPuntoComponente,
                             public virtual IItemPuntoPropiedades {
 public:
  int ObtenerLinea() const override { return linea_; }
  void FijarLinea(int linea) override { linea_ = linea; }
  PCompuesto ObtenerPadre() const override { return padre_; }
  void FijarPadre(PCompuesto padre) override { padre_ = std::move(padre); }
  PCompuesto ObtenerCompuesto() const override { return nullptr; }
  void PropagarLinea(bool propagar) override {
    if (propagar) FijarLinea(ObtenerLinea());
  }

  int ObtenerAlto() const override { return alto_; }
  int ObtenerAncho() const override { return ancho_; }
  int ObtenerMargen() const override { return margen_; }
  std::uint8_t ObtenerAlineacion() const override { return alineacion_; }
  bool ObtenerAnclaDerecha() const override { return anclaDerecha_; }
  QString ObtenerNombre() const override { return nombre_; }
  void FijarAlto(int alto) override { alto_ = alto; }
  void FijarAncho(int ancho) override { ancho_ = ancho; }
  void FijarMargen(int margen) override { margen_ = margen; }
  void FijarAlineacion(std::uint8_t alineacion) override { alineacion_ = alineacion; }
  void FijarAnclaDerecha(bool ancla) override { anclaDerecha_ = ancla; }
  void FijarNombre(const QString& nombre) override { nombre_ = nombre; }

  // Calls the visitor's VisitarComponente with this component.
  void Aceptar(const std::shared_ptr<IVisitante>& visitante) override;

 protected:
  // Kinds change their size and anchoring defaults from their constructors.
  int alto_ = 21;
  int ancho_ = 200;
  int margen_ = 10;
  std::uint8_t alineacion_ = 1;
  bool anclaDerecha_ = false;

 private:
  int linea_ = 0;
  PCompuesto padre_;
  QString nombre_;
};
