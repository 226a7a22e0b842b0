// The main window with the program's own form at the largest font size, as
// laid out on the screen in use (the suite runs a second time with the
// display scaled to 200 %): no two shown controls overlap and no text is
// wider than its box. With VEDAV_CAPTURA_VENTANA set to a path prefix the
// window is written as PREFIX-<font size>-<scale>.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>

#include "IComponentes.h"
#include "TVentanaPrueba.h"
#include "TPanelNavegador.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"
#include "TPlantillaEDF.h"

namespace {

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

// Every shown one-line label is as wide as its text; a wrapped one as high.
void TextosEnteros(const QWidget& ventana, QStringList& faltas) {
  for (const QLabel* etiqueta : ventana.findChildren<const QLabel*>()) {
    if (!etiqueta->isVisible() || etiqueta->text().trimmed().isEmpty()) continue;
    QString texto = etiqueta->text();
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QFontMetrics medidas(etiqueta->font());
    const QRect caja = etiqueta->contentsRect();
    const bool entra = etiqueta->wordWrap()
                           ? medidas.boundingRect(QRect(0, 0, caja.width(), 100000), Qt::TextWordWrap, texto).height() <=
                                 caja.height()
                           : medidas.horizontalAdvance(texto) <= caja.width() && medidas.height() <= caja.height();
    if (!entra) faltas << Camino(etiqueta) + QStringLiteral(" «") + texto + QStringLiteral("»");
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

// Grid titles are painted in the grid's font, not only measured in it: the
// ink of the first title is about as high as the font's letters. Style
// sheets can leave the painting font behind while the size hints follow.
void TitulosConSuFuente(const QWidget& ventana, QStringList& faltas) {
  for (const QTableView* tabla : ventana.findChildren<const QTableView*>()) {
    QHeaderView* titulos = tabla->horizontalHeader();
    if (!tabla->isVisible() || titulos->count() == 0) continue;
    const int columna = titulos->logicalIndex(0);
    const QImage imagen = titulos->grab().toImage();
    const qreal razon = imagen.devicePixelRatio();
    const QRect seccion(qRound((titulos->sectionViewportPosition(columna) + 3) * razon), qRound(3 * razon),
                        qRound((titulos->sectionSize(columna) - 6) * razon), qRound((titulos->height() - 6) * razon));
    int arriba = imagen.height(), abajo = -1;
    for (int y = seccion.top(); y <= seccion.bottom() && y < imagen.height(); ++y)
      for (int x = seccion.left(); x <= seccion.right() && x < imagen.width(); ++x)
        if (qGray(imagen.pixel(x, y)) < 110) {
          arriba = qMin(arriba, y);
          abajo = qMax(abajo, y);
          break;
        }
    const qreal tinta = abajo < arriba ? 0 : (abajo - arriba + 1) / razon;
    if (tinta < 0.6 * QFontMetrics(titulos->font()).ascent())
      faltas << Camino(tabla) + QStringLiteral(" «%1» %2 px de %3")
                                    .arg(tabla->model()->headerData(columna, Qt::Horizontal).toString())
                                    .arg(tinta)
                                    .arg(QFontMetrics(titulos->font()).ascent());
  }
}

}  // namespace

TEST_F(TfrmPrincipalDisposicionTest, TheWindowIsWholeAtTheUsualAndTheLargestFont) {
  const QString captura = qEnvironmentVariable("VEDAV_CAPTURA_VENTANA");
  const int escala = qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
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
    TitulosConSuFuente(*ventana_, faltas);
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
