// The report written from the form: a small definition over two in-memory
// tables (a record table and the rows of its grids), loaded through the form
// presenter without a view, printed by the print view into a report that is
// laid out instead of previewed.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "EedfError.h"
#include "GenerarReporte.h"
#include "ISujeto.h"
#include "TComponentePresentadorMVP.h"
#include "TEntornoPrueba.h"
#include "TFuenteDatos.h"
#include "TItemPuntoCompuesto.h"
#include "TMaquetador.h"
#include "TModuloDatos.h"
#include "TTablaMemoria.h"
#include "TVistaImpresion.h"
#include "TfrmVistaPrevia.h"

namespace {

// An item line of the definition; `mas` holds further attributes.
QString Item(const QString& nombre, int tipo, int ancho, int alto, const QString& mas = {}, int alineacion = 1) {
  // Builds one item element with the margin fixed at 2 and Visible at 1; `mas` goes into the tag
  // unescaped, so callers pass ready attribute text with its inner quotes already escaped. In
  // these tests `alineacion` 1 places the component below the one before it and 0 places it
  // beside.
  return QStringLiteral("<Item Nombre=\"%1\" Tipo=\"%2\" Ancho=\"%3\" Alto=\"%4\" Margen=\"2\" Alineacion=\"%5\" "
                        "Visible=\"1\" %6>\r\n</Item>")
      .arg(nombre)
      .arg(tipo)
      .arg(ancho)
      .arg(alto)
      .arg(alineacion)
      .arg(mas);
}

// Joins the values with the XML references for CR and LF, so a many-valued attribute carries one
// entry per line once the definition is parsed; for example {"A", "B"} becomes "A&#13;&#10;B".
QString Lista(const QStringList& lineas) { return lineas.join(QStringLiteral("&#13;&#10;")); }

// Each test calls Abrir to load a definition and then Generar to build and lay out the report.
// Looping tests call TearDown and SetUp themselves to start over from fresh tables, so both must
// also work when no presenter or view exists yet.
class TVistaImpresionTest : public TEntornoPrueba {
 protected:
  void SetUp() override {
    TEntornoPrueba::SetUp();
    // Pendiente is never given a value, because Fila below passes only five values for these six
    // fields; the null-answer tests depend on that.
    ficha_ = Tabla(QStringLiteral("Ficha"), {{"Nombre", TTipoDato::Cadena},
                                             {"Monto", TTipoDato::Flotante},
                                             {"Activo", TTipoDato::Logico},
                                             {"idTipo", TTipoDato::Entero},
                                             {"Tipo", TTipoDato::Entero},
                                             {"Pendiente", TTipoDato::Logico}});  // never answered
    filas_ = Tabla(QStringLiteral("Filas"), {{"Proyecto", TTipoDato::Cadena}, {"Anio", TTipoDato::Entero}});
    // First record: Nombre "Primera", Monto 3.14159, Activo true, idTipo 2, Tipo 2. The tests
    // expect the captions and values of this record.
    Fila(*ficha_, {QStringLiteral("Primera"), 3.14159, true, 2, 2});
    Fila(*ficha_, {QStringLiteral("Segunda"), 10.0, false, 1, 1});
    Fila(*filas_, {QStringLiteral("Proyecto A"), 2001});
    Fila(*filas_, {QStringLiteral("Proyecto B"), 2002});
    // Moves the cursor back to the first record, so a single-record report prints "Primera"
    // wherever the last Guardar left the cursor.
    ficha_->Primero();
  }
  void TearDown() override {
    // The view is dropped before the presenter it was given, and the presenter is released before
    // its pointer is reset.
    vista_.reset();
    if (presentador_) presentador_->Liberar();
    presentador_.reset();
    // Deletes the tables and data sources that Tabla parented to modulo_. The module itself is a
    // member and is reused by the next SetUp.
    for (QObject* hijo : modulo_.children()) delete hijo;
    TEntornoPrueba::TearDown();
  }

  // Definitions name the data source "nds"+nombre (ndsFicha, ndsFilas) and the table is
  // "nxq"+nombre. Every field gets size 100. The source is returned nowhere and is reached only
  // through the module.
  TTablaMemoria* Tabla(const QString& nombre, std::vector<std::pair<const char*, TTipoDato>> campos) {
    auto* tabla = new TTablaMemoria(&modulo_);
    tabla->setObjectName(QStringLiteral("nxq") + nombre);
    for (const auto& [campo, tipo] : campos) tabla->AgregarCampo(QString::fromUtf8(campo), tipo, 100);
    tabla->Abrir();
    auto* fuente = new TFuenteDatos(&modulo_);
    fuente->FijarNombre(QStringLiteral("nds") + nombre);
    fuente->FijarConjuntoDatos(tabla);
    return tabla;
  }
  // Appends one record and sets its fields by position; fields past the end of `valores` keep no
  // value.
  static void Fila(TTablaMemoria& tabla, const QVariantList& valores) {
    tabla.Agregar();
    for (int i = 0; i < valores.size(); ++i) tabla.Campo(i).FijarValor(valores[i]);
    tabla.Guardar();
  }

