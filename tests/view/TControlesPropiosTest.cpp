// The cells and the navigator on a form built from a definition, over the
// record's own queries.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "TEdicionDatos.h"
#include "TImporte.h"
#include "TFormularioPrueba.h"
#include "TItemPuntoCompuesto.h"
#include "TPanelNavegador.h"
#include "TvfCelda.h"

namespace {

// Builds its own window, view and presenter over a definition with a navigator (Tipo 18), an edit
// bound to DirectorApellido, and a grid of cells (Tipo 12), all on the table
// ndsActividadesInvestigacion.
class TControlesPropiosTest : public TFormularioPrueba {
 protected:
  void SetUp() override {
    // TFormularioPrueba::SetUp is skipped here; the window, view and presenter are built below
    // instead.
    TFichaModuloPrueba::SetUp();
    // The activity exists before the record module is connected, so the navigator finds exactly
    // one row.
    actividad_ = NuevaActividad(QStringLiteral("Actividad uno"));
    Conectar();
    // The same table attribute is inserted into each of the three items.
    const QString t = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
    const QString definicion =
        QStringList{
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
            QStringLiteral("<Vedav Nombre=\"Prueba\" Resumen=\"Prueba\" Titulo=\"Prueba\" Detalle=\"Prueba\">"),
            QStringLiteral("<Punto Nombre=\"1\" Resumen=\"Uno\" Titulo=\"Actividad\" Detalle=\"Uno\" Visible=\"1\">"),
            QStringLiteral("<Item Nombre=\"navegador\" Tipo=\"18\" Ancho=\"400\" Alto=\"30\" Margen=\"0\" "
                           "AnclaDerecha=\"1\" Alineacion=\"1\" Visible=\"1\" %1 Campo=\"Actividad\" "
                           "CamposABM=\"Actividad\" DescripcionABM=\"Actividad\" MostrarABM=\"1\">")
                .arg(t),
            QStringLiteral("</Item>"),
            QStringLiteral("<Item Nombre=\"director\" Tipo=\"1\" Ancho=\"200\" Alto=\"21\" Margen=\"10\" "
                           "Alineacion=\"1\" Visible=\"1\" %1 Campo=\"DirectorApellido\">")
                .arg(t),
            QStringLiteral("</Item>"),
            QStringLiteral("<Item Nombre=\"montos\" Tipo=\"12\" Ancho=\"300\" Alto=\"45\" Margen=\"10\" "
                           "Alineacion=\"1\" Visible=\"1\" %1 Columnas=\"Monto\" Filas=\"&#13;&#10;Financiado\" "
                           "Campos=\"MontoFinanciado\" ColumnaAncho=\"100\" FilaAlto=\"21\" TituloColumnas=\"1\" "
                           "TituloFilas=\"1\" EncabezadoAncho=\"90\" EncabezadoAlto=\"20\">")
                .arg(t),
            QStringLiteral("</Item>"),
            QStringLiteral("</Punto>"),
            QStringLiteral("</Vedav>"),
        }
            .join(QStringLiteral("\r\n"));
    QFile archivo(Ruta() + QStringLiteral("propios.edf"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // Written as UTF-8, the encoding the definition's XML header declares.
    archivo.write(definicion.toUtf8());
    archivo.close();
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(700, 600);
    vista_ = std::make_shared<TVistaFormulario>(ventana_.get());
    presentador_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), vista_);
    presentador_->ObtenerModulosDatos() = {modulo_.get()};
    presentador_->AbrirDefinicion(archivo.fileName());
  }
};

TEST_F(TControlesPropiosTest, TheFirstNavigatorStandsAboveTheFormAndFollowsItsQuery) {
  int avisos = 0;
  // Counts only the navigator's events, those whose Tipo is 18.
  vista_->AlNavegar = [&](QObject*, const TedfControlEventoInformacion& info) {
    if (info.Tipo == 18) ++avisos;
  };
  Abrir();
  auto* navegador = vista_->ObtenerContenedorExterno()->findChild<TPanelNavegador*>();
  ASSERT_NE(navegador, nullptr);
  EXPECT_EQ(navegador->parentWidget(), vista_->ObtenerContenedorExterno()->Lienzo());
  EXPECT_EQ(navegador->height(), 30);
  EXPECT_GT(avisos, 0);
  // One activity, hence "1 de 1".
  EXPECT_EQ(navegador->Contador()->text(), QStringLiteral("1 de 1"));
  EXPECT_EQ(navegador->Selector()->currentText(), QStringLiteral("Actividad uno"));
  // The chooser's entries carry the query's key.
  EXPECT_EQ(navegador->Selector()->itemData(0).typeId(), QMetaType::QVariantList);
  // The next member takes the top of the form.
  EXPECT_LE(Contenedor(QStringLiteral("director"))->y(), 4);
  // A refresh in place keeps the one navigator.
  presentador_->Notificar(1);
  EXPECT_EQ(vista_->ObtenerContenedorExterno()->findChildren<TPanelNavegador*>().size(), 1);
}

TEST_F(TControlesPropiosTest, ACellOfTheGridPostsItsValueToTheRecordOnLeave) {
  Abrir();
  TPanelContenedor* montos = Contenedor(QStringLiteral("montos"));
  ASSERT_NE(montos, nullptr);
  const auto celdas = montos->findChildren<TvfCelda*>(Qt::FindDirectChildrenOnly);
  // Filas starts with an empty line, so there are two rows by one column plus headers: four cells,
  // where cells 0 and 2 are titles and cell 3 holds the data.
  ASSERT_EQ(celdas.size(), 4);
  EXPECT_EQ(celdas[0]->Modo(), 0);
  EXPECT_EQ(celdas[2]->Modo(), 0);
  TvfCelda* dato = celdas[3];
  ASSERT_EQ(dato->Modo(), 1);
  EXPECT_EQ(dato->NombreCampo(), QStringLiteral("MontoFinanciado"));
  // The data cell starts one pixel to the right of its row header.
  EXPECT_EQ(dato->geometry().topLeft(), celdas[2]->geometry().topRight() + QPoint(1, 0));
  dato->Editar();
  TEdicionDatos* edit = dato->CuadroInterno();
  ASSERT_TRUE(Esperar([&] { return edit->hasFocus(); }));
  Teclear(edit, QStringLiteral("1500"));
  // Moving focus to the director edit is the leave that posts the cell's value and hides its inner
  // edit.
  Control<QLineEdit>(QStringLiteral("director"))->setFocus();
  ASSERT_TRUE(Esperar([&] { return !edit->isVisible(); }));
  // The typed amount reaches the stored record, not only the cell.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT MontoFinanciado FROM ActividadesInvestigacion")).value<TImporte>().ComoTexto(),
            QStringLiteral("1500"));
  EXPECT_TRUE(dato->TextoValor().startsWith(QStringLiteral("$ 1")));
  // Posting the value raised no message to the user.
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

}  // namespace
