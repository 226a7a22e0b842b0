#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>
#include <type_traits>

#include "EedfError.h"
#include "IPresentadorMVP.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "PropiedadesEDF.h"
#include "PruebaEDF.h"
#include "THojas.h"
#include "TipoComponente.h"

namespace {

// The points hold counted references back to the definition: only Crear
// makes one.
static_assert(!std::is_default_constructible_v<TArchivoEDF>);

// Counts Actualizar calls, so a test can check how many times a load notified the model.
class TObservador : public IObservador {
 public:
  int llamadas = 0;
  void Actualizar(IInterfaz*) override { ++llamadas; }
};

// Item(1, "a") gives <Item Nombre="a" Tipo="1">. Whatever comes in mas follows the Tipo value with
// nothing between, so it must begin with a space.
QString Item(int tipo, const QString& nombre, const QString& mas = {}) {
  return QStringLiteral("<Item Nombre=\"%1\" Tipo=\"%2\"%3>").arg(nombre).arg(tipo).arg(mas);
}

// The names of the components, in their order, read through IItemPuntoPropiedades.
QStringList Nombres(const TListaComponentes& componentes) {
  QStringList nombres;
  for (const auto& c : componentes) nombres.append(Como<IItemPuntoPropiedades>(c)->ObtenerNombre());
  return nombres;
}

// Two points; the first has a visible and a hidden subpoint, the second is
// hidden. Line numbers are in the comments.
const QStringList dosPuntos = {
    "<Punto Nombre=\"P1\" Titulo=\"Primero\" Visible=\"1\">",  // 2
    Item(1, "a"), "</Item>",                                       // 3
    "<Punto Nombre=\"S1\" Visible=\"1\">",                       // 5
    Item(1, "b"), "</Item>",                                       // 6
    "</Punto>",                                                    // 8
    "<punto Nombre=\"S2\">",                                      // 9: hidden, lower case
    Item(1, "c"), "</Item>",                                       // 10
    "</Punto>",                                                    // 12
    "</Punto>",                                                    // 13
    "<Punto Nombre=\"P2\" SiempreActivado=\"1\" Modulos=\"m1&#13;&#10;m2\" Condicion=\"t.c=1\">",  // 14
    Item(0, "d"), "</Item>",                                       // 15
    "</Punto>",                                                    // 17
};

class TArchivoEDFTest : public TPruebaEDF {};

TEST_F(TArchivoEDFTest, ParsesHeaderPointsAndSubpointsWithTheirLines) {
  auto archivo = Analizada(dosPuntos);
  EXPECT_FALSE(archivo->ObtenerPendiente());
  EXPECT_EQ(archivo->ObtenerFicha()->ObtenerNombre(), QStringLiteral("Sin título"));
  EXPECT_EQ(archivo->ObtenerFicha()->ObtenerDetalle(), QStringLiteral("Vedav sin título"));
  ASSERT_EQ(archivo->CantidadPuntos(), 2);
  const auto p1 = archivo->ObtenerPunto(0), p2 = archivo->ObtenerPunto(1);
  // ObtenerLinea is the index of the opening line and ObtenerLineas counts through the closing
  // line: P1 runs from 2 to 13, so 12 lines.
  EXPECT_EQ(p1->ObtenerLinea(), 2);
  EXPECT_EQ(p1->ObtenerLineas(), 12);
  EXPECT_EQ(p1->ObtenerTitulo(), QStringLiteral("Primero"));
  ASSERT_EQ(p1->CantidadSubpuntos(), 2);
  EXPECT_EQ(p1->ObtenerSubpunto(0)->ObtenerLinea(), 5);
  // S1 runs from 5 to its closing line at 8, four lines.
  EXPECT_EQ(p1->ObtenerSubpunto(0)->ObtenerLineas(), 4);
  EXPECT_EQ(p1->ObtenerSubpunto(1)->ObtenerLinea(), 9);
  // The lower-case opening line is still read as a subpoint; with no Visible attribute it is
  // hidden.
  EXPECT_FALSE(p1->ObtenerSubpunto(1)->ObtenerVisible());
  EXPECT_EQ(p1->ObtenerSubpunto(1)->ObtenerArchivoEDF(), archivo);
  EXPECT_EQ(p2->ObtenerLinea(), 14);
  EXPECT_EQ(p2->ObtenerLineas(), 4);
  // P2 has no Visible attribute, so it reads as hidden.
  EXPECT_FALSE(p2->ObtenerVisible());
  EXPECT_TRUE(p2->ObtenerSiempreActivado());
  // Each &#13;&#10; in Modulos is a line break, so the value splits into two lines.
  EXPECT_EQ(p2->ObtenerModulos()->Lineas(), (QStringList{"m1", "m2"}));
  EXPECT_EQ(p2->ObtenerCondicion(), QStringLiteral("t.c=1"));
  EXPECT_EQ(p2->ObtenerArchivoEDF(), archivo);
}

TEST_F(TArchivoEDFTest, LoadsTheSelectedLines) {
  auto archivo = Analizada(dosPuntos);
  // All points: visible points and visible subpoints only.
  EXPECT_EQ(Nombres(Cargar(*archivo, -1)), (QStringList{"a", "b"}));
  // A point: its whole block, hidden subpoints included.
  EXPECT_EQ(Nombres(Cargar(*archivo, 0)), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(Nombres(Cargar(*archivo, 0, 1)), (QStringList{"c"}));
  // P2 is hidden, yet selecting it by index still loads its component.
  EXPECT_EQ(Nombres(Cargar(*archivo, 1)), (QStringList{"d"}));
  // In design mode a point is only its own components.
  ModoDiseno = true;
  // Outside design mode point 0 took its subpoints' lines too; here it gives only a, and (0, 0)
  // gives only S1's b.
  EXPECT_EQ(Nombres(Cargar(*archivo, 0)), (QStringList{"a"}));
  EXPECT_EQ(Nombres(Cargar(*archivo, 0, 0)), (QStringList{"b"}));
  EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(TArchivoEDFTest, ALoadNotifiesTheModelsObserversOnceAndRecordsLines) {
  auto archivo = Analizada(dosPuntos);
  auto raiz = Raiz();
  auto observador = std::make_shared<TObservador>();
  raiz->Adjuntar(observador);
  // Set before the load so the test can see the load clear it.
  archivo->FijarModificado(true);
  archivo->FijarModelo(raiz);
  archivo->SeleccionarPunto(0, -1);
  EXPECT_EQ(observador->llamadas, 1);
  EXPECT_FALSE(archivo->ObtenerModificado());
  EXPECT_EQ(archivo->ObtenerPuntoActual(), 0);
  // The root gets one member, the load group, which holds the components read.
  const auto grupo = Como<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0));
  EXPECT_EQ(TipoComponente(grupo), 11);
  EXPECT_EQ(grupo->ObtenerMiembro(2)->ObtenerLinea(), 10);
  // -1 means the load recorded no failing line.
  EXPECT_EQ(archivo->LineaError(), -1);
}

// A point with one item line (line 3) that fails, and its expected messages.
TEST_F(TArchivoEDFTest, EveryComponentErrorShowsItsLineThenTheGeneralMessage) {
  const QString tipo = QStringLiteral("Error de formato EDF. No existe el tipo de componente especificado.\r\n\r\nEn línea: ");
  const QString general =
      QStringLiteral("Error de formato EDF. No se pudo leer una propiedad general del componente.\r\n\r\nEn línea: ");
  const QString avanzada =
      QStringLiteral("Error de formato EDF. No se pudo leer una propiedad avanzada del componente.\r\n\r\nEn línea: ");
  // Unknown kinds give the type message. A Tipo that is not a number, or a common attribute that
  // does not read (bad number, code above 255, unclosed escape or quote), gives the general
  // message. Attributes read only for particular kinds give the advanced message.
  struct TCaso {
    QString linea, mensaje;
  } casos[] = {
      {"<Item Tipo=\"11\">", tipo},
      {"<Item Tipo=\"19\">", tipo},
      {"<Item Tipo=\"-1\">", tipo},
      {"<Item Tipo=\"uno\">", general},
      {"<Item Tipo=\"1\" Ancho=\"abc\">", general},
      {"<Item Tipo=\"1\" FuenteSize=\"8x\">", general},
      {"<Item Tipo=\"1\" Requerido=\"256\">", general},
      {"<Item Tipo=\"1\" Nombre=\"&#300;\">", general},
      {"<Item Tipo=\"1\" Descripcion=\"&#65\">", general},
      {"<Item Tipo=\"1\" Nombre=\"sin cierre>", general},
      {"<Item Tipo=\"0\" Punto=\"x\">", avanzada},
      {"<Item Tipo=\"4\" Columnas=\"dos\">", avanzada},
      {"<Item Tipo=\"13\" BotonTipo=\"999\">", avanzada},
      {"<Item Tipo=\"0\" Titulo=\"&#9999;\">", avanzada},
      {"<Item Tipo=\"10\" Punto=\"\" Edicion=\"1\" CampoABM=\"&#1\">", avanzada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea.toStdString());
    // Emptied per case so each case's messages are compared on their own.
    interaccion_->Limpiar();
    auto archivo = Analizada({"<Punto Nombre=\"1\" Visible=\"1\">", Item(1, "antes"), "</Item>", c.linea, "</Item>",
                              "</Punto>"});
    auto raiz = Raiz();
    auto observador = std::make_shared<TObservador>();
    raiz->Adjuntar(observador);
    archivo->FijarModelo(raiz);
    // The messages are shown first; then the load ends with the silent abort and no further text.
    EXPECT_THROW(archivo->SeleccionarPunto(0, -1), EAbortoSilencioso);
    EXPECT_EQ(Mensajes(), (QStringList{c.mensaje + "6", CargaFallida()}));
    EXPECT_EQ(archivo->LineaError(), 5);
    EXPECT_EQ(LineaError, 5);
    // A failed load adds nothing to the root and never notifies its observer. It also leaves the
    // change counter balanced.
    EXPECT_EQ(raiz->CantidadMiembros(), 0);
    EXPECT_EQ(observador->llamadas, 0);
    EXPECT_EQ(CambioGlobal, 0);
  }
}

// linea(n) lists n - 1 column names, because the caption column counts as well, and always 100 row
// names. linea(101) gives 101 x 100 = 10100 cells; linea(100) gives exactly 10000.
TEST_F(TArchivoEDFTest, AComponentGridOfMoreThanTenThousandCellsIsNotValid) {
  // Columns count with the caption column: 100 x 100 is the cap, 101 x 100 beyond it.
  const auto linea = [](int columnas) {
    // Names are joined with &#13;&#10;, which reads back as one name per line.
    return QStringLiteral("<Item Tipo=\"12\" Columnas=\"%1\" Filas=\"%2\">")
        .arg(QStringList(columnas - 1, QStringLiteral("c")).join(QStringLiteral("&#13;&#10;")),
             QStringList(100, QStringLiteral("f")).join(QStringLiteral("&#13;&#10;")));
  };
  auto archivo = Analizada({"<Punto Nombre=\"1\" Visible=\"1\">", linea(101), "</Item>", "</Punto>"});
  archivo->FijarModelo(Raiz());
  EXPECT_THROW(archivo->SeleccionarPunto(0, -1), EAbortoSilencioso);
  EXPECT_EQ(Mensajes(), (QStringList{QStringLiteral("Error de formato EDF. No se pudo leer una propiedad avanzada del "
                                                    "componente.\r\n\r\nEn línea: 4"),
                                     CargaFallida()}));

  interaccion_->Limpiar();
  archivo = Analizada({"<Punto Nombre=\"1\" Visible=\"1\">", linea(100), "</Item>", "</Punto>"});
  const auto componentes = Cargar(*archivo, 0);
  ASSERT_EQ(componentes.size(), 1u);
  // 99 named columns plus the caption column, times 100 rows, is 10000 cells: the cap itself is
  // accepted.
  EXPECT_EQ(Como<IItemPuntoCompuesto>(componentes[0])->CantidadMiembros(), 10000);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TArchivoEDFTest, CaptionCountsBeyondTheListsAreClampedOnReadingAndWrittenBackAsRead) {
  const QString linea = QStringLiteral(
      "<Item Tipo=\"12\" Columnas=\"A&#13;&#10;B\" Filas=\"&#13;&#10;F\" TituloColumnas=\"7\" TituloFilas=\"-2\">");
  auto archivo = Analizada({"<Punto Nombre=\"1\" Visible=\"1\">", linea, "</Item>", "</Punto>"});
  const auto componentes = Cargar(*archivo, 0);
  ASSERT_EQ(componentes.size(), 1u);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  const auto grilla = Como<IGrillaComponentesPropiedades>(componentes[0]);
  // The counts are kept as read, 7 and -2, even though only 3 columns and 2 rows exist.
  EXPECT_EQ(grilla->ObtenerTituloColumnas(), 7);
  EXPECT_EQ(grilla->ObtenerTituloFilas(), -2);
  // Every cell is a caption cell (all three columns) and no row is.
  const auto celdas = Como<IItemPuntoCompuesto>(componentes[0])->ObtenerMiembros();
  // Two column names plus the caption column give 3 columns. The empty first line of Filas still
  // makes a row, so there are 2 rows and 6 cells.
  ASSERT_EQ(celdas.size(), 6u);
  for (const auto& celda : celdas) EXPECT_EQ(TipoComponente(celda), 0);
  const QString escrita = PropiedadesEDF::LineaItem(componentes[0]);
  // The written line carries the counts as read, not as clamped, so a round trip leaves them
  // unchanged.
  EXPECT_TRUE(escrita.contains(QStringLiteral(" TituloColumnas=\"7\" TituloFilas=\"-2\" "))) << escrita.toStdString();
}

TEST_F(TArchivoEDFTest, AnUnknownKindWithoutItsClosingLineOpensAnEmptyGroup) {
  auto archivo = Analizada({"<Punto Nombre=\"1\" Visible=\"1\">", "<Item Nombre=\"g\" Tipo=\"11\" Alto=\"7\">",
                            Item(1, "hermano"), "</Item>", "</Punto>"});
  const auto componentes = Cargar(*archivo, 0);
  // The unknown kind's line opens a group that takes no members. The next item and its closing
  // line stay in the point as the group's sibling.
  ASSERT_EQ(componentes.size(), 2u);
  EXPECT_EQ(TipoComponente(componentes[0]), 11);
  EXPECT_EQ(Como<IItemPuntoCompuesto>(componentes[0])->CantidadMiembros(), 0);
  // The group still keeps the common attributes read from its line, such as Alto.
  EXPECT_EQ(Como<IItemPuntoPropiedades>(componentes[0])->ObtenerAlto(), 7);
  EXPECT_EQ(Nombres(componentes), (QStringList{"g", "hermano"}));
  // Written back, the group stands for its members: none.
  ModoDiseno = true;
  archivo->EscribirComponentes();
  EXPECT_EQ(archivo->ObtenerLineas().mid(2, 4),
            (QStringList{"<Punto Nombre=\"1\" Visible=\"1\">", PropiedadesEDF::LineaItem(componentes[1]), "</Item>",
                         "</Punto>"}));
}

// Each case must fail parsing with the single "not valid" message, stay pending and keep no
// points.
TEST_F(TArchivoEDFTest, MalformedOutlinesAreNotValid) {
  const QString punto = QStringLiteral("<Punto Nombre=\"1\" Visible=\"1\">");
  struct TCaso {
    const char* nombre;
    QStringList lineas;
  } casos[] = {
      {"no lines", {}},
      {"one line", {kDeclaracion}},
      {"no declaration", {"<Vedav>", punto, "</Punto>", "</Vedav>"}},
      {"unclosed escape in the header", {kDeclaracion, "<Vedav Nombre=\"a&#65\">", "</Vedav>"}},
      {"code above 255 in a point", {kDeclaracion, kEncabezado, "<Punto Titulo=\"&#256;\">", "</Punto>", "</Vedav>"}},
      {"unclosed quote in a point", {kDeclaracion, kEncabezado, "<Punto Titulo=\"abc>", "</Punto>", "</Vedav>"}},
      {"point without its closing line", {kDeclaracion, kEncabezado, punto, Item(1, "a"), "</Item>", "</Vedav>"}},
      {"subpoint without its closing line", {kDeclaracion, kEncabezado, punto, "<Punto Nombre=\"s\">", "</Vedav>"}},
      {"point inside a subpoint",
       {kDeclaracion, kEncabezado, punto, "<Punto Nombre=\"s\">", "<Punto Nombre=\"t\">", "</Punto>", "</Punto>",
        "</Punto>", "</Vedav>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    interaccion_->Limpiar();
    // Built with Definicion, not Analizada, so the lines are exactly the case's and nothing is
    // wrapped around them.
    auto archivo = Definicion(c.lineas);
    EXPECT_THROW(archivo->Analizar(), EAbortoSilencioso);
    EXPECT_EQ(Mensajes(), QStringList{kNoValido});
    EXPECT_TRUE(archivo->ObtenerPendiente());
    EXPECT_EQ(archivo->CantidadPuntos(), 0);
  }
}

TEST_F(TArchivoEDFTest, TheDeclarationIsCheckedOnlyWhilePending) {
  auto archivo = Analizada(dosPuntos);
  ASSERT_EQ(archivo->CantidadPuntos(), 2);
  // Again pending: the same message every time, and nothing changes.
  archivo->ObtenerLineas()[0] = QStringLiteral("<?xml version=\"1.0\"?>");
  archivo->ObtenerLineas()[1] = QStringLiteral("<Vedav Nombre=\"Otro\">");
  archivo->FijarPendiente(true);
  // The declaration without an encoding fails on every call while pending stays set, with the same
  // message each time.
  EXPECT_THROW(archivo->Analizar(), EAbortoSilencioso);
  EXPECT_THROW(archivo->Analizar(), EAbortoSilencioso);
  EXPECT_EQ(Mensajes(), (QStringList{kNoValido, kNoValido}));
  // A failed parse leaves the points from the earlier parse in place.
  EXPECT_EQ(archivo->CantidadPuntos(), 2);
  // Not pending: the header stays and the points are read again.
  archivo->FijarPendiente(false);
  archivo->ObtenerLineas().remove(14, 4);
  archivo->Analizar();
  EXPECT_EQ(archivo->ObtenerFicha()->ObtenerNombre(), QStringLiteral("Sin título"));
  EXPECT_EQ(archivo->CantidadPuntos(), 1);
  // Any case, anywhere in line 0.
  archivo->ObtenerLineas()[0] = QStringLiteral("\xEF\xBB\xBF<?XML VERSION=\"1.0\" ENCODING=\"UTF-8\"?>");
  archivo->FijarPendiente(true);
  archivo->Analizar();
  EXPECT_EQ(archivo->ObtenerFicha()->ObtenerNombre(), QStringLiteral("Otro"));
}

TEST_F(TArchivoEDFTest, ATopLevelPointLineMustBeCapitalised) {
  // At top level a lower-case line starts no point, and the parse does not fail over it.
  auto archivo = Analizada({"<punto Nombre=\"x\" Visible=\"1\">", "</punto>"});
  EXPECT_EQ(archivo->CantidadPuntos(), 0);
}

TEST_F(TArchivoEDFTest, OpeningReadsWindows1252LinesAndAMissingFileRaises) {
  auto archivo = TArchivoEDF::Crear();
  archivo->FijarArchivo(Ruta() + QStringLiteral("No existe.edf"));
  try {
    archivo->Abrir();
    FAIL() << "no error";
  } catch (const EedfError& e) {
    // The message names the file without its folder.
    EXPECT_EQ(e.Mensaje(), QStringLiteral("No se pudo acceder al archivo de sistema No existe.edf. Si el problema "
                                          "persiste, contáctese con el administrador."));
  }
  // The failure is raised to the caller and nothing is logged.
  EXPECT_TRUE(interaccion_->Registros().empty());

  // Lines end in both "\n" and "\r\n" here and the bytes are Windows-1252; the five expected lines
  // and the decoded texts below check both.
  EscribirArchivo(QStringLiteral("Vedav.edf"),
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Vedav Nombre=\"Investigaci\xF3n \x96 \x80\">\n"
                  "<Punto Titulo=\"A\xF1o\" Visible=\"1\">\r\n</Punto>\r\n</Vedav>\r\n");
  archivo->FijarArchivo(Ruta() + QStringLiteral("Vedav.edf"));
  // Cleared first so the test shows that Abrir sets pending again, which makes the next Analizar
  // read the header.
  archivo->FijarPendiente(false);
  archivo->Abrir();
  EXPECT_TRUE(archivo->ObtenerPendiente());
  EXPECT_EQ(archivo->ObtenerLineas().size(), 5);
  archivo->Analizar();
  EXPECT_EQ(archivo->ObtenerFicha()->ObtenerNombre(), QStringLiteral("Investigación – €"));
  EXPECT_EQ(archivo->ObtenerPunto(0)->ObtenerTitulo(), QStringLiteral("Año"));
}

// The blank definition a new form starts with.
const QStringList definicionEnBlanco = {
    kDeclaracion,
    kEncabezado,
    "<Punto Nombre=\"1\" Resumen=\"Punto 1\" Titulo=\"Punto 1\" Detalle=\"Punto Nro. 1\" Visible=\"1\">",
    "</Punto>",
    "</Vedav>",
};

TEST_F(TArchivoEDFTest, ATextBoxAddedToTheBlankDefinitionIsWrittenExactly) {
  auto archivo = Definicion(definicionEnBlanco);
  archivo->Analizar();
  ModoDiseno = true;
  Cargar(*archivo, 0);
  const auto raiz = Como<IItemPuntoCompuesto>(archivo->ObtenerModelo());
  // The text box is added to the load group, the root's only member, with its default attributes.
  Como<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0))->Agregar(std::make_shared<THojaCuadro>());
  archivo->EscribirComponentes();
  EXPECT_EQ(archivo->ObtenerLineas(),
            (QStringList{definicionEnBlanco[0], definicionEnBlanco[1], definicionEnBlanco[2],
                         "<Item Nombre=\"\" Tipo=\"1\" Ancho=\"200\" Alto=\"21\" Margen=\"10\" AnclaDerecha=\"0\" "
                         "Alineacion=\"1\" Visible=\"1\" Fuente=\"Tahoma\" FuenteSize=\"8\" Negrita=\"0\" "
                         "Italica=\"0\" Subrayado=\"0\" BordePlano=\"1\" Tabla=\"\" Campo=\"\" Longitud=\"0\" "
                         "EventoID=\"0\" SoloLectura=\"0\" Requerido=\"0\" Referencia=\"0\" Descripcion=\"\" "
                         "Articulo=\"1\" Plural=\"0\" Acciones=\"\" IgnorarPlantilla=\"0\" Autollenado=\"0\" "
                         "Calculado=\"0\">",
                         "</Item>", "</Punto>", "</Vedav>"}));
  EXPECT_EQ(archivo->ObtenerPunto(0)->ObtenerLineas(), 4);
}

TEST_F(TArchivoEDFTest, WritingOutsideDesignModeDoesNothing) {
  auto archivo = Analizada(dosPuntos);
  const QStringList antes = archivo->ObtenerLineas();
  Cargar(*archivo, 0);
  // Outside design mode the call leaves every line as it was.
  archivo->EscribirComponentes();
  EXPECT_EQ(archivo->ObtenerLineas(), antes);
}

TEST_F(TArchivoEDFTest, WritingAPointMovesItsSubpointsAndThePointsBelow) {
  auto archivo = Analizada(dosPuntos);
  ModoDiseno = true;
  Cargar(*archivo, 0);
  // The root's member 0 is the load group; in design mode it holds only P1's own item a.
  const auto grupo = Como<IItemPuntoCompuesto>(Como<IItemPuntoCompuesto>(archivo->ObtenerModelo())->ObtenerMiembro(0));
  grupo->Agregar(std::make_shared<THojaCuadro>());
  grupo->Agregar(std::make_shared<THojaCuadro>());
  archivo->EscribirComponentes();
  const auto p1 = archivo->ObtenerPunto(0);
  // Each new item writes an opening and a closing line, so P1 grows from 12 to 16. S1, S2 and P2
  // each move down by 4.
  EXPECT_EQ(p1->ObtenerLineas(), 16);
  EXPECT_EQ(p1->ObtenerSubpunto(0)->ObtenerLinea(), 9);
  EXPECT_EQ(p1->ObtenerSubpunto(1)->ObtenerLinea(), 13);
  EXPECT_EQ(archivo->ObtenerPunto(1)->ObtenerLinea(), 18);
  const QStringList& lineas = archivo->ObtenerLineas();
  EXPECT_TRUE(lineas[9].startsWith(u"<Punto Nombre=\"S1\""));
  EXPECT_TRUE(lineas[13].startsWith(u"<punto Nombre=\"S2\""));
  EXPECT_TRUE(lineas[18].startsWith(u"<Punto Nombre=\"P2\""));

  // A subpoint written with one component less: its parent shrinks.
  Cargar(*archivo, 0, 0);
  // Loading S1 alone gives a group holding only b; removing b shrinks S1 to its two lines.
  const auto sub = Como<IItemPuntoCompuesto>(Como<IItemPuntoCompuesto>(archivo->ObtenerModelo())->ObtenerMiembro(0));
  sub->Quitar(sub->ObtenerMiembro(0));
  archivo->EscribirComponentes();
  EXPECT_EQ(p1->ObtenerSubpunto(0)->ObtenerLineas(), 2);
  // S2, P1's count and P2 each shift back by 2 for the two lines removed from S1.
  EXPECT_EQ(p1->ObtenerSubpunto(1)->ObtenerLinea(), 11);
  EXPECT_EQ(p1->ObtenerLineas(), 14);
  EXPECT_EQ(archivo->ObtenerPunto(1)->ObtenerLinea(), 16);

  // The outline kept in memory is what parsing the lines gives.
  auto copia = Definicion(archivo->ObtenerLineas());
  // Parsing the written lines afresh must give the outline kept in memory.
  copia->Analizar();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(copia->ObtenerPunto(i)->ObtenerLinea(), archivo->ObtenerPunto(i)->ObtenerLinea());
    EXPECT_EQ(copia->ObtenerPunto(i)->ObtenerLineas(), archivo->ObtenerPunto(i)->ObtenerLineas());
  }
  EXPECT_EQ(copia->ObtenerPunto(0)->ObtenerSubpunto(1)->ObtenerLinea(), 11);
}