  // Loads a definition of one point holding these items.
  void Abrir(const QStringList& items) {
    // The definition holds one point named "1" whose title, "Uno", is what grids print above their
    // headers in the tests below.
    const QString texto = QStringLiteral(
                              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              "<Vedav Nombre=\"Prueba\" Resumen=\"Prueba\" Titulo=\"Prueba\" Detalle=\"Prueba\">\r\n"
                              "<Punto Nombre=\"1\" Resumen=\"Uno\" Titulo=\"Uno\" Detalle=\"Uno\" Visible=\"1\">\r\n") +
                          items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</Punto>\r\n</Vedav>\r\n");
    QFile archivo(Ruta() + QStringLiteral("prueba.edf"));
    // ASSERT_TRUE in a void helper only returns from Abrir, so the test goes on without a
    // presenter.
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(texto.toLatin1());
    archivo.close();
    // The presenter is made without a form view; the print view gets it later through
    // FijarPresentador.
    presentador_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
    presentador_->ObtenerModulosDatos() = {&modulo_};
    // The order is open the definition, prepare the tables, open them, then load the point.
    presentador_->AbrirDefinicion(archivo.fileName());
    presentador_->PrepararTablas();
    presentador_->AbrirTablas();
    presentador_->CargarPunto(-1, -1);
  }

  // Builds the report and lays it out into documento_.
  TReporte& Generar(bool incluirDatos = true, TConjuntoDatos* maestro = nullptr) {
    // A new view for each call, so options and the heading from an earlier Generar never carry
    // over.
    vista_ = std::make_shared<TVistaImpresion>();
    vista_->FijarPresentador(presentador_);
    vista_->FijarIncluirDatos(incluirDatos);
    vista_->FijarFuenteNombre(QStringLiteral("DejaVu Serif"));
    vista_->FijarFuenteTamano(tamano_);
    // With a master dataset the body repeats once per record of it, a page each. With null only
    // the current record prints.
    vista_->FijarDatosMaestro(maestro);
    // Replaces the preview: the report is laid out by TMaquetador and kept in documento_. Marcas,
    // Texto and SinTextoSobreTexto read that result.
    vista_->FijarPresentacion([this](TReporte& r) { documento_ = TMaquetador(r).Preparar(); });
    vista_->Generar(Como<ISujeto>(presentador_->ObtenerModelo())->ObtenerDueno());
    // The reference points into vista_ and stays valid only until the next Generar replaces the
    // view.
    return vista_->Reporte();
  }

  // From fresh tables: the definition of these items printed at that size.
  TReporte& GenerarDeNuevo(const QStringList& items, int tamano) {
    // Fresh tables and presenter. tamano_ is set only after SetUp, and SetUp does not reset it, so
    // the size also holds for later Generar calls.
    TearDown();
    SetUp();
    tamano_ = tamano;
    Abrir(items);
    return Generar();
  }

  // The memo of the body whose text or field is `clave`, in band order.
  TMemo* Memo(const QString& clave) {
    // Skips the heading memo, so a text that appears only as the heading gives nullptr. A memo
    // matches by its printed text or by its bound field name, and the first match in band order
    // wins.
    for (const auto& banda : vista_->Reporte().Bandas)
      for (const auto& o : banda->Objetos)
        if (auto* m = dynamic_cast<TMemo*>(o.get()); m && m != &vista_->Encabezado() && (m->Texto == clave || m->Campo == clave))
          return m;
    return nullptr;
  }
  // Reads the report definition, not the laid-out pages, so a check box bound once counts once
  // however many records print.
  std::vector<TCasilla*> Casillas() {
    std::vector<TCasilla*> casillas;
    for (const auto& banda : vista_->Reporte().Bandas)
      for (const auto& o : banda->Objetos)
        if (auto* c = dynamic_cast<TCasilla*>(o.get())) casillas.push_back(c);
    return casillas;
  }
  // Whether each check box of the laid-out pages prints ticked, in order.
  std::vector<bool> Marcas() const {
    // Unlike Casillas this reads the laid-out pages, so it gives one entry per printed box, ticked
    // or not.
    std::vector<bool> marcas;
    for (const auto& pagina : documento_.Paginas)
      for (const auto& elemento : pagina.Elementos)
        if (const auto* marca = std::get_if<TMarcaPagina>(&elemento)) marcas.push_back(marca->Marcada);
    return marcas;
  }
  // No two printed text lines of the first page overlap.
  void SinTextoSobreTexto() const {
    // Only the first page is checked.
    std::vector<QRectF> cajas;
    std::vector<QString> textos;
    for (const auto& e : documento_.Paginas.at(0).Elementos)
      if (const auto* t = std::get_if<TTextoPagina>(&e)) {
        cajas.emplace_back(t->Izquierda, t->Arriba, t->Ancho, t->Alto);
        textos.push_back(t->Texto);
      }
    for (std::size_t i = 0; i < cajas.size(); ++i)
      for (std::size_t j = i + 1; j < cajas.size(); ++j) {
        const QRectF comun = cajas[i].intersected(cajas[j]);
        // Overlaps of 0.5 or less in either direction are allowed, so boxes that only touch or
        // share a thin strip (say 0.3 high) pass.
        EXPECT_FALSE(comun.width() > 0.5 && comun.height() > 0.5)
            << textos[i].toStdString() << " over " << textos[j].toStdString();
      }
  }
  QString Texto() const {
    QString t;
    // Each page's text is followed by a newline, so tests can split on '\n' and look for whole
    // lines.
    for (int i = 0; i < int(documento_.Paginas.size()); ++i) t += documento_.TextoPagina(i) + QLatin1Char('\n');
    return t;
  }

