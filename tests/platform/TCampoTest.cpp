/*
 * Tests of TCampo's conversions against an in-memory table under the regional settings set up by
 * TRegionPrueba. Convertir turns any input into the field type's stored form or throws
 * EConjuntoDatos, and Texto renders a stored value. FijarComoTexto reads user text with the
 * regional separators, while Convertir reads the C form. The typed reads convert or throw case by
 * case, and TImporte keeps amounts as exact ten-thousandths.
 */
#include <gtest/gtest.h>

#include "EConjuntoDatos.h"
#include "TRegionPrueba.h"
#include "TTablaMemoria.h"

namespace {

// One conversion case: field type and size, the input, the stored value expected and the text
// Texto should give for it.
struct TCasoConversion {
  TTipoDato tipo;
  int tamano;
  QVariant entrada;
  QVariant almacenado;  // invalid: NULL
  QString texto;
};

// The user's settings are Spanish (decimal comma, thousands point).
class TCampoTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the regional settings are in place before tabla_
  // is built.
  TRegionPrueba region_{TRegionPrueba::Argentina()};
  TTablaMemoria tabla_;
};

TEST_F(TCampoTest, CadaTipoGuardaSuFormaCanonicaYSuTexto) {
  // Moneda stores ten-thousandths, so "1234,5" becomes 12345000 and 0.1 becomes 1000. A size-4
  // Cadena keeps "Arge" from "Argentina", and an empty text for Entero stores NULL and shows as an
  // empty string.
  const TCasoConversion casos[] = {
      {TTipoDato::Entero, 0, QStringLiteral(" 42 "), 42, QStringLiteral("42")},
      {TTipoDato::Entero, 0, 41.6, 42, QStringLiteral("42")},
      {TTipoDato::EnteroLargo, 0, QStringLiteral("9000000000"), QVariant::fromValue<qlonglong>(9000000000LL),
       QStringLiteral("9000000000")},
      {TTipoDato::EnteroCorto, 0, -32768, -32768, QStringLiteral("-32768")},
      {TTipoDato::Cadena, 4, QStringLiteral("Argentina"), QStringLiteral("Arge"), QStringLiteral("Arge")},
      {TTipoDato::Cadena, 10, 7, QStringLiteral("7"), QStringLiteral("7")},
      {TTipoDato::Cadena, 10, QString(), QString(), QString()},
      {TTipoDato::Moneda, 0, QStringLiteral("1234,5"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(12345000)),
       QStringLiteral("1234,5")},
      {TTipoDato::Moneda, 0, 0.1, QVariant::fromValue(TImporte::DesdeDiezmilesimos(1000)), QStringLiteral("0,1")},
      {TTipoDato::Moneda, 0, 1.15, QVariant::fromValue(TImporte::DesdeDiezmilesimos(11500)), QStringLiteral("1,15")},
      {TTipoDato::Moneda, 0, -1.15, QVariant::fromValue(TImporte::DesdeDiezmilesimos(-11500)), QStringLiteral("-1,15")},
      {TTipoDato::Moneda, 0, 1.15f, QVariant::fromValue(TImporte::DesdeDiezmilesimos(11500)), QStringLiteral("1,15")},
      {TTipoDato::Moneda, 0, -1.15f, QVariant::fromValue(TImporte::DesdeDiezmilesimos(-11500)), QStringLiteral("-1,15")},
      {TTipoDato::Moneda, 0, QStringLiteral("-0.0001"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(-1)),
       QStringLiteral("-0,0001")},
      {TTipoDato::Flotante, 0, QStringLiteral("2,5"), 2.5, QStringLiteral("2,5")},
      {TTipoDato::Fecha, 0, QStringLiteral("09/07/2006"), QDate(2006, 7, 9), QStringLiteral("09/07/2006")},
      {TTipoDato::Fecha, 0, QDateTime(QDate(2006, 7, 9), QTime(13, 5)), QDate(2006, 7, 9),
       QStringLiteral("09/07/2006")},
      {TTipoDato::Fecha, 0, QStringLiteral("2006-07-09"), QDate(2006, 7, 9), QStringLiteral("09/07/2006")},
      {TTipoDato::FechaHora, 0, QStringLiteral("09/07/2006 13:05:00"), QDateTime(QDate(2006, 7, 9), QTime(13, 5)),
       QStringLiteral("09/07/2006 13:05:00")},
      {TTipoDato::Logico, 0, QStringLiteral("Sí"), true, QStringLiteral("Verdadero")},
      {TTipoDato::Logico, 0, 0, false, QStringLiteral("Falso")},
      {TTipoDato::Entero, 0, QStringLiteral(""), QVariant(), QString()},
  };
  for (const auto& caso : casos) {
    TCampo campo(tabla_, QStringLiteral("c"), caso.tipo, caso.tamano, 0);
    const QVariant almacenado = campo.Convertir(caso.entrada);
    SCOPED_TRACE(caso.entrada.toString().toStdString());
    EXPECT_EQ(almacenado.isValid(), caso.almacenado.isValid());
    // The type id check catches a right number in the wrong type, such as a double where TImporte
    // or qlonglong is expected.
    EXPECT_EQ(almacenado.typeId(), caso.almacenado.typeId());
    if (almacenado.typeId() == qMetaTypeId<TImporte>())
      EXPECT_EQ(almacenado.value<TImporte>(), caso.almacenado.value<TImporte>());
    else
      EXPECT_EQ(almacenado, caso.almacenado);
    EXPECT_EQ(campo.Texto(almacenado), caso.texto);
  }
}

