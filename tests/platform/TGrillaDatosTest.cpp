#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "TEnlaceMaestro.h"
#include "TFuenteDatos.h"
#include "TGrillaDatos.h"
#include "TPieGrilla.h"
#include "TTablaMemoria.h"

namespace {

// A table of products (title, amount, year) under a grid, in a Spanish locale.
class TGrillaDatosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localAnterior_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    tabla_.AgregarCampo(QStringLiteral("Titulo"), TTipoDato::Cadena, 40);
    tabla_.AgregarCampo(QStringLiteral("Monto"), TTipoDato::Moneda);
    tabla_.AgregarCampo(QStringLiteral("Anio"), TTipoDato::Entero);
    fuente_.FijarConjuntoDatos(&tabla_);
    tabla_.Abrir();
    Agregar(QStringLiteral("Beta"), 1500.25, 2004);
    Agregar(QStringLiteral("Alfa"), 10, 2006);
    Agregar(QStringLiteral("Gamma"), QVariant(), 2005);
    tabla_.Primero();
    grilla_.FijarColumnas({{QStringLiteral("Titulo"), QStringLiteral("Título"), 120},
                           {QStringLiteral("Monto"), QStringLiteral("Monto"), 80},
                           {QStringLiteral("Anio"), QString(), 60}});
    grilla_.FijarFuenteDatos(&fuente_);
  }

  void TearDown() override { QLocale::setDefault(localAnterior_); }

  void Agregar(const QString& titulo, const QVariant& monto, int anio) {
    tabla_.Agregar();
    tabla_.Campo(0).FijarValor(titulo);
    if (monto.isValid()) tabla_.Campo(1).FijarValor(monto);
    tabla_.Campo(2).FijarValor(anio);
    tabla_.Guardar();
  }

  QStringList Titulos() const {
    QStringList titulos;
    for (int fila = 0; fila < modelo().rowCount(); ++fila) titulos << modelo().index(fila, 0).data().toString();
    return titulos;
  }

  TModeloConjuntoDatos& modelo() const { return *grilla_.Modelo(); }

  QLocale localAnterior_;
  TTablaMemoria tabla_;
  TFuenteDatos fuente_;
  TGrillaDatos grilla_;
};