  TModuloDatos modulo_;
  // The tables are owned by modulo_; these pointers only reach them.
  TTablaMemoria* ficha_ = nullptr;
  TTablaMemoria* filas_ = nullptr;
  std::shared_ptr<TComponentePresentadorMVP> presentador_;
  std::shared_ptr<TVistaImpresion> vista_;
  // The pages of the last Generar; TVistaImpresion itself never previews them.
  TDocumentoReporte documento_;
  // Font size given to the print view; 10 unless GenerarDeNuevo changes it.
  int tamano_ = 10;
};

TEST_F(TVistaImpresionTest, TheFirstTitleIsTheHeadingAndLaterTitlesPrintInTheBody) {
  // Item type 0 is a title. The first one becomes the heading, and the other two are body titles,
  // one with a leading % and one without.
  Abrir({Item(QStringLiteral("t1"), 0, 200, 10, QStringLiteral("Titulo=\"%Ficha $A\"")),
         Item(QStringLiteral("t2"), 0, 200, 10, QStringLiteral("Titulo=\"Cargos en $A\"")),
         Item(QStringLiteral("t3"), 0, 200, 10, QStringLiteral("Titulo=\"%Otros $A\""))});
  Generar();
  const TMemo& encabezado = vista_->Encabezado();
  // The heading keeps both % and $A as written, while body titles have $A replaced (by 2026 in the
  // expected texts) and the % dropped.
  EXPECT_EQ(encabezado.Texto, QStringLiteral("%Ficha $A"));  // as stored
  EXPECT_EQ(encabezado.Fuente.pointSize(), 18);
  EXPECT_TRUE(encabezado.Fuente.bold());
  EXPECT_EQ(encabezado.Fuente.family(), QStringLiteral("DejaVu Serif"));
  // The heading is not printed again in the body.
  EXPECT_EQ(Memo(QStringLiteral("%Ficha $A")), nullptr);

  TMemo* cargos = Memo(QStringLiteral("Cargos en 2026"));
  ASSERT_NE(cargos, nullptr);
  EXPECT_FALSE(cargos->Fuente.underline());
  // A body title without % is not underlined and uses tamano_ (10). With % it is underlined and
  // not black.
  EXPECT_EQ(cargos->Fuente.pointSize(), 10);
  TMemo* otros = Memo(QStringLiteral("Otros 2026"));
  ASSERT_NE(otros, nullptr);
  EXPECT_TRUE(otros->Fuente.underline());
  EXPECT_NE(otros->Color, QColor(Qt::black));
  const QString texto = Texto();
  // Compares the positions in the laid-out text: the heading comes before the first body title.
  EXPECT_LT(texto.indexOf(QStringLiteral("%Ficha $A")), texto.indexOf(QStringLiteral("Cargos en 2026")));
}

TEST_F(TVistaImpresionTest, TextBoxesAndCheckBoxesPrintTheirFields) {
  // The trailing space separates this from the Campo attribute that follows it.
  const QString t = QStringLiteral("Tabla=\"ndsFicha\" ");
  // Types used here: 0 title, 1 text box, 3 check box, 14 separator. The last text box has
  // alineacion 0 and is placed beside.
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("nombre"), 1, 100, 10, t + QStringLiteral("Campo=\"Nombre\"")),
         Item(QStringLiteral("monto"), 1, 100, 10, t + QStringLiteral("Campo=\"calc$Monto\"")),
         Item(QStringLiteral("activo"), 3, 150, 40, t + QStringLiteral("Campo=\"Activo\"")),
         Item(QStringLiteral("separador"), 14, 100, 10),
         Item(QStringLiteral("lado"), 1, 50, 10, t + QStringLiteral("Campo=\"Tipo\""), 0)});
  Generar();
  TMemo* monto = Memo(QStringLiteral("Monto"));
  ASSERT_NE(monto, nullptr);
  // A calc$ field prints through the "#0.##" format and stretches to its real height; that is why
  // 3.14159 prints as "3.14".
  EXPECT_EQ(monto->Formato, QStringLiteral("#0.##"));
  EXPECT_EQ(monto->Estiramiento, TEstiramiento::AlturaReal);
  const QStringList lineas = Texto().split(QLatin1Char('\n'));
  EXPECT_TRUE(lineas.contains(QStringLiteral("Primera")));
  EXPECT_TRUE(lineas.contains(QStringLiteral("3.14")));
  const auto casillas = Casillas();
  ASSERT_EQ(casillas.size(), 1u);
  // The check box is 20 by 20 with all frames, whatever the 150 by 40 its item asks for.
  EXPECT_EQ(casillas[0]->Ancho, 20);
  EXPECT_EQ(casillas[0]->Alto, 20);
  EXPECT_EQ(casillas[0]->Marcos, unsigned(mcTodos));
  EXPECT_EQ(casillas[0]->Campo, QStringLiteral("Activo"));
  // The first record's field is true: its box prints ticked; the second's is false.
  EXPECT_EQ(Marcas(), std::vector<bool>{true});
  // Placed below one another at 1.5 x Ancho and 2 x Alto.
  TMemo* nombre = Memo(QStringLiteral("Nombre"));
  ASSERT_NE(nombre, nullptr);
  // Text box 100 by 10 scaled: 150 wide, 20 high, so the next one starts 20 lower.
  EXPECT_EQ(nombre->Ancho, 150);
  EXPECT_EQ(nombre->Alto, 20);
  EXPECT_EQ(monto->Arriba, nombre->Arriba + 20);
  // The separator prints nothing and sends the next component beside it to
  // the band's top.
  TMemo* lado = Memo(QStringLiteral("Tipo"));
  ASSERT_NE(lado, nullptr);
  EXPECT_EQ(lado->Arriba, 0);
  // Beside the check box: its left edge plus the box's 20.
  EXPECT_EQ(lado->Izquierda, casillas[0]->Izquierda + 20);
  // The second record's Activo is false; after generating again its single printed box is
  // unticked.
  ficha_->Siguiente();
  Generar();
  EXPECT_EQ(Marcas(), std::vector<bool>{false});
}

