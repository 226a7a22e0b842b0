// The configuration of each kind's control from its component: fonts, heights,
// colours, entries, columns and buttons, and that a second configuration sets
// every property back.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "IPropiedadesHojas.h"
#include "TBoton.h"
#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TCompuestos.h"
#include "TConfiguracionControles.h"
#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TEntornoPrueba.h"
#include "TFechaDatos.h"
#include "TFuenteDatos.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "THojas.h"
#include "TListaTextos.h"
#include "TLookupDatos.h"
#include "TMemoDatos.h"
#include "TPieGrilla.h"
#include "TPlantillaEDF.h"
#include "TRaizCompuesta.h"
#include "TTablaMemoria.h"

namespace {

// Each test gets a fresh window with a boxed 400x200 frame as the parent of every control, an open
// in-memory table with three fields bound to one data source, and a lookup that knows that source
// by the name ndsDatos.
class TConfiguracionControlesTest : public TEntornoPrueba {
 protected:
  void SetUp() override {
    TEntornoPrueba::SetUp();
    // The process-wide template values are put back before any control is configured, so a font
    // size left by an earlier test cannot change the sizes and heights checked here.
    ReiniciarValoresPlantilla();
    contenedor_ = new QFrame(&ventana_);
    // The Box shape gives the frame a border, which Cliente subtracts on both sides.
    contenedor_->setFrameShape(QFrame::Box);
    contenedor_->setGeometry(4, 4, 400, 200);
    // Nombre's length of 40 is what a plain text edit later takes as its maxLength, and Importe
    // being currency is what gives an edit 7 characters.
    tabla_.AgregarCampo(QStringLiteral("Nombre"), TTipoDato::Cadena, 40);
    tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoDato::Moneda);
    tabla_.AgregarCampo(QStringLiteral("Inicio"), TTipoDato::Fecha);
    fuente_.FijarConjuntoDatos(&tabla_);
    // The table is opened after it is bound to the source, and stays open so the footer test can
    // add and save rows.
    tabla_.Abrir();
    // Any name other than ndsDatos resolves to nullptr, which is how a leaf with no table ends up
    // with no data source.
    fuentes_ = [this](const QString& nombre) { return nombre == QLatin1String("ndsDatos") ? &fuente_ : nullptr; };
  }

  // A leaf of type T bound to ndsDatos.Campo, with FuenteSize 8.
  template <class T>
  std::shared_ptr<T> Hoja(const QString& campo = QStringLiteral("Nombre")) {
    auto hoja = std::make_shared<T>();
    hoja->FijarTabla(QStringLiteral("ndsDatos"));
    hoja->FijarCampo(campo);
    // FuenteSize 8 is the size behind the 21-pixel edit height expected below.
    hoja->FijarFuenteSize(8);
    return hoja;
  }

  // The height left inside the frame's top and bottom border, compared with margin + control
  // height + 3 in the layout tests.
  int Cliente() const { return contenedor_->height() - 2 * contenedor_->frameWidth(); }

  // The window owns contenedor_ as its child, so the frame is deleted with the window and the raw
  // pointer is never deleted by hand.
  QWidget ventana_;
  QFrame* contenedor_ = nullptr;
  TTablaMemoria tabla_;
  TFuenteDatos fuente_;
  TBuscarFuente fuentes_;
};

}  // namespace