TEST_F(TGrillaDatosTest, ElModeloSigueAltasBajasCambiosYMovimientosFilaPorFila) {
  QSignalSpy reinicios(&modelo(), &QAbstractItemModel::modelReset);
  QSignalSpy altas(&modelo(), &QAbstractItemModel::rowsInserted);
  QSignalSpy bajas(&modelo(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy cambios(&modelo(), &QAbstractItemModel::dataChanged);
  QSignalSpy actuales(&modelo(), &TModeloConjuntoDatos::FilaActualCambiada);
  EXPECT_EQ(Titulos(), (QStringList{"Beta", "Alfa", "Gamma"}));
  EXPECT_EQ(modelo().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Título"));
  EXPECT_EQ(modelo().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Anio"));
  EXPECT_EQ(modelo().index(0, 1).data().toString(), QStringLiteral("1500,25"));

  // Inserting before the second row: the new row appears there at once,
  // shows what is typed, and stays when posted.
  tabla_.Siguiente();
  tabla_.Insertar();
  ASSERT_EQ(altas.size(), 1);
  EXPECT_EQ(altas[0][1].toInt(), 1);
  EXPECT_EQ(modelo().FilaActual(), 1);
  tabla_.Campo(0).FijarValor(QStringLiteral("Delta"));
  EXPECT_EQ(Titulos(), (QStringList{"Beta", "Delta", "Alfa", "Gamma"}));
  tabla_.Guardar();
  EXPECT_EQ(Titulos(), (QStringList{"Beta", "Delta", "Alfa", "Gamma"}));

  // A cancelled insertion goes away again.
  tabla_.Agregar();
  EXPECT_EQ(modelo().rowCount(), 5);
  tabla_.Cancelar();
  ASSERT_EQ(bajas.size(), 1);
  EXPECT_EQ(bajas[0][1].toInt(), 4);

  // An edit shows in its row while typed and after it is posted.
  cambios.clear();
  tabla_.FijarNumeroRegistro(3);
  tabla_.Editar();
  tabla_.Campo(0).FijarValor(QStringLiteral("Alfa 2"));
  EXPECT_EQ(modelo().index(2, 0).data().toString(), QStringLiteral("Alfa 2"));
  tabla_.Guardar();
  ASSERT_FALSE(cambios.isEmpty());
  EXPECT_EQ(cambios.last()[0].toModelIndex().row(), 2);

  // A deletion removes its row.
  tabla_.Primero();
  tabla_.Eliminar();
  ASSERT_EQ(bajas.size(), 2);
  EXPECT_EQ(bajas[1][1].toInt(), 0);
  EXPECT_EQ(Titulos(), (QStringList{"Delta", "Alfa 2", "Gamma"}));

  // Moves only tell the current row.
  actuales.clear();
  tabla_.Ultimo();
  ASSERT_EQ(actuales.size(), 1);
  EXPECT_EQ(actuales[0][0].toInt(), 2);
  EXPECT_EQ(reinicios.size(), 0);

  // What cannot be followed row by row starts over once: changes made while
  // the controls are held back, and emptying.
  tabla_.DeshabilitarControles();
  Agregar(QStringLiteral("Epsilon"), 1, 2001);
  tabla_.Primero();
  tabla_.Eliminar();
  EXPECT_EQ(modelo().rowCount(), 3);
  tabla_.HabilitarControles();
  EXPECT_EQ(reinicios.size(), 1);
  EXPECT_EQ(Titulos(), (QStringList{"Alfa 2", "Gamma", "Epsilon"}));
  tabla_.Vaciar();
  EXPECT_EQ(reinicios.size(), 2);
  EXPECT_EQ(modelo().rowCount(), 0);
  tabla_.Cerrar();
  EXPECT_EQ(modelo().FilaActual(), -1);
}

TEST_F(TGrillaDatosTest, UnaFilaGuardadaFueraDelFiltroDelMaestroSaleDeLaGrilla) {
  TTablaMemoria maestra;
  maestra.AgregarCampo(QStringLiteral("Anio"), TTipoDato::Entero);
  TFuenteDatos fuenteMaestra;
  fuenteMaestra.FijarConjuntoDatos(&maestra);
  maestra.Abrir();
  for (int anio : {2005, 2006}) {
    maestra.Agregar();
    maestra.Campo(0).FijarValor(anio);
    maestra.Guardar();
  }
  maestra.Primero();
  tabla_.EnlaceMaestro().FijarCamposMaestros(QStringLiteral("Anio"));
  tabla_.EnlaceMaestro().FijarCamposDetalle(QStringLiteral("Anio"));
  tabla_.EnlaceMaestro().FijarFuente(&fuenteMaestra);
  tabla_.ReconstruirIndices();
  EXPECT_EQ(Titulos(), QStringList{"Gamma"});

  QSignalSpy reinicios(&modelo(), &QAbstractItemModel::modelReset);
  QSignalSpy bajas(&modelo(), &QAbstractItemModel::rowsRemoved);
  tabla_.Agregar();  // takes the master's year
  tabla_.Campo(0).FijarValor(QStringLiteral("Delta"));
  EXPECT_EQ(Titulos(), (QStringList{"Gamma", "Delta"}));
  tabla_.Campo(2).FijarValor(2006);  // now it belongs to the other master row
  tabla_.Guardar();
  EXPECT_EQ(Titulos(), QStringList{"Gamma"});
  EXPECT_EQ(bajas.size(), 1);
  EXPECT_EQ(reinicios.size(), 0);
  maestra.Siguiente();  // the master moves: the filter changes, the grid starts over
  EXPECT_EQ(Titulos(), (QStringList{"Alfa", "Delta"}));
  EXPECT_EQ(reinicios.size(), 1);
}

TEST_F(TGrillaDatosTest, LaFilaActualVaEnAmbosSentidosTambienOrdenada) {
  grilla_.resize(400, 200);
  grilla_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grilla_));
  QTableView* vista = grilla_.Vista();
  EXPECT_EQ(grilla_.FilaVistaActual(), 0);
  EXPECT_EQ(vista->currentIndex().row(), 0);

  const std::vector<int> anchos{vista->columnWidth(0), vista->columnWidth(1), vista->columnWidth(2)};

  // Sorted by title: Alfa, Beta, Gamma. The columns keep their widths.
  vista->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  EXPECT_EQ(vista->model()->index(0, 0).data().toString(), QStringLiteral("Alfa"));
  EXPECT_EQ((std::vector<int>{vista->columnWidth(0), vista->columnWidth(1), vista->columnWidth(2)}), anchos);
  EXPECT_EQ(vista->horizontalHeader()->sortIndicatorSection(), 0);
  EXPECT_EQ(vista->currentIndex().row(), 1);  // Beta, the dataset's first row, is still current

  tabla_.Ultimo();  // Gamma
  EXPECT_EQ(vista->currentIndex().row(), 2);
  // The user chooses the first row of the view: the dataset moves to Alfa.
  const QRect celda = vista->visualRect(vista->model()->index(0, 0));
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda.center());
  EXPECT_EQ(tabla_.NumeroRegistro(), 2);
  EXPECT_EQ(tabla_.Campo(0).ComoTexto(), QStringLiteral("Alfa"));

  // Sorting by amount sorts numbers as numbers, NULL first.
  vista->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
  EXPECT_EQ(vista->model()->index(0, 0).data().toString(), QStringLiteral("Beta"));
  EXPECT_EQ(vista->model()->index(2, 0).data().toString(), QStringLiteral("Gamma"));
  EXPECT_EQ(vista->currentIndex().row(), 1);
}

TEST_F(TGrillaDatosTest, ElPieMuestraLosResumenesPedidos) {
  struct TCaso {
    const char* tipo;
    int columna;
    QString texto;
  };
  const std::vector<TCaso> casos{
      {"sum", 1, "1510,25"}, {"SUM", 2, "6015"}, {"cou", 1, "2"},     {"ave", 1, "755,13"},
      {"min", 1, "10"},      {"max", 1, "1500,25"}, {"max", 0, "Gamma"}, {"summ", 1, ""},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + " " + std::to_string(caso.columna));
    std::vector<TColumnaGrilla> columnas = modelo().Columnas();
    for (auto& columna : columnas) columna.Resumen = TTipoResumen::Ninguno;
    columnas[std::size_t(caso.columna)].Resumen = TModeloConjuntoDatos::TipoResumen(QString::fromLatin1(caso.tipo));
    grilla_.FijarColumnas(columnas);
    EXPECT_EQ(grilla_.Pie()->Texto(caso.columna), caso.texto);
  }

  // The footer follows the rows.
  std::vector<TColumnaGrilla> columnas = modelo().Columnas();
  columnas[1].Resumen = TTipoResumen::Suma;
  grilla_.FijarColumnas(columnas);
  grilla_.FijarPieVisible(true);
  QSignalSpy resumenes(&modelo(), &TModeloConjuntoDatos::ResumenesCambiados);
  Agregar(QStringLiteral("Delta"), 0.75, 2007);
  EXPECT_FALSE(resumenes.isEmpty());
  EXPECT_EQ(grilla_.Pie()->Texto(1), QStringLiteral("1511"));
  EXPECT_TRUE(grilla_.PieVisible());
}