TEST_F(TVistaImpresionTest, OptionListsPrintTheCaptionOfTheStoredValue) {
  struct TCaso {
    const char* campo;
    QStringList items, valores;
    // Expected texts are UTF-8, as are the captions passed through QString::fromUtf8 below.
    const char* esperado;  // text of the first record; empty: the Si/No form
  };
  const std::vector<TCaso> casos = {
      {"Activo", {"Vigente", "Cerrada"}, {"True", "False"}, "Vigente"},
      {"Activo", {"Vigente", "Cerrada"}, {"False", "True"}, "Cerrada"},
      {"idTipo", {"Pública", "Privada d'Or"}, {"1", "2"}, "Privada d'Or"},
      {"Tipo", {"Pública", "Privada"}, {"1", "2"}, "2"},
      {"Nombre", {"Pública", "Privada"}, {"1", "2"}, "Primera"},
      {"Activo", {"Sí", "No"}, {"True", "False"}, ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.campo + std::string(" ") + c.items.join(QLatin1Char('/')).toStdString());
    TearDown();
    SetUp();
    Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
           Item(QStringLiteral("o"), 4, 100, 10,
                QStringLiteral("Tabla=\"ndsFicha\" Campo=\"%1\" Items=\"%2\" Valores=\"%3\"")
                    .arg(QString::fromUtf8(c.campo), Lista(c.items), Lista(c.valores)))});
    Generar();
    const QStringList lineas = Texto().split(QLatin1Char('\n'));
    // A non-empty expectation is checked against whole lines, and the Si/No checks below are
    // skipped.
    if (*c.esperado) {
      EXPECT_TRUE(lineas.contains(QString::fromUtf8(c.esperado))) << Texto().toStdString();
      continue;
    }
    TMemo* etiqueta = Memo(QStringLiteral("Si/No"));
    ASSERT_NE(etiqueta, nullptr);
    const auto casillas = Casillas();
    ASSERT_EQ(casillas.size(), 1u);
    // The box sits right after the label, 15 below the label's top, and is 20 wide.
    EXPECT_EQ(casillas[0]->Izquierda, etiqueta->Izquierda + etiqueta->Ancho);
    EXPECT_EQ(casillas[0]->Arriba, etiqueta->Arriba + 15);
    EXPECT_EQ(casillas[0]->Ancho, 20);
  }
}

TEST_F(TVistaImpresionTest, TwoProceduresAreNamedApartAndTheNewerStandsFirst) {
  const QString o = QStringLiteral("Tabla=\"ndsFicha\" Campo=\"%1\" Items=\"%2\" Valores=\"%3\"");
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("a"), 4, 100, 10, o.arg(QStringLiteral("Activo"), Lista({"A", "B"}), Lista({"True", "False"}))),
         Item(QStringLiteral("b"), 4, 100, 10, o.arg(QStringLiteral("idTipo"), Lista({"X", "Y"}), Lista({"1", "2"})))});
  const TReporte& reporte = Generar();
  // The first option list's memo is handled by Control13OnAfterData; the second gets a different
  // name.
  EXPECT_EQ(Memo(QStringLiteral("Activo"))->AlDespuesDeDatos, QStringLiteral("Control13OnAfterData"));
  const QString segundo = Memo(QStringLiteral("idTipo"))->AlDespuesDeDatos;
  EXPECT_NE(segundo, QStringLiteral("Control13OnAfterData"));
  // chopped(11) drops the "OnAfterData" suffix, so the check is that the script opens with the
  // second list's procedure.
  EXPECT_TRUE(reporte.Guion.startsWith(QStringLiteral("procedure ") + segundo.chopped(11) + QStringLiteral("OnAfterData(")));
  EXPECT_GT(reporte.Guion.indexOf(QStringLiteral("procedure Control13OnAfterData")), 0);
  // The script ends with an empty main block after all procedures.
  EXPECT_TRUE(reporte.Guion.endsWith(QStringLiteral("\r\nbegin\r\nend.\r\n")));
  // The generated procedure switches on the stored field value and sets the memo's text to the
  // caption of that value, for example 1 gives 'X'.
  EXPECT_TRUE(reporte.Guion.contains(QStringLiteral("case <ndsFicha.\"idTipo\"> of\r\n1: TfrxMemoView(Sender).Text:= 'X';")));
}