TEST_F(TArchivoEDFTest, HeadersAreRewrittenInFullAndValuesRoundTrip) {
  auto archivo = Analizada(dosPuntos);
  // The name holds quotes, angle brackets, a line break and an ampersand. Each is written as a
  // numeric escape, and the & of "&#65;" becomes &#38;, so the text reads back literally.
  archivo->ObtenerFicha()->FijarNombre(QStringLiteral("Nombre \"con\" <signos>\r\ny &#65;"));
  const auto p2 = archivo->ObtenerPunto(1);
  p2->FijarCondicion(QStringLiteral("a.b=1\r\na.c=2"));
  p2->FijarFondoEstatico(true);
  archivo->FijarPuntoActual(1);
  archivo->EscribirEncabezados();
  EXPECT_EQ(archivo->ObtenerLineas()[1],
            QStringLiteral("<Vedav Nombre=\"Nombre &#34;con&#34; &#60;signos&#62;&#13;&#10;y &#38;#65;\" "
                           "Resumen=\"Vedav sin título\" Titulo=\"ST\" Detalle=\"Vedav sin título\">"));
  // The point line is rewritten with every point attribute in this fixed order, empty and default
  // values included; Modulos keeps the two lines read.
  EXPECT_EQ(archivo->ObtenerLineas()[14],
            QStringLiteral("<Punto Nombre=\"P2\" Resumen=\"\" Titulo=\"\" Detalle=\"\" FondoEstatico=\"1\" "
                           "Visible=\"0\" SiempreActivado=\"1\" Condicion=\"a.b=1&#13;&#10;a.c=2\" OperadorOR=\"0\" "
                           "Modulos=\"m1&#13;&#10;m2\">"));
  auto copia = Definicion(archivo->ObtenerLineas());
  copia->Analizar();
  // A fresh parse of the written lines gives back the same name, condition and static-background
  // flag.
  EXPECT_EQ(copia->ObtenerFicha()->ObtenerNombre(), archivo->ObtenerFicha()->ObtenerNombre());
  EXPECT_EQ(copia->ObtenerPunto(1)->ObtenerCondicion(), p2->ObtenerCondicion());
  EXPECT_TRUE(copia->ObtenerPunto(1)->ObtenerFondoEstatico());
}

