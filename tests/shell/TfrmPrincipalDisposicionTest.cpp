// The main window with the program's own form at the largest font size, as
// laid out on the screen in use (the suite runs a second time with the
// display scaled to 200 %): no two shown controls overlap and no text is
// cut (labels, wrapped or not, and input boxes). With VEDAV_CAPTURA_VENTANA
// set to a path prefix the window is written as PREFIX-<font size>-<scale>.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>

#include "IComponentes.h"
#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TVentanaPrueba.h"
#include "TPanelNavegador.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"
#include "TPlantillaEDF.h"

namespace {

// Text fields up to this length hold codes (a year, pages) and are shown whole.
constexpr int kLongitudCodigo = 10;

class TfrmPrincipalDisposicionTest : public TVentanaPrueba {
 protected:
  void SetUp() override {
    TVentanaPrueba::SetUp();
    InstalarDefinicionPrograma();
    modulo_->Desconectar();
    NuevaActividad(QStringLiteral("Redes neuronales aplicadas al diagnóstico"));
    Conectar();
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [](QDialog&) { return int(QDialog::Rejected); });
  }
  void TearDown() override {
    ventana_.reset();
    ReiniciarValoresPlantilla();
    TVentanaPrueba::TearDown();
  }

  // The window at the preferences' font size, or at the largest the font commands reach.
  void AbrirVentana(bool mayor) {
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QApplication::setActiveWindow(ventana_.get());
    QAction* aumentar = ventana_->Accion(QStringLiteral("actAumentarFuente"));
    for (int i = 0; mayor && aumentar->isEnabled() && i < 20; ++i) aumentar->trigger();
    Girar();
  }
  static void Girar() {
    const QDeadlineTimer limite(200);
    while (!limite.hasExpired()) QCoreApplication::processEvents();
  }
  TVistaFormulario& Vista() const { return *ventana_->Administrador()->Edificador(0)->Vista(); }

  std::unique_ptr<TfrmPrincipal> ventana_;
};

QString Camino(const QWidget* w) {
  QString ruta;
  for (; w; w = w->parentWidget())
    ruta.prepend(QStringLiteral("/%1(%2)").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()));
  return ruta;
}

// Shown widgets laid out side by side in one parent do not overlap. Widgets
// of a scroll area (viewport, bars, corner) and of a splitter (handles) are
// the toolkit's own and stay out.
void SinSolapes(const QWidget& padre, QStringList& faltas) {
  QList<const QWidget*> hijos;
  for (const QWidget* hijo : padre.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
    if (hijo->isVisible() && !hijo->isWindow() && !hijo->geometry().isEmpty()) hijos.push_back(hijo);
  const bool propios = padre.inherits("QAbstractScrollArea") || padre.inherits("QSplitter") ||
                       padre.inherits("QMainWindow") || padre.inherits("QToolBar") || padre.inherits("QHeaderView");
  if (!propios)
    for (qsizetype i = 0; i < hijos.size(); ++i)
      for (qsizetype j = i + 1; j < hijos.size(); ++j)
        if (hijos[i]->geometry().intersects(hijos[j]->geometry()))
          faltas << Camino(hijos[i]) + QStringLiteral(" ∩ ") + Camino(hijos[j]);
  for (const QWidget* hijo : hijos) SinSolapes(*hijo, faltas);
}

// The longest text an input box is made for: a date in the date format, an
// amount with all its digits, a short code as many digits as its field's
// length; empty for free text, which scrolls inside its box.
QString TextoMasLargo(const QWidget& caja) {
  if (qobject_cast<const TFechaDatos*>(&caja)) return QDate(2000, 12, 28).toString(TFechaDatos::Formato());
  auto* edicion = qobject_cast<const TEdicionDatos*>(&caja);
  if (!edicion || qobject_cast<const TEdicionBotonDatos*>(&caja)) return {};
  if (edicion->validator() && edicion->LongitudMaxima() > 0)
    return QString(edicion->LongitudMaxima(), u'9') + edicion->locale().decimalPoint() + QStringLiteral("9999");
  if (edicion->maxLength() <= kLongitudCodigo) return QString(edicion->maxLength(), u'0');
  return {};
}

// Every shown label's text is whole: a one-line label is as wide and as high
// as its text, each line of a wrapped one fits its width and all the lines
// its height. Every input box shows its longest text.
void TextosEnteros(const QWidget& ventana, QStringList& faltas) {
  for (const QLabel* etiqueta : ventana.findChildren<const QLabel*>()) {
    if (!etiqueta->isVisible() || etiqueta->text().trimmed().isEmpty()) continue;
    QString texto = etiqueta->text();
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QFontMetrics medidas(etiqueta->font());
    const QRect caja = etiqueta->contentsRect();
    bool entra = true;
    if (etiqueta->wordWrap()) {
      const QRect texto_ = medidas.boundingRect(QRect(0, 0, caja.width(), 100000), Qt::TextWordWrap, texto);
      entra = texto_.width() <= caja.width() && texto_.height() <= caja.height();
    } else {
      entra = medidas.horizontalAdvance(texto) <= caja.width() && medidas.height() <= caja.height();
    }
    if (!entra) faltas << Camino(etiqueta) + QStringLiteral(" «") + texto + QStringLiteral("»");
  }
  for (const QWidget* caja : ventana.findChildren<const QWidget*>()) {
    if (!caja->isVisible()) continue;
    const QString texto = TextoMasLargo(*caja);
    if (texto.isEmpty()) continue;
    const QLineEdit* editor = qobject_cast<const QLineEdit*>(caja) ? qobject_cast<const QLineEdit*>(caja)
                                                                    : caja->findChild<const QLineEdit*>();
    QStyleOptionFrame opcion;
    opcion.initFrom(editor);
    opcion.lineWidth = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, editor) : 0;
    const QRect area = editor->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, editor)
                           .marginsRemoved(editor->textMargins());
    // QLineEdit keeps 2 pixels of its own on each side of the text.
    const int necesita = editor->fontMetrics().horizontalAdvance(texto) + 4;
    if (area.width() < necesita)
      faltas << Camino(caja) + QStringLiteral(" «%1» %2 < %3").arg(texto).arg(area.width()).arg(necesita);
  }
  // Grid captions are whole too.
  for (const QTableView* tabla : ventana.findChildren<const QTableView*>()) {
    if (!tabla->isVisible()) continue;
    const QHeaderView* titulos = tabla->horizontalHeader();
    for (int c = 0; c < titulos->count(); ++c)
      if (!titulos->isSectionHidden(c) && titulos->sectionSize(c) < titulos->sectionSizeHint(c))
        faltas << Camino(tabla) + QStringLiteral(" «") +
                      tabla->model()->headerData(c, Qt::Horizontal).toString() + QStringLiteral("»");
  }
}

}  // namespace