TEST_F(TVistaImpresionTest, GridColumnsShareTheUsableWidthByTheirMeasures) {
  // Type 5 grid. The measures 80 and 220 add up to 300, and the columns share the usable width in
  // that proportion.
  const QString g = QStringLiteral("Tabla=\"ndsFilas\" Campos=\"%1\" Titulos=\"%2\" Medidas=\"%3\"")
                        .arg(Lista({"Proyecto", "Anio"}), Lista({"Proyecto", "Año $A"}), Lista({"80", "220"}));
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("n"), 1, 100, 15, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Nombre\"")),
         Item(QStringLiteral("g1"), 5, 999, 50, g), Item(QStringLiteral("g2"), 5, 10, 50, g)});
  const TReporte& reporte = Generar();
  const double util = reporte.AnchoUtil();
  TMemo* proyecto = Memo(QStringLiteral("Proyecto"));  // the first header
  ASSERT_NE(proyecto, nullptr);
  // The first column is 80/300 of the usable width, and the second starts where it ends and takes
  // the other 220/300.
  EXPECT_DOUBLE_EQ(proyecto->Ancho, util * 80 / 300);
  // The grid's title (its point's) opens a band of its own, 10 below what
  // came before; the headers right under it.
  TMemo* titulo = Memo(QStringLiteral("Uno"));
  ASSERT_NE(titulo, nullptr);
  // Band 1 is the master band. Its height of 30 is the 15-high text box doubled.
  EXPECT_EQ(reporte.Bandas[1]->Alto, 30);
  EXPECT_EQ(titulo->Arriba, 10);
  EXPECT_TRUE(titulo->Fuente.bold());
  EXPECT_EQ(proyecto->Arriba, titulo->Arriba + titulo->Alto + 2);
  TMemo* anio = Memo(QStringLiteral("Año 2026"));
  ASSERT_NE(anio, nullptr);
  EXPECT_DOUBLE_EQ(anio->Ancho, util * 220 / 300);
  EXPECT_DOUBLE_EQ(anio->Izquierda, util * 80 / 300);
  // Bands: title, master, then per grid its titles (kept with its first
  // row), its rows and the master that follows; stacked in order.
  ASSERT_EQ(reporte.Bandas.size(), 8u);
  const TBanda& segundaCabecera = *reporte.Bandas[5];
  EXPECT_TRUE(segundaCabecera.MantenerConSiguiente);
  EXPECT_FALSE(segundaCabecera.PermitirPartir);
  const auto& segundoTitulo = static_cast<TMemo&>(*segundaCabecera.Objetos[0]);
  EXPECT_EQ(segundoTitulo.Texto, QStringLiteral("Uno"));
  EXPECT_EQ(segundoTitulo.Arriba, 10);
  // Header band height: 36 plus the title's height plus the 2 between title and headers. A row
  // band is 26 high.
  EXPECT_EQ(segundaCabecera.Alto, 36 + segundoTitulo.Alto + 2);
  EXPECT_EQ(reporte.Bandas[3]->Alto, 26);
  EXPECT_EQ(reporte.Bandas[3]->Tipo, TTipoBanda::Detalle);
  // Every band starts where the one before it ends.
  for (std::size_t i = 1; i < reporte.Bandas.size(); ++i)
    EXPECT_EQ(reporte.Bandas[i]->Arriba, reporte.Bandas[i - 1]->Arriba + reporte.Bandas[i - 1]->Alto);
  const QString texto = Texto();
  // Each of the two grids prints both rows once.
  EXPECT_EQ(texto.count(QStringLiteral("Proyecto B")), 2);
  EXPECT_EQ(reporte.Orientacion, QPageLayout::Portrait);
}

TEST_F(TVistaImpresionTest, WideComponentsWrapInsidePortraitAndOnlyAGridThatCannotFitTurnsLandscape) {
  struct TCaso {
    const char* nombre;
    // Values of the 600-wide text box; its scaled width of 900 is larger than the portrait page.
    int alineacion;  // of the wide text box: 1 below, 0 beside the first
    int columnas;    // of a grid after them
    bool apaisado;
  } casos[] = {{"below", 1, 0, false}, {"beside", 0, 0, false}, {"narrow grid", 1, 3, false}, {"wide grid", 1, 14, true}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TearDown();
    SetUp();
    QStringList campos, titulos, medidas;
    for (int k = 0; k < c.columnas; ++k) {
      campos << QStringLiteral("Proyecto");
      titulos << QStringLiteral("Interdisciplinariedad%1").arg(k);
      // Equal measures, so every column gets the same share.
      medidas << QStringLiteral("1");
    }
    QStringList items = {Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
                         Item(QStringLiteral("a"), 1, 100, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Nombre\"")),
                         Item(QStringLiteral("b"), 1, 600, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Monto\""), c.alineacion)};
    if (c.columnas)
      items << Item(QStringLiteral("g"), 5, 100, 50,
                    QStringLiteral("Tabla=\"ndsFilas\" Campos=\"%1\" Titulos=\"%2\" Medidas=\"%3\"")
                        .arg(Lista(campos), Lista(titulos), Lista(medidas)));
    Abrir(items);
    const TReporte& reporte = Generar();
    EXPECT_EQ(reporte.Orientacion, c.apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    TMemo* nombre = Memo(QStringLiteral("Nombre"));
    TMemo* monto = Memo(QStringLiteral("Monto"));
    ASSERT_TRUE(nombre && monto);
    EXPECT_EQ(nombre->Ancho, 150);
    if (c.alineacion == 0) {
      // Beside the first text box: starts at its scaled width of 150, on the same top.
      EXPECT_EQ(monto->Izquierda, 150);
      EXPECT_EQ(monto->Arriba, nombre->Arriba);
    }
    // Whatever the orientation, the text box was narrowed to the portrait width.
    const double vertical = (reporte.Papel.size(QPageSize::Millimeter).width() - reporte.Margenes.left() -
                             reporte.Margenes.right()) * UnidadesPorMilimetro;
    EXPECT_LE(monto->Izquierda + monto->Ancho, vertical + 0.01);
    ASSERT_FALSE(documento_.Paginas.empty());
    // The first laid-out page is wider than tall exactly when the report is landscape.
    EXPECT_EQ(documento_.Paginas[0].Ancho > documento_.Paginas[0].Alto, c.apaisado);
  }
}

