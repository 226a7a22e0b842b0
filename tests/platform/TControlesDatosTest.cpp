#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QValidator>
#include <functional>
#include <memory>

#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TEntornoPrueba.h"
#include "TEtiquetaDatos.h"
#include "TFechaDatos.h"
#include "TFuenteDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TLookupDatos.h"
#include "TMemoDatos.h"
#include "TTablaMemoria.h"
#include "TValorLocal.h"

namespace {

// A record table with one field of each kind the controls edit, two rows, a
// list table of publication kinds, and a Spanish locale.
class TControlesDatosTest : public TEntornoPrueba {
 protected:
  void SetUp() override {
    TEntornoPrueba::SetUp();
    localAnterior_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    tabla_.FijarNombre(QStringLiteral("tblActividades"));
    tabla_.AgregarCampo(QStringLiteral("Nombre"), TTipoDato::Cadena, 10);
    tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoDato::Moneda);
    tabla_.AgregarCampo(QStringLiteral("Cantidad"), TTipoDato::Entero);
    tabla_.AgregarCampo(QStringLiteral("Factor"), TTipoDato::Flotante);
    tabla_.AgregarCampo(QStringLiteral("Inicio"), TTipoDato::Fecha);
    tabla_.AgregarCampo(QStringLiteral("Vigente"), TTipoDato::Logico);
    tabla_.AgregarCampo(QStringLiteral("Tipo"), TTipoDato::Entero);
    fuente_.FijarConjuntoDatos(&tabla_);
    tabla_.Abrir();
    Agregar({"Ana", 1500.25, 3, 0.5, QDate(2024, 3, 5), true, 2});
    Agregar({"Luis", QVariant(), 7, QVariant(), QVariant(), false, 0});
    tabla_.Primero();

    lista_.AgregarCampo(QStringLiteral("idTipo"), TTipoDato::Entero);
    lista_.AgregarCampo(QStringLiteral("Descripcion"), TTipoDato::Cadena, 30);
    fuenteLista_.FijarConjuntoDatos(&lista_);
    lista_.Abrir();
    for (const auto& [id, texto] : {std::pair{1, "Artículo"}, std::pair{2, "Libro"}}) {
      lista_.Agregar();
      lista_.Campo(0).FijarValor(id);
      lista_.Campo(1).FijarValor(QString::fromUtf8(texto));
      lista_.Guardar();
    }
  }

  void TearDown() override {
    QLocale::setDefault(localAnterior_);
    TEntornoPrueba::TearDown();
  }

  void Agregar(const QVariantList& valores) {
    tabla_.Agregar();
    for (int i = 0; i < valores.size(); ++i)
      if (valores[i].isValid()) tabla_.Campo(i).FijarValor(valores[i]);
    tabla_.Guardar();
  }

  TCampo& Campo(const char* nombre) { return tabla_.CampoPorNombre(QString::fromLatin1(nombre)); }

  template <class T>
  T* Enlazar(T* control, const char* campo) {
    control->FijarFuenteDatos(&fuente_);
    control->FijarNombreCampo(QString::fromLatin1(campo));
    return control;
  }

  // A shown, active window with the control and a plain edit to move the focus to.
  QLineEdit* Ventana(QWidget* control) {
    control->setParent(&ventana_);
    control->setGeometry(10, 10, 200, 24);
    auto* otro = new QLineEdit(&ventana_);
    otro->setGeometry(10, 60, 200, 24);
    ventana_.resize(300, 120);
    ventana_.show();
    QApplication::setActiveWindow(&ventana_);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana_));
    return otro;
  }

  QLocale localAnterior_;
  TTablaMemoria tabla_;
  TFuenteDatos fuente_;
  TTablaMemoria lista_;
  TFuenteDatos fuenteLista_;
  QWidget ventana_;
};