TEST_F(TfrmPrincipalDisposicionTest, TheWindowIsWholeAtTheUsualAndTheLargestFont) {
  const QString captura = qEnvironmentVariable("VEDAV_CAPTURA_VENTANA");
  const int escala = qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
  // The runs at 200 % say so, and fail when the display did not scale.
  if (const QString esperada = qEnvironmentVariable("VEDAV_ESCALA_ESPERADA"); !esperada.isEmpty()) {
    EXPECT_EQ(escala, esperada.toInt());
  }
  for (const bool mayor : {false, true}) {
    SCOPED_TRACE(mayor);
    AbrirVentana(mayor);
    const int tamano = ValoresPlantilla().FuenteSize;
    if (mayor) {
      EXPECT_GE(tamano, TfrmPrincipal::kFuenteMaxima);
    }
    QStringList faltas;
    SinSolapes(*ventana_, faltas);
    TextosEnteros(*ventana_, faltas);
    // The form as wide as its visible area: large text makes it longer, never wider.
    const TScrollBoxContenedor* formulario = Vista().ObtenerContenedorInterno();
    EXPECT_LE(formulario->Lienzo()->width(), formulario->viewport()->width());
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    // The navigator's own controls grew with the font and are whole.
    auto* navegador = ventana_->findChild<TPanelNavegador*>();
    ASSERT_NE(navegador, nullptr);
    for (QWidget* control : navegador->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisible()) continue;
      EXPECT_GE(control->height(), control->sizeHint().height()) << Camino(control).toStdString();
      EXPECT_TRUE(navegador->rect().contains(control->geometry())) << Camino(control).toStdString();
    }
    if (!captura.isEmpty()) {
      ventana_->grab().save(QStringLiteral("%1-%2-%3.png").arg(captura).arg(tamano).arg(escala));
      // The whole form, in pieces a screen high.
      QWidget* lienzo = Vista().ObtenerContenedorInterno()->Lienzo();
      for (int y = 0, parte = 1; y < lienzo->height(); y += 800, ++parte)
        lienzo->grab(QRect(0, y, lienzo->width(), 800))
            .save(QStringLiteral("%1-%2-%3-formulario%4.png").arg(captura).arg(tamano).arg(escala).arg(parte));
    }
    ventana_.reset();
  }
}
