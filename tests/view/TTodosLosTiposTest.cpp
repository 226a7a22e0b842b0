// A definition holding every kind of component over a record with data: each
// gets its control, configured. With VEDAV_CAPTURA_TIPOS set to a file name
// the form is also written as a PNG (to look at it).
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TConfiguracionControles.h"
#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TFormularioPrueba.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TLookupDatos.h"
#include "TMemoDatos.h"
#include "TModeloConjuntoDatos.h"
#include "TLineaSeparadora.h"

namespace {

// Wraps the attributes in one Item element with the shared margin, visibility, font size and flat
// border. In the items below, the entity pair &#13;&#10; separates list entries inside an
// attribute.
QString Item(const QString& atributos) {
  return QStringLiteral("<Item %1 Margen=\"10\" Visible=\"1\" FuenteSize=\"8\" BordePlano=\"1\">\r\n</Item>")
      .arg(atributos);
}

class TTodosLosTiposTest : public TFormularioPrueba {
 protected:
  void SetUp() override {
    TFormularioPrueba::SetUp();
    // Most items read the activity table. The two grids read the table of linked projects.
    const QString a = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
    const QString v = QStringLiteral("Tabla=\"ndsVinculacionOtrosProyectos\"");
    // One item per kind of component. The test finds each by its Nombre and checks the control it
    // expects there.
    const QStringList items{
        Item(QStringLiteral("Nombre=\"enlace\" Tipo=\"0\" Ancho=\"400\" Alto=\"17\" Alineacion=\"1\" Punto=\"1\" "
                            "Titulo=\"%Ver los proyectos vinculados de $A\"")),
        Item(QStringLiteral("Nombre=\"denominacion\" Tipo=\"6\" Ancho=\"500\" Alto=\"21\" Alineacion=\"1\" "
                            "AnclaDerecha=\"1\" %1 Campo=\"Actividad\" Titulo=\"Denominación de la actividad\"")
                 .arg(a)),
        Item(QStringLiteral("Nombre=\"objetivos\" Tipo=\"1\" Ancho=\"500\" Alto=\"60\" Alineacion=\"1\" "
                            "AnclaDerecha=\"1\" %1 Campo=\"Objetivos\"").arg(a)),
        Item(QStringLiteral("Nombre=\"monto\" Tipo=\"1\" Ancho=\"120\" Alto=\"21\" Alineacion=\"1\" %1 "
                            "Campo=\"MontoFinanciado\"").arg(a)),
        Item(QStringLiteral("Nombre=\"calculado\" Tipo=\"1\" Ancho=\"200\" Alto=\"21\" Alineacion=\"0\" %1 "
                            "Campo=\"DirectorNombre\" Calculado=\"1\"").arg(a)),
        Item(QStringLiteral("Nombre=\"inicio\" Tipo=\"7\" Ancho=\"230\" Alto=\"21\" Alineacion=\"1\" "
                            "%1 Campo=\"FechaInicio\" Titulo=\"Fecha de inicio\"").arg(a)),
        Item(QStringLiteral("Nombre=\"agencia\" Tipo=\"2\" Ancho=\"200\" Alto=\"21\" Alineacion=\"0\" %1 "
                            "Campo=\"AgenciaEvaluadora\" Items=\"CONICET&#13;&#10;ANPCyT\"").arg(a)),
        Item(QStringLiteral("Nombre=\"tipoLista\" Tipo=\"16\" Ancho=\"250\" Alto=\"21\" Alineacion=\"1\" %1 "
                            "Campo=\"idTiposInstitucionFinanciadora\" TablaLookup=\"ndsTiposInstitucionFinanciadora\" "
                            "CampoLookup=\"TipoInstitucionFinanciadora\" CampoClave=\"idTiposInstitucionFinanciadora\"")
                 .arg(a)),
        Item(QStringLiteral("Nombre=\"tipoOpciones\" Tipo=\"9\" Ancho=\"500\" Alto=\"21\" Alineacion=\"1\" %1 "
                            "Campo=\"idTiposInstitucionFinanciadora\" Titulo=\"Tipo de institución financiadora\" "
                            "Items=\"Pública&#13;&#10;Privada&#13;&#10;Mixta\" Valores=\"1&#13;&#10;2&#13;&#10;3\" "
                            "Columnas=\"3\"")
                 .arg(a)),
        Item(QStringLiteral("Nombre=\"sinDirector\" Tipo=\"8\" Ancho=\"300\" Alto=\"17\" Alineacion=\"1\" "
                            "Titulo=\"Sin director\"")),
        Item(QStringLiteral("Nombre=\"institucion\" Tipo=\"17\" Ancho=\"300\" Alto=\"21\" Alineacion=\"1\" %1 "
                            "Campo=\"InstitucionFinanciadora\"").arg(a)),
        Item(QStringLiteral("Nombre=\"ayuda\" Tipo=\"13\" Ancho=\"80\" Alto=\"23\" Alineacion=\"0\" BotonTipo=\"4\" "
                            "MostrarImagen=\"1\" Titulo=\"Escriba el nombre completo de la institución.\"")),
        Item(QStringLiteral("Nombre=\"linea\" Tipo=\"14\" Ancho=\"500\" Alto=\"2\" Alineacion=\"1\" AnclaDerecha=\"1\"")),
        Item(QStringLiteral("Nombre=\"proyectos\" Tipo=\"5\" Ancho=\"500\" Alto=\"100\" Alineacion=\"1\" %1 "
                            "Campos=\"Proyecto&#13;&#10;FechaInicio\" Titulos=\"Proyecto&#13;&#10;Inicio\" "
                            "Medidas=\"300&#13;&#10;100\" Totales=\"1\" TiposTotales=\"COU\"")
                 .arg(v)),
        Item(QStringLiteral("Nombre=\"vinculos\" Tipo=\"10\" Ancho=\"500\" Alto=\"100\" Alineacion=\"1\" "
                            "AnclaDerecha=\"1\" %1 Campos=\"Proyecto&#13;&#10;DirectorApellido\" "
                            "Titulos=\"Proyecto&#13;&#10;Apellido del director\" Medidas=\"250&#13;&#10;160\" "
                            "Punto=\"1\" TablaABM=\"ndsVinculacionOtrosProyectos\" BotonAgregar=\"1\" "
                            "BotonModificar=\"1\" BotonEliminar=\"1\"")
                 .arg(v)),
    };
    QString texto = Definicion();
    const QString inicio = QStringLiteral("Visible=\"1\">\r\n");
    // Everything between the end of the first `Visible="1">` line and the first </Punto> is
    // replaced by these items. That first point then holds only the items listed here.
    const qsizetype punto = texto.indexOf(inicio) + inicio.size();
    const qsizetype fin = texto.indexOf(QStringLiteral("</Punto>"));
    texto.replace(punto, fin - punto, items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QFile archivo(Ruta() + QStringLiteral("todos.edf"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // The accented titles are written as Latin-1 bytes.
    archivo.write(texto.toLatin1());
    archivo.close();
    // Gives the activity row the values the controls are checked against: the amount, the
    // director's name, the agency, type id 2 and the institution.
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET MontoFinanciado = 1500.25, DirectorApellido = "
                            "'Pérez', DirectorNombre = 'Ana', AgenciaEvaluadora = 'ANPCyT', "
                            "idTiposInstitucionFinanciadora = 2, InstitucionFinanciadora = 'Universidad Nacional'"));
    // Adds two linked projects for each activity row, which gives the grid its two rows and its
    // total of 2.
    for (const char* proyecto : {"Red de laboratorios", "Observatorio del clima"})
      Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto, "
                              "DirectorApellido) SELECT idActividadesInvestigacion, :p, 'García' FROM "
                              "ActividadesInvestigacion"),
               {{QStringLiteral("p"), QString::fromUtf8(proyecto)}});
    // The queries are reopened so the rows changed and inserted above are visible before the
    // definition is opened.
    modulo_->CerrarConsultas();
    modulo_->AbrirConsultas();
    presentador_->AbrirDefinicion(archivo.fileName());
    ventana_->resize(760, 700);
  }
};

}  // namespace

