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
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "ComprobacionDisposicion.h"
#include "FControlador.h"
#include "IComponentes.h"
#include "TAccesibilidadFormulario.h"
#include "TPanelNavegador.h"
#include "TPlantillaEDF.h"
#include "TPreferencias.h"
#include "TScrollBoxContenedor.h"
#include "TVentanaPrueba.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmAcercaDe.h"
#include "TfrmAyudaRapida.h"
#include "TfrmConsolidar.h"
#include "TfrmError.h"
#include "TfrmGenerarFicha.h"
#include "TfrmImprimir.h"
#include "TfrmOpciones.h"
#include "TfrmOptimizarFicha.h"
#include "TfrmPrincipal.h"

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
  // Turns the event loop for a while, and on until no form waits to be laid
  // out for a new width (that pause is a timer, late on a loaded machine).
  static void Girar() {
    const QDeadlineTimer minimo(200), limite(20000);
    const auto pendiente = [] {
      for (QWidget* ventana : QApplication::topLevelWidgets())
        for (const QTimer* medida : ventana->findChildren<QTimer*>(QStringLiteral("medida")))
          if (medida->isActive()) return true;
      return false;
    };
    while (!limite.hasExpired() && (!minimo.hasExpired() || pendiente())) QCoreApplication::processEvents();
  }
  TVistaFormulario& Vista() const { return *ventana_->Administrador()->Edificador(0)->Vista(); }

  std::unique_ptr<TfrmPrincipal> ventana_;
};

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
    DentroDeSusContenedores(*ventana_, faltas);
    TitulosConSuFuente(*ventana_, faltas);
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

// The dialogs at the largest font: the grid's add dialog and the navigator's
// new-activity dialog, built from the form at the template's font, and the
// program's own dialogs at an application font as large (the desktop's large
// text). Neither overlap nor cut text; the suite's 200 % runs check them
// scaled too. With VEDAV_CAPTURA_VENTANA each is written as
// PREFIX-dialogo-<name>-<scale>.png.
TEST_F(TfrmPrincipalDisposicionTest, TheDialogsAreWholeAtTheLargestFont) {
  const QString captura = qEnvironmentVariable("VEDAV_CAPTURA_VENTANA");
  const int escala = qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
  QStringList revisados;
  const auto revisar = [&](QWidget& dialogo, const QString& nombre) {
    SCOPED_TRACE(nombre.toStdString());
    revisados << nombre;
    QStringList faltas;
    SinSolapes(dialogo, faltas);
    TextosEnteros(dialogo, faltas);
    ListasEnteras(dialogo, faltas);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    if (!captura.isEmpty()) dialogo.grab().save(QStringLiteral("%1-dialogo-%2-%3.png").arg(captura, nombre).arg(escala));
  };
  const auto modal = [&](const QString& nombre) {
    return [&, nombre](QDialog& d) {
      d.show();
      Girar();
      revisar(d, nombre);
      return int(QDialog::Rejected);
    };
  };

  AbrirVentana(true);
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), modal(QStringLiteral("agregar-fila")));
  QPushButton* agregar = nullptr;
  for (QPushButton* boton : Vista().ObtenerPanel()->findChildren<QPushButton*>())
    if (!agregar && boton->isVisible() && boton->isEnabled() &&
        TAccesibilidadFormulario::SinMnemonico(boton->text()) == QStringLiteral("Agregar"))
      agregar = boton;
  ASSERT_NE(agregar, nullptr);
  agregar->click();
  Girar();
  interaccion_->ResponderDialogo(QString::fromLatin1(TDialogoNuevaFicha::kNombre), modal(QStringLiteral("nueva-ficha")));
  auto* navegador = ventana_->findChild<TPanelNavegador*>();
  ASSERT_NE(navegador, nullptr);
  navegador->BotonAgregar()->click();
  Girar();
  ventana_.reset();

  const QFont antes = QApplication::font();
  const auto restaurar = qScopeGuard([&] { QApplication::setFont(antes); });
  QFont grande = antes;
  grande.setPointSize(TfrmPrincipal::kFuenteMaxima + 1);
  QApplication::setFont(grande);
  const auto mostrar = [&](QDialog& dialogo, const QString& nombre) {
    dialogo.show();
    dialogo.adjustSize();
    // As wide as Qt makes it (a dialog that lets it go below its content's
    // width is cut), and as high as it asks and its wrapped texts need at
    // that width: Qt's own sizing stops at two thirds of the screen's
    // height, and the test's screen is small.
    dialogo.resize(dialogo.width(), std::max(dialogo.height(), dialogo.sizeHint().height()));
    if (QLayout* disposicion = dialogo.layout(); disposicion && disposicion->hasHeightForWidth())
      dialogo.resize(dialogo.width(), std::max(dialogo.height(), disposicion->totalHeightForWidth(dialogo.width())));
    Girar();
    revisar(dialogo, nombre);
    // Those with a small font of their own follow the large text too.
    EXPECT_GE(dialogo.font().pointSizeF(), grande.pointSizeF() - 2) << nombre.toStdString();
    dialogo.hide();
  };
  TfrmOpciones opciones;
  opciones.Cargar(TPreferencias::Leer());
  mostrar(opciones, QStringLiteral("opciones-general"));
  opciones.findChild<QTabWidget*>(QStringLiteral("pgcOpciones"))->setCurrentIndex(1);
  mostrar(opciones, QStringLiteral("opciones-formulario"));
  TfrmError error(QStringLiteral("La tabla que se está intentando abrir no existe o ya no es válida. La operación "
                                 "será cancelada."),
                  QStringLiteral("Error de base de datos."));
  mostrar(error, QStringLiteral("error"));
  TfrmAyudaRapida ayuda(QStringLiteral("Modalidad del sistema"),
                        QStringLiteral("El sistema ha cambiado a la modalidad Vedav Generada.\n\nPara volver a la "
                                       "ficha del sistema, haga clic en el ícono Cerrar."));
  mostrar(ayuda, QStringLiteral("ayuda-rapida"));
  TfrmAcercaDe acerca(QStringLiteral("Quelvar - Posgrado "), cfVersionSistema(),
                      QString::fromUtf8(TfrmAcercaDe::kCreditos));
  mostrar(acerca, QStringLiteral("acerca-de"));
  TfrmConsolidar consolidar;
  mostrar(consolidar, QStringLiteral("consolidar"));
  TfrmOptimizarFicha optimizar;
  mostrar(optimizar, QStringLiteral("optimizar"));
  TfrmImprimir imprimir(QStringLiteral("Ficha de actividades de investigación"), true,
                        [](bool, const QString&, bool, int) {});
  mostrar(imprimir, QStringLiteral("imprimir"));
  TfrmGenerarFicha generar(*modulo_, QStringLiteral("/nonexistent/ficha.qlv06"), {});
  mostrar(generar, QStringLiteral("generar"));
  EXPECT_EQ(revisados.size(), 11) << revisados.join(QLatin1Char(',')).toStdString();
}
