// Container frames: made by class name, bound to their data source, above the
// form when they lead their group, and a placeholder or one message when the
// class is unknown.
#include <gtest/gtest.h>

#include <QFile>

#include "TFabricaControles.h"
#include "TFormularioPrueba.h"
#include "TFuenteDatos.h"
#include "TInteraccionGuion.h"
#include "TMarcoContenedor.h"
#include "TScrollBoxContenedor.h"

namespace {

const char* const kNoCargado =
    "No se pudo cargar un contenedor asociado a este formulario. Si el problema persiste, contáctese con el "
    "administrador para solucionar el problema.";

class TMarcoContenedorTest : public TFormularioPrueba {
 protected:
  void SetUp() override {
    TFormularioPrueba::SetUp();
    RegistrarClaseControl(QStringLiteral("TMarcoPrueba"), [](QWidget* dueno) {
      // Marked by a property: the form clears the names of its controls.
      auto* marco = new QWidget(dueno);
      marco->setProperty("marcoPrueba", true);
      return marco;
    });
  }
  void TearDown() override {
    QuitarClaseControl(QStringLiteral("TMarcoPrueba"));
    TFormularioPrueba::TearDown();
  }
  // The fixture's form with frame items put before the item named `antes`.
  void AbrirConMarcos(const QString& antes, const QStringList& marcos) {
    QString items;
    for (const QString& marco : marcos)
      items += QStringLiteral("<Item Nombre=\"%1\" Tipo=\"15\" Ancho=\"300\" Alto=\"40\" Margen=\"10\" "
                              "Alineacion=\"1\" Visible=\"1\" Tabla=\"ndsActividadesInvestigacion\" Frame=\"%2\">"
                              "\r\n</Item>\r\n")
                   .arg(QStringLiteral("marco") + marco, marco);
    const QString lugar = QStringLiteral("<Item Nombre=\"%1\"").arg(antes);
    QString texto = Definicion();
    ASSERT_TRUE(texto.contains(lugar));
    texto.replace(lugar, items + lugar);
    QFile archivo(Ruta() + QStringLiteral("marcos.edf"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(texto.toLatin1());
    archivo.close();
    presentador_->AbrirDefinicion(archivo.fileName());
    Abrir();
  }
  QWidget* Lienzo() const { return vista_->ObtenerContenedorExterno()->Lienzo(); }
  // The test frames under `raiz` (its direct children only when `directos`).
  static QList<QWidget*> Marcos(QWidget* raiz, bool directos = false) {
    QList<QWidget*> marcos;
    for (QWidget* w : raiz->findChildren<QWidget*>(directos ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively))
      if (w->property("marcoPrueba").toBool()) marcos << w;
    return marcos;
  }
};

}  // namespace

TEST_F(TMarcoContenedorTest, AFrameInsideTheFormIsBoundAndAnUnknownOneIsAPlaceholder) {
  AbrirConMarcos(QStringLiteral("actividad"), {QStringLiteral("MarcoPrueba"), QString(), QStringLiteral("NoExiste")});
  TPanelContenedor* conocido = Contenedor(QStringLiteral("marcoMarcoPrueba"));
  ASSERT_EQ(Marcos(conocido).size(), 1);
  QWidget* marco = Marcos(conocido)[0];
  EXPECT_EQ(marco->parentWidget(), conocido);
  EXPECT_EQ(marco->property("FuenteDatos").value<QObject*>()->objectName(),
            QStringLiteral("ndsActividadesInvestigacion"));
  EXPECT_EQ(marco->size(), QSize(300, 40));
  // Without a name or with an unknown class: a framed placeholder with the
  // name as caption, and no message.
  for (const QString& nombre : {QStringLiteral("marco"), QStringLiteral("marcoNoExiste")}) {
    TPanelContenedor* sustituto = Contenedor(nombre);
    ASSERT_NE(sustituto, nullptr) << nombre.toStdString();
    EXPECT_EQ(sustituto->frameShape(), QFrame::Box);
    auto* rotulo = sustituto->findChild<TRotuloMarco*>();
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->Texto(), nombre.mid(5));
  }
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  // A refresh in place keeps the same frame and the one caption.
  presentador_->Notificar(1);
  EXPECT_EQ(Marcos(conocido).size(), 1);
  EXPECT_EQ(Contenedor(QStringLiteral("marcoNoExiste"))->findChildren<TRotuloMarco*>().size(), 1);
}

TEST_F(TMarcoContenedorTest, AFrameLeadingItsGroupStandsAboveTheFormOrIsReportedOnce) {
  AbrirConMarcos(QStringLiteral("titulo"), {QStringLiteral("MarcoPrueba")});
  ASSERT_EQ(Marcos(Lienzo(), true).size(), 1);
  QWidget* marco = Marcos(Lienzo(), true)[0];
  EXPECT_EQ(marco->height(), 40);
  EXPECT_LT(marco->y(), vista_->ObtenerContenedorInterno()->y());
  EXPECT_EQ(marco->property("FuenteDatos").value<QObject*>()->objectName(),
            QStringLiteral("ndsActividadesInvestigacion"));
  presentador_->Notificar(1);
  EXPECT_EQ(Marcos(Lienzo()).size(), 1);
  // A new build replaces it: it goes with its container.
  presentador_->CargarPunto(-1, -1);
  EXPECT_EQ(Marcos(Lienzo()).size(), 1);
}

TEST_F(TMarcoContenedorTest, AnUnknownFrameLeadingItsGroupIsReportedOnceAndLeftOut) {
  AbrirConMarcos(QStringLiteral("titulo"), {QStringLiteral("NoExiste")});
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QString::fromUtf8(kNoCargado));
  EXPECT_EQ(Contenedor(QStringLiteral("marcoNoExiste"))->findChild<TRotuloMarco*>(), nullptr);
  // Re-laid for a new width, the form does not say it again.
  presentador_->Notificar(3);
  EXPECT_EQ(interaccion_->Mensajes().size(), 1u);
}