// FuenteSize 0 falls back to 8 points in edits and lists only; the other kinds
// keep what they inherit.
TEST_F(TConfiguracionControlesTest, FuenteSizeCeroSegunElTipo) {
  // tipo names the case in failure messages; configurar builds a control under the given parent
  // and configures it from a FuenteSize 0 leaf; tamano is the size TamanoFuenteConfigurado must
  // report, 0 meaning the control sets none.
  struct TCaso {
    const char* tipo;
    std::function<QWidget*(QWidget*, TBuscarFuente)> configurar;
    int tamano;
  };
  // A generic lambda so any leaf type can be zeroed and passed inline; it returns the same shared
  // pointer it was given.
  auto cero = [](auto hoja) {
    hoja->FijarFuenteSize(0);
    return hoja;
  };
  const TCaso casos[] = {
      {"cuadro", [&](QWidget* p, TBuscarFuente f) { auto* c = new TEdicionDatos(p); ConfigurarCuadro(*c, cero(std::make_shared<THojaCuadro>()), f); return c; }, 8},
      {"memo", [&](QWidget* p, TBuscarFuente f) { auto* c = new TMemoDatos(p); ConfigurarMemo(*c, cero(std::make_shared<THojaCuadro>()), f, false); return c; }, 8},
      {"lista", [&](QWidget* p, TBuscarFuente f) { auto* c = new TComboDatos(p); ConfigurarListaDesplegable(*c, cero(std::make_shared<THojaListaDesplegable>()), f); return c; }, 8},
      {"fecha", [&](QWidget* p, TBuscarFuente f) { auto* c = new TFechaDatos(p); ConfigurarListaDesplegable(*c, cero(std::make_shared<THojaListaDesplegable>()), f); return c; }, 8},
      {"lookup", [&](QWidget* p, TBuscarFuente f) { auto* c = new TLookupDatos(p); ConfigurarLookup(*c, cero(std::make_shared<THojaListaDesplegableLookup>()), f); return c; }, 8},
      {"seleccion", [&](QWidget* p, TBuscarFuente f) { auto* c = new TEdicionBotonDatos(p); ConfigurarCuadroSeleccion(*c, cero(std::make_shared<THojaCuadroSeleccion>()), f); return c; }, 8},
      {"titulo", [&](QWidget* p, TBuscarFuente) { auto* c = new QLabel(p); ConfigurarTitulo(*c, cero(std::make_shared<THojaTitulo>()), true); return c; }, 0},
      {"casilla", [&](QWidget* p, TBuscarFuente f) { auto* c = new TCasillaDatos(p); ConfigurarCasilla(*c, cero(std::make_shared<THojaCasillaVerificacion>()), f); return c; }, 0},
      {"opciones", [&](QWidget* p, TBuscarFuente f) { auto* c = new TGrupoOpcionesDatos(p); ConfigurarOpciones(*c, cero(std::make_shared<THojaListaOpciones>()), f); return c; }, 0},
      {"grilla", [&](QWidget* p, TBuscarFuente f) { auto* c = new TGrillaDatos(p); ConfigurarGrilla(*c, cero(std::make_shared<THojaGrilla>()), f, false); return c; }, 0},
      {"boton", [&](QWidget* p, TBuscarFuente) { auto* c = new QPushButton(p); ConfigurarBoton(*c, cero(std::make_shared<TBoton>())); return c; }, 0},
  };
  // The point size a control shows when its configuration sets no size of its own.
  const int heredado = contenedor_->font().pointSize();
  for (const TCaso& caso : casos) {
    // Every control is parented to the frame and deleted right after its checks, so each case
    // starts without the previous case's widget.
    QWidget* control = caso.configurar(contenedor_, fuentes_);
    EXPECT_EQ(TamanoFuenteConfigurado(*control), caso.tamano) << caso.tipo;
    // For the kinds with tamano 0 the font must be exactly the inherited one, so a configuration
    // that sets any size fails here.
    EXPECT_EQ(control->font().pointSize(), caso.tamano ? caso.tamano : heredado) << caso.tipo;
    delete control;
  }
}

// A single-line edit is as high as its font needs whatever its Alto, and its
// container's client area follows: margin + height + 3.
TEST_F(TConfiguracionControlesTest, UnCuadroDeOchoPuntosMide21PixelesYSuContenedorLoSigue) {
  // One Alto below and one above 21, so the test shows the height ignores Alto in both directions.
  for (int alto : {17, 30}) {
    auto cuadro = Hoja<THojaCuadro>();
    cuadro->FijarAlto(alto);
    cuadro->FijarMargen(10);
    TEdicionDatos edicion(contenedor_);
    // y 11 is the frame's one-pixel border plus the margin of 10, where the layout places a
    // control of this component.
    edicion.setGeometry(1, 11, 200, alto);
    ConfigurarCuadro(edicion, cuadro, fuentes_);
    EXPECT_EQ(edicion.height(), 21) << alto;
    // With margin 10 and height 21 the client area must be 10 + 21 + 3 = 34 pixels, whatever Alto
    // was.
    EXPECT_EQ(Cliente(), 10 + 21 + 3) << alto;
  }
}