TEST_F(TControlesDatosTest, EscribirYSalirEscribeElCampoYDejaElRegistroEnEdicion) {
  auto* edicion = Enlazar(new TEdicionDatos, "Nombre");
  QLineEdit* otro = Ventana(edicion);
  int salidas = 0, cambios = 0;
  edicion->AlSalir = [&](IControlDatos&) { ++salidas; };
  edicion->AlCambiarValor = [&](IControlDatos&, TOrigenCambio origen) { cambios += origen == TOrigenCambio::Usuario; };
  edicion->setFocus();
  QTest::keyClick(edicion, Qt::Key_End);
  QTest::keyClicks(edicion, QStringLiteral("bel"));

  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Edicion);
  EXPECT_TRUE(edicion->Modificado());
  EXPECT_EQ(Campo("Nombre").ComoTexto(), QStringLiteral("Ana"));  // written when the control is left
  EXPECT_EQ(cambios, 3);

  otro->setFocus();
  EXPECT_EQ(Campo("Nombre").ComoTexto(), QStringLiteral("Anabel"));
  EXPECT_FALSE(edicion->Modificado());
  EXPECT_EQ(salidas, 1);
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Edicion);  // posting is the form's business
  tabla_.Guardar();
  EXPECT_EQ(tabla_.ValorEnFila(0, 0).toString(), QStringLiteral("Anabel"));
}

TEST_F(TControlesDatosTest, UnCambioQueElConjuntoNoPuedeEditarSeDeshace) {
  auto* edicion = Enlazar(new TEdicionDatos, "Nombre");
  Ventana(edicion);
  fuente_.FijarEdicionAutomatica(false);
  edicion->setFocus();
  QTest::keyClicks(edicion, QStringLiteral("x"));
  EXPECT_EQ(edicion->text(), QStringLiteral("Ana"));
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);

  fuente_.FijarEdicionAutomatica(true);
  edicion->FijarSoloLectura(true);
  QTest::keyClicks(edicion, QStringLiteral("x"));
  EXPECT_EQ(edicion->text(), QStringLiteral("Ana"));
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_EQ(edicion->ColorEfectivo(), kColorVentana);  // no read-only colour set: the normal one
  edicion->FijarColorSoloLectura(kColorSoloLectura);
  EXPECT_EQ(edicion->ColorEfectivo(), kColorSoloLectura);
  EXPECT_EQ(edicion->palette().color(QPalette::Base), AColorQt(kColorSoloLectura));
}

