// The form's layout as the window changes: a new width, the focus a dialog
// opens with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include "IPropiedadesHojas.h"
#include "TFechaDatos.h"
#include "TFormularioPrueba.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TPlantillaEDF.h"
#include "TScrollBoxContenedor.h"

namespace {

class TDisposicionTest : public TFormularioPrueba {
 protected:
  // The fixture's definition with `cambios` applied, opened by the presenter.
  void AbrirCon(const std::vector<std::pair<QString, QString>>& cambios) {
    QString texto = Definicion();
    for (const auto& [antes, despues] : cambios) {
      ASSERT_TRUE(texto.contains(antes)) << antes.toStdString();
      texto.replace(antes, despues);
    }
    QFile archivo(Ruta() + QStringLiteral("disposicion.edf"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(texto.toLatin1());
    archivo.close();
    presentador_->AbrirDefinicion(archivo.fileName());
    Abrir();
  }

  // No two shown containers overlap, and every shown control lies inside its container.
  void SinSolapes() const {
    const auto contenedores = vista_->ObtenerContenedores();
    for (size_t i = 0; i < contenedores.size(); ++i) {
      if (contenedores[i]->isHidden()) continue;
      for (size_t j = i + 1; j < contenedores.size(); ++j) {
        if (contenedores[j]->isHidden()) continue;
        EXPECT_FALSE(contenedores[i]->geometry().intersects(contenedores[j]->geometry())) << i << " " << j;
      }
      for (QWidget* control : contenedores[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden()) continue;
        EXPECT_TRUE(contenedores[i]->rect().contains(control->geometry()))
            << Soporta<IItemPuntoPropiedades>(contenedores[i]->Componente())->ObtenerNombre().toStdString();
      }
    }
  }
};

// Whether the label is high enough for its text wrapped at its width.
bool Entero(const QLabel& etiqueta) {
  const QRect medida = QFontMetrics(etiqueta.font())
                           .boundingRect(QRect(0, 0, etiqueta.width(), 100000), Qt::TextWordWrap, etiqueta.text());
  return medida.height() <= etiqueta.height();
}

// A loaded template for the length of a test; the process-wide values are
// put back afterwards.
struct TPlantillaCargada {
  TPlantillaEDF plantilla;
  TPlantillaCargada() { plantilla.Cargado(); }
  ~TPlantillaCargada() { ReiniciarValoresPlantilla(); }
};

}  // namespace

TEST_F(TDisposicionTest, ANewWidthWrapsRightAnchoredTitlesAgainAndMovesWhatFollows) {
  AbrirCon({{QStringLiteral("Visible=\"1\" Titulo=\"Datos de la actividad\""),
             QStringLiteral("Visible=\"1\" AnclaDerecha=\"1\" Titulo=\"Datos de la actividad de investigación que "
                            "el docente dirige, con su denominación, sus objetivos y sus fechas\"")}});
  TPanelContenedor* titulo = Contenedor(QStringLiteral("titulo"));
  TPanelContenedor* siguiente = Contenedor(QStringLiteral("actividad"));
  auto* etiqueta = titulo->findChild<QLabel*>();
  const int alto = etiqueta->height();
  EXPECT_TRUE(Entero(*etiqueta));
  // Text typed and not yet written survives the new layout, focus included.
  auto* edit = Control<QLineEdit>(QStringLiteral("actividad"));
  edit->setFocus();
  ASSERT_TRUE(Esperar([&] { return edit->hasFocus(); }));
  Teclear(edit, QStringLiteral(" bis"));

  ventana_->resize(260, 600);
  ASSERT_TRUE(Esperar([&] { return etiqueta->height() > alto; }));
  EXPECT_TRUE(Entero(*etiqueta));
  EXPECT_EQ(titulo->geometry().right() + 1, titulo->parentWidget()->width() - 4);
  EXPECT_EQ(siguiente->y(), titulo->y() + titulo->height());
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), QStringLiteral("Actividad uno bis"));
  SinSolapes();
  // Wider again, the title gives the room back.
  ventana_->resize(700, 600);
  ASSERT_TRUE(Esperar([&] { return etiqueta->height() == alto; }));
  EXPECT_EQ(siguiente->y(), titulo->y() + titulo->height());
  // The components are listed once, however often the form was re-laid.
  EXPECT_EQ(vista_->CantidadElementos(), 9);
}

// A new width while the window holds painting (a form being built over
// another record) leaves the form painting once the window lets it go.
TEST_F(TDisposicionTest, ANewWidthWhileTheWindowHoldsPaintingLeavesTheFormPainting) {
  AbrirCon({{QStringLiteral("Visible=\"1\" Titulo=\"Datos de la actividad\""),
             QStringLiteral("Visible=\"1\" AnclaDerecha=\"1\" Titulo=\"Datos de la actividad de investigación que "
                            "el docente dirige, con su denominación, sus objetivos y sus fechas\"")}});
  TPanelContenedor* titulo = Contenedor(QStringLiteral("titulo"));
  auto* etiqueta = titulo->findChild<QLabel*>();
  const int alto = etiqueta->height();
  ventana_->setUpdatesEnabled(false);
  ventana_->resize(260, 600);
  ASSERT_TRUE(Esperar([&] { return etiqueta->height() > alto; }));
  ventana_->setUpdatesEnabled(true);
  EXPECT_TRUE(titulo->updatesEnabled());
}