TEST_F(TVistaImpresionTest, EveryCompositeKindPrintsWithoutTextOverTextAndTheAnchoredBoxReachesTheEdge) {
  const QString f = QStringLiteral("Tabla=\"ndsFicha\" ");
  // Composite kinds 6, 7, 9, 12 and 13, and a plain text box after them. The 6 pair is anchored
  // right and has a long caption.
  const QStringList items = {
      Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
      Item(QStringLiteral("k6"), 6, 400, 10,
           f + QStringLiteral("Campo=\"Nombre\" AnclaDerecha=\"1\" Titulo=\"Nombre del proyecto con un rótulo largo\"")),
      Item(QStringLiteral("k7"), 7, 300, 10, f + QStringLiteral("Campo=\"Tipo\" Titulo=\"Tipo\" Items=\"%1\"").arg(Lista({"1", "2"}))),
      Item(QStringLiteral("k9"), 9, 300, 10,
           f + QStringLiteral("Campo=\"Activo\" Titulo=\"Estado\" Items=\"%1\" Valores=\"%2\"")
                   .arg(Lista({"Vigente", "Cerrada"}), Lista({"True", "False"}))),
      Item(QStringLiteral("k12"), 12, 300, 40,
           f + QStringLiteral("Columnas=\"%1\" Filas=\"%2\" Campos=\"%3\" ColumnaAncho=\"80\" FilaAlto=\"20\" "
                              "TituloColumnas=\"1\" TituloFilas=\"1\" EncabezadoAncho=\"80\" EncabezadoAlto=\"20\"")
                   .arg(Lista({"Columna uno", "Columna dos"}), Lista({"", "Fila A", "Fila B"}),
                        Lista({"Nombre", "Monto", "idTipo", "Tipo"}))),
      Item(QStringLiteral("k13"), 13, 20, 10, QStringLiteral("BotonTipo=\"4\"")),
      Item(QStringLiteral("k1"), 1, 100, 10, f + QStringLiteral("Campo=\"Nombre\""))};
  // Generated again from scratch at sizes 10 and 24, so the larger font must still wrap and fit
  // without overlaps.
  for (const int tamano : {10, 24}) {
    SCOPED_TRACE(tamano);
    const TReporte& reporte = GenerarDeNuevo(items, tamano);
    TMemo* anclado = Memo(QStringLiteral("Nombre"));  // the box of the titled pair
    ASSERT_NE(anclado, nullptr);
    // The anchored box either spans the band or has its right edge on the usable width.
    EXPECT_TRUE(anclado->AnchoDeBanda || std::abs(anclado->Izquierda + anclado->Ancho - reporte.AnchoUtil()) < 0.01);
    // Captions keep their words whole, on one line or wrapped between words.
    const QStringList palabras = Texto().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const char* esperado : {"Primera", "Vigente", "Columna", "uno", "dos", "Fila", "B", "2", "Estado"})
      EXPECT_TRUE(palabras.contains(QString::fromUtf8(esperado))) << esperado << "\n" << Texto().toStdString();
    SinTextoSobreTexto();
  }
}

// An add/modify/delete grid prints its title, its column titles across the
// page and one line per row, never its buttons; a lookup list prints the
// description of its value, not the key.
TEST_F(TVistaImpresionTest, AnAddModifyDeleteGridAndALookupListPrintWhatTheFormShows) {
  // Type 16 lookup list, and a 385-wide type 10 grid anchored right with all three buttons on.
  const QStringList items = {
      Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
      Item(QStringLiteral("k16"), 16, 200, 10,
           QStringLiteral("Tabla=\"ndsFicha\" Campo=\"idTipo\" TablaLookup=\"ndsFilas\" CampoLookup=\"Nombre\" "
                          "CampoClave=\"idTipo\"")),
      Item(QStringLiteral("k10"), 10, 385, 60,
           QStringLiteral("AnclaDerecha=\"1\" Tabla=\"ndsFilas\" Campos=\"%1\" Titulos=\"%2\" Medidas=\"%3\" "
                          "TablaABM=\"ndsFilas\" BotonAgregar=\"1\" BotonModificar=\"1\" BotonEliminar=\"1\"")
               .arg(Lista({"Proyecto", "Anio"}), Lista({"Proyecto vinculado", "Año"}), Lista({"300", "85"})))};
  for (const int tamano : {10, 24}) {
    SCOPED_TRACE(tamano);
    const TReporte& reporte = GenerarDeNuevo(items, tamano);
    // Blank lines are dropped so that the index order below compares printed lines only.
    const QStringList lineas = Texto().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lineas.contains(QStringLiteral("Primera"))) << Texto().toStdString();
    // Title, column titles, then the rows in order.
    const qsizetype titulo = lineas.indexOf(QStringLiteral("Uno"));
    const qsizetype cabecera = lineas.indexOf(QStringLiteral("Año"));
    const qsizetype a = lineas.indexOf(QStringLiteral("Proyecto A")), b = lineas.indexOf(QStringLiteral("Proyecto B"));
    ASSERT_GE(titulo, 0);
    EXPECT_LT(titulo, cabecera);
    EXPECT_LT(cabecera, a);
    EXPECT_LT(a, b);
    for (const char* boton : {"Agregar", "Modificar", "Eliminar"})
      EXPECT_FALSE(Texto().contains(QString::fromUtf8(boton))) << boton;
    TMemo* anio = Memo(QStringLiteral("Año"));
    ASSERT_NE(anio, nullptr);
    // The last column header of the anchored grid ends on the usable width.
    EXPECT_NEAR(anio->Izquierda + anio->Ancho, reporte.AnchoUtil(), 0.01);
    EXPECT_EQ(reporte.Orientacion, QPageLayout::Portrait);
    SinTextoSobreTexto();
  }
}