// Every control shows its field, follows the dataset's moves and changes,
// and is disabled while the dataset is closed.
TEST_F(TControlesDatosTest, CadaControlMuestraSuCampoYSigueAlConjunto) {
  struct TCaso {
    const char* nombre;
    std::function<TControlDatos*()> crear;
    const char* campo;
    QString fila1, fila2;
  };
  auto combo = [] {
    auto* c = new TComboDatos;
    c->FijarElementos({QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Eva")});
    return c;
  };
  auto lookup = [this] {
    auto* c = new TLookupDatos;
    c->FijarFuenteLista(&fuenteLista_);
    c->FijarCampoClave(QStringLiteral("idTipo"));
    c->FijarCampoLista(QStringLiteral("Descripcion"));
    return c;
  };
  auto grupo = [] {
    auto* c = new TGrupoOpcionesDatos;
    c->AgregarElemento(QStringLiteral("Ninguno"), QStringLiteral("0"));
    c->AgregarElemento(QStringLiteral("Libro"), QStringLiteral("2"));
    return c;
  };
  const std::vector<TCaso> casos{
      {"edición", [] { return new TEdicionDatos; }, "Importe", "1500,25", ""},
      {"botón", [] { return new TEdicionBotonDatos; }, "Cantidad", "3", "7"},
      {"memo", [] { return new TMemoDatos; }, "Nombre", "Ana", "Luis"},
      {"etiqueta", [] { return new TEtiquetaDatos; }, "Factor", "0,5", ""},
      {"combo", combo, "Nombre", "Ana", "Luis"},
      {"fecha", [] { return new TFechaDatos; }, "Inicio", "05/03/2024", ""},
      {"lookup", lookup, "Tipo", QStringLiteral("Libro"), ""},
      {"casilla", [] { return new TCasillaDatos; }, "Vigente", "Verdadero", "Falso"},
      {"opciones", grupo, "Tipo", "Libro", "Ninguno"},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    tabla_.Primero();
    std::unique_ptr<TControlDatos> control(caso.crear());
    control->FijarNombreAccesible(QString::fromUtf8(caso.nombre));
    EXPECT_EQ(control->Control()->accessibleName(), QString::fromUtf8(caso.nombre));
    control->FijarNombreCampo(QString::fromLatin1(caso.campo));
    control->FijarFuenteDatos(&fuente_);
    EXPECT_EQ(control->Texto(), caso.fila1);
    std::vector<TOrigenCambio> cambios;
    control->AlCambiarValor = [&](IControlDatos&, TOrigenCambio origen) { cambios.push_back(origen); };
    tabla_.Siguiente();
    EXPECT_EQ(control->Texto(), caso.fila2);
    tabla_.Anterior();
    EXPECT_EQ(control->Texto(), caso.fila1);
    EXPECT_EQ(cambios, (std::vector<TOrigenCambio>{TOrigenCambio::Datos, TOrigenCambio::Datos}));

    tabla_.Cerrar();
    EXPECT_FALSE(control->Control()->isEnabled());
    EXPECT_EQ(control->ColorEfectivo(), kColorCalculado);
    tabla_.Abrir();  // the rows are gone with the close
    EXPECT_TRUE(control->Control()->isEnabled());
    control->FijarHabilitado(false);
    tabla_.Cerrar();
    tabla_.Abrir();
    EXPECT_FALSE(control->Control()->isEnabled());
    Agregar({"Ana", 1500.25, 3, 0.5, QDate(2024, 3, 5), true, 2});
    Agregar({"Luis", QVariant(), 7, QVariant(), QVariant(), false, 0});
  }
}

TEST_F(TControlesDatosTest, ElTamanoDelCampoLimitaElTexto) {
  auto* edicion = Enlazar(new TEdicionDatos(&ventana_), "Nombre");
  EXPECT_EQ(edicion->maxLength(), 10);
  edicion->FijarLongitudMaxima(7);
  EXPECT_EQ(edicion->maxLength(), 7);
  auto* numero = Enlazar(new TEdicionDatos(&ventana_), "Importe");
  EXPECT_EQ(numero->maxLength(), 32767);
  // A number's limit counts the digits of its whole part, not the group
  // separators the control shows nor the decimals (up to four).
  const QString importe = numero->text();
  numero->FijarLongitudMaxima(7);
  EXPECT_EQ(numero->text(), importe);
  const std::vector<std::pair<QString, QValidator::State>> numeros{
      {QStringLiteral("2.500.000,75"), QValidator::Acceptable},
      {QStringLiteral("125.000,50"), QValidator::Acceptable},
      {QStringLiteral("9999999,9999"), QValidator::Acceptable},
      {QStringLiteral("-1.234,5"), QValidator::Acceptable},
      {QStringLiteral("125.000,"), QValidator::Acceptable},
      {QString(), QValidator::Acceptable},
      {QStringLiteral("12.345.678"), QValidator::Invalid},
      {QStringLiteral("1,12345"), QValidator::Invalid},
      {QStringLiteral("12a"), QValidator::Invalid},
  };
  for (auto [texto, estado] : numeros) {
    int posicion = 0;
    EXPECT_EQ(numero->validator()->validate(texto, posicion), estado) << texto.toStdString();
  }
  // Typed key by key, the cents stay; a refused key is told at the box.
  Ventana(numero);
  numero->setFocus();
  numero->selectAll();
  QTest::keyClicks(numero, QStringLiteral("2.500.000,75"));
  EXPECT_EQ(numero->text(), QStringLiteral("2.500.000,75"));
  EXPECT_TRUE(numero->UltimoAviso().isEmpty());
  QTest::keyClicks(numero, QStringLiteral("123"));
  EXPECT_EQ(numero->text(), QStringLiteral("2.500.000,7512"));
  EXPECT_EQ(numero->UltimoAviso(),
            QStringLiteral("Este cuadro admite números de hasta 7 cifras enteras y 4 decimales."));
  numero->selectAll();
  QTest::keyClicks(numero, QStringLiteral("2.500.000,75"));
  EXPECT_TRUE(numero->ActualizarRegistro());
  EXPECT_EQ(Campo("Importe").ComoMoneda(), TImporte::DesdeDiezmilesimos(25000007500));

  auto* memo = Enlazar(new TMemoDatos, "Nombre");
  Ventana(memo);
  int excesos = 0;
  memo->AlExcederLongitud = [&](TMemoDatos&) { ++excesos; };
  memo->setFocus();
  memo->selectAll();
  memo->insertPlainText(QStringLiteral("Investigación aplicada"));  // a paste of 22 characters
  EXPECT_EQ(excesos, 1);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Investigac"));
  EXPECT_TRUE(memo->ActualizarRegistro());
  EXPECT_EQ(Campo("Nombre").ComoTexto(), QStringLiteral("Investigac"));
}

// Typing past the limit of a memo: the text is already cut when the message
// comes (the message takes the focus, and leaving with a text too long for the
// field would hold the focus in the memo), and the focus then leaves freely.
TEST_F(TControlesDatosTest, UnMemoQueSeExcedeSeCortaAntesDelAvisoYDejaSalir) {
  auto* memo = Enlazar(new TMemoDatos, "Nombre");
  QLineEdit* otro = Ventana(memo);
  qsizetype largoAlAvisar = -1;
  memo->AlExcederLongitud = [&](TMemoDatos& m) { largoAlAvisar = m.toPlainText().size(); };
  memo->setFocus();
  memo->selectAll();
  QTest::keyClicks(memo, QStringLiteral("Investigaciones"));
  EXPECT_EQ(largoAlAvisar, 10);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Investigac"));
  otro->setFocus();
  EXPECT_TRUE(otro->hasFocus());
  EXPECT_EQ(Campo("Nombre").ComoTexto(), QStringLiteral("Investigac"));
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TControlesDatosTest, LosNumerosYFechasSeLeenYMuestranConElIdiomaDelUsuario) {
  struct TCaso {
    const char* campo;
    const char* texto;
    QVariant valor;      // stored value expected
    const char* vuelta;  // text shown again
  };
  const std::vector<TCaso> casos{
      // Spanish groups from five digits on, but a typed group is read anyway.
      {"Importe", "1.500,25", QVariant::fromValue(TImporte::DesdeDiezmilesimos(15002500)), "1500,25"},
      {"Importe", "1234567,8", QVariant::fromValue(TImporte::DesdeDiezmilesimos(12345678000)), "1.234.567,8"},
      {"Importe", "-0,0001", QVariant::fromValue(TImporte::DesdeDiezmilesimos(-1)), "-0,0001"},
      {"Importe", "1500.25", QVariant::fromValue(TImporte::DesdeDiezmilesimos(15002500)), "1500,25"},
      {"Factor", "1.500,25", 1500.25, "1500,25"},
      {"Factor", "-12.345,5", -12345.5, "-12.345,5"},
      {"Cantidad", "1.500", 1500, "1500"},
      {"Inicio", "5/3/2024", QDate(2024, 3, 5), "05/03/2024"},
      {"Inicio", "05/03/24", QDate(2024, 3, 5), "05/03/2024"},
      {"Inicio", "05032024", QDate(2024, 3, 5), "05/03/2024"},
      {"Inicio", "2024-03-05", QDate(2024, 3, 5), "05/03/2024"},
      {"Cantidad", "", QVariant(), ""},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(std::string(caso.campo) + " " + caso.texto);
    const TCampo& campo = Campo(caso.campo);
    const QVariant leido = ValorLocal::Leer(campo, QString::fromUtf8(caso.texto));
    EXPECT_EQ(campo.Texto(leido), campo.Texto(caso.valor));
    EXPECT_EQ(ValorLocal::Texto(campo, leido), QString::fromUtf8(caso.vuelta));
  }
  for (const auto& [campo, malo] : {std::pair{"Cantidad", "abc"}, std::pair{"Cantidad", "1,2,3"},
                                    std::pair{"Inicio", "31/02/2024"}}) {
    SCOPED_TRACE(malo);
    EXPECT_THROW(ValorLocal::Leer(Campo(campo), QString::fromLatin1(malo)), EConjuntoDatos);
  }
  EXPECT_EQ(ValorLocal::FormatoFecha(), QStringLiteral("dd/MM/yyyy"));

  // Through an edit: the amount reaches the field exactly; a bad text stays on
  // screen, is reported and leaves the field alone.
  auto* edicion = Enlazar(new TEdicionDatos, "Importe");
  QLineEdit* otro = Ventana(edicion);
  QStringList errores;
  edicion->AlValorNoValido = [&](IControlDatos&, const QString& mensaje) { errores << mensaje; };
  edicion->setFocus();
  edicion->selectAll();
  QTest::keyClicks(edicion, QStringLiteral("2.000,5"));
  otro->setFocus();
  EXPECT_EQ(Campo("Importe").ComoMoneda(), TImporte::DesdeDiezmilesimos(20005000));
  EXPECT_EQ(edicion->text(), QStringLiteral("2000,5"));

  int salidas = 0;
  edicion->AlSalir = [&](IControlDatos&) { ++salidas; };
  edicion->setFocus();
  edicion->selectAll();
  QTest::keyClicks(edicion, QStringLiteral("dos mil"));
  EXPECT_FALSE(edicion->EsValido());
  otro->setFocus();
  EXPECT_EQ(errores, QStringList{QString::fromUtf8(kMensajeValorNoValido)});
  EXPECT_EQ(salidas, 0);
  EXPECT_EQ(edicion->text(), QStringLiteral("dos mil"));
  EXPECT_TRUE(edicion->hasFocus());
  EXPECT_EQ(Campo("Importe").ComoMoneda(), TImporte::DesdeDiezmilesimos(20005000));

  // A post asked for elsewhere fails with the message and keeps the text.
  try {
    tabla_.Guardar();
    ADD_FAILURE() << "the post went through";
  } catch (const EConjuntoDatos& error) {
    EXPECT_EQ(error.Mensaje(), QString::fromUtf8(kMensajeValorNoValido));
  }
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Edicion);
  EXPECT_THROW(tabla_.Siguiente(), EConjuntoDatos);
  EXPECT_EQ(tabla_.NumeroRegistro(), 1);
  EXPECT_EQ(edicion->text(), QStringLiteral("dos mil"));
  EXPECT_EQ(errores.size(), 1);

  // Without a handler the fixed message goes through the interaction service.
  edicion->AlValorNoValido = nullptr;
  EXPECT_FALSE(edicion->ActualizarRegistro());
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QString::fromUtf8(kMensajeValorNoValido));
}