TEST_F(TArchivoEDFTest, PointsAreAddedAndInsertedWithTheirLines) {
  auto archivo = Analizada(dosPuntos);
  auto nuevo = std::make_shared<TPunto>();
  nuevo->FijarNombre(QStringLiteral("P3"));
  archivo->AgregarPunto(nuevo);
  EXPECT_EQ(archivo->CantidadPuntos(), 3);
  EXPECT_EQ(nuevo->ObtenerLinea(), 18);
  EXPECT_EQ(nuevo->ObtenerLineas(), 2);
  EXPECT_EQ(nuevo->ObtenerArchivoEDF(), archivo);
  EXPECT_TRUE(archivo->ObtenerLineas()[18].startsWith(u"<Punto Nombre=\"P3\""));
  EXPECT_EQ(archivo->ObtenerLineas()[19], QStringLiteral("</Punto>"));
  EXPECT_EQ(archivo->ObtenerLineas()[20], QStringLiteral("</Vedav>"));
  // Adding a point does not make it current.
  EXPECT_EQ(archivo->ObtenerPuntoActual(), -1);

  // Inserted before P2, whatever point is current: P2 keeps its line, below.
  archivo->FijarPuntoActual(0);
  auto antes = std::make_shared<TPunto>();
  antes->FijarNombre(QStringLiteral("P1b"));
  // P1b takes P2's opening line at 14 and its two lines push P2 down to 16.
  archivo->InsertarPunto(archivo->ObtenerPunto(1), antes);
  EXPECT_EQ(archivo->ObtenerPuntoActual(), 0);
  ASSERT_EQ(archivo->CantidadPuntos(), 4);
  EXPECT_EQ(archivo->ObtenerPunto(1), antes);
  EXPECT_EQ(antes->ObtenerLinea(), 14);
  EXPECT_EQ(archivo->ObtenerPunto(2)->ObtenerLinea(), 16);
  EXPECT_TRUE(archivo->ObtenerLineas()[16].startsWith(u"<Punto Nombre=\"P2\""));

  // A subpoint added to a point takes that point's closing line.
  auto sub = std::make_shared<TPunto>();
  sub->FijarNombre(QStringLiteral("S"));
  archivo->FijarPuntoActual(1);
  antes->AgregarSubpunto(sub);
  // P1b ran from 14 to 15. The subpoint's two lines go in at 15, before P1b's closing line, which
  // moves to 17; P2 moves to 18.
  EXPECT_EQ(sub->ObtenerLinea(), 15);
  EXPECT_EQ(antes->ObtenerLineas(), 4);
  EXPECT_EQ(archivo->ObtenerPunto(2)->ObtenerLinea(), 18);

  auto copia = Definicion(archivo->ObtenerLineas());
  copia->Analizar();
  ASSERT_EQ(copia->CantidadPuntos(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(copia->ObtenerPunto(i)->ObtenerNombre(), archivo->ObtenerPunto(i)->ObtenerNombre());
    EXPECT_EQ(copia->ObtenerPunto(i)->ObtenerLinea(), archivo->ObtenerPunto(i)->ObtenerLinea());
    EXPECT_EQ(copia->ObtenerPunto(i)->ObtenerLineas(), archivo->ObtenerPunto(i)->ObtenerLineas());
  }
  EXPECT_EQ(copia->ObtenerPunto(1)->CantidadSubpuntos(), 1);
  // Inserting before a point that is not in the definition throws EIndiceLista.
  EXPECT_THROW(archivo->InsertarPunto(std::make_shared<TPunto>(), std::make_shared<TPunto>()), EIndiceLista);
}

TEST_F(TArchivoEDFTest, SavingAllWritesHeadersAndTheFileInWindows1252WithCrLf) {
  auto archivo = Analizada(dosPuntos);
  archivo->ObtenerFicha()->FijarTitulo(QStringLiteral("Año – 1"));
  archivo->FijarModificado(true);
  archivo->FijarPuntoActual(1);
  // Outside design mode nothing is saved.
  archivo->GuardarTodo();
  // Outside design mode GuardarTodo does not even create the file.
  EXPECT_FALSE(QFile::exists(archivo->ObtenerArchivo()));
  ModoDiseno = true;
  archivo->GuardarTodo();
  // Saving keeps the current point and clears the modified flag.
  EXPECT_EQ(archivo->ObtenerPuntoActual(), 1);
  EXPECT_FALSE(archivo->ObtenerModificado());
  QFile f(archivo->ObtenerArchivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The header is rewritten before saving, so Titulo carries the new title, in Windows-1252 bytes.
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Vedav Nombre=\"Sin t\xEDtulo\" "
                               "Resumen=\"Vedav sin t\xEDtulo\" Titulo=\"A\xF1o \x96 1\""));
  EXPECT_TRUE(bytes.endsWith("</Punto>\r\n</Vedav>\r\n"));
  // Every line, the last included, ends in CRLF, so the CRLF count equals the line count.
  EXPECT_EQ(bytes.count("\r\n"), archivo->ObtenerLineas().size());
}