TEST_F(TVistaImpresionTest, UnansweredChoicesPrintNothingAndYesNoTextBoxesPrintSpanish) {
  const QString o = QStringLiteral("Tabla=\"ndsFicha\" Campo=\"%1\" Items=\"%2\" Valores=\"%3\"");
  // The option list and the second text box are bound to Pendiente, which has no value. The first
  // text box is bound to Activo, which is true.
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("o"), 4, 100, 10, o.arg(QStringLiteral("Pendiente"), Lista({"Vigente", "Cerrada"}), Lista({"True", "False"}))),
         Item(QStringLiteral("a"), 1, 100, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Activo\"")),
         Item(QStringLiteral("p"), 1, 100, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Pendiente\""))});
  Generar();
  const QStringList lineas = Texto().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A null value prints no caption at all.
  EXPECT_FALSE(lineas.contains(QStringLiteral("Vigente")));
  EXPECT_FALSE(lineas.contains(QStringLiteral("Cerrada")));
  // A null logical text box prints nothing rather than "No". The true one prints "Sí", and never
  // the raw "True".
  EXPECT_FALSE(lineas.contains(QStringLiteral("No")));
  EXPECT_TRUE(lineas.contains(QStringLiteral("Sí"))) << Texto().toStdString();
  EXPECT_FALSE(lineas.contains(QStringLiteral("True")));
}

TEST_F(TVistaImpresionTest, AllRecordsRepeatTheBodyAndABlankReportHasNoValues) {
  // A one-column grid titled "Proyectos".
  const QString g = QStringLiteral("Tabla=\"ndsFilas\" Campos=\"Proyecto\" Titulos=\"Proyectos\" Medidas=\"1\"");
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("r"), 0, 100, 10, QStringLiteral("Titulo=\"Nombre:\"")),
         Item(QStringLiteral("n"), 1, 100, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Nombre\""), 0),
         Item(QStringLiteral("g"), 5, 100, 50, g)});
  ficha_->Siguiente();  // the current record is the second
  // With a master dataset each record prints on a page of its own, two here, each with its own
  // copy of the grid rows.
  Generar(true, ficha_);
  QString texto = Texto();
  EXPECT_EQ(documento_.Paginas.size(), 2u);
  EXPECT_LT(texto.indexOf(QStringLiteral("Primera")), texto.indexOf(QStringLiteral("Segunda")));
  EXPECT_EQ(texto.count(QStringLiteral("Proyecto A")), 2);
  // Generation walks every record but leaves the cursor where it was, on the second.
  EXPECT_EQ(ficha_->NumeroRegistro(), 2);  // put back

  // Without a master dataset only the current record, the second, prints.
  Generar(true);
  texto = Texto();
  EXPECT_TRUE(texto.contains(QStringLiteral("Segunda")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Primera")));

  // Without data, one page of labels and grid titles with no field or row values.
  Generar(false, ficha_);
  texto = Texto();
  EXPECT_EQ(documento_.Paginas.size(), 1u);
  EXPECT_TRUE(texto.contains(QStringLiteral("Nombre:")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Proyectos")));
  for (const char* valor : {"Primera", "Segunda", "Proyecto A"}) EXPECT_FALSE(texto.contains(QString::fromUtf8(valor)));
}

TEST_F(TVistaImpresionTest, AFailureIsTheGenerationErrorEndingWithItsOwnText) {
  const QString prefijo = QStringLiteral(
      "El reporte dinámico no ha completado satisfactoriamente la operación de generación. Por favor contáctese con "
      "el Soporte Técnico para recibir asistencia. Error ocurrido: ");
  struct TCaso {
    QString item;
    QString final;  // the end of the message
  };
  const std::vector<TCaso> casos = {
      {Item(QStringLiteral("x"), 1, 100, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"NoExiste\"")), "NoExiste"},
      {Item(QStringLiteral("x"), 4, 100, 10,
            QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Activo\" Items=\"Solo\" Valores=\"True\"")),
       "Items"},
      {Item(QStringLiteral("x"), 5, 100, 10,
            QStringLiteral("Tabla=\"ndsFilas\" Campos=\"Proyecto\" Titulos=\"P\" Medidas=\"ancho\"")),
       "ancho"},
      {Item(QStringLiteral("x"), 5, 100, 10,
            QStringLiteral("Tabla=\"ndsFilas\" Campos=\"Proyecto\" Titulos=\"P\" Medidas=\"0\"")),
       "0"},
      {Item(QStringLiteral("x"), 5, 100, 10,
            QStringLiteral("Tabla=\"ndsFilas\" Campos=\"NoExiste\" Titulos=\"P\" Medidas=\"1\"")),
       "NoExiste"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.item.toStdString());
    TearDown();
    SetUp();
    Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")), c.item});
    try {
      Generar();
      // Reached only if Generar returned without throwing.
      ADD_FAILURE() << "no error";
    } catch (const EedfError& e) {
      EXPECT_TRUE(e.Mensaje().startsWith(prefijo)) << e.Mensaje().toStdString();
      EXPECT_GT(e.Mensaje().size(), prefijo.size());
      // The cause must appear after the fixed prefix, not within it.
      EXPECT_TRUE(e.Mensaje().mid(prefijo.size()).contains(c.final)) << e.Mensaje().toStdString();
    }
  }
  // A blank report binds nothing, so a missing field is no error there.
  EXPECT_NO_THROW(Generar(false));
}

TEST_F(TVistaImpresionTest, ThePreviewsMailExportHandsThePdfToTheMail) {
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("n"), 1, 100, 10, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Nombre\""))});
  bool enviado = false;
  // When the dialog named frmVistaPrevia opens, the interaction double prepares it, exports by
  // mail and closes it as rejected.
  interaccion_->ResponderDialogo(QStringLiteral("frmVistaPrevia"), [&](QDialog& d) {
    auto& vista = static_cast<TfrmVistaPrevia&>(d);
    vista.Preparar();
    enviado = vista.ExportarCorreo();
    return int(QDialog::Rejected);
  });
  // Arguments: with data, the font family, no master dataset, size 12.
  GenerarReporte(presentador_, true, QStringLiteral("DejaVu Serif"), nullptr, 12);
  EXPECT_TRUE(enviado);
  ASSERT_EQ(correo_->enviados.size(), 1u);
  ASSERT_EQ(correo_->enviados[0].Adjuntos.size(), 1);
  EXPECT_TRUE(correo_->enviados[0].Adjuntos[0].endsWith(QStringLiteral(".pdf")));
  // One mail with a single PDF attachment and no recipient filled in.
  EXPECT_TRUE(correo_->enviados[0].Destinatario.isEmpty());
}

}  // namespace

