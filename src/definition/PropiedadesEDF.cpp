/*
 * The properties of definition components are read, written, assigned and listed by walking one
 * description per property group with a visitor. TLector fills a component from a parsed line,
 * TEscritor writes an "<Item" line, TAsignador fills from a value source, and TListador collects
 * name, value, default and type records. General, Hoja and the kind groups chosen by Avanzadas fix
 * the names and order of the attributes, so all four directions agree on them. Reading is split
 * into LeerGenerales and LeerAvanzadas; the second also validates a component grid and builds its
 * cells.
 */
#include "PropiedadesEDF.h"

#include <type_traits>

#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "SoportaRapido.h"
#include "TRaizCompuesta.h"
#include "TipoComponente.h"

namespace PropiedadesEDF {

namespace {

// The three directions a group description is walked in. Each offers
// Valor (a scalar through a getter and a setter), Lista (a live list) and
// Tipo (the kind number, which only the writers write).

struct TLector {
  // Held by reference: the parsed line must outlive the reader.
  const TAtributosLinea& atributos;

  template <class I, class R, class A>
  void Valor(QStringView nombre, I& objeto, R (I::*)() const, void (I::*fijar)(A), bool ausente = false) {
    using T = std::decay_t<R>;
    // The case is chosen by the getter's decayed return type; anything other than QString, bool or
    // uint8_t is read as an integer and converted to the setter's parameter type.
    if constexpr (std::is_same_v<T, QString>)
      (objeto.*fijar)(atributos.Texto(nombre));
    else if constexpr (std::is_same_v<T, bool>)
      (objeto.*fijar)(atributos.Booleano(nombre, ausente));
    else if constexpr (std::is_same_v<T, std::uint8_t>)
      (objeto.*fijar)(atributos.Byte(nombre));
    else
      (objeto.*fijar)(atributos.Entero(nombre));
  }
  void Lista(QStringView nombre, const PListaTextos& lista) {
    const QStringList lineas = atributos.Lista(nombre);
    // The list is read even when the target is null; a null target just drops it.
    if (lista) lista->Asignar(lineas);
  }
  // The kind number is not read here; LeerTipo reads it on its own.
  void Tipo(int) {}
};

struct TEscritor {
  TEscritorAtributos& linea;

  template <class I, class R, class A>
  void Valor(QStringView nombre, I& objeto, R (I::*obtener)() const, void (I::*)(A), bool = false) {
    using T = std::decay_t<R>;
    // Bytes and other integers are both written as int. The order of the Valor calls is the order
    // of the attributes in the line.
    if constexpr (std::is_same_v<T, QString>)
      linea.Texto(nombre, (objeto.*obtener)());
    else if constexpr (std::is_same_v<T, bool>)
      linea.Booleano(nombre, (objeto.*obtener)());
    else
      linea.Entero(nombre, int((objeto.*obtener)()));
  }
  void Lista(QStringView nombre, const PListaTextos& lista) {
    // A null list is written as an empty one.
    linea.Lista(nombre, lista ? lista->Lineas() : QStringList());
  }
  // Called from General right after Nombre, so Tipo is always the second attribute written.
  void Tipo(int tipo) { linea.Entero(u"Tipo", tipo); }
};

struct TAsignador {
  IFuenteValores& fuente;

  template <class I, class R, class A>
  void Valor(QStringView nombre, I& objeto, R (I::*)() const, void (I::*fijar)(A), bool = false) {
    using T = std::decay_t<R>;
    // Unlike the reader, the value source gets no default for a missing boolean.
    if constexpr (std::is_same_v<T, QString>)
      (objeto.*fijar)(fuente.Texto(nombre));
    else if constexpr (std::is_same_v<T, bool>)
      (objeto.*fijar)(fuente.Booleano(nombre));
    else if constexpr (std::is_same_v<T, std::uint8_t>)
      (objeto.*fijar)(fuente.Byte(nombre));
    else
      (objeto.*fijar)(fuente.Entero(nombre));
  }
  void Lista(QStringView nombre, const PListaTextos& lista) {
    if (lista) lista->Asignar(fuente.Lista(nombre));
  }
  void Tipo(int) {}
};

struct TListador {
  std::vector<TAtributoEscrito>& atributos;

