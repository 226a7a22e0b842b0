// TComponenteCompuesto: a composite that builds a fixed arrangement of leaves
// (CrearMiembros) and presents the leaf property record on their behalf, so
// the rest of the program can treat it like one leaf: getters answer member
// 0's value (zero, false, empty or null without members) and setters apply the
// value to every member in order.
//
// Also here: TDelegaEnMiembro, the base of the kind records that a composite
// forwards to one fixed member.
#pragma once

#include <type_traits>

#include "SoportaRapido.h"
#include "TItemPuntoCompuesto.h"

// The member at position i as I; null when there is no such member or it
// does not support I.
template <class I>
std::shared_ptr<I> MiembroComo(const IItemPuntoCompuesto& compuesto, int i) {
  if (i < 0 || i >= compuesto.CantidadMiembros()) return nullptr;
  return SoportaRapido<I>(compuesto.ObtenerMiembro(i));
}

class TComponenteCompuesto : public TItemPuntoCompuesto,
                             public virtual IItemPuntoHojaPropiedades,
                             public virtual IComponenteCompuesto {
 public:
  TComponenteCompuesto() { ancho_ = 400; }

  // With at least two members, members 0 and 1 take the height too.
  void FijarAlto(int alto) override;
  // Every member takes the line too.
  void FijarLinea(int linea) override;

  bool ObtenerIgnorarPlantilla() const override { return Leer(&H::ObtenerIgnorarPlantilla); }
  void FijarIgnorarPlantilla(bool v) override { Escribir(&H::FijarIgnorarPlantilla, v); }
  PListaTextos ObtenerAcciones() const override { return Leer(&H::ObtenerAcciones); }
  bool ObtenerArticulo() const override { return Leer(&H::ObtenerArticulo); }
  QString ObtenerDescripcion() const override { return Leer(&H::ObtenerDescripcion); }
  void FijarArticulo(bool v) override { Escribir(&H::FijarArticulo, v); }
  void FijarDescripcion(const QString& v) override { Escribir(&H::FijarDescripcion, v); }
  int ObtenerReferencia() const override { return Leer(&H::ObtenerReferencia); }
  void FijarReferencia(int v) override { Escribir(&H::FijarReferencia, v); }
  std::uint8_t ObtenerRequerido() const override { return Leer(&H::ObtenerRequerido); }
  void FijarRequerido(std::uint8_t v) override { Escribir(&H::FijarRequerido, v); }
  QString ObtenerFuente() const override { return Leer(&H::ObtenerFuente); }
  void FijarFuente(const QString& v) override { Escribir(&H::FijarFuente, v); }
  bool ObtenerPlural() const override { return Leer(&H::ObtenerPlural); }
  void FijarPlural(bool v) override { Escribir(&H::FijarPlural, v); }
  int ObtenerFuenteSize() const override { return Leer(&H::ObtenerFuenteSize); }
  bool ObtenerNegrita() const override { return Leer(&H::ObtenerNegrita); }
  bool ObtenerItalica() const override { return Leer(&H::ObtenerItalica); }
  bool ObtenerSubrayado() const override { return Leer(&H::ObtenerSubrayado); }
  void FijarFuenteSize(int v) override { Escribir(&H::FijarFuenteSize, v); }
  void FijarNegrita(bool v) override { Escribir(&H::FijarNegrita, v); }
  void FijarItalica(bool v) override { Escribir(&H::FijarItalica, v); }
  void FijarSubrayado(bool v) override { Escribir(&H::FijarSubrayado, v); }
  bool ObtenerSoloLectura() const override { return Leer(&H::ObtenerSoloLectura); }
  int ObtenerEventoID() const override { return Leer(&H::ObtenerEventoID); }
  void FijarEventoID(int v) override { Escribir(&H::FijarEventoID, v); }
  void FijarSoloLectura(bool v) override { Escribir(&H::FijarSoloLectura, v); }
  QString ObtenerTabla() const override { return Leer(&H::ObtenerTabla); }
  QString ObtenerCampo() const override { return Leer(&H::ObtenerCampo); }
  int ObtenerLongitud() const override { return Leer(&H::ObtenerLongitud); }
  bool ObtenerBordePlano() const override { return Leer(&H::ObtenerBordePlano); }
  void FijarBordePlano(bool v) override { Escribir(&H::FijarBordePlano, v); }
  // Also kept as the composite's own Tabla (the component grid gives it to
  // the cells it builds).
  void FijarTabla(const QString& v) override;
  void FijarCampo(const QString& v) override { Escribir(&H::FijarCampo, v); }
  void FijarLongitud(int v) override { Escribir(&H::FijarLongitud, v); }

 protected:
  using H = IItemPuntoHojaPropiedades;
  // The last value given to FijarTabla.
  const QString& TablaPropia() const { return tabla_; }
  // Sets a general property on the member at position i, when there is one.
  template <class A>
  void FijarEnMiembro(int i, void (IItemPuntoPropiedades::*fijar)(A), std::type_identity_t<A> valor) {
    if (auto miembro = MiembroComo<IItemPuntoPropiedades>(*this, i)) ((*miembro).*fijar)(valor);
  }

 private:
  template <class R>
  R Leer(R (H::*obtener)() const) const {
    auto primero = MiembroComo<H>(*this, 0);
    return primero ? ((*primero).*obtener)() : R{};
  }
  template <class A>
  void Escribir(void (H::*fijar)(A), std::type_identity_t<A> valor) {
    for (const auto& miembro : ObtenerMiembros())
      if (auto hoja = SoportaRapido<H>(miembro)) ((*hoja).*fijar)(valor);
  }

  QString tabla_;
};

// Base of a kind record I that a composite forwards to its member at position
// N: getters answer the member's value (zero, false, empty or null without
// it) and setters do nothing without it.
template <class I, int N>
class TDelegaEnMiembro : public virtual IItemPuntoCompuesto {
 protected:
  std::shared_ptr<I> Delegado() const { return MiembroComo<I>(*this, N); }
  template <class R>
  R Leer(R (I::*obtener)() const) const {
    auto delegado = Delegado();
    return delegado ? ((*delegado).*obtener)() : R{};
  }
  template <class A>
  void Escribir(void (I::*fijar)(A), std::type_identity_t<A> valor) {
    if (auto delegado = Delegado()) ((*delegado).*fijar)(valor);
  }
};
