/*
 * Tests the missing-required-fields tree: the scan that collects required fields from a
 * definition, the text report per incomplete record, a check box whose actions turn a requirement
 * off, and the empty grid rows handed back to the form. Escanear builds two presenters with no
 * view, gives the record module to the principal one, opens the definition and its tables there,
 * and has TedfEdificador fill a tree built over the hidden presenter. Informe then writes the
 * report for ndsActividadesInvestigacion. TearDown drops the tree before freeing the presenters. A
 * plain test checks how runs of record numbers are written.
 */
#include <gtest/gtest.h>

#include "FControlador.h"
#include "ModoDiseno.h"
#include "TAdminPrueba.h"
#include "TArbolCamposFaltantes.h"
#include "TCampo.h"
#include "TItemPuntoCompuesto.h"
#include "TedfEdificador.h"

namespace {

// Attribute text that binds an item to the research-activity table or to the links table.
const QString actividades = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
const QString vinculos = QStringLiteral("Tabla=\"ndsVinculacionOtrosProyectos\"");

class TCamposFaltantesTest : public TAdminPrueba {
 protected:
  // The builder's two presenters without a form, over the definition, scanned.
  void Escanear(const QString& archivo) {
    const TListaModulos modulos{modulo_.get()};
    // Each presenter gets a new compound point item and no view.
    principal_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
    oculto_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
    // The module list is assigned through the reference that ObtenerModulosDatos returns.
    principal_->ObtenerModulosDatos() = modulos;
    // The definition is opened, and its tables prepared and opened, on the principal presenter
    // before the scan is given both presenters.
    principal_->AbrirDefinicion(archivo);
    principal_->PrepararTablas();
    principal_->AbrirTablas();
    arbol_ = std::make_shared<TArbolCamposFaltantes>(oculto_);
    TedfEdificador::EscanearRequeridos(*principal_, *oculto_, *arbol_, modulos);
  }
  QStringList Informe() {
    QStringList lineas;
    arbol_->Informe(lineas, QStringLiteral("ndsActividadesInvestigacion"), {modulo_.get()});
    return lineas;
  }
  // The tree goes first, then each presenter is freed with Liberar before its pointer is released,
  // and only then the base teardown runs.
  void TearDown() override {
    arbol_.reset();
    if (oculto_) oculto_->Liberar();
    if (principal_) principal_->Liberar();
    oculto_.reset();
    principal_.reset();
    TAdminPrueba::TearDown();
  }

  std::shared_ptr<TComponentePresentadorMVP> principal_, oculto_;
  std::shared_ptr<TArbolCamposFaltantes> arbol_;
};

}  // namespace

// Consecutive numbers collapse into "a al b", and separate numbers or runs are joined with ", ".
// The text starts with "s" when more than one number is given, so it completes a word such as
// "Detalle" into "Detalles 1 al 3, 5". The pair {3, 4} still uses "al", and an empty list gives a
// single space.
TEST(TRegistrosFaltantes, RunsOfRecordsAreWrittenAsTheHeadingNeedsThem) {
  const struct {
    std::vector<int> numeros;
    const char* texto;
  } casos[] = {
      {{1, 2, 3, 5}, "s 1 al 3, 5"}, {{4}, " 4"}, {{2, 6}, "s 2, 6"}, {{3, 4}, "s 3 al 4"}, {{}, " "},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TArbolCamposFaltantes::Registros(c.numeros), QString::fromUtf8(c.texto)) << c.texto;
}