// Section titles just above a list print in the list's own band, kept with
// its first row; a title followed by anything else stays where it is.
TEST_F(TVistaImpresionTest, SectionTitlesAboveAListGoWithIt) {
  // One-column grid with measure 100, so that column takes the whole usable width.
  const QString g = QStringLiteral("Tabla=\"ndsFilas\" Campos=\"Proyecto\" Titulos=\"Proyecto\" Medidas=\"100\"");
  // "Datos" is followed by a text box. "2 Proyectos" and "2.1 Vinculados" come straight before the
  // grid.
  Abrir({Item(QStringLiteral("t"), 0, 100, 10, QStringLiteral("Titulo=\"Encabezado\"")),
         Item(QStringLiteral("s1"), 0, 100, 10, QStringLiteral("Titulo=\"Datos\"")),
         Item(QStringLiteral("n"), 1, 100, 15, QStringLiteral("Tabla=\"ndsFicha\" Campo=\"Nombre\"")),
         Item(QStringLiteral("s2"), 0, 100, 10, QStringLiteral("Titulo=\"2 Proyectos\"")),
         Item(QStringLiteral("s3"), 0, 100, 10, QStringLiteral("Titulo=\"2.1 Vinculados\"")), Item(QStringLiteral("g"), 5, 300, 50, g)});
  const TReporte& reporte = Generar();
  ASSERT_GE(reporte.Bandas.size(), 4u);
  const TBanda& antes = *reporte.Bandas[1];
  const TBanda& cabecera = *reporte.Bandas[2];
  ASSERT_TRUE(cabecera.MantenerConSiguiente);
  auto texto = [](const TBanda& banda, std::size_t i) {
    return i < banda.Objetos.size() ? static_cast<TMemo&>(*banda.Objetos[i]).Texto : QString();
  };
  EXPECT_EQ(texto(antes, 0), QStringLiteral("Datos"));
  // "Datos" stays in the master band with the name box: two objects.
  EXPECT_EQ(antes.Objetos.size(), 2u);
  EXPECT_EQ(texto(cabecera, 0), QStringLiteral("2 Proyectos"));
  EXPECT_EQ(texto(cabecera, 1), QStringLiteral("2.1 Vinculados"));
  // The first moved title starts at the top of the grid's header band.
  EXPECT_EQ(cabecera.Objetos[0]->Arriba, 0);
  // Printed in the form's order, nothing over anything.
  const QStringList lineas = Texto().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_LT(lineas.indexOf(QStringLiteral("Primera")), lineas.indexOf(QStringLiteral("2 Proyectos")));
  // The moved titles still print before the grid's rows.
  EXPECT_LT(lineas.indexOf(QStringLiteral("2.1 Vinculados")), lineas.indexOf(QStringLiteral("Proyecto A")));
  SinTextoSobreTexto();
}