// Calculated wins over read-only; a second configuration after the component
// changed sets everything back; a currency field takes 7 characters.
TEST_F(TConfiguracionControlesTest, ColoresMarcosYLongitudSeFijanEnAmbosSentidos) {
  // Importe is a currency field, the source of the LongitudMaxima of 7 checked below.
  auto cuadro = Hoja<THojaCuadro>(QStringLiteral("Importe"));
  cuadro->FijarCalculado(true);
  cuadro->FijarSoloLectura(true);
  cuadro->FijarBordePlano(true);
  TEdicionDatos edicion(contenedor_);
  ConfigurarCuadro(edicion, cuadro, fuentes_);
  EXPECT_EQ(edicion.Color(), kColorCalculado);
  // The edit's help context carries the same colour value, read back here as a TColor.
  EXPECT_EQ(TColor(edicion.ContextoAyuda()), kColorCalculado);
  EXPECT_TRUE(edicion.SoloLectura());
  // BordePlano is what makes the frame visible.
  EXPECT_TRUE(edicion.MarcoVisible());
  EXPECT_EQ(edicion.ColorMarco(), kColorMarcoCalculado);
  EXPECT_EQ(edicion.LongitudMaxima(), 7);

  // With calculated cleared but read-only still set, the same edit falls back to the read-only
  // colour and the plain frame colour, so nothing from the first configuration may linger.
  cuadro->FijarCalculado(false);
  ConfigurarCuadro(edicion, cuadro, fuentes_);
  EXPECT_EQ(edicion.Color(), kColorSoloLectura);
  EXPECT_EQ(edicion.ColorMarco(), kColorMarco);

  cuadro->FijarSoloLectura(false);
  cuadro->FijarBordePlano(false);
  // Switching to the text field Nombre clears LongitudMaxima to 0, while the edit's maxLength
  // follows the field's length of 40.
  cuadro->FijarCampo(QStringLiteral("Nombre"));
  ConfigurarCuadro(edicion, cuadro, fuentes_);
  EXPECT_EQ(edicion.Color(), kColorVentana);
  EXPECT_FALSE(edicion.SoloLectura());
  EXPECT_FALSE(edicion.MarcoVisible());
  EXPECT_EQ(edicion.LongitudMaxima(), 0);
  EXPECT_EQ(edicion.maxLength(), 40);
  // The disabled colour stays the calculated colour even though the component is no longer
  // calculated.
  EXPECT_EQ(edicion.ColorDeshabilitado(), kColorCalculado);
}

TEST_F(TConfiguracionControlesTest, UnTituloConPorcentajeEsUnEnlace) {
  struct TCaso {
    const char* titulo;
    const char* texto;
    bool enlace;
  };
  // A leading % makes a link and is dropped from the text; a lone % stays as plain text; a title
  // without it is unchanged.
  const TCaso casos[] = {{"%Ver más", "Ver más", true}, {"%", "%", false}, {"Datos", "Datos", false}};
  // One label is reused for every case, so each configuration must also undo the underline, cursor
  // and colour a link case left on it.
  QLabel etiqueta(contenedor_);
  for (const TCaso& caso : casos) {
    auto titulo = std::make_shared<THojaTitulo>();
    titulo->FijarTitulo(QString::fromUtf8(caso.titulo));
    ConfigurarTitulo(etiqueta, titulo, false);
    EXPECT_EQ(etiqueta.text(), QString::fromUtf8(caso.texto));
    EXPECT_EQ(etiqueta.font().underline(), caso.enlace) << caso.titulo;
    EXPECT_EQ(etiqueta.cursor().shape(), caso.enlace ? Qt::PointingHandCursor : Qt::ArrowCursor) << caso.titulo;
    // A link is painted in the active highlight colour, and a plain title in any other colour.
    EXPECT_EQ(etiqueta.palette().color(QPalette::WindowText) == AColorQt(kColorLuzActiva), caso.enlace);
  }
}