TEST_F(TControlesDatosTest, LaFechaNulaSeVeVaciaYHoyLaEscribe) {
  tabla_.Siguiente();  // Inicio is NULL here
  auto* fecha = Enlazar(new TFechaDatos, "Inicio");
  QLineEdit* otro = Ventana(fecha);
  EXPECT_EQ(fecha->Texto(), QString());
  EXPECT_TRUE(fecha->EsNulo());
  EXPECT_TRUE(fecha->EsVacio());
  EXPECT_EQ(fecha->BotonHoy()->text(), QStringLiteral("Hoy"));

  fecha->MostrarCalendario();
  EXPECT_TRUE(fecha->Calendario()->isVisible());
  QTest::mouseClick(fecha->BotonHoy(), Qt::LeftButton);
  EXPECT_FALSE(fecha->Calendario()->isVisible());
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Edicion);
  EXPECT_EQ(Campo("Inicio").ComoFecha(), QDate::currentDate());  // a choice is written at once

  // Typed: in the locale's order; empty (Delete or Backspace over the whole
  // text) is NULL; what is no date is not written, stays on screen and is
  // reported once.
  struct TCaso {
    QString texto;
    QVariant esperado;
    bool valido;
  };
  const std::vector<TCaso> casos{
      {QStringLiteral("1/2/2023"), QDate(2023, 2, 1), true},
      {QString(), QVariant(), true},
      {QStringLiteral("15/6/2024"), QDate(2024, 6, 15), true},
      {QStringLiteral("31/02/2025"), QDate(2024, 6, 15), false},
      {QStringLiteral("no es fecha"), QDate(2024, 6, 15), false},
  };
  for (const auto& [texto, esperado, valido] : casos) {
    SCOPED_TRACE(texto.toStdString());
    interaccion_->Limpiar();
    fecha->Editor()->setFocus();
    fecha->Editor()->selectAll();
    if (texto.isEmpty())
      QTest::keyClick(fecha->Editor(), Qt::Key_Backspace);
    else
      QTest::keyClicks(fecha->Editor(), texto);
    EXPECT_EQ(fecha->ActualizarRegistro(), valido);
    EXPECT_EQ(Campo("Inicio").Valor(), esperado);
    EXPECT_EQ(interaccion_->Mensajes().size(), valido ? 0u : 1u);
    if (!valido) {
      EXPECT_EQ(fecha->Texto(), texto);
    }
  }

  // Filling in today for the form leaves the focus where it is.
  fecha->Editor()->selectAll();
  QTest::keyClick(fecha->Editor(), Qt::Key_Delete);
  ASSERT_TRUE(fecha->ActualizarRegistro());
  otro->setFocus();
  fecha->CompletarHoy();
  EXPECT_TRUE(otro->hasFocus());
  EXPECT_EQ(Campo("Inicio").ComoFecha(), QDate::currentDate());
}