// A grid far down a scroll box has no table until it is reached, whichever
// way it is reached; then it shows the rows and the dataset's current row, as
// a grid made whole from the start does. Reached by the keyboard, the focus
// is in its table at once and the next key moves its current row.
TEST_F(TGrillaDatosTest, UnaGrillaLejanaSeConectaAlAlcanzarla) {
  tabla_.Siguiente();  // Alfa, the second row, is current
  const struct {
    const char* como;
    std::function<void(QScrollArea&, TGrillaDatos&)> alcanzar;
    bool foco;
  } casos[] = {
      {"desplazando", [](QScrollArea& caja, TGrillaDatos&) { caja.verticalScrollBar()->setValue(2500); }, false},
      {"con el foco", [](QScrollArea&, TGrillaDatos& lejana) { lejana.setFocus(); }, true},
      {"con Tab desde la cercana",
       [](QScrollArea& caja, TGrillaDatos&) {
         caja.findChild<TGrillaDatos*>(QStringLiteral("cercana"))->setFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
       },
       true},
      {"con el atajo de su título",
       [](QScrollArea&, TGrillaDatos& lejana) {
         QTest::keyClick(lejana.window(), Qt::Key_L, Qt::AltModifier);
       },
       true},
      {"agrandando la caja", [](QScrollArea& caja, TGrillaDatos&) { caja.resize(300, 2900); }, false},
      {"pidiendo su tabla", [](QScrollArea&, TGrillaDatos& lejana) { lejana.Vista(); }, false},
      {"con un lector de pantalla", [](QScrollArea&, TGrillaDatos&) { QAccessible::setActive(true); }, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.como);
    auto caja = std::make_unique<QScrollArea>();
    auto* lienzo = new QWidget;
    lienzo->resize(300, 3000);
    auto* cercana = new TGrillaDatos(lienzo);
    cercana->setObjectName(QStringLiteral("cercana"));
    auto* titulo = new QLabel(QStringLiteral("&Lejana"), lienzo);
    auto* lejana = new TGrillaDatos(lienzo);
    titulo->setBuddy(lejana);
    lejana->FijarNombreAccesible(QStringLiteral("Lejana"));
    for (TGrillaDatos* grilla : {cercana, lejana}) {
      grilla->FijarColumnas(modelo().Columnas());
      grilla->FijarFuenteDatos(&fuente_);
    }
    cercana->setGeometry(0, 0, 280, 150);
    titulo->setGeometry(0, 2580, 280, 20);
    lejana->setGeometry(0, 2600, 280, 150);
    caja->setWidget(lienzo);
    caja->resize(300, 200);
    caja->show();
    QApplication::setActiveWindow(caja.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(caja.get()));
    EXPECT_TRUE(cercana->Conectada());
    ASSERT_FALSE(lejana->Conectada());
    EXPECT_EQ(lejana->Tabla(), nullptr);
    EXPECT_EQ(lejana->FilaVistaActual(), 1);

    caso.alcanzar(*caja, *lejana);
    QCoreApplication::processEvents();
    QAccessible::setActive(false);
    ASSERT_TRUE(lejana->Conectada());
    QTableView* tabla = lejana->Tabla();
    EXPECT_EQ(tabla->model(), lejana->Modelo());
    EXPECT_EQ(tabla->model()->rowCount(), 3);
    EXPECT_EQ(tabla->currentIndex().row(), 1);
    EXPECT_GE(tabla->columnWidth(0), 120);
    EXPECT_EQ(tabla->accessibleName(), QStringLiteral("Lejana"));
    if (caso.foco) {
      EXPECT_TRUE(tabla->hasFocus());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      EXPECT_EQ(tabla_.NumeroRegistro(), 3);
      tabla_.Primero();
      tabla_.Siguiente();
    }
    // And it goes on following the dataset.
    tabla_.Ultimo();
    EXPECT_EQ(tabla->currentIndex().row(), 2);
    tabla_.Primero();
    tabla_.Siguiente();
  }
}

}  // namespace
