/*
 * Checks TMaquetador, which turns a TReporte of bands and objects into a TDocumentoReporte of
 * pages holding positioned texts, lines, marks and fills. The helpers pull a page's text elements
 * out and find one by its exact text. Most checks therefore compare positions, in layout units,
 * against the 10 mm page margin. The tests cover growing memos pushing objects below them and
 * fixed memos clipped with an ellipsis. They also cover detail bands that repeat per master
 * record, page breaks that keep objects whole, number formatting, alignment and justification.
 * Finally, they check script and field errors and cancelling through the progress callback.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "EReporte.h"
#include "TConjuntoDatos.h"
#include "TDatosReporteConjunto.h"
#include "TMaquetador.h"
#include "TReportePrueba.h"
#include "TTablaMemoria.h"

namespace {

// The text lines of a page, with their positions.
std::vector<TTextoPagina> Textos(const TPaginaReporte& pagina) {
  std::vector<TTextoPagina> textos;
  for (const auto& e : pagina.Elementos)
    if (const auto* t = std::get_if<TTextoPagina>(&e)) textos.push_back(*t);
  return textos;
}

// Returns the first text equal to texto. It throws rather than returning a fallback, so a missing
// text aborts the test and names the text.
const TTextoPagina& Buscar(const std::vector<TTextoPagina>& textos, const QString& texto) {
  for (const auto& t : textos)
    if (t.Texto == texto) return t;
  throw std::runtime_error("missing text " + texto.toStdString());
}

QStringList TodoElTexto(const TDocumentoReporte& d) {
  QStringList todo;
  // Splits each page's text into lines in page order and drops empty lines, so a whole document
  // can be compared with one expected list.
  for (int i = 0; i < int(d.Paginas.size()); ++i) todo << d.TextoPagina(i).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return todo;
}

}  // namespace

TEST(TMaquetadorTest, UnObjetoQueCreceEmpujaTodoLoQueTieneDebajoYLaBandaCrece) {
  TReporte r;
  PapelA4(r);
  TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
  banda.Alto = 60;
  banda.Estirar = true;
  TMemo& largo = Memo(banda, 0, 0, 120, 20, QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez once doce"));
  largo.AjusteLinea = true;
  largo.Estiramiento = TEstiramiento::AlturaReal;
  Memo(banda, 130, 0, 100, 20, QStringLiteral("Vecino"));  // same row: stays
  Memo(banda, 0, 20, 100, 20, QStringLiteral("Debajo"));
  Memo(banda, 130, 20, 100, 20, QStringLiteral("Al lado"));  // the row below stays level
  TCasilla& casilla = banda.Agregar<TCasilla>();
  // The comma operator only sequences the four assignments. The checkbox's top, 25, lies in the
  // row below the long memo, though at x 300 it is not under it.
  casilla.Izquierda = 300, casilla.Arriba = 25, casilla.Ancho = casilla.Alto = 20;
  TBanda& siguiente = r.AgregarBanda(TTipoBanda::Maestro);
  siguiente.Arriba = 60;
  siguiente.Alto = 20;
  Memo(siguiente, 0, 0, 100, 20, QStringLiteral("Siguiente"));

  const TDocumentoReporte d = TMaquetador(r).Preparar();
  ASSERT_EQ(d.Paginas.size(), 1u);
  const auto textos = Textos(d.Paginas[0]);
  // Output positions are absolute on the page, so every expected position adds this margin.
  const double margen = 10 * UnidadesPorMilimetro;
  double bajoLargo = 0;
  int lineasLargo = 0;
  for (const auto& t : textos)
    if (t.Izquierda < margen + 60 && t.Texto != QStringLiteral("Debajo") && t.Texto != QStringLiteral("Siguiente")) {
      bajoLargo = std::max(bajoLargo, t.Arriba + t.Alto);
      ++lineasLargo;
    }
  EXPECT_GE(lineasLargo, 3);
  // The lowest wrapped line's bottom, minus the memo's top (the margin) and its designed height
  // 20, gives the growth. The +1 is the one-unit gap between the memo edge and its text, as in the
  // Vecino check.
  const double crecio = bajoLargo + 1 - margen - 20;  // the long memo's growth
  EXPECT_NEAR(Buscar(textos, QStringLiteral("Vecino")).Arriba, margen + 1, 0.5);
  // Rows below shift by the full growth: with a growth of 30, "Debajo" is expected at margin + 51.
  EXPECT_NEAR(Buscar(textos, QStringLiteral("Debajo")).Arriba, margen + 20 + crecio + 1, 0.5);
  EXPECT_NEAR(Buscar(textos, QStringLiteral("Al lado")).Arriba, Buscar(textos, QStringLiteral("Debajo")).Arriba, 0.01);
  const TMarcaPagina* marca = nullptr;
  for (const auto& e : d.Paginas[0].Elementos)
    if (const auto* m = std::get_if<TMarcaPagina>(&e)) marca = m;
  ASSERT_NE(marca, nullptr);
  // The checkbox moves by the same growth although it sits in another column, because its row is
  // below the memo's.
  EXPECT_NEAR(marca->Caja.top(), margen + 25 + crecio, 0.5);
  // The band grew by the growth, keeping its room below; the next band follows it.
  EXPECT_NEAR(Buscar(textos, QStringLiteral("Siguiente")).Arriba, margen + 60 + crecio + 1, 0.5);
}

TEST(TMaquetadorTest, UnMemoFijoRecortaSuTextoConPuntosSuspensivosYNoSaleDeSuCaja) {
  TReporte r;
  PapelA4(r);
  TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
  banda.Alto = 100;
  const QString largo = QStringLiteral("Objetivo1 Objetivo2 Objetivo3 Objetivo4 Objetivo5 Objetivo6 Objetivo7 Objetivo8");
  struct TCaso {
    const char* nombre;
    bool ajuste;
    double alto;
    int lineas;
  } casos[] = {{"dos lineas", true, 40, 2}, {"una linea sin ajuste", false, 40, 1}, {"caja menor que una linea", true, 8, 1}};
  double y = 0;
  for (const TCaso& c : casos) {
    // The memos are stacked 5 apart, so each case's lines can be told apart by their top.
    TMemo& m = Memo(banda, 0, y, 150, c.alto, largo);
    m.AjusteLinea = c.ajuste;
    m.Nombre = QString::fromUtf8(c.nombre);
    y += c.alto + 5;
  }
  const TDocumentoReporte d = TMaquetador(r).Preparar();
  const double margen = 10 * UnidadesPorMilimetro;
  y = 0;
  for (const TCaso& c : casos) {
    std::vector<TTextoPagina> lineas;
    for (const auto& t : Textos(d.Paginas[0]))
      if (t.Arriba >= margen + y - 0.5 && t.Arriba < margen + y + c.alto) lineas.push_back(t);
    ASSERT_EQ(int(lineas.size()), c.lineas) << c.nombre;
    // 0x2026 is the ellipsis character; the last shown line must end with it, which proves the
    // text was cut.
    EXPECT_TRUE(lineas.back().Texto.endsWith(QChar(0x2026))) << c.nombre << lineas.back().Texto.toStdString();
    for (const auto& t : lineas) {
      EXPECT_LE(t.Izquierda + t.Ancho, margen + 150 + 0.01) << c.nombre;
      // The height bound applies only when a line fits its box. In the 8-high case the line is
      // taller than the box, so only its width is checked.
      if (c.alto >= t.Alto) {
        EXPECT_LE(t.Arriba + t.Alto, margen + y + c.alto + 0.01) << c.nombre;
      }
    }
    y += c.alto + 5;
  }
}

TEST(TMaquetadorTest, ElDetalleSeImprimeUnaVezPorFilaYElCuerpoUnaVezPorRegistroPrincipal) {
  // The detail reads a real dataset through the adapter, which puts its
  // current row back when the report is done.
  TTablaMemoria tabla;
  tabla.AgregarCampo(QStringLiteral("Nombre"), TTipoDato::Cadena, 40);
  tabla.Abrir();
  for (const char* n : {"Ana", "Berta", "Carla"}) {
    tabla.Agregar();
    tabla.CampoPorNombre(QStringLiteral("Nombre")).FijarComoTexto(QString::fromLatin1(n));
    tabla.Guardar();
  }
  // Record number 2 is Berta, as the current-row check at the end shows; after layout the table
  // must be back on it.
  tabla.FijarNumeroRegistro(2);
  TDatosReporteConjunto filas(tabla, QStringLiteral("Personas"), TRangoDatos::Todos);
  TDatosPrueba principal(QStringLiteral("Actividad"), {QStringLiteral("Titulo")},
                         {{QStringLiteral("Primera")}, {QStringLiteral("Segunda")}});

  TReporte r;
  PapelA4(r);
  r.Datos = {&principal, &filas};
  // Setting Principal repeats the whole body for each principal record, each copy on a new page,
  // so two records give two pages.
  r.Principal = &principal;
  TBanda& maestro = r.AgregarBanda(TTipoBanda::Maestro);
  maestro.Alto = 20;
  TMemo& titulo = Memo(maestro, 0, 0, 200, 20);
  titulo.Datos = &principal;
  titulo.Campo = QStringLiteral("Titulo");
  TBanda& detalle = r.AgregarBanda(TTipoBanda::Detalle);
  detalle.Arriba = 20;
  detalle.Alto = 20;
  detalle.Datos = &filas;
  TMemo& nombre = Memo(detalle, 0, 0, 200, 20);
  nombre.Datos = &filas;
  // The field name is lower-case while the table's is "Nombre", so the lookup is expected to
  // ignore case.
  nombre.Campo = QStringLiteral("nombre");

  const TDocumentoReporte d = TMaquetador(r).Preparar();
  ASSERT_EQ(d.Paginas.size(), 2u);  // each copy of the body from a new page
  EXPECT_EQ(d.TextoPagina(0), QStringLiteral("Primera\nAna\nBerta\nCarla"));
  EXPECT_EQ(d.TextoPagina(1), QStringLiteral("Segunda\nAna\nBerta\nCarla"));
  EXPECT_EQ(tabla.NumeroRegistro(), 2);
  EXPECT_EQ(principal.terminados, 1);

  // A detail over a source of the current row only prints that row.
  filas.FijarRango(TRangoDatos::RegistroActual);
  // Without Principal the body prints once, and the detail shows only Berta, the row made current
  // above.
  r.Principal = nullptr;
  EXPECT_EQ(TMaquetador(r).Preparar().TextoPagina(0), QStringLiteral("Primera\nBerta"));
}

TEST(TMaquetadorTest, LosSaltosDePaginaNoCortanObjetosSalvoLosMasAltosQueUnaPagina) {
  TReporte r;
  PapelA4(r);
  std::vector<QVariantList> filas;
  for (int i = 1; i <= 120; ++i) filas.push_back({QStringLiteral("Fila %1").arg(i)});
  TDatosPrueba datos(QStringLiteral("D"), {QStringLiteral("Texto")}, filas);
  r.Datos = {&datos};
  TBanda& detalle = r.AgregarBanda(TTipoBanda::Detalle);
  detalle.Alto = 30;
  detalle.Datos = &datos;
  detalle.PermitirPartir = true;
  TMemo& celda = Memo(detalle, 0, 0, 200, 24);
  celda.Datos = &datos;
  celda.Campo = QStringLiteral("Texto");
  celda.Marcos = mcTodos;
  // A memo far taller than a page, after the rows: cut between its lines.
  TBanda& final = r.AgregarBanda(TTipoBanda::Maestro);
  final.Arriba = 100;
  final.Alto = 20;
  final.Estirar = true;
  final.PermitirPartir = true;
  QStringList lineas;
  for (int i = 1; i <= 150; ++i) lineas << QStringLiteral("Línea %1").arg(i);
  // 150 lines of text make a memo far taller than one page, so only this band may be cut between
  // lines.
  TMemo& largo = Memo(final, 0, 0, 300, 20, lineas.join(QLatin1Char('\n')));
  largo.Estiramiento = TEstiramiento::AlturaReal;

  const TDocumentoReporte d = TMaquetador(r).Preparar();
  ASSERT_GE(d.Paginas.size(), 4u);
  // The page height minus the 10 mm bottom margin; no text or line may cross it.
  const double limite = r.AltoPagina() - 10 * UnidadesPorMilimetro;
  for (const auto& p : d.Paginas)
    for (const auto& e : p.Elementos) {
      if (const auto* t = std::get_if<TTextoPagina>(&e)) {
        EXPECT_LE(t->Arriba + t->Alto, limite + 0.01) << t->Texto.toStdString();
      }
      if (const auto* l = std::get_if<TLineaPagina>(&e)) {
        EXPECT_LE(std::max(l->Linea.y1(), l->Linea.y2()), limite + 0.01);
      }
    }
  // Every row and line once, in order.
  QStringList esperado;
  for (const auto& f : filas) esperado << f[0].toString();
  esperado << lineas;
  // Every row and every line appears once and in order, so nothing is lost or repeated at page
  // breaks.
  EXPECT_EQ(TodoElTexto(d), esperado);
  // A row's frame and text stay together on one page.
  for (const auto& p : d.Paginas) {
    int marcos = 0, textos = 0;
    for (const auto& e : p.Elementos) {
      if (std::holds_alternative<TLineaPagina>(e)) ++marcos;
      if (const auto* t = std::get_if<TTextoPagina>(&e); t && t->Texto.startsWith(QStringLiteral("Fila"))) ++textos;
    }
    // Each framed row draws four lines, so a page's line count must be four times its row texts. A
    // frame separated from its text would break this ratio.
    EXPECT_EQ(marcos, 4 * textos);
  }
}

TEST(TMaquetadorTest, UnaBandaQueNoSeParteEmpiezaEnLaPaginaSiguiente) {
  TReporte r;
  PapelA4(r);
  TBanda& primera = r.AgregarBanda(TTipoBanda::Maestro);
  // The first band leaves 50 units of usable height. The second band, 100 high and not allowed to
  // split, must therefore start page 2 whole.
  primera.Alto = r.AltoUtil() - 50;
  Memo(primera, 0, 0, 100, 20, QStringLiteral("Arriba"));
  TBanda& segunda = r.AgregarBanda(TTipoBanda::Maestro);
  segunda.Arriba = 1;
  segunda.Alto = 100;
  Memo(segunda, 0, 0, 100, 20, QStringLiteral("Entera"));
  Memo(segunda, 0, 80, 100, 20, QStringLiteral("Pie"));

  const TDocumentoReporte d = TMaquetador(r).Preparar();
  ASSERT_EQ(d.Paginas.size(), 2u);
  EXPECT_EQ(d.TextoPagina(0), QStringLiteral("Arriba"));
  EXPECT_EQ(d.TextoPagina(1), QStringLiteral("Entera\nPie"));
}

TEST(TMaquetadorTest, ValoresFormatoAlineacionCasillasYApaisado) {
  QLocale::setDefault(QLocale::c());
  TDatosPrueba datos(QStringLiteral("D"), {QStringLiteral("Monto"), QStringLiteral("Activo"), QStringLiteral("Codigo")},
                     {{3.14159, true, 7}});
  TReporte r;
  PapelA4(r);
  r.Datos = {&datos};
  const double anchoVertical = r.AnchoUtil();
  // Switching to landscape after reading the portrait width must widen the usable area.
  r.Orientacion = QPageLayout::Landscape;
  EXPECT_GT(r.AnchoUtil(), anchoVertical);
  // The script names the dataset "d" and the field "codigo", while the data uses "D" and "Codigo",
  // so both names are expected to resolve regardless of case.
  r.Guion = QStringLiteral(
      "procedure Control13OnAfterData(Sender: TfrxComponent);\r\nbegin\r\ncase <d.\"codigo\"> of\r\n"
      "7: TfrxMemoView(Sender).Text:= 'Siete';\r\nend;\r\nend;\r\nbegin\r\nend.");
  TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
  banda.Alto = 40;
  TMemo& monto = Memo(banda, 0, 0, 100, 20);
  monto.Datos = &datos;
  monto.Campo = QStringLiteral("Monto");
  monto.Formato = QStringLiteral("#0.##");
  monto.AlineacionH = TAlineacionH::Derecha;
  TMemo& codigo = Memo(banda, 100, 0, 100, 20);
  codigo.Datos = &datos;
  codigo.Campo = QStringLiteral("Codigo");
  // After its data is read, the procedure replaces the code 7 with 'Siete'.
  codigo.AlDespuesDeDatos = QStringLiteral("Control13OnAfterData");
  codigo.AlineacionH = TAlineacionH::Centro;
  codigo.Fondo = QColor(0xDFDFDF);
  TCasilla& casilla = banda.Agregar<TCasilla>();
  casilla.Izquierda = 200;
  casilla.Ancho = casilla.Alto = 20;
  casilla.Datos = &datos;
  casilla.Campo = QStringLiteral("Activo");
  casilla.Marcos = mcTodos;
  TMemo& sinFormato = Memo(banda, 220, 0, 100, 20);
  sinFormato.Datos = &datos;
  sinFormato.Campo = QStringLiteral("Codigo");
  sinFormato.Formato = QStringLiteral("#0.##");  // only floating-point fields take it

  const TDocumentoReporte d = TMaquetador(r).Preparar();
  ASSERT_EQ(d.Paginas.size(), 1u);
  EXPECT_GT(d.Paginas[0].Ancho, d.Paginas[0].Alto);
  EXPECT_EQ(d.Paginas[0].Disposicion.orientation(), QPageLayout::Landscape);
  const auto textos = Textos(d.Paginas[0]);
  const double margen = 10 * UnidadesPorMilimetro;
  const TTextoPagina& m = Buscar(textos, QStringLiteral("3.14"));
  // Right alignment puts the text's right edge at the box edge (margin + 100) minus the inset
  // HuecoH.
  EXPECT_NEAR(m.Izquierda + m.Ancho, margen + 100 - monto.HuecoH, 0.01);
  const TTextoPagina& c = Buscar(textos, QStringLiteral("Siete"));
  // Centring puts the text's middle at margin + 150, halfway across the 100..200 box.
  EXPECT_NEAR(c.Izquierda + c.Ancho / 2, margen + 150, 0.01);
  // Buscar throws when the text is absent, so this line checks that the third memo printed a plain
  // "7".
  Buscar(textos, QStringLiteral("7"));
  bool marcada = false, fondo = false;
  for (const auto& e : d.Paginas[0].Elementos) {
    // The mark must be ticked, since Activo is true, and keep the checkbox's width of 20.
    if (const auto* k = std::get_if<TMarcaPagina>(&e)) marcada = k->Marcada && k->Caja.width() == 20;
    if (const auto* f = std::get_if<TRellenoPagina>(&e)) fondo = f->Color == QColor(0xDFDFDF);
  }
  EXPECT_TRUE(marcada);
  EXPECT_TRUE(fondo);

  for (const auto& [valor, texto] : std::vector<std::pair<double, QString>>{
           {3.14159, "3.14"}, {2.0, "2"}, {2.5, "2.5"}, {0.004, "0"}, {-1.256, "-1.26"}, {1234.0, "1234"}})
    EXPECT_EQ(FormatearNumero(valor, QStringLiteral("#0.##")), texto) << valor;
  EXPECT_EQ(FormatearNumero(2.5, QStringLiteral("0.00")), QStringLiteral("2.50"));
}

TEST(TMaquetadorTest, JustificadoRepartePalabrasMenosEnLaUltimaLinea) {
  TReporte r;
  PapelA4(r);
  TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
  banda.Estirar = true;
  TMemo& m = Memo(banda, 0, 0, 150, 20, QStringLiteral("Un texto bastante largo que ocupa varias líneas al justificarse"));
  m.AjusteLinea = true;
  m.Estiramiento = TEstiramiento::AlturaReal;
  m.AlineacionH = TAlineacionH::Justificado;
  const auto textos = Textos(TMaquetador(r).Preparar().Paginas[0]);
  ASSERT_GE(textos.size(), 3u);
  // Every line but the last must be flagged for justification and span the box width minus both
  // insets.
  for (std::size_t i = 0; i + 1 < textos.size(); ++i) {
    EXPECT_TRUE(textos[i].Justificar);
    EXPECT_NEAR(textos[i].Ancho, 150 - 2 * m.HuecoH, 0.01);
  }
  // The last line is left unjustified.
  EXPECT_FALSE(textos.back().Justificar);
}

TEST(TMaquetadorTest, UnGuionMaloOUnCampoInexistenteSonErroresYCancelarDejaLoHecho) {
  TDatosPrueba datos(QStringLiteral("D"), {QStringLiteral("A")}, {{1}});
  TReporte r;
  PapelA4(r);
  r.Datos = {&datos};
  TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
  banda.Alto = 20;
  TMemo& m = Memo(banda, 0, 0, 100, 20);
  m.Datos = &datos;
  m.Campo = QStringLiteral("B");
  // The memo names field B, which the source lacks, so layout must fail.
  EXPECT_THROW(TMaquetador(r).Preparar(), EReporte);
  m.Campo = QStringLiteral("A");
  r.Guion = QStringLiteral("begin\r\nShowMessage('hola');\r\nend.");
  // A statement outside the accepted forms makes the script invalid.
  EXPECT_THROW(TMaquetador(r).Preparar(), EReporte);
  r.Guion = QStringLiteral("begin\r\nend.");
  m.AlDespuesDeDatos = QStringLiteral("NoExiste");
  // The script is valid but lacks the procedure named by the memo.
  EXPECT_THROW(TMaquetador(r).Preparar(), EReporte);
  EXPECT_EQ(datos.terminados, 2);  // put back after the failures that read rows
  m.AlDespuesDeDatos.clear();

  std::vector<QVariantList> muchas(500, QVariantList{1});
  TDatosPrueba filas(QStringLiteral("F"), {QStringLiteral("A")}, muchas);
  TBanda& detalle = r.AgregarBanda(TTipoBanda::Detalle);
  detalle.Arriba = 20;
  detalle.Alto = 20;
  detalle.Datos = &filas;
  Memo(detalle, 0, 0, 100, 20, QStringLiteral("fila"));
  TMaquetador maquetador(r);
  int llamadas = 0;
  // Returning false stops the layout; the expected count of 100 makes the hundredth call the one
  // that cancels.
  maquetador.FijarProgreso([&](int, int objetos) {
    ++llamadas;
    return objetos < 100;
  });
  const TDocumentoReporte d = maquetador.Preparar();
  // A cancelled layout is marked incomplete but keeps the pages already built.
  EXPECT_FALSE(d.Completo);
  EXPECT_EQ(llamadas, 100);
  EXPECT_FALSE(d.Paginas.empty());
}