TEST_F(TCampoTest, LosValoresQueElCampoNoAdmiteSeRechazanConUnMensaje) {
  // Each value is unreadable or out of range for its type: 40000 for EnteroCorto, 2 to the 40th
  // for Entero, five decimals for Moneda, and 31/02 for a date.
  const std::pair<TTipoDato, QVariant> casos[] = {
      {TTipoDato::Entero, QStringLiteral("doce")},
      {TTipoDato::EnteroCorto, 40000},
      {TTipoDato::Entero, QVariant::fromValue<qlonglong>(1LL << 40)},
      {TTipoDato::Moneda, QStringLiteral("1,23456")},
      {TTipoDato::Fecha, QStringLiteral("31/02/2006")},
      {TTipoDato::Fecha, 5},
      {TTipoDato::Logico, QStringLiteral("quizás")},
  };
  for (const auto& [tipo, valor] : casos) {
    TCampo campo(tabla_, QStringLiteral("c"), tipo, 0, 0);
    EXPECT_THROW(campo.Convertir(valor), EConjuntoDatos) << valor.toString().toStdString();
  }
}

TEST_F(TCampoTest, LoQueEscribeElUsuarioSeLeeConLaConfiguracionRegional) {
  TCampo& importe = tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoDato::Moneda);
  TCampo& real = tabla_.AgregarCampo(QStringLiteral("Real"), TTipoDato::Flotante);
  TCampo& entero = tabla_.AgregarCampo(QStringLiteral("Entero"), TTipoDato::Entero);
  tabla_.Abrir();
  tabla_.Agregar();
  // The point groups thousands and the comma marks decimals. So "1.500" is 1500, that is 15000000
  // ten-thousandths, and "12" is 120000.
  const std::pair<const char*, std::int64_t> importes[] = {
      {"1.500", 15000000}, {"1.500,25", 15002500}, {"1500,25", 15002500}, {"-1.234.567,5", -12345675000},
      {" 0,0001 ", 1},     {"12", 120000},
  };
  for (const auto& [texto, diezmilesimos] : importes) {
    importe.FijarComoTexto(QString::fromUtf8(texto));
    EXPECT_EQ(importe.ComoMoneda(), TImporte::DesdeDiezmilesimos(diezmilesimos)) << texto;
  }
  real.FijarComoTexto(QStringLiteral("1.500,25"));
  EXPECT_DOUBLE_EQ(real.ComoFlotante(), 1500.25);
  entero.FijarComoTexto(QStringLiteral("1.500"));
  EXPECT_EQ(entero.ComoEntero(), 1500);
  importe.FijarComoTexto(QString());
  EXPECT_TRUE(importe.EsNulo());

  // Texts that are no number with these settings are refused with the form's
  // message, and the field keeps what it had, never another number.
  importe.FijarComoTexto(QStringLiteral("7"));
  real.FijarComoTexto(QStringLiteral("7"));
  entero.FijarComoTexto(QStringLiteral("7"));
  // Refused texts include points that do not group three digits, a second or dangling comma, five
  // decimals, exponent notation in Flotante and any decimal part in Entero.
  const std::pair<TCampo*, const char*> rechazos[] = {
      {&importe, "1.5"},  {&importe, "1.50"}, {&importe, "1500.25"}, {&importe, "1,5,0"}, {&importe, "12,"},
      {&importe, "abc"},  {&importe, ",5"},   {&importe, "1,23456"}, {&real, "1.5"},      {&real, "2e3"},
      {&entero, "1,5"},   {&entero, "1.5"},   {&importe, "1..500"},  {&importe, "1.500."}, {&importe, "--1"},
  };
  // Every field was set to 7 just before, so the check after each refusal proves the value was
  // left untouched.
  for (const auto& [campo, texto] : rechazos) {
    try {
      campo->FijarComoTexto(QString::fromUtf8(texto));
      ADD_FAILURE() << campo->Nombre().toStdString() << " took " << texto;
    } catch (const EValorNoValido& error) {
      EXPECT_EQ(error.Mensaje(), QStringLiteral("El valor que está intentando ingresar no es válido. Por favor "
                                                "verifique el tipo de información ingresada."));
    }
    EXPECT_EQ(campo->ComoEntero(), 7) << texto;
  }

  // The program's own texts (engine values, scripts) keep the C form whatever
  // the user's settings.
  EXPECT_EQ(importe.Convertir(QStringLiteral("1.500")).value<TImporte>(), TImporte::DesdeDiezmilesimos(15000));
  // Read in the C form, the point is the decimal separator: "1.500" gives 15000 ten-thousandths
  // here, against 15000000 through FijarComoTexto.
  EXPECT_DOUBLE_EQ(real.Convertir(QStringLiteral("1.5")).toDouble(), 1.5);
}