// Expected entries: "actividad" in point Uno as point 0 with subpoint -1, and one entry per grid
// column, Proyecto and Institucion. The director in subpoint Uno.1 is 0,0, and the hidden point
// "cargos" is point 1. No entry comes from "objetivos" (Requerido="2"), from "suelto" (no table),
// or from "perdido" (unknown field).
TEST_F(TCamposFaltantesTest, TheScanKeepsOneEntryPerRequiredFieldAndSkipsWhatItCannotFind) {
  Conectar();
  Escanear(Definicion({
      Punto(QStringLiteral("Uno"), QStringLiteral("Actividad"), true,
            {Item(QStringLiteral("actividad"), 1, actividades + QStringLiteral(" Campo=\"Actividad\" Requerido=\"1\"")),
             Item(QStringLiteral("objetivos"), 1, actividades + QStringLiteral(" Campo=\"Objetivos\" Requerido=\"2\"")),
             Item(QStringLiteral("suelto"), 1, QStringLiteral("Campo=\"Actividad\" Requerido=\"1\"")),
             Item(QStringLiteral("perdido"), 1, actividades + QStringLiteral(" Campo=\"NoExiste\" Requerido=\"1\"")),
             Item(QStringLiteral("vinculos"), 10,
                  vinculos + QStringLiteral(" Requerido=\"1\" Campos=\"Proyecto&#13;&#10;Institucion\" "
                                            "Titulos=\"P&#13;&#10;I\" Medidas=\"100&#13;&#10;100\" Punto=\"1\"")),
             Punto(QStringLiteral("Uno.1"), QStringLiteral("Director"), true,
                   {Item(QStringLiteral("director"), 1,
                         actividades + QStringLiteral(" Campo=\"DirectorApellido\" Requerido=\"1\""))})}),
      Punto(QStringLiteral("cargos"), QStringLiteral("cargo"), false,
            {Item(QStringLiteral("proyecto"), 1, vinculos + QStringLiteral(" Campo=\"Proyecto\" Requerido=\"1\""))}),
  }));
  QStringList encontrados;
  for (const PCampoFaltante& f : arbol_->Lista())
    encontrados << QStringLiteral("%1,%2 %3").arg(f->ObtenerPunto()).arg(f->ObtenerSubPunto()).arg(f->NombreCampo());
  EXPECT_EQ(encontrados, (QStringList{"0,-1 Actividad", "0,-1 Proyecto", "0,-1 Institucion", "0,0 DirectorApellido",
                                      "1,-1 Proyecto"}));
  // An entry records the file of the definition it was scanned from.
  EXPECT_EQ(arbol_->ObtenerEntrada(0)->ObtenerArchivo(), principal_->ObtenerArchivoEDF()->ObtenerArchivo());
  EXPECT_FALSE(ModoDiseno);
  // The field that could not be found is skipped, and the skip is written to the log.
  EXPECT_TRUE(TextosBitacora().join(u'\n').contains(
      QStringLiteral("TArbolCamposFaltantes.Buscar: No se encontró el campo NoExiste de la tabla "
                     "ndsActividadesInvestigacion")));
}

TEST_F(TCamposFaltantesTest, TheReportHeadsEachIncompleteRecordAndGroupsDetailRows) {
  // Three activities: Beta is left without objectives, and Alfa gets five link rows with only the
  // fourth holding a project.
  const qint64 alfa = NuevaActividad(QStringLiteral("Alfa"));
  NuevaActividad(QStringLiteral("Beta"));
  NuevaActividad(QStringLiteral("Gamma"));
  Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = 'x' WHERE Actividad <> 'Beta'"));
  for (const char* proyecto : {"", "", "", "P4", ""})
    Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                            "VALUES (:id, :p)"),
             {{QStringLiteral("id"), alfa}, {QStringLiteral("p"), QString::fromUtf8(proyecto)}});
  // Unlike the scan test, this one connects after the rows are written.
  Conectar();
  Escanear(Definicion({
      Punto(QStringLiteral("Uno"), QStringLiteral("Actividad"), true,
            {Item(QStringLiteral("objetivos"), 1,
                  actividades + QStringLiteral(" Campo=\"Objetivos\" Requerido=\"1\" Descripcion=\"objetivos\" "
                                               "Articulo=\"1\" Plural=\"1\"")),
             Item(QStringLiteral("vinculos"), 10,
                  vinculos + QStringLiteral(" Campos=\"Proyecto\" Titulos=\"P\" Medidas=\"100\" Punto=\"1\""))}),
      Punto(QString(), QStringLiteral("cargos"), false,
            {Item(QStringLiteral("proyecto"), 1,
                  vinculos + QStringLiteral(" Campo=\"Proyecto\" Requerido=\"1\" Articulo=\"0\"")),
             Item(QStringLiteral("institucion"), 1, vinculos + QStringLiteral(" Campo=\"Institucion\""))}),
  }));
  // Alfa lacks the project in detail rows 1 to 3 and 5, reported under the hidden point's title
  // written as "Cargos". Beta lacks its objectives, and Gamma is complete, so it gets no heading.
  EXPECT_EQ(Informe(), (QStringList{"!!Prueba - Detalle prueba", "!Vedav 1",
                                    "Cargos (Detalles 1 al 3, 5): Completar la información.", "!Vedav 2",
                                    "Uno - Completar los objetivos."}));
  // Only the fourth row empty: one record number.
  Ejecutar(QStringLiteral("UPDATE VinculacionOtrosProyectos SET Proyecto = CASE Proyecto WHEN 'P4' THEN '' "
                          "ELSE 'P' END"));
  Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = 'x'"));
  // The queries are reopened so the report reads the rows as just updated.
  modulo_->CerrarConsultas();
  modulo_->AbrirConsultas();
  EXPECT_EQ(Informe(), (QStringList{"!!Prueba - Detalle prueba", "!Vedav 1",
                                    "Cargos (Detalle 4): Completar la información."}));
  // Nothing missing: nothing added.
  Ejecutar(QStringLiteral("UPDATE VinculacionOtrosProyectos SET Proyecto = 'P'"));
  modulo_->CerrarConsultas();
  modulo_->AbrirConsultas();
  // With nothing missing there are not even heading lines.
  EXPECT_TRUE(Informe().isEmpty());
}