TEST_F(TControlesDatosTest, ElLookupMuestraElTextoDeLaListaYEscribeLaClave) {
  auto* lookup = new TLookupDatos;
  lookup->FijarFuenteLista(&fuenteLista_);
  lookup->FijarCampoClave(QStringLiteral("idTipo"));
  lookup->FijarCampoLista(QStringLiteral("Descripcion"));
  Enlazar(lookup, "Tipo");
  Ventana(lookup);
  EXPECT_EQ(lookup->count(), 2);
  EXPECT_EQ(lookup->Texto(), QStringLiteral("Libro"));
  EXPECT_EQ(lookup->Valor(), QVariant(2));

  std::vector<int> vistos;  // the field as the value-change listener sees it
  lookup->AlCambiarValor = [&](IControlDatos&, TOrigenCambio) { vistos.push_back(int(Campo("Tipo").ComoEntero())); };
  lookup->setFocus();
  QTest::keyClick(lookup, Qt::Key_Up);  // the previous entry: "Artículo"
  EXPECT_EQ(lookup->Texto(), QStringLiteral("Artículo"));
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Edicion);
  EXPECT_EQ(Campo("Tipo").ComoEntero(), 1);
  EXPECT_EQ(vistos, std::vector<int>{1});

  // The list changes under the control: its entries follow, the choice stays.
  lista_.Primero();
  lista_.Insertar();
  lista_.Campo(0).FijarValor(3);
  lista_.Campo(1).FijarValor(QStringLiteral("Capítulo"));
  lista_.Guardar();
  EXPECT_EQ(lookup->count(), 3);
  EXPECT_EQ(lookup->itemText(0), QStringLiteral("Capítulo"));
  EXPECT_EQ(lookup->Texto(), QStringLiteral("Artículo"));
  lookup->FijarValor(3);
  EXPECT_EQ(Campo("Tipo").ComoEntero(), 3);
  lookup->FijarValor(99);  // no row has it
  EXPECT_EQ(lookup->currentIndex(), -1);
  EXPECT_TRUE(Campo("Tipo").EsNulo());
}