// The program's form at two widths. With VEDAV_CAPTURA_ANCHOS set to a path
// prefix the form is written as PREFIX-900.png and PREFIX-420.png.
TEST_F(TDisposicionTest, TheProgramsFormIsWholeAtANarrowAndAWideWidth) {
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  Abrir();
  for (const int ancho : {900, 420}) {
    ventana_->resize(ancho, 700);
    auto* interno = vista_->ObtenerContenedorInterno();
    ASSERT_TRUE(Esperar([&] {
      // Right-anchored containers follow the width at once; the titles wrap
      // after the pause that ends a resize.
      for (QLabel* etiqueta : interno->Lienzo()->findChildren<QLabel*>())
        if (etiqueta->isVisible() && etiqueta->wordWrap() && !Entero(*etiqueta)) return false;
      return true;
    })) << ancho;
    SinSolapes();
    if (const QString prefijo = qEnvironmentVariable("VEDAV_CAPTURA_ANCHOS"); !prefijo.isEmpty())
      interno->Lienzo()->grab().save(QStringLiteral("%1-%2.png").arg(prefijo).arg(ancho));
  }
}

// The form is built before its window is first shown, while the form's area
// still has the toolkit's small default size. Shown, the window widens it:
// right-anchored containers and controls follow at once, before the form is
// laid out again for the new width, and nothing reaches past its container.
TEST_F(TDisposicionTest, AFormBuiltBeforeItsWindowIsShownFollowsTheShownWidth) {
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  presentador_->PrepararTablas();
  presentador_->AbrirTablas();
  presentador_->CargarPunto(-1, -1);
  auto* interno = vista_->ObtenerContenedorInterno();
  ASSERT_LT(interno->viewport()->width(), 200);
  ventana_->show();
  // Before any event is handled: the new layout waits for the pause that ends a resize.
  ASSERT_GT(interno->viewport()->width(), 800);
  SinSolapes();
  for (TPanelContenedor* c : vista_->ObtenerContenedores())
    if (c->isVisible() && c->property("vedavAnclaDerecha").isValid()) {
      EXPECT_EQ(c->geometry().right() + 1, interno->Lienzo()->width() - 4)
          << Soporta<IItemPuntoPropiedades>(c->Componente())->ObtenerNombre().toStdString();
    }
}

TEST_F(TDisposicionTest, TheTemplatesFontReachesEveryControlAndTheFormGrowsWithIt) {
  TPlantillaCargada cargada;
  Abrir();
  auto* edit = Control<QLineEdit>(QStringLiteral("actividad"));
  auto* fecha = Control<TFechaDatos>(QStringLiteral("inicio"));
  const int altoEdit = edit->height(), altoFecha = fecha->height();
  const int abajo = Contenedor(QStringLiteral("vinculos"))->geometry().bottom();
  // As the main window does after a change of the template: build again.
  cargada.plantilla.FuenteGeneral().FijarSize(16);
  presentador_->CargarPunto(-1, -1);
  edit = Control<QLineEdit>(QStringLiteral("actividad"));
  fecha = Control<TFechaDatos>(QStringLiteral("inicio"));
  const std::vector<std::pair<const char*, QWidget*>> controles{
      {"título", Control<QLabel>(QStringLiteral("titulo"))},
      {"cuadro", edit},
      {"fecha", fecha},
      {"opciones", Control<TGrupoOpcionesDatos>(QStringLiteral("tipo"))},
      {"grilla", Control<TGrillaDatos>(QStringLiteral("vinculos"))},
  };
  for (const auto& [nombre, control] : controles) {
    ASSERT_NE(control, nullptr) << nombre;
    EXPECT_EQ(control->font().pointSize(), 16) << nombre;
  }
  EXPECT_GT(edit->height(), altoEdit);
  EXPECT_EQ(fecha->height(), edit->height());
  EXPECT_GT(fecha->height(), altoFecha);
  EXPECT_GT(Contenedor(QStringLiteral("vinculos"))->geometry().bottom(), abajo);
  SinSolapes();
}

// The program's form at the largest size the font commands reach.
TEST_F(TDisposicionTest, TheProgramsFormAtTheLargestFontIsWhole) {
  TPlantillaCargada cargada;
  cargada.plantilla.FuenteGeneral().FijarSize(19);
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  Abrir();
  SinSolapes();
  for (QLabel* etiqueta : vista_->ObtenerContenedorInterno()->Lienzo()->findChildren<QLabel*>()) {
    if (!etiqueta->isVisible()) continue;
    EXPECT_EQ(etiqueta->font().pointSize(), 19) << etiqueta->text().toStdString();
    EXPECT_GE(etiqueta->height(), QFontMetrics(etiqueta->font()).height()) << etiqueta->text().toStdString();
  }
  if (const QString captura = qEnvironmentVariable("VEDAV_CAPTURA_FUENTE"); !captura.isEmpty())
    vista_->ObtenerContenedorInterno()->Lienzo()->grab().save(captura);
}

TEST_F(TDisposicionTest, AnAddDialogOpensWithTheCursorInItsFirstField) {
  Abrir();
  QLineEdit* campo = nullptr;
  QWidget* enfocado = nullptr;
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    d.show();
    campo = d.findChild<QLineEdit*>();
    enfocado = d.focusWidget();
    d.reject();
    return d.result();
  });
  presentador_->MostrarDetalle(1, QStringList{QStringLiteral("ndsVinculacionOtrosProyectos")}, QString(), 1, true,
                               false, false, false);
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(enfocado, campo);
}