TEST_F(TCampoTest, LasSumasDeImportesSonExactas) {
  TImporte suma;
  // Ten additions of 0,1 reach exactly 1, because amounts are integer ten-thousandths and not
  // binary fractions.
  for (int i = 0; i < 10; ++i) suma = suma + *TImporte::DesdeTexto(QStringLiteral("0,1"));
  EXPECT_EQ(suma, TImporte::DesdeEntero(1));
  // This is the largest amount, the int64 maximum counted in ten-thousandths. ComoTexto's argument
  // chooses the decimal separator of the output.
  EXPECT_EQ(TImporte::DesdeTexto(QStringLiteral("922337203685477,5807"))->ComoTexto(QLatin1Char('.')),
            QStringLiteral("922337203685477.5807"));
  // As a whole number these digits would need ten thousand times the int64 maximum, so DesdeTexto
  // returns no value instead of wrapping.
  EXPECT_FALSE(TImporte::DesdeTexto(QStringLiteral("9223372036854775807")).has_value());
  EXPECT_FALSE(TImporte::DesdeTexto(QStringLiteral("1.2.3")).has_value());
  EXPECT_FALSE(TImporte::DesdeTexto(QStringLiteral("-")).has_value());
}

TEST_F(TCampoTest, LasLecturasTipadasConviertenONulanSegunElCaso) {
  TCampo& texto = tabla_.AgregarCampo(QStringLiteral("Texto"), TTipoDato::Cadena, 20);
  TCampo& importe = tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoDato::Moneda);
  tabla_.Abrir();
  tabla_.Agregar();
  EXPECT_TRUE(texto.EsNulo());
  // A NULL Moneda field reads as 0 through ComoEntero, and the NULL text field reads as an empty
  // string.
  EXPECT_EQ(importe.ComoEntero(), 0);
  EXPECT_EQ(texto.ComoTexto(), QString());
  texto.FijarComoTexto(QStringLiteral("15"));
  importe.FijarComoTexto(QStringLiteral("2,5"));
  EXPECT_EQ(texto.ComoEntero(), 15);
  EXPECT_DOUBLE_EQ(importe.ComoFlotante(), 2.5);
  EXPECT_EQ(importe.ComoMoneda(), TImporte::DesdeDiezmilesimos(25000));
  // FijarValor stores "no" as given; ComoLogico reads it as false, while ComoFecha throws for both
  // a text field and an amount field.
  texto.FijarValor(QStringLiteral("no"));
  EXPECT_FALSE(texto.ComoLogico());
  EXPECT_THROW(texto.ComoFecha(), EConjuntoDatos);
  EXPECT_THROW(importe.ComoFecha(), EConjuntoDatos);
}

}  // namespace