TEST_F(TTodosLosTiposTest, EveryKindGetsItsConfiguredControl) {
  Abrir();
  struct TCaso {
    const char* nombre;
    std::function<bool(TPanelContenedor&)> esperado;
  };
  const TCaso casos[] = {
      {"enlace",
       [](TPanelContenedor& c) {
         // The title's leading % and $A are replaced in the shown text, which begins with "…de 2"
         // for this record. The pointing-hand cursor marks the label as a link.
         auto* l = c.findChild<QLabel*>();
         return l && l->text().startsWith(QStringLiteral("Ver los proyectos vinculados de 2")) &&
                l->cursor().shape() == Qt::PointingHandCursor;
       }},
      {"denominacion",
       [](TPanelContenedor& c) {
         auto* l = c.findChild<QLabel*>();
         // The title is checked to be at least as wide as its text, and the edit to start past the
         // title's right edge.
         auto* e = c.findChild<TEdicionDatos*>();
         // The title is one line as wide as its text; the edit starts after it.
         return l && e && l->width() >= l->fontMetrics().horizontalAdvance(l->text()) && e->x() >= l->x() + l->width() &&
                e->text() == QStringLiteral("Actividad uno");
       }},
      {"objetivos", [](TPanelContenedor& c) { return c.findChild<TMemoDatos*>() != nullptr; }},
      {"monto",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TEdicionDatos*>();
         // Looking for "500" and "25" accepts 1500.25 with or without a thousands separator. The
         // height of 21 comes from Alto.
         return e && e->LongitudMaxima() == 7 && e->text().contains(QStringLiteral("500")) &&
                e->text().contains(QStringLiteral("25")) && e->height() == 21;
       }},
      {"calculado",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TEdicionDatos*>();
         // A Calculado item gives a read-only edit in kColorCalculado.
         return e && e->SoloLectura() && e->Color() == kColorCalculado;
       }},
      {"inicio", [](TPanelContenedor& c) { return c.findChild<TFechaDatos*>() != nullptr; }},
      {"agencia",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TComboDatos*>();
         // The two Items entries give a count of 2, and the agency stored by the UPDATE is the one
         // shown.
         return e && e->count() == 2 && e->currentText() == QStringLiteral("ANPCyT");
       }},
      {"tipoLista",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TLookupDatos*>();
         // The lookup list is filled from its table, and type id 2 gives it a non-empty current
         // text.
         return e && e->count() > 1 && !e->currentText().isEmpty();
       }},
      {"tipoOpciones",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TGrupoOpcionesDatos*>();
         // Valores lists 1, 2 and 3, so the stored value 2 selects index 1.
         return e && e->CantidadElementos() == 3 && e->IndiceElegido() == 1;
       }},
      {"sinDirector",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TCasillaDatos*>();
         // The title "Sin director" is not used as the box's own text.
         return e && e->text().isEmpty();
       }},
      {"institucion",
       [](TPanelContenedor& c) {
         auto* e = c.findChild<TEdicionBotonDatos*>();
         // The button is shown, and the text is the institution stored by the UPDATE.
         return e && e->BotonVisible() && e->text() == QStringLiteral("Universidad Nacional");
       }},
      {"ayuda",
       [](TPanelContenedor& c) {
         auto* b = c.findChild<QPushButton*>();
         // The button shows an image without a caption, and the title becomes its help text.
         return b && b->text().isEmpty() && !AyudaBoton(*b).isEmpty() && !b->icon().isNull();
       }},
      {"linea", [](TPanelContenedor& c) { return c.findChild<TLineaSeparadora*>() != nullptr; }},
      {"proyectos",
       [](TPanelContenedor& c) {
         auto* g = c.findChild<TGrillaDatos*>();
         // Totales turns the footer on. The first column's summary reads 2, matching the two
         // linked projects.
         return g && g->PieVisible() && g->Modelo()->rowCount() == 2 &&
                g->Modelo()->TextoResumen(0) == QStringLiteral("2");
       }},
      {"vinculos",
       [](TPanelContenedor& c) {
         auto* g = c.findChild<TGrillaDatos*>();
         // Two columns come from Campos, and three buttons come from BotonAgregar, BotonModificar
         // and BotonEliminar.
         return g && g->Modelo()->columnCount() == 2 && c.findChildren<QPushButton*>().size() == 3;
       }},
  };
  for (const TCaso& caso : casos) {
    TPanelContenedor* c = Contenedor(QString::fromLatin1(caso.nombre));
    // A missing container stops the test here, naming the item.
    ASSERT_NE(c, nullptr) << caso.nombre;
    EXPECT_TRUE(caso.esperado(*c)) << caso.nombre;
  }
  // Nothing reaches beyond its container.
  for (TPanelContenedor* c : vista_->ObtenerContenedores())
    for (QWidget* control : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Hidden controls are skipped. Geometry is relative to the container, so it is compared with
      // rect() rather than geometry().
      if (control->isHidden()) continue;
      EXPECT_TRUE(c->rect().contains(control->geometry()))
          << Soporta<IItemPuntoPropiedades>(c->Componente())->ObtenerNombre().toStdString() << " "
          << control->metaObject()->className();
    }
  // Only when the variable names a file is the form's canvas grabbed and saved to it.
  if (const QString captura = qEnvironmentVariable("VEDAV_CAPTURA_TIPOS"); !captura.isEmpty())
    vista_->ObtenerContenedorInterno()->Lienzo()->grab().save(captura);
}