TEST_F(TCamposFaltantesTest, ACheckBoxActionLineSwitchesTheRequiredFieldOffWhileChecked) {
  const struct {
    const char* lista;
    bool marcada;
    bool falta;
  } casos[] = {{"12", true, false}, {"12", false, true}, {"267", true, false}, {"13", true, true}};
  NuevaActividad(QStringLiteral("Alfa"));
  Conectar();
  for (const auto& c : casos) {
    // The check box's field holds 1 when checked and is null otherwise.
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET idTiposInstitucionFinanciadora = :v"),
             {{QStringLiteral("v"), c.marcada ? QVariant(1) : QVariant()}});
    modulo_->CerrarConsultas();
    modulo_->AbrirConsultas();
    // Each case writes the definition again and scans it again with that case's action list.
    Escanear(Definicion({Punto(
        QStringLiteral("Uno"), QStringLiteral("Actividad"), true,
        {Item(QStringLiteral("casilla"), 3,
              actividades + QStringLiteral(" Campo=\"idTiposInstitucionFinanciadora\" Acciones=\"A:1|%1\"")
                                .arg(QString::fromLatin1(c.lista))),
         Item(QStringLiteral("director"), 1,
              actividades + QStringLiteral(" Campo=\"DirectorApellido\" Requerido=\"1\" EventoID=\"12\" "
                                           "Descripcion=\"apellido\" Articulo=\"1\""))})}));
    const QStringList esperado =
        c.falta ? QStringList{"!!Prueba - Detalle prueba", "!Vedav 1", "Uno - Completar el apellido."} : QStringList{};
    EXPECT_EQ(Informe(), esperado) << c.lista << ' ' << c.marcada;
  }
}

// The rows of a required add/modify/delete grid that lack a value are handed
// to the form one by one, for the grid to mark.
TEST_F(TCamposFaltantesTest, TheScanNamesEachGridRowThatLacksAValue) {
  const qint64 alfa = NuevaActividad(QStringLiteral("Alfa"));
  // NULLIF stores the empty projects as NULL, leaving rows 0 and 2 without a value.
  for (const char* proyecto : {"", "P2", ""})
    Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                            "VALUES (:id, NULLIF(:p, ''))"),
             {{QStringLiteral("id"), alfa}, {QStringLiteral("p"), QString::fromUtf8(proyecto)}});
  Conectar();
  Escanear(Definicion({Punto(
      QStringLiteral("Uno"), QStringLiteral("Actividad"), true,
      {Item(QStringLiteral("actividad"), 1, actividades + QStringLiteral(" Campo=\"Actividad\" Requerido=\"1\"")),
       Item(QStringLiteral("vinculos"), 10,
            vinculos + QStringLiteral(" Requerido=\"1\" Campos=\"Proyecto\" Titulos=\"P\" Medidas=\"100\" "
                                      "Punto=\"1\""))})}));
  QStringList vacios;
  // A Fila of -1 names the grid itself, and any other value names one of its rows.
  for (const TCampoRequeridoVacio& v : arbol_->Vacios())
    vacios << QStringLiteral("%1 %2").arg(v.Campo).arg(v.Fila);
  // The grid's current row is the first one: empty, so the grid itself is named too.
  EXPECT_EQ(vacios, (QStringList{"Proyecto -1", "Proyecto 0", "Proyecto 2"}));
}
