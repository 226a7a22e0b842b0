/*
 * Tests the data-bound cell widget against an in-memory table holding one saved row, exposed as
 * the data source "ndsPrueba". Each test builds a component with `Cuadro`, turns it into a cell on
 * a shared 400×200 window with `Celda`, and drives the cell with synthetic clicks and key events.
 * Some checks depend on focus, so the window must first be made active with `Mostrar`. `Esperar`
 * pumps the event loop so that asynchronous focus changes and repaints can land before the
 * assertions read them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "ControlesPropios.h"
#include "IPropiedadesHojas.h"
#include "TEdicionDatos.h"
#include "TEntornoPrueba.h"
#include "TFuenteDatos.h"
#include "TTablaMemoria.h"
#include "TipoComponente.h"
#include "TvfCelda.h"

namespace {

// Pumps events in slices of at most 20 ms until the condition holds. It gives up and returns false
// once 3000 ms have passed, so a state that is never reached fails the test instead of hanging it.
bool Esperar(const std::function<bool()>& condicion) {
  QElapsedTimer reloj;
  reloj.start();
  while (!condicion()) {
    if (reloj.elapsed() > 3000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Only a press is sent, with no release, and it is delivered synchronously to the widget's centre.
// That is what the cell reacts to when it decides whether to open its edit.
void Clic(QWidget* control) {
  const QPointF punto(control->width() / 2.0, control->height() / 2.0);
  QMouseEvent pulsar(QEvent::MouseButtonPress, punto, control->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QCoreApplication::sendEvent(control, &pulsar);
}

// Counts the paint events a widget receives.
class TContadorPintadas : public QObject {
 public:
  int pintadas = 0;

 protected:
  // Returning false lets every event, paints included, go on to the widget, so counting does not
  // change what the widget draws.
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) ++pintadas;
    return false;
  }
};

class TvfCeldaTest : public TEntornoPrueba {
 protected:
  void SetUp() override {
    TEntornoPrueba::SetUp();
    // Otro is set to 2 in the one saved row, so the posting hook in the last test gives Total = 40
    // + 2 = 42.
    tabla_.AgregarCampo(QStringLiteral("Texto"), TTipoDato::Cadena, 20);
    tabla_.AgregarCampo(QStringLiteral("Monto"), TTipoDato::Entero);
    tabla_.AgregarCampo(QStringLiteral("Otro"), TTipoDato::Entero);
    tabla_.AgregarCampo(QStringLiteral("Total"), TTipoDato::Entero);
    tabla_.AgregarCampo(QStringLiteral("Tasa"), TTipoDato::Flotante);
    tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoDato::Moneda);
    tabla_.Abrir();
    tabla_.Agregar();
    tabla_.CampoPorNombre(QStringLiteral("Otro")).FijarValor(2);
    tabla_.Guardar();
    // This is the name that `Cuadro` writes into each component's sheet, which is how
    // `ConfigurarCelda` finds this source among those it is given.
    fuente_.FijarNombre(QStringLiteral("ndsPrueba"));
    fuente_.FijarConjuntoDatos(&tabla_);
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(400, 200);
    // A second focusable widget gives a test somewhere to move the focus, so it can leave a cell's
    // edit.
    otro_ = new QLineEdit(ventana_.get());
    otro_->setGeometry(10, 150, 100, 21);
  }
  void TearDown() override {
    // Destroying the window also destroys any cells still parented to it, before the base
    // environment is torn down.
    ventana_.reset();
    TEntornoPrueba::TearDown();
  }

  // Kind 1 components are the ones the first test expects to give `Modo() == 1`. The table, field,
  // read-only, calculated and auto-fill settings go through the property-sheet interfaces the
  // component supports.
  PComponente Cuadro(const QString& campo, bool calculado = false, bool autollenado = false, bool soloLectura = false) {
    PComponente c = CrearComponente(1);
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(c);
    hoja->FijarTabla(QStringLiteral("ndsPrueba"));
    hoja->FijarCampo(campo);
    hoja->FijarSoloLectura(soloLectura);
    Soporta<IHojaCuadroPropiedades>(c)->FijarCalculado(calculado);
    Soporta<IHojaCuadroPropiedades>(c)->FijarAutollenado(autollenado);
    return c;
  }
  // `x` places several cells side by side. The window owns each cell unless a test deletes it
  // first.
  TvfCelda* Celda(const PComponente& componente, int x = 10) {
    auto* celda = new TvfCelda(ventana_.get());
    celda->setGeometry(x, 10, 80, 20);
    ConfigurarCelda(*celda, componente, {&fuente_});
    celda->show();
    return celda;
  }
  void Mostrar() {
    ventana_->show();
    ventana_->activateWindow();
    ASSERT_TRUE(Esperar([&] { return QApplication::activeWindow() == ventana_.get(); }));
  }

  TTablaMemoria tabla_;
  TFuenteDatos fuente_;
  std::unique_ptr<QWidget> ventana_;
  QLineEdit* otro_ = nullptr;
};

// A "calc$" prefix makes a cell calculated, in any case. A "total$" prefix makes it automatic. In
// both cases the part after "$" is the bound field. The calculated flag also makes a cell
// calculated, and auto-fill or read-only makes it automatic. Only a cell that is neither shows an
// I-beam cursor and opens its edit on a click.
TEST_F(TvfCeldaTest, TheFieldNameSaysWhatACellIsAndOnlyEditableDataCellsOpenTheirEdit) {
  Mostrar();
  struct TCaso {
    const char* campo;
    bool calculado, autollenado, soloLectura;
    bool calculada, automatica;
    const char* enlazado;
  };
  const TCaso casos[] = {
      {"Monto", false, false, false, false, false, "Monto"},
      {"calc$Monto", false, false, false, true, false, "Monto"},
      {"CALC$Monto", false, false, false, true, false, "Monto"},
      {"total$Total", false, false, false, false, true, "Total"},
      {"Total", false, false, false, false, false, "Total"},  // "total" without "$" is a plain field
      {"Monto", true, false, false, true, false, "Monto"},
      {"Monto", false, true, false, false, true, "Monto"},
      {"Monto", false, false, true, false, true, "Monto"},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.campo);
    TvfCelda* celda =
        Celda(Cuadro(QString::fromLatin1(caso.campo), caso.calculado, caso.autollenado, caso.soloLectura));
    EXPECT_EQ(celda->Modo(), 1);
    EXPECT_EQ(celda->Calculada(), caso.calculada);
    EXPECT_EQ(celda->Automatica(), caso.automatica);
    EXPECT_EQ(celda->NombreCampo(), QString::fromLatin1(caso.enlazado));
    EXPECT_EQ(celda->Fuente(), &fuente_);
    // For example, read-only "Monto" gives automatica true, so editable is false: the cursor is an
    // arrow and the click leaves the edit hidden.
    const bool editable = !caso.calculada && !caso.automatica;
    EXPECT_EQ(celda->cursor().shape(), editable ? Qt::IBeamCursor : Qt::ArrowCursor);
    Clic(celda);
    EXPECT_EQ(celda->CuadroInterno()->isVisible(), editable);
    // Each case deletes its cell, so the next case builds a fresh one on an empty spot.
    delete celda;
  }
  // A title component of kind 0 gives mode 0, and a click on it never opens an edit.
  PComponente titulo = CrearComponente(0);
  Soporta<ITituloPropiedades>(titulo)->FijarTitulo(QStringLiteral("Fila1"));
  TvfCelda* celda = Celda(titulo);
  EXPECT_EQ(celda->Modo(), 0);
  Clic(celda);
  EXPECT_FALSE(celda->CuadroInterno()->isVisible());
}

TEST_F(TvfCeldaTest, NumbersAreRightAlignedAndTextLeftAligned) {
  // The separator comes from the running locale, so the expected text matches whatever locale the
  // test runs under.
  const QString coma = QLocale().decimalPoint();
  struct TCaso {
    const char* campo;
    QVariant valor;
    QString texto;
    Qt::Alignment alineacion;
  };
  const TCaso casos[] = {
      {"Monto", 1500, QStringLiteral("1500"), Qt::AlignRight},
      {"Tasa", 2.5, QStringLiteral("2") + coma + QStringLiteral("5"), Qt::AlignRight},
      {"Tasa", 3.0, QStringLiteral("3"), Qt::AlignRight},
      {"Tasa", 1.256, QStringLiteral("1") + coma + QStringLiteral("26"), Qt::AlignRight},
      {"Texto", QStringLiteral("abc"), QStringLiteral("abc"), Qt::AlignLeft},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.campo);
    // The single row is edited and saved before the cell is built, so the cell shows the stored
    // value. The cases show whole floats without decimals and others rounded to two places: 1.256
    // becomes "1,26" under a comma locale.
    tabla_.Editar();
    tabla_.CampoPorNombre(QString::fromLatin1(caso.campo)).FijarValor(caso.valor);
    tabla_.Guardar();
    TvfCelda* celda = Celda(Cuadro(QString::fromLatin1(caso.campo)));
    EXPECT_EQ(celda->TextoValor(), caso.texto);
    EXPECT_EQ(celda->AlineacionValor(), caso.alineacion);
    delete celda;
  }
  tabla_.Editar();
  tabla_.CampoPorNombre(QStringLiteral("Importe")).FijarValor(12);
  tabla_.Guardar();
  TvfCelda* importe = Celda(Cuadro(QStringLiteral("Importe")));
  EXPECT_TRUE(importe->TextoValor().startsWith(QStringLiteral("$ 12")));
  EXPECT_EQ(importe->AlineacionValor(), Qt::AlignRight);
}

TEST_F(TvfCeldaTest, LeavingTheEditPostsAndTheTotalsRepaintWithTheNewValue) {
  // Posting computes the total, as a query that reads its row back would.
  tabla_.AntesDeGuardar = [](TConjuntoDatos& t) {
    t.CampoPorNombre(QStringLiteral("Total"))
        .FijarValor(t.CampoPorNombre(QStringLiteral("Monto")).ComoEntero() +
                    t.CampoPorNombre(QStringLiteral("Otro")).ComoEntero());
  };
  // The x positions 10, 100 and 190 keep the 80-pixel-wide cells from overlapping.
  TvfCelda* monto = Celda(Cuadro(QStringLiteral("Monto")), 10);
  TvfCelda* total = Celda(Cuadro(QStringLiteral("total$Total")), 100);
  TvfCelda* calculo = Celda(Cuadro(QStringLiteral("calc$Total")), 190);
  Mostrar();
  TContadorPintadas pintadasTotal, pintadasCalculo;
  total->installEventFilter(&pintadasTotal);
  calculo->installEventFilter(&pintadasCalculo);

  Clic(monto);
  TEdicionDatos* edit = monto->CuadroInterno();
  ASSERT_TRUE(Esperar([&] { return edit->hasFocus(); }));
  // The inner edit covers the whole cell.
  EXPECT_EQ(edit->geometry(), monto->rect());
  for (QChar letra : QStringLiteral("40")) {
    // Key code 0 with text only: the edit takes the character from the event's text.
    QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
    QCoreApplication::sendEvent(edit, &pulsar);
  }
  // Paints caused by typing are flushed before the counters are reset, so only repaints after the
  // post are counted.
  QCoreApplication::processEvents();
  pintadasTotal.pintadas = pintadasCalculo.pintadas = 0;
  // Taking the focus away from the edit is what posts the row. The checks that follow expect the
  // table back in navigation with Monto at 40.
  otro_->setFocus();
  ASSERT_TRUE(Esperar([&] { return otro_->hasFocus(); }));
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_EQ(tabla_.CampoPorNombre(QStringLiteral("Monto")).ComoEntero(), 40);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(monto->TextoValor(), QStringLiteral("40"));
  EXPECT_EQ(total->TextoValor(), QStringLiteral("42"));
  // Both the automatic Total cell and the calculated one must repaint after the post.
  EXPECT_TRUE(Esperar([&] { return pintadasTotal.pintadas > 0 && pintadasCalculo.pintadas > 0; }));
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

}  // namespace