  template <class I, class R, class A>
  void Valor(QStringView nombre, I& objeto, R (I::*obtener)() const, void (I::*)(A), bool ausente = false) {
    using T = std::decay_t<R>;
    // The value is fetched once; texts are escaped with ValorEDF::Escapar before they are stored.
    const auto valor = (objeto.*obtener)();
    if constexpr (std::is_same_v<T, QString>)
      Agregar(nombre, ValorEDF::Escapar(valor), QString(), TTipoValor::Texto);
    else if constexpr (std::is_same_v<T, bool>)
      Agregar(nombre, Booleano(valor), Booleano(ausente), TTipoValor::Booleano);
    else if constexpr (std::is_same_v<T, std::uint8_t>)
      Agregar(nombre, QString::number(int(valor)), QStringLiteral("0"), TTipoValor::Byte);
    else
      Agregar(nombre, QString::number(int(valor)), QStringLiteral("0"), TTipoValor::Entero);
  }
  void Lista(QStringView nombre, const PListaTextos& lista) {
    // A list's lines are joined with CR LF and escaped as one text; a null list gives an empty
    // text.
    Agregar(nombre, lista ? ValorEDF::Escapar(lista->Lineas().join(QStringLiteral("\r\n"))) : QString(), QString(),
            TTipoValor::Lista);
  }
  void Tipo(int tipo) { Agregar(u"Tipo", QString::number(tipo), QStringLiteral("0"), TTipoValor::Entero); }