TEST_F(TArchivoEDFTest, ASaveThatFailsPartWayLeavesThePreviousFileByteForByte) {
  ModoDiseno = true;
  auto archivo = Analizada(dosPuntos);
  archivo->GuardarTodo();
  QFile f(archivo->ObtenerArchivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray anterior = f.readAll();
  f.close();

  // 20000 one-byte characters make the new file more than twice the limit set below.
  archivo->ObtenerFicha()->FijarDetalle(QString(20000, QLatin1Char('x')));
  // A child process saves under a file-size limit half the new file's size,
  // as on a full disk: the write stops part way and the save must fail.
  const pid_t hijo = fork();
  ASSERT_NE(hijo, -1);
  if (hijo == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{10000, 10000};
    setrlimit(RLIMIT_FSIZE, &limite);
    int codigo = 0;
    try {
      archivo->GuardarTodo();
    } catch (const EedfError&) {
      // 3 is the only exit code the parent accepts: the save must fail with EedfError, not succeed
      // (0) or throw something else (4).
      codigo = 3;
    } catch (...) {
      codigo = 4;
    }
    // _exit ends the child without running atexit handlers or static destructors, so only the exit
    // code reaches the parent.
    _exit(codigo);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 3) << "the failed save was not reported";

  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == anterior) << "the previous file was changed";
  // Vedav.edf is the only file left in the folder: the failed save leaves no other file behind.
  EXPECT_EQ(QDir(Ruta()).entryList(QDir::Files), QStringList{"Vedav.edf"});
}