TEST_F(TControlesDatosTest, ElGrupoDeOpcionesEscribeElValorDelElementoElegido) {
  auto* grupo = Enlazar(new TGrupoOpcionesDatos, "Tipo");
  grupo->IniciarActualizacion();
  grupo->FijarColumnas(2);
  for (const auto& [titulo, valor] : {std::pair{"Artículo", "1"}, std::pair{"Libro", "2"}, std::pair{"Otro", "9"}})
    grupo->AgregarElemento(QString::fromUtf8(titulo), QString::fromLatin1(valor));
  EXPECT_EQ(grupo->Boton(0), nullptr);  // laid out once, at the end of the bracket
  grupo->TerminarActualizacion();
  Ventana(grupo);
  ventana_.resize(400, 120);
  grupo->resize(300, 60);
  QApplication::processEvents();
  // Column by column: "Artículo" and "Libro" in the first column, "Otro" in the second.
  EXPECT_EQ(grupo->Boton(0)->x(), grupo->Boton(1)->x());
  EXPECT_GT(grupo->Boton(2)->x(), grupo->Boton(0)->x());
  EXPECT_EQ(grupo->IndiceElegido(), 1);  // Tipo is 2 in the first row

  // Clicks on the buttons' circles (a widened button's middle is no hit).
  auto pulsar = [&](int i) { QTest::mouseClick(grupo->Boton(i), Qt::LeftButton, {}, QPoint(6, grupo->Boton(i)->height() / 2)); };
  pulsar(2);
  EXPECT_EQ(grupo->IndiceElegido(), 2);
  EXPECT_EQ(Campo("Tipo").ComoEntero(), 9);
  EXPECT_EQ(grupo->Valor(), QVariant(9));

  grupo->FijarSoloLectura(true);
  pulsar(0);
  EXPECT_EQ(grupo->IndiceElegido(), 2);
  EXPECT_EQ(Campo("Tipo").ComoEntero(), 9);
  grupo->FijarSoloLectura(false);

  grupo->FijarIndiceElegido(0);  // as the form puts back a refused choice
  EXPECT_EQ(Campo("Tipo").ComoEntero(), 1);
  Campo("Tipo").FijarValor(5);  // a value no item has
  EXPECT_EQ(grupo->IndiceElegido(), -1);
  EXPECT_TRUE(grupo->Texto().isEmpty());
}