  static QString Booleano(bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); }
  // Each record keeps its name, its shown value, its default and its value type, in the order the
  // description visits them.
  void Agregar(QStringView nombre, const QString& valor, const QString& ausente, TTipoValor tipo) {
    atributos.push_back({nombre.toString(), valor, ausente, tipo});
  }
};

template <class V>
void General(V& v, IItemPuntoPropiedades& p, int tipo) {
  using P = IItemPuntoPropiedades;
  v.Valor(u"Nombre", p, &P::ObtenerNombre, &P::FijarNombre);
  // Only TEscritor and TListador act on Tipo; the reader and the assigner pass over it.
  v.Tipo(tipo);
  v.Valor(u"Ancho", p, &P::ObtenerAncho, &P::FijarAncho);
  v.Valor(u"Alto", p, &P::ObtenerAlto, &P::FijarAlto);
  v.Valor(u"Margen", p, &P::ObtenerMargen, &P::FijarMargen);
  v.Valor(u"AnclaDerecha", p, &P::ObtenerAnclaDerecha, &P::FijarAnclaDerecha);
  v.Valor(u"Alineacion", p, &P::ObtenerAlineacion, &P::FijarAlineacion);
  // Visible reads as true when the attribute is missing.
  v.Valor(u"Visible", p, &P::ObtenerVisible, &P::FijarVisible, true);
}

template <class V>
void Hoja(V& v, IItemPuntoHojaPropiedades& h) {
  using H = IItemPuntoHojaPropiedades;
  v.Valor(u"Fuente", h, &H::ObtenerFuente, &H::FijarFuente);
  v.Valor(u"FuenteSize", h, &H::ObtenerFuenteSize, &H::FijarFuenteSize);
  v.Valor(u"Negrita", h, &H::ObtenerNegrita, &H::FijarNegrita);
  v.Valor(u"Italica", h, &H::ObtenerItalica, &H::FijarItalica);
  v.Valor(u"Subrayado", h, &H::ObtenerSubrayado, &H::FijarSubrayado);
  v.Valor(u"BordePlano", h, &H::ObtenerBordePlano, &H::FijarBordePlano);
  v.Valor(u"Tabla", h, &H::ObtenerTabla, &H::FijarTabla);
  v.Valor(u"Campo", h, &H::ObtenerCampo, &H::FijarCampo);
  v.Valor(u"Longitud", h, &H::ObtenerLongitud, &H::FijarLongitud);
  v.Valor(u"EventoID", h, &H::ObtenerEventoID, &H::FijarEventoID);
  v.Valor(u"SoloLectura", h, &H::ObtenerSoloLectura, &H::FijarSoloLectura);
  v.Valor(u"Requerido", h, &H::ObtenerRequerido, &H::FijarRequerido);
  v.Valor(u"Referencia", h, &H::ObtenerReferencia, &H::FijarReferencia);
  v.Valor(u"Descripcion", h, &H::ObtenerDescripcion, &H::FijarDescripcion);
  v.Valor(u"Articulo", h, &H::ObtenerArticulo, &H::FijarArticulo);
  v.Valor(u"Plural", h, &H::ObtenerPlural, &H::FijarPlural);
  // Acciones is the only list among the leaf values, placed between Plural and IgnorarPlantilla in
  // the written order.
  v.Lista(u"Acciones", h.ObtenerAcciones());
  v.Valor(u"IgnorarPlantilla", h, &H::ObtenerIgnorarPlantilla, &H::FijarIgnorarPlantilla);
}

template <class V>
void Titulo(V& v, ITituloPropiedades& t) {
  using T = ITituloPropiedades;
  v.Valor(u"Titulo", t, &T::ObtenerTitulo, &T::FijarTitulo);
  v.Valor(u"Punto", t, &T::ObtenerPunto, &T::FijarPunto);
}

template <class V>
void Cuadro(V& v, IHojaCuadroPropiedades& c) {
  using C = IHojaCuadroPropiedades;
  v.Valor(u"Autollenado", c, &C::ObtenerAutollenado, &C::FijarAutollenado);
  v.Valor(u"Calculado", c, &C::ObtenerCalculado, &C::FijarCalculado);
}

template <class V>
void Lista(V& v, IHojaListaDesplegablePropiedades& l) {
  // A drop-down list has only its items.
  v.Lista(u"Items", l.ObtenerItems());
}

template <class V>
void Opciones(V& v, IHojaListaOpcionesPropiedades& o) {
  using O = IHojaListaOpcionesPropiedades;
  v.Lista(u"Items", o.ObtenerItems());
  v.Lista(u"Valores", o.ObtenerValores());
  // Columnas comes after both lists in the written order.
  v.Valor(u"Columnas", o, &O::ObtenerColumnas, &O::FijarColumnas);
}

template <class V>
void ColumnasGrilla(V& v, IHojaGrillaPropiedades& g) {
  using R = IHojaGrillaPropiedades;
  v.Lista(u"Campos", g.ObtenerCampos());
  v.Lista(u"Titulos", g.ObtenerTitulos());
  v.Lista(u"Medidas", g.ObtenerMedidas());
  // Shared by Grilla and GrillaABM, which write the columns first.
  v.Valor(u"AutoAjustarColumnas", g, &R::ObtenerAutoAjustarColumnas, &R::FijarAutoAjustarColumnas);
}

template <class V>
void TotalesGrilla(V& v, IHojaGrillaPropiedades& g) {
  using R = IHojaGrillaPropiedades;
  v.Valor(u"Totales", g, &R::ObtenerTotales, &R::FijarTotales);
  // Shared by both grids; GrillaABM places its own values between the columns and these totals.
  v.Lista(u"TiposTotales", g.ObtenerTiposTotales());
}

template <class V>
void Grilla(V& v, IHojaGrillaPropiedades& g) {
  // A plain grid writes its columns and then its totals with nothing between them.
  ColumnasGrilla(v, g);
  TotalesGrilla(v, g);
}

template <class V>
void GrillaABM(V& v, IHojaGrillaPropiedades& g, IGrillaABMPropiedades& a) {
  using A = IGrillaABMPropiedades;
  ColumnasGrilla(v, g);
  v.Valor(u"Punto", a, &A::ObtenerPunto, &A::FijarPunto);
  v.Lista(u"TablaABM", a.ObtenerTablaABM());
  // The ABM grid's buttons read as true when missing.
  v.Valor(u"BotonModificar", a, &A::ObtenerBotonModificar, &A::FijarBotonModificar, true);
  v.Valor(u"Transaccion", a, &A::ObtenerTransaccion, &A::FijarTransaccion);
  v.Valor(u"Edicion", a, &A::ObtenerEdicion, &A::FijarEdicion);
  TotalesGrilla(v, g);
  v.Valor(u"BotonAgregar", a, &A::ObtenerBotonAgregar, &A::FijarBotonAgregar, true);
  v.Valor(u"BotonEliminar", a, &A::ObtenerBotonEliminar, &A::FijarBotonEliminar, true);
  v.Valor(u"CampoABM", a, &A::ObtenerCampoABM, &A::FijarCampoABM);
}

template <class V>
void GrillaComponentes(V& v, IGrillaComponentesPropiedades& m) {
  using M = IGrillaComponentesPropiedades;
  v.Lista(u"Columnas", m.ObtenerColumnas());
  v.Lista(u"Filas", m.ObtenerFilas());
  v.Lista(u"Campos", m.ObtenerCampos());
  v.Valor(u"ColumnaAncho", m, &M::ObtenerColumnaAncho, &M::FijarColumnaAncho);
  v.Valor(u"FilaAlto", m, &M::ObtenerFilaAlto, &M::FijarFilaAlto);
  v.Valor(u"TituloColumnas", m, &M::ObtenerTituloColumnas, &M::FijarTituloColumnas);
  v.Valor(u"TituloFilas", m, &M::ObtenerTituloFilas, &M::FijarTituloFilas);
  v.Valor(u"EncabezadoAncho", m, &M::ObtenerEncabezadoAncho, &M::FijarEncabezadoAncho);
  v.Valor(u"EncabezadoAlto", m, &M::ObtenerEncabezadoAlto, &M::FijarEncabezadoAlto);
  v.Lista(u"FilasTotal", m.ObtenerFilasTotal());
  v.Lista(u"ColumnasTotal", m.ObtenerColumnasTotal());
  v.Lista(u"FilasCalculadas", m.ObtenerFilasCalculadas());
  v.Lista(u"ColumnasCalculadas", m.ObtenerColumnasCalculadas());
}

template <class V>
void Boton(V& v, IBotonPropiedades& b) {
  using B = IBotonPropiedades;
  v.Valor(u"Titulo", b, &B::ObtenerTitulo, &B::FijarTitulo);
  v.Valor(u"BotonTipo", b, &B::ObtenerBotonTipo, &B::FijarBotonTipo);
  v.Valor(u"Punto", b, &B::ObtenerPunto, &B::FijarPunto);
  v.Lista(u"TablaABM", b.ObtenerTablaABM());
  // MostrarImagen reads as true when missing.
  v.Valor(u"MostrarImagen", b, &B::ObtenerMostrarImagen, &B::FijarMostrarImagen, true);
}

template <class V>
void Contenedor(V& v, IHojaContenedoraPropiedades& f) {
  using F = IHojaContenedoraPropiedades;
  // A container has only its frame.
  v.Valor(u"Frame", f, &F::ObtenerFrame, &F::FijarFrame);
}

template <class V>
void ListaLookup(V& v, IHojaListaDesplegableLookupPropiedades& k) {
  using K = IHojaListaDesplegableLookupPropiedades;
  // The three lookup texts come before the PostAlDesactivar flag.
  v.Valor(u"TablaLookup", k, &K::ObtenerTablaLookup, &K::FijarTablaLookup);
  v.Valor(u"CampoLookup", k, &K::ObtenerCampoLookup, &K::FijarCampoLookup);
  v.Valor(u"CampoClave", k, &K::ObtenerCampoClave, &K::FijarCampoClave);
  v.Valor(u"PostAlDesactivar", k, &K::ObtenerPostAlDesactivar, &K::FijarPostAlDesactivar);
}

template <class V>
void CuadroSeleccion(V& v, IHojaCuadroSeleccionPropiedades& s) {
  using S = IHojaCuadroSeleccionPropiedades;
  // Shares CampoClave and Punto as names with other groups; each group sets them on its own
  // record.
  v.Valor(u"CampoSeleccion", s, &S::ObtenerCampoSeleccion, &S::FijarCampoSeleccion);
  v.Valor(u"TablaSeleccion", s, &S::ObtenerTablaSeleccion, &S::FijarTablaSeleccion);
  v.Valor(u"Punto", s, &S::ObtenerPunto, &S::FijarPunto);
  v.Valor(u"MostrarPunto", s, &S::ObtenerMostrarPunto, &S::FijarMostrarPunto);
  v.Valor(u"CampoOtro", s, &S::ObtenerCampoOtro, &S::FijarCampoOtro);
  v.Valor(u"CampoAsignar", s, &S::ObtenerCampoAsignar, &S::FijarCampoAsignar);
  v.Valor(u"CampoClave", s, &S::ObtenerCampoClave, &S::FijarCampoClave);
}

template <class V>
void Navegador(V& v, INavegadorABMPropiedades& n) {
  using N = INavegadorABMPropiedades;
  // The navigator's two lists come before its MostrarABM flag.
  v.Lista(u"CamposABM", n.ObtenerCamposABM());
  v.Lista(u"DescripcionABM", n.ObtenerDescripcionABM());
  v.Valor(u"MostrarABM", n, &N::ObtenerMostrarABM, &N::FijarMostrarABM);
}

// The component's record of kind I (the component keeps it alive); found
// once per class, as reading a definition asks every component for several.
template <class I>
I& Registro(const PComponente& c) {
  // A component without the record throws EConversionInterfaz carrying the record type's name.
  auto registro = SoportaRapido<I>(c);
  if (!registro) throw EConversionInterfaz(typeid(I).name());
  return *registro;
}

// The kind groups of a component, in written order.
template <class V>
void Avanzadas(V& v, const PComponente& c, int tipo) {
  // The kind number picks the groups. Kinds 6, 7 and 9 add a group after Titulo, and 17 adds
  // CuadroSeleccion after Cuadro. Kinds 5 and 10 share the grid's columns and totals. A component
  // lacking a record that its kind asks for makes Registro throw.
  switch (tipo) {
    case 0:
      Titulo(v, Registro<ITituloPropiedades>(c));
      break;
    case 1:
      Cuadro(v, Registro<IHojaCuadroPropiedades>(c));
      break;
    case 2:
      Lista(v, Registro<IHojaListaDesplegablePropiedades>(c));
      break;
    case 4:
      Opciones(v, Registro<IHojaListaOpcionesPropiedades>(c));
      break;
    case 5:
      Grilla(v, Registro<IHojaGrillaPropiedades>(c));
      break;
    case 6:
      Titulo(v, Registro<ITituloPropiedades>(c));
      Cuadro(v, Registro<IHojaCuadroPropiedades>(c));
      break;
    case 7:
      Titulo(v, Registro<ITituloPropiedades>(c));
      Lista(v, Registro<IHojaListaDesplegablePropiedades>(c));
      break;
    case 8:
      Titulo(v, Registro<ITituloPropiedades>(c));
      break;
    case 9:
      Titulo(v, Registro<ITituloPropiedades>(c));
      Opciones(v, Registro<IHojaListaOpcionesPropiedades>(c));
      break;
    case 10:
      GrillaABM(v, Registro<IHojaGrillaPropiedades>(c), Registro<IGrillaABMPropiedades>(c));
      break;
    case 12:
      GrillaComponentes(v, Registro<IGrillaComponentesPropiedades>(c));
      break;
    case 13:
      Boton(v, Registro<IBotonPropiedades>(c));
      break;
    case 15:
      Contenedor(v, Registro<IHojaContenedoraPropiedades>(c));
      break;
    case 16:
      ListaLookup(v, Registro<IHojaListaDesplegableLookupPropiedades>(c));
      break;
    case 17:
      Cuadro(v, Registro<IHojaCuadroPropiedades>(c));
      CuadroSeleccion(v, Registro<IHojaCuadroSeleccionPropiedades>(c));
      break;
    case 18:
      Navegador(v, Registro<INavegadorABMPropiedades>(c));
      break;
    default:  // 3, 11 and 14 have no kind group
      break;
  }
}

template <class V>
void Todo(V& v, const PComponente& c) {
  // The kind is worked out once and used both as the written Tipo and to choose the kind groups.
  const int tipo = TipoComponente(c);
  General(v, Registro<IItemPuntoPropiedades>(c), tipo);
  // A component without the leaf record simply has no leaf values.
  if (auto hoja = Soporta<IItemPuntoHojaPropiedades>(c)) Hoja(v, *hoja);
  Avanzadas(v, c, tipo);
}

// The cells of a component grid are built from its lists; caption counts
// beyond them are clamped when the cells are built, but a grid of more cells
// than the cap is refused.
void ValidarGrillaComponentes(IGrillaComponentesPropiedades& m) {
  // The extra column is the caption column. With 3 columns and 4 rows, 4 × 4 = 16 cells are
  // checked against MaximoCeldas; the product is taken in long long so large counts cannot
  // overflow.
  const long long columnas = m.ObtenerColumnas()->Cantidad() + 1;  // with the caption column
  const long long filas = m.ObtenerFilas()->Cantidad();
  // Thrown before CrearCeldas, so an oversized grid never builds its cells.
  if (columnas * filas > MaximoCeldas) throw EValorEDF("grilla de componentes demasiado grande");
}

}  // namespace