TEST_F(TArchivoEDFTest, LoadingIntoAPresentersModelRestoresTheCurrentPoint) {
  // A presenter that only holds a model; CargarPuntoEn loads into the model it returns.
  class TPresentador : public IPresentadorMVP {
   public:
    PInterfaz modelo;
    PInterfaz ObtenerModelo() const override { return modelo; }
    PInterfaz ObtenerVista() const override { return nullptr; }
    void FijarModelo(PInterfaz m) override { modelo = std::move(m); }
    void FijarVista(PInterfaz) override {}
  };
  auto archivo = Analizada(dosPuntos);
  auto presentador = std::make_shared<TPresentador>();
  presentador->modelo = Raiz();
  archivo->FijarPuntoActual(0);
  archivo->CargarPuntoEn(presentador, 1);
  // Point 1 was loaded, yet the current point is back to the 0 it was before.
  EXPECT_EQ(archivo->ObtenerPuntoActual(), 0);
  const auto raiz = Como<IItemPuntoCompuesto>(presentador->modelo);
  EXPECT_EQ(Nombres(Como<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0))->ObtenerMiembros()), QStringList{"d"});

  // A point that is not there: the load fails and the current point is back.
  EXPECT_THROW(archivo->CargarPuntoEn(presentador, 7), EAbortoSilencioso);
  EXPECT_EQ(Mensajes(), QStringList{CargaFallida()});
  EXPECT_EQ(archivo->ObtenerPuntoActual(), 0);
}

TEST_F(TArchivoEDFTest, StaleOutlineNumbersNeverReadOutsideTheLines) {
  auto archivo = Analizada(dosPuntos);
  archivo->ObtenerPunto(0)->FijarLineas(100000);
  archivo->ObtenerPunto(1)->FijarLinea(-50);
  // With P1's count far past the end, its block runs to the last line and takes P2's item d as
  // well.
  EXPECT_EQ(Nombres(Cargar(*archivo, 0)), (QStringList{"a", "b", "c", "d"}));
  // Loading from a negative start must still finish with one group in the root, which Cargar
  // checks.
  Cargar(*archivo, 1);
}

}  // namespace