TEST_F(TControlesDatosTest, LaCasillaEscribeAlPulsarYSoloLecturaNoCambia) {
  tabla_.Siguiente();  // Vigente false
  auto* casilla = Enlazar(new TCasillaDatos, "Vigente");
  Ventana(casilla);
  EXPECT_FALSE(casilla->isChecked());
  QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, casilla->height() / 2));
  EXPECT_TRUE(casilla->isChecked());
  EXPECT_TRUE(Campo("Vigente").ComoLogico());

  casilla->FijarSoloLectura(true);
  QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, casilla->height() / 2));
  EXPECT_TRUE(casilla->isEnabled());
  EXPECT_TRUE(casilla->isChecked());
  EXPECT_TRUE(Campo("Vigente").ComoLogico());

  // Another field type: the check values, converted by the field.
  auto* entero = Enlazar(new TCasillaDatos(&ventana_), "Cantidad");
  entero->FijarValor(true);
  EXPECT_EQ(Campo("Cantidad").ComoEntero(), 1);
  EXPECT_TRUE(entero->isChecked());
}

TEST_F(TControlesDatosTest, LaEdicionConBotonAvisaDelBoton) {
  auto* edicion = Enlazar(new TEdicionBotonDatos, "Nombre");
  Ventana(edicion);
  int pulsaciones = 0;
  edicion->AlPulsarBoton = [&](TEdicionBotonDatos&) { ++pulsaciones; };
  QTest::mouseClick(edicion->Boton(), Qt::LeftButton);
  EXPECT_EQ(pulsaciones, 1);
  EXPECT_LE(edicion->Boton()->geometry().right(), edicion->width());
  // The text keeps clear of the button with the cursor in the box too.
  const int margen = edicion->textMargins().right();
  EXPECT_GE(margen, edicion->Boton()->width());
  QApplication::setActiveWindow(edicion->window());
  edicion->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edicion->hasFocus(); }));
  EXPECT_EQ(edicion->textMargins().right(), margen);
  edicion->FijarBotonVisible(false);
  EXPECT_TRUE(edicion->Boton()->isHidden());
}

}  // namespace

// The flat frame an edit draws itself looks exactly as the style sheet it
// stands for drew it, with text, without the cursor and with it.
TEST(TMarcoEdicionTest, ElMarcoPlanoSeVeComoElDeUnaHojaDeEstilo) {
  const struct {
    const char* como;
    bool foco;
    TColor fondo;
  } casos[] = {{"sin el cursor", false, kColorVentana}, {"con el cursor", true, kColorVentana},
               {"de solo lectura, con el cursor", true, kColorSoloLectura}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.como);
    QWidget ventana;
    ventana.resize(420, 60);
    auto* propia = new TEdicionDatos(&ventana);
    propia->FijarColor(caso.fondo);
    propia->FijarColorMarco(kColorMarco);
    propia->FijarMarcoVisible(true);
    // The same box drawn by Qt's style sheets, as the frame was before.
    auto* hoja = new QLineEdit(&ventana);
    hoja->setPalette(propia->palette());
    const QString css = QStringLiteral("QLineEdit { border: 1px solid %1; background-color: %2; color: %3; } "
                                       "QLineEdit:focus { border: 2px solid #0a246a; }")
                            .arg(AColorQt(kColorMarco).name(), AColorQt(caso.fondo).name(),
                                 AColorQt(kColorTextoVentana).name());
    hoja->setStyleSheet(css);
    for (QLineEdit* e : {static_cast<QLineEdit*>(propia), hoja}) {
      e->setText(QStringLiteral("Análisis de señales, 2007"));
      e->setCursorPosition(0);
    }
    propia->setGeometry(5, 5, 400, 21);
    hoja->setGeometry(5, 32, 400, 21);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    auto imagen = [&](QLineEdit& e) {
      if (caso.foco) {
        e.setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return e.hasFocus(); }));
      } else {
        e.clearFocus();
      }
      // The blinking cursor is left out: it is the same line either way.
      e.setCursorMoveStyle(Qt::LogicalMoveStyle);
      e.setReadOnly(true);
      QImage i = e.grab().toImage();
      e.setReadOnly(false);
      return i;
    };
    const QImage a = imagen(*propia), b = imagen(*hoja);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
  }
}