// Read separately, because TLector ignores Tipo.
int LeerTipo(const TAtributosLinea& atributos) { return atributos.Entero(u"Tipo"); }

void LeerGenerales(const TAtributosLinea& atributos, const PComponente& componente) {
  TLector lector{atributos};
  // The 0 only fills the kind argument; the reader's Tipo does nothing with it.
  General(lector, Registro<IItemPuntoPropiedades>(componente), 0);
  if (auto hoja = SoportaRapido<IItemPuntoHojaPropiedades>(componente)) Hoja(lector, *hoja);
}

void LeerAvanzadas(const TAtributosLinea& atributos, const PComponente& componente) {
  TLector lector{atributos};
  const int tipo = TipoComponente(componente);
  // The kind groups follow the component's own kind, not the Tipo written in the line.
  Avanzadas(lector, componente, tipo);
  // Only a component grid goes on to have its size checked and its cells built.
  if (auto grilla = SoportaRapido<IGrillaComponentes>(componente)) {
    ValidarGrillaComponentes(Registro<IGrillaComponentesPropiedades>(componente));
    // Cells are built only after every list has been read, since they come from those lists.
    grilla->CrearCeldas();
    // New cells know nothing of the line their grid stands on.
    componente->PropagarLinea(true);
  }
}

QString LineaItem(const PComponente& componente) {
  // The line starts with "<Item"; Terminar closes it and returns the text.
  TEscritorAtributos linea(QStringLiteral("<Item"));
  TEscritor escritor{linea};
  Todo(escritor, componente);
  return linea.Terminar();
}

