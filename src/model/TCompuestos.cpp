/*
 * Builds the members of the titled composites and of the add/modify/delete grid, and reaches those
 * members by index afterwards. A titled composite puts its title at member 0 and its control at
 * member 1. Those are the positions its delegating records read and write. The grid composite puts
 * its grid at member 0 and three buttons after it. Its size, point and table methods return early
 * or fall back when those members are missing.
 */
#include "TCompuestos.h"

#include "THojas.h"

namespace {

// The titled composites: the title, then the control following it on the
// same line, both on the composite's line.
void CrearTituloY(TComponenteCompuesto& compuesto, const PComponente& control) {
  compuesto.Agregar(std::make_shared<THojaTitulo>());
  compuesto.Agregar(control);
  // Only the control's alignment changes; the title keeps its own.
  Como<IItemPuntoPropiedades>(control)->FijarAlineacion(0);
  // This runs after both Agregar calls, so the title and the control both copy the composite's
  // current line.
  for (const auto& miembro : compuesto.ObtenerMiembros()) miembro->FijarLinea(compuesto.ObtenerLinea());
}

}  // namespace

void TTituloCuadroCompuesto::CrearMiembros() { CrearTituloY(*this, std::make_shared<THojaCuadro>()); }

void TTituloListaCompuesto::CrearMiembros() { CrearTituloY(*this, std::make_shared<THojaListaDesplegable>()); }

void TTituloCasillaCompuesto::CrearMiembros() { CrearTituloY(*this, std::make_shared<THojaCasillaVerificacion>()); }

void TTituloOpcionesCompuesto::CrearMiembros() { CrearTituloY(*this, std::make_shared<THojaListaOpciones>()); }

TGrillaABMCompuesto::TGrillaABMCompuesto() {
  alto_ = 100;
  ancho_ = 385;
}

void TGrillaABMCompuesto::CrearMiembros() {
  Agregar(std::make_shared<THojaGrilla>());
  const QString titulos[] = {QStringLiteral("&Agregar"), QStringLiteral("&Modificar"), QStringLiteral("&Eliminar")};
  for (int i = 0; i < 3; ++i) {
    auto boton = std::make_shared<TBoton>();
    Agregar(boton);
    boton->FijarAlto(24);
    boton->FijarAncho(80);
    boton->FijarMargen(5);
    boton->FijarAlineacion(2);
    boton->FijarLinea(ObtenerLinea());
    boton->FijarTitulo(titulos[i]);
    // The button types 1, 2 and 3 follow the order of the titles: add, modify, delete.
    boton->FijarBotonTipo(std::uint8_t(i + 1));
  }
  ObtenerMiembro(0)->FijarLinea(ObtenerLinea());
}

void TGrillaABMCompuesto::FijarAlto(int alto) {
  if (CantidadMiembros() == 0) return;
  TItemPuntoCompuesto::FijarAlto(alto);
  FijarEnMiembro(0, &IItemPuntoPropiedades::FijarAlto, alto);
}

void TGrillaABMCompuesto::FijarAncho(int ancho) {
  if (CantidadMiembros() < 2) return;
  TItemPuntoCompuesto::FijarAncho(ancho);
  auto agregar = Como<IItemPuntoPropiedades>(ObtenerMiembro(1));
  // The grid gets the width the add button and its margin leave. For example, 385 minus an 80-wide
  // button and a margin of 5 gives the grid 300.
  FijarEnMiembro(0, &IItemPuntoPropiedades::FijarAncho, ancho - agregar->ObtenerAncho() - agregar->ObtenerMargen());
}

int TGrillaABMCompuesto::ObtenerPunto() const {
  auto agregar = MiembroComo<IBotonPropiedades>(*this, 1);
  // The point is read from the add button; with no add button it is 0.
  return agregar ? agregar->ObtenerPunto() : 0;
}

void TGrillaABMCompuesto::FijarPunto(int punto) {
  if (CantidadMiembros() <= 2) return;
  // With the four members CrearMiembros makes, this is 1, 2, 3: all three buttons.
  for (int i : {1, 2, CantidadMiembros() - 1})
    if (auto boton = MiembroComo<IBotonPropiedades>(*this, i)) boton->FijarPunto(punto);
}

PListaTextos TGrillaABMCompuesto::ObtenerTablaABM() {
  auto agregar = MiembroComo<IBotonPropiedades>(*this, 1);
  if (!agregar) return nullptr;
  PListaTextos lista = agregar->ObtenerTablaABM();
  // The listener lives in the list and holds this composite weakly, so
  // neither keeps the other alive.
  std::weak_ptr<IInterfaz> yo = weak_from_this();
  // A raw pointer is enough here, because the list owns the listener and so exists whenever the
  // listener runs.
  TListaTextos* origen = lista.get();
  lista->FijarAlCambiar([yo, origen] {
    auto compuesto = std::dynamic_pointer_cast<IItemPuntoCompuesto>(yo.lock());
    if (!compuesto) return;
    // From member 2 on, each button whose table is a different list gets a copy of the add
    // button's lines.
    for (int i = 2; i < compuesto->CantidadMiembros(); ++i)
      if (auto boton = MiembroComo<IBotonPropiedades>(*compuesto, i))
        if (auto destino = boton->ObtenerTablaABM(); destino && destino.get() != origen) destino->Asignar(origen->Lineas());
  });
  return lista;
}