// A standalone title grows to its wrapped text (+ 13); a one-character one
// keeps Alto.
TEST_F(TConfiguracionControlesTest, AjustarTitulosSigueAlTextoEnvuelto) {
  auto titulo = std::make_shared<THojaTitulo>();
  titulo->FijarAlto(17);
  titulo->FijarMargen(10);
  // Twelve words at a width of 80 pixels must wrap onto several lines.
  titulo->FijarTitulo(QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez once doce"));
  QLabel etiqueta(contenedor_);
  etiqueta.setGeometry(1, 11, 80, 17);
  ConfigurarTitulo(etiqueta, titulo, true);
  // The height of the text wrapped at the label's 80 pixels, measured with the font the
  // configuration set.
  const int lineas = QFontMetrics(etiqueta.font())
                         .boundingRect(QRect(0, 0, 80, 10000), Qt::TextWordWrap, etiqueta.text())
                         .height();
  // Guards the test's premise that the text really wraps to more than one line.
  EXPECT_GT(lineas, QFontMetrics(etiqueta.font()).height());
  EXPECT_EQ(etiqueta.height(), lineas + 13);
  // Worked example: if the wrapped text measured 60, the label would be 73 high and the client
  // area 10 + 73 + 3 = 86.
  EXPECT_EQ(Cliente(), 10 + lineas + 13 + 3);
  titulo->FijarTitulo(QStringLiteral("x"));
  // The same label configured again with one character shrinks back to Alto 17, so the height is
  // recomputed rather than only grown.
  ConfigurarTitulo(etiqueta, titulo, true);
  EXPECT_EQ(etiqueta.height(), 17);
}

TEST_F(TConfiguracionControlesTest, LasOpcionesSonTantasComoTienenAmbasListas) {
  auto opciones = Hoja<THojaListaOpciones>();
  // Three captions but only two values.
  opciones->ObtenerItems()->Asignar({QStringLiteral("Pública"), QStringLiteral("Privada"), QStringLiteral("Ninguna")});
  opciones->ObtenerValores()->Asignar({QStringLiteral("1"), QStringLiteral("2")});
  TGrupoOpcionesDatos grupo(contenedor_);
  ConfigurarOpciones(grupo, opciones, fuentes_);
  // The count is that of the shorter list, so the third caption, Ninguna, gets no option.
  ASSERT_EQ(grupo.CantidadElementos(), 2);
  EXPECT_EQ(grupo.TituloElemento(1), QStringLiteral("Privada"));
  EXPECT_EQ(grupo.ValorElemento(1), QStringLiteral("2"));
  ConfigurarOpciones(grupo, opciones, fuentes_);  // re-used: not doubled
  EXPECT_EQ(grupo.CantidadElementos(), 2);
}

TEST_F(TConfiguracionControlesTest, UnaCasillaNoMuestraTituloYLaSueltaEmpiezaComoMarcada) {
  TCasillaDatos enlazada(contenedor_), suelta(contenedor_);
  // Text is set beforehand so the test shows the configuration clears it.
  enlazada.setText(QStringLiteral("x"));
  suelta.setText(QStringLiteral("x"));
  auto conTabla = Hoja<THojaCasillaVerificacion>();
  // Built without Hoja, so it has no table and no field and the lookup gives it no data source.
  auto sinTabla = std::make_shared<THojaCasillaVerificacion>();
  sinTabla->FijarMarcado(true);
  sinTabla->FijarDescripcion(QStringLiteral("Sin director"));
  ConfigurarCasilla(enlazada, conTabla, fuentes_);
  ConfigurarCasilla(suelta, sinTabla, fuentes_);
  EXPECT_TRUE(enlazada.text().isEmpty());
  EXPECT_TRUE(suelta.text().isEmpty());
  EXPECT_EQ(enlazada.FuenteDatos(), &fuente_);
  EXPECT_EQ(suelta.FuenteDatos(), nullptr);
  // Marcado is checked here only for the unbound box, the one with no field to set its state.
  EXPECT_TRUE(suelta.isChecked());
  // Read-only: the bound one stays enabled, the plain one is disabled.
  conTabla->FijarSoloLectura(true);
  sinTabla->FijarSoloLectura(true);
  ConfigurarCasilla(enlazada, conTabla, fuentes_);
  ConfigurarCasilla(suelta, sinTabla, fuentes_);
  EXPECT_TRUE(enlazada.isEnabled());
  EXPECT_TRUE(enlazada.SoloLectura());
  EXPECT_FALSE(suelta.isEnabled());
}

// A summary line is compared whole and without regard to case.
TEST_F(TConfiguracionControlesTest, TiposTotalesEnMayusculas) {
  auto grilla = Hoja<THojaGrilla>();
  const QStringList campos{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e"), QStringLiteral("f")};
  grilla->ObtenerCampos()->Asignar(campos);
  grilla->ObtenerTitulos()->Asignar(campos);
  grilla->ObtenerMedidas()->Asignar({"10", "20", "30", "40", "50", "60"});
  // Compared whole and ignoring case against the short codes: SUM, Max, cou and AVE match, while
  // summa is longer than SUM and falls to Ninguno.
  grilla->ObtenerTiposTotales()->Asignar({"SUM", "Max", "cou", "summa", "AVE"});
  // Columns are built from the leaf alone, with no data source.
  const auto columnas = CrearColumnas(grilla, nullptr);
  const TTipoResumen esperados[] = {TTipoResumen::Suma,    TTipoResumen::Maximo,   TTipoResumen::Cuenta,
                                    TTipoResumen::Ninguno, TTipoResumen::Promedio, TTipoResumen::Ninguno};
  ASSERT_EQ(columnas.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(columnas[i].Resumen, esperados[i]) << i;
  // The width still comes from Medidas (40) for the column whose summary type was not recognised.
  EXPECT_EQ(columnas[3].Ancho, 40);
}

TEST_F(TConfiguracionControlesTest, UnaListaDeColumnasMalFormadaFallaSinDejarColumnas) {
  struct TCaso {
    QStringList titulos, medidas;
  };
  const QStringList campos{QStringLiteral("Nombre"), QStringLiteral("Importe")};
  // A width that is not a number, fewer titles than fields, and fewer widths than fields.
  const TCaso casos[] = {
      {{"Nombre", "Importe"}, {"100", "ancho"}},
      {{"Nombre"}, {"100", "80"}},
      {{"Nombre", "Importe"}, {"100"}},
  };
  // One grid is reused for every case, so after each throw its model must still have no columns: a
  // failed configuration adds no partial set.
  TGrillaDatos control(contenedor_);
  for (const TCaso& caso : casos) {
    auto grilla = Hoja<THojaGrilla>();
    grilla->ObtenerCampos()->Asignar(campos);
    grilla->ObtenerTitulos()->Asignar(caso.titulos);
    grilla->ObtenerMedidas()->Asignar(caso.medidas);
    EXPECT_THROW(ConfigurarGrilla(control, grilla, fuentes_, false), EColumnasGrilla);
    EXPECT_EQ(control.Modelo()->columnCount(), 0);
  }
}

TEST_F(TConfiguracionControlesTest, ElPieSumaLoQueSeGuarda) {
  auto grilla = Hoja<THojaGrilla>();
  // Totales is what makes the footer visible.
  grilla->FijarTotales(true);
  grilla->ObtenerCampos()->Asignar({QStringLiteral("Importe")});
  grilla->ObtenerTitulos()->Asignar({QStringLiteral("Importe")});
  grilla->ObtenerMedidas()->Asignar({QStringLiteral("80")});
  grilla->ObtenerTiposTotales()->Asignar({QStringLiteral("SUM")});
  TGrillaDatos control(contenedor_);
  ConfigurarGrilla(control, grilla, fuentes_, false);
  EXPECT_TRUE(control.PieVisible());
  // Rows saved after the grid was configured, 10 and 32, must reach the footer's sum: 10 + 32 =
  // 42.
  for (int importe : {10, 32}) {
    tabla_.Agregar();
    tabla_.CampoPorNombre(QStringLiteral("Importe")).FijarValor(importe);
    tabla_.Guardar();
  }
  EXPECT_EQ(control.Modelo()->TextoResumen(0), QStringLiteral("42"));
}

// In a read-only form the add button of an add/modify/delete grid becomes a
// view button once: configured again it is not widened a second time.
TEST_F(TConfiguracionControlesTest, ElBotonAgregarDeSoloLecturaSeEnsanchaUnaSolaVez) {
  auto abm = std::make_shared<TGrillaABMCompuesto>();
  abm->CrearMiembros();
  TRaizCompuesta vaciar(abm);
  // Member 1 of the composite is its add button, asserted below to have button type 1.
  const PComponente agregar = abm->ObtenerMiembro(1);
  auto propiedades = Soporta<IBotonPropiedades>(agregar);
  ASSERT_EQ(propiedades->ObtenerBotonTipo(), 1);
  propiedades->FijarMostrarImagen(true);
  // Read-only is what turns the add button into a view button.
  Soporta<IItemPuntoHojaPropiedades>(agregar)->FijarSoloLectura(true);
  TGrillaDatos grilla(contenedor_);
  // The grid sits to the button's left, so the button can only widen leftwards into the grid's
  // width.
  grilla.setGeometry(1, 1, 300, 100);
  QPushButton boton(contenedor_);
  boton.setGeometry(310, 1, 75, 25);
  // Configured twice, to show the widening is applied only once.
  for (int vez = 0; vez < 2; ++vez) {
    ConfigurarBoton(boton, agregar);
    EXPECT_EQ(boton.text(), QString::fromUtf8(kTituloVerFila));
    // From 310 wide 75, the button grows to 105 by moving its left edge 30 pixels to 280, so its
    // right edge stays at 385, and it becomes 37 high.
    EXPECT_EQ(boton.geometry(), QRect(280, 1, 105, 37)) << vez;
    // The grid gives up those same 30 pixels: 300 - 30 = 270.
    EXPECT_EQ(grilla.width(), 270) << vez;
    EXPECT_TRUE(boton.isEnabled());
    EXPECT_FALSE(boton.icon().isNull());
  }
  // Placed anew (a refresh in place), it is widened again from there.
  boton.setGeometry(310, 1, 75, 25);
  ConfigurarBoton(boton, agregar);
  // After being placed anew at 75 wide, it widens to 105 again.
  EXPECT_EQ(boton.width(), 105);
}

TEST_F(TConfiguracionControlesTest, BotonesPorTipo) {
  struct TCaso {
    int tipo;
    bool soloLectura;
    bool visible;
    bool habilitado;
    const char* texto;
    const char* ayuda;
  };
  // Inside an add/modify/delete grid.
  const TCaso casos[] = {
      {2, false, true, true, "&Modificar", "ndsDatos"},
      {3, true, false, false, "&Eliminar", "ndsDatos"},
      {4, true, true, true, "", "Ayuda"},
  };
  auto abm = std::make_shared<TGrillaABMCompuesto>();
  abm->CrearMiembros();
  TRaizCompuesta vaciar(abm);
  for (const TCaso& caso : casos) {
    auto boton = std::make_shared<TBoton>();
    // Added to the composite so each button counts as inside an add/modify/delete grid.
    abm->Agregar(boton);
    boton->FijarBotonTipo(std::uint8_t(caso.tipo));
    boton->FijarMostrarImagen(true);
    boton->FijarSoloLectura(caso.soloLectura);
    boton->FijarTitulo(caso.tipo == 2 ? QStringLiteral("&Modificar")
                                      : caso.tipo == 3 ? QStringLiteral("&Eliminar") : QStringLiteral("Ayuda"));
    // Types 2 and 3 name the grid's table, which becomes their help text.
    if (caso.tipo != 4) boton->ObtenerTablaABM()->Asignar({QStringLiteral("ndsDatos")});
    QPushButton control(contenedor_);
    // Shown first, so isVisibleTo reflects only what the configuration hides.
    control.show();
    ConfigurarBoton(control, boton);
    EXPECT_EQ(control.isVisibleTo(contenedor_), caso.visible) << caso.tipo;
    EXPECT_EQ(control.isEnabled(), caso.habilitado) << caso.tipo;
    EXPECT_EQ(control.text(), QString::fromUtf8(caso.texto)) << caso.tipo;
    EXPECT_EQ(AyudaBoton(control), QString::fromUtf8(caso.ayuda)) << caso.tipo;
    // No button gets a tooltip, whichever of the help sources it takes.
    EXPECT_TRUE(control.toolTip().isEmpty()) << caso.tipo;
    EXPECT_FALSE(control.icon().isNull()) << caso.tipo;
    // Read-only disabled it; configured again without it, it is enabled again.
    boton->FijarSoloLectura(false);
    ConfigurarBoton(control, boton);
    EXPECT_TRUE(control.isEnabled()) << caso.tipo;
    EXPECT_TRUE(control.isVisibleTo(contenedor_)) << caso.tipo;
  }
}
