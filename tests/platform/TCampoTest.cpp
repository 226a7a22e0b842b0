#include <gtest/gtest.h>

#include "TTablaMemoria.h"

namespace {

struct TCasoConversion {
  TTipoCampo tipo;
  int tamano;
  QVariant entrada;
  QVariant almacenado;  // invalid: NULL
  QString texto;
};

class TCampoTest : public ::testing::Test {
 protected:
  TTablaMemoria tabla_;
};

TEST_F(TCampoTest, CadaTipoGuardaSuFormaCanonicaYSuTexto) {
  const TCasoConversion casos[] = {
      {TTipoCampo::Entero, 0, QStringLiteral(" 42 "), 42, QStringLiteral("42")},
      {TTipoCampo::Entero, 0, 41.6, 42, QStringLiteral("42")},
      {TTipoCampo::EnteroLargo, 0, QStringLiteral("9000000000"), QVariant::fromValue<qlonglong>(9000000000LL),
       QStringLiteral("9000000000")},
      {TTipoCampo::EnteroCorto, 0, -32768, -32768, QStringLiteral("-32768")},
      {TTipoCampo::Cadena, 4, QStringLiteral("Argentina"), QStringLiteral("Arge"), QStringLiteral("Arge")},
      {TTipoCampo::Cadena, 10, 7, QStringLiteral("7"), QStringLiteral("7")},
      {TTipoCampo::Cadena, 10, QString(), QString(), QString()},
      {TTipoCampo::Moneda, 0, QStringLiteral("1234,5"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(12345000)),
       QStringLiteral("1234,5")},
      {TTipoCampo::Moneda, 0, 0.1, QVariant::fromValue(TImporte::DesdeDiezmilesimos(1000)), QStringLiteral("0,1")},
      {TTipoCampo::Moneda, 0, QStringLiteral("-0.0001"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(-1)),
       QStringLiteral("-0,0001")},
      {TTipoCampo::Flotante, 0, QStringLiteral("2,5"), 2.5, QStringLiteral("2,5")},
      {TTipoCampo::Fecha, 0, QStringLiteral("09/07/2006"), QDate(2006, 7, 9), QStringLiteral("09/07/2006")},
      {TTipoCampo::Fecha, 0, QDateTime(QDate(2006, 7, 9), QTime(13, 5)), QDate(2006, 7, 9),
       QStringLiteral("09/07/2006")},
      {TTipoCampo::Fecha, 0, QStringLiteral("2006-07-09"), QDate(2006, 7, 9), QStringLiteral("09/07/2006")},
      {TTipoCampo::FechaHora, 0, QStringLiteral("09/07/2006 13:05:00"), QDateTime(QDate(2006, 7, 9), QTime(13, 5)),
       QStringLiteral("09/07/2006 13:05:00")},
      {TTipoCampo::Logico, 0, QStringLiteral("Sí"), true, QStringLiteral("Verdadero")},
      {TTipoCampo::Logico, 0, 0, false, QStringLiteral("Falso")},
      {TTipoCampo::Entero, 0, QStringLiteral(""), QVariant(), QString()},
  };
  for (const auto& caso : casos) {
    TCampo campo(tabla_, QStringLiteral("c"), caso.tipo, caso.tamano, 0);
    const QVariant almacenado = campo.Convertir(caso.entrada);
    SCOPED_TRACE(caso.entrada.toString().toStdString());
    EXPECT_EQ(almacenado.isValid(), caso.almacenado.isValid());
    EXPECT_EQ(almacenado.typeId(), caso.almacenado.typeId());
    if (almacenado.typeId() == qMetaTypeId<TImporte>())
      EXPECT_EQ(almacenado.value<TImporte>(), caso.almacenado.value<TImporte>());
    else
      EXPECT_EQ(almacenado, caso.almacenado);
    EXPECT_EQ(campo.Texto(almacenado), caso.texto);
  }
}

TEST_F(TCampoTest, LosValoresQueElCampoNoAdmiteSeRechazanConUnMensaje) {
  const std::pair<TTipoCampo, QVariant> casos[] = {
      {TTipoCampo::Entero, QStringLiteral("doce")},
      {TTipoCampo::EnteroCorto, 40000},
      {TTipoCampo::Entero, QVariant::fromValue<qlonglong>(1LL << 40)},
      {TTipoCampo::Moneda, QStringLiteral("1,23456")},
      {TTipoCampo::Fecha, QStringLiteral("31/02/2006")},
      {TTipoCampo::Fecha, 5},
      {TTipoCampo::Logico, QStringLiteral("quizás")},
  };
  for (const auto& [tipo, valor] : casos) {
    TCampo campo(tabla_, QStringLiteral("c"), tipo, 0, 0);
    EXPECT_THROW(campo.Convertir(valor), EConjuntoDatos) << valor.toString().toStdString();
  }
}

TEST_F(TCampoTest, LasSumasDeImportesSonExactas) {
  TImporte suma;
  for (int i = 0; i < 10; ++i) suma = suma + *TImporte::DesdeTexto(QStringLiteral("0,1"));
  EXPECT_EQ(suma, TImporte::DesdeEntero(1));
  EXPECT_EQ(TImporte::DesdeTexto(QStringLiteral("922337203685477,5807"))->ComoTexto(QLatin1Char('.')),
            QStringLiteral("922337203685477.5807"));
  EXPECT_FALSE(TImporte::DesdeTexto(QStringLiteral("9223372036854775807")).has_value());
  EXPECT_FALSE(TImporte::DesdeTexto(QStringLiteral("1.2.3")).has_value());
  EXPECT_FALSE(TImporte::DesdeTexto(QStringLiteral("-")).has_value());
}

TEST_F(TCampoTest, LasLecturasTipadasConviertenONulanSegunElCaso) {
  TCampo& texto = tabla_.AgregarCampo(QStringLiteral("Texto"), TTipoCampo::Cadena, 20);
  TCampo& importe = tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoCampo::Moneda);
  tabla_.Abrir();
  tabla_.Agregar();
  EXPECT_TRUE(texto.EsNulo());
  EXPECT_EQ(importe.ComoEntero(), 0);
  EXPECT_EQ(texto.ComoTexto(), QString());
  texto.FijarComoTexto(QStringLiteral("15"));
  importe.FijarComoTexto(QStringLiteral("2,5"));
  EXPECT_EQ(texto.ComoEntero(), 15);
  EXPECT_DOUBLE_EQ(importe.ComoFlotante(), 2.5);
  EXPECT_EQ(importe.ComoMoneda(), TImporte::DesdeDiezmilesimos(25000));
  texto.FijarValor(QStringLiteral("no"));
  EXPECT_FALSE(texto.ComoLogico());
  EXPECT_THROW(texto.ComoFecha(), EConjuntoDatos);
  EXPECT_THROW(importe.ComoFecha(), EConjuntoDatos);
}

}  // namespace