void Asignar(const PComponente& componente, IFuenteValores& fuente) {
  TAsignador asignador{fuente};
  // The value source fills every property in the same order the writer writes them.
  Todo(asignador, componente);
}

std::vector<TAtributoEscrito> Atributos(const PComponente& componente) {
  std::vector<TAtributoEscrito> atributos;
  TListador listador{atributos};
  Todo(listador, componente);
  return atributos;
}

std::vector<TAtributoEscrito> AtributosTipo(int tipo) {
  // A simple composite has no attributes, and no component is created for it.
  if (tipo == TipoCompuestoSimple) return {};
  PComponente componente = CrearComponente(tipo);
  // CrearComponente can give null for a kind it does not create; that gives an empty list.
  if (!componente) return {};
  // A composite answers its leaf values from its members; emptied again on
  // the way out, since it and its members hold each other.
  TRaizCompuesta miembros(Soporta<IItemPuntoCompuesto>(componente));
  // Members are created so that the composite can answer its leaf values. The guard declared above
  // is destroyed only after Atributos has built the result, so every value is listed while the
  // members still exist.
  if (auto compuesto = Soporta<IComponenteCompuesto>(componente)) compuesto->CrearMiembros();
  return Atributos(componente);
}

}  // namespace PropiedadesEDF