// A memo and a date's editor draw the same flat frame themselves: each looks
// exactly as the style sheet it stands for drew it, with and without the cursor.
TEST(TMarcoEdicionTest, ElMemoYLaFechaDibujanElMarcoComoUnaHojaDeEstilo) {
  const QString texto = QStringLiteral("Análisis de señales, 2007");
  auto css = [](const char* clase) {
    return QStringLiteral("%1 { border: 1px solid %2; background-color: %3; color: %4; } "
                          "%1:focus { border: 2px solid #0a246a; }")
        .arg(QString::fromLatin1(clase), AColorQt(kColorMarco).name(), AColorQt(kColorVentana).name(),
             AColorQt(kColorTextoVentana).name());
  };
  // Each kind: its control framed by itself, the part that shows it, and the
  // same part drawn by a style sheet.
  const struct {
    const char* como;
    std::function<std::pair<QWidget*, QWidget*>(QWidget&)> crear;
  } tipos[] = {
      {"memo",
       [&](QWidget& ventana) {
         auto* propio = new TMemoDatos(&ventana);
         propio->FijarColorMarco(kColorMarco);
         propio->FijarMarcoVisible(true);
         auto* hoja = new QPlainTextEdit(&ventana);
         hoja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
         hoja->setPalette(propio->palette());
         hoja->setStyleSheet(css("QPlainTextEdit"));
         for (QPlainTextEdit* m : {static_cast<QPlainTextEdit*>(propio), hoja}) {
           m->setPlainText(texto + QStringLiteral("\nSegunda línea"));
           m->setReadOnly(true);  // no blinking cursor
         }
         propio->setGeometry(5, 5, 400, 60);
         hoja->setGeometry(5, 75, 400, 60);
         return std::pair<QWidget*, QWidget*>(propio, hoja);
       }},
      {"fecha",
       [&](QWidget& ventana) {
         auto* fecha = new TFechaDatos(&ventana);
         fecha->FijarColorMarco(kColorMarco);
         fecha->FijarMarcoVisible(true);
         auto* hoja = new QLineEdit(&ventana);
         hoja->setPalette(fecha->Editor()->palette());
         hoja->setFont(fecha->Editor()->font());
         hoja->setStyleSheet(css("QLineEdit"));
         for (QLineEdit* e : {fecha->Editor(), hoja}) {
           e->setText(QStringLiteral("28/12/2000"));
           e->setCursorPosition(0);
           e->setReadOnly(true);
         }
         fecha->setGeometry(5, 5, 200, 21);
         fecha->layout()->activate();
         hoja->setGeometry(5, 75, fecha->Editor()->width(), 21);
         return std::pair<QWidget*, QWidget*>(fecha->Editor(), hoja);
       }},
  };
  for (const auto& tipo : tipos) {
    for (const bool foco : {false, true}) {
      SCOPED_TRACE(std::string(tipo.como) + (foco ? ", con el cursor" : ", sin el cursor"));
      QWidget ventana;
      ventana.resize(420, 150);
      const auto [propio, hoja] = tipo.crear(ventana);
      ventana.show();
      QApplication::setActiveWindow(&ventana);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
      auto imagen = [&](QWidget& w) {
        if (foco) {
          w.setFocus();
          EXPECT_TRUE(QTest::qWaitFor([&] { return w.hasFocus(); }));
        } else {
          w.clearFocus();
        }
        return w.grab().toImage();
      };
      const QImage a = imagen(*propio), b = imagen(*hoja);
      EXPECT_EQ(a.size(), b.size());
      EXPECT_TRUE(a == b);
    }
  }
}

// A memo with the cursor scrolls its text by moving the pixels already drawn:
// its thicker frame must not move with them. What the screen shows after a
// scroll is what a fresh drawing of the memo shows.
TEST(TMarcoEdicionTest, ElMarcoDelMemoNoSeMueveConElTexto) {
  QWidget ventana;
  ventana.resize(420, 120);
  auto* memo = new TMemoDatos(&ventana);
  memo->FijarColorMarco(kColorMarco);
  memo->FijarMarcoVisible(true);
  QStringList lineas;
  for (int i = 1; i <= 30; ++i) lineas << QStringLiteral("Línea %1").arg(i);
  memo->setPlainText(lineas.join(u'\n'));
  memo->setGeometry(5, 5, 400, 100);
  ventana.show();
  QApplication::setActiveWindow(&ventana);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  memo->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }));
  memo->setCursorWidth(0);  // no blinking cursor in either picture
  QCoreApplication::processEvents();
  for (const int valor : {3, 1, 6}) {
    SCOPED_TRACE(valor);
    memo->verticalScrollBar()->setValue(valor);
    QCoreApplication::processEvents();
    const QRect area(memo->mapTo(&ventana, QPoint(0, 0)), memo->size());
    const QImage pantalla = ventana.screen()->grabWindow(ventana.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    const QImage fresca = memo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(pantalla == fresca);
  }
}
