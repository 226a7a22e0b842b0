// Every statement text of the record's eleven queries runs unchanged against a
// record database with its two lookup databases attached: a new row goes in
// through the insert text (with the key read back through LastAutoInc), comes
// out of the select text with the schema's types and widths, is changed by the
// update text and removed, link rows included, by the delete text.
#include <QRegularExpression>

#include "EErrorBaseDatos.h"
#include "TConsultasFicha.h"
#include "TFichaMotor.h"

namespace {

struct TTipoEsperado {
  TTipoCampo Tipo;
  int Tamano;
};

// Type and width of every field the queries return, as the schema declares it.
const QHash<QString, TTipoEsperado>& TiposEsperados() {
  static const QHash<QString, TTipoEsperado> tipos = [] {
    QHash<QString, TTipoEsperado> t;
    const auto cadena = [&t](const char* nombre, int tamano) {
      t.insert(QString::fromLatin1(nombre).toLower(), {TTipoCampo::Cadena, tamano});
    };
    const auto otro = [&t](const char* nombre, TTipoCampo tipo) {
      t.insert(QString::fromLatin1(nombre).toLower(), {tipo, 0});
    };
    for (const char* entero :
         {"idActividades", "idCarreras", "idActividadesInvestigacion", "idTiposInstitucionFinanciadora",
          "idInvestigadores", "idTiposTitulo", "idVinculacionOtrosProyectos", "IdPublicacionesProductosFichas",
          "idTiposFicha", "idFicha", "idProductos", "idPublicaciones", "idTipoPublicacion"})
      otro(entero, TTipoCampo::Entero);
    for (const char* fecha : {"FechaInicio", "FechaFinalizacion", "FechaOtorgamiento", "FechaSolicitud"})
      otro(fecha, TTipoCampo::Fecha);
    otro("MontoFinanciado", TTipoCampo::Moneda);
    otro("Protegido", TTipoCampo::Booleano);
    cadena("Actividad", 150), cadena("Objetivos", 500), cadena("OtraInformacion", 1600);
    cadena("DirectorApellido", 35), cadena("DirectorNombre", 40), cadena("AgenciaEvaluadora", 100);
    cadena("InstitucionFinanciadora", 100), cadena("Apellido", 35), cadena("Nombre", 40);
    cadena("Participacion", 10), cadena("Categoria", 30), cadena("InstitucionPrincipal", 100);
    cadena("PaisInstitucion", 40), cadena("Proyecto", 50), cadena("Institucion", 90);
    cadena("Producto", 200), cadena("Titular", 100), cadena("Descripcion", 500);
    cadena("Autores", 200), cadena("AnioPublicacion", 4), cadena("Publicacion", 200), cadena("Expuesto", 255);
    cadena("Volumen", 3), cadena("Paginas", 9), cadena("Editores", 200), cadena("Editorial", 100);
    cadena("LugarImpresion", 50), cadena("LugarRealizacion", 50), cadena("PalabrasClave", 100);
    cadena("TipoInstitucionFinanciadora", 50), cadena("TipoPublicacion", 30), cadena("TipoTitulo", 20);
    return t;
  }();
  return tipos;
}

TTipoEsperado TipoDe(const QString& campo) {
  const auto encontrado = TiposEsperados().constFind(campo.toLower());
  EXPECT_NE(encontrado, TiposEsperados().constEnd()) << campo.toStdString();
  return encontrado == TiposEsperados().constEnd() ? TTipoEsperado{TTipoCampo::Cadena, 0} : *encontrado;
}

QString SinOld(const QString& parametro) {
  return parametro.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) ? parametro.mid(4) : parametro;
}

// The table an insert text writes first, as the query component guesses it.
QString TablaAdivinada(const QString& insert) {
  const QRegularExpression patron(QStringLiteral("^INSERT INTO (\\w+)"), QRegularExpression::CaseInsensitiveOption);
  return patron.match(insert).captured(1);
}

class TConsultasFichaTest : public TFichaMotor, public ::testing::WithParamInterface<TConsultaFicha> {
 protected:
  // Value of a new row's field: links point at the activity, lookups at a
  // known entry, keys stay NULL for the engine to generate.
  QVariant ValorNuevo(const QString& campo) const {
    const QString c = campo.toLower();
    if (c == QLatin1String("idactividadesinvestigacion") || c == QLatin1String("idficha")) return actividad_;
    if (c == QLatin1String("idcarreras")) return 7;
    if (c == QLatin1String("idtiposinstitucionfinanciadora")) return 3;
    if (c == QLatin1String("idtipostitulo")) return 2;
    if (c == QLatin1String("idtiposficha")) return 2;
    const TTipoEsperado tipo = TipoDe(campo);
    switch (tipo.Tipo) {
      case TTipoCampo::Cadena:
        return (QStringLiteral("Ñ") + campo).left(tipo.Tamano);
      case TTipoCampo::Fecha:
        return QDate(2024, 3, 15);
      case TTipoCampo::Moneda:
        return QVariant::fromValue(TImporte::DesdeDiezmilesimos(12345678));
      case TTipoCampo::Booleano:
        return true;
      default:
        return {};
    }
  }

  // Runs a write text with every parameter taken from the values by field
  // name ("OLD_" names the same field) and returns LastAutoInc when asked.
  QVariant Escribir(const QString& texto, const std::function<QVariant(const QString&)>& valor) {
    TConsultaMotor consulta(&base_, QString::fromLatin1(GetParam().Nombre));
    consulta.FijarSQL(texto);
    for (const QString& parametro : consulta.Parametros()) consulta.FijarParametro(parametro, valor(SinOld(parametro)));
    consulta.Abrir();
    return consulta.IndiceCampo(QStringLiteral("LastAutoIncField")) >= 0
               ? consulta.Valor(QStringLiteral("LastAutoIncField"))
               : QVariant();
  }

  // The rows of the select text for the activity, each as field -> value.
  QList<QVariantMap> Seleccionar(TConsultaMotor& consulta) {
    QString texto = GetParam().Select;
    texto.replace(QStringLiteral("SIS_MODELO"), QStringLiteral("SIS_40"));
    consulta.FijarSQL(texto);
    for (const QString& parametro : consulta.Parametros()) consulta.FijarParametro(parametro, actividad_);
    consulta.Abrir();
    QList<QVariantMap> filas;
    for (; !consulta.Eof(); consulta.Siguiente()) {
      QVariantMap fila;
      for (int i = 0; i < consulta.NumeroCampos(); ++i) fila.insert(consulta.Campo(i).Nombre.toLower(), consulta.Valor(i));
      filas.append(fila);
    }
    return filas;
  }

  QVariant actividad_;
};

TEST_P(TConsultasFichaTest, InsertaLeeModificaYElimina) {
  const TConsultaFicha& caso = GetParam();
  const bool maestra = QLatin1String(caso.Nombre) == QLatin1String("nxqActividadesInvestigacion");
  if (!maestra) {
    const TConsultaFicha& actividades = ConsultasFicha().front();
    actividad_ = Escribir(actividades.Insert +
                              QStringLiteral("\nSELECT TOP 1 LastAutoInc as LastAutoIncField FROM Actividades;"),
                          [this](const QString& campo) { return ValorNuevo(campo); });
    ASSERT_TRUE(actividad_.isValid());
  }

  // Insert, reading the generated key back as the query component does.
  const QString insert = caso.Insert;
  const QVariant clave = Escribir(
      insert + QStringLiteral("\nSELECT TOP 1 LastAutoInc as LastAutoIncField FROM %1;").arg(TablaAdivinada(insert)),
      [this](const QString& campo) { return ValorNuevo(campo); });
  ASSERT_TRUE(clave.isValid());
  if (maestra) actividad_ = clave;

  // Select: the fields in order with their types and widths, one row with the
  // values written and the looked-up text.
  TConsultaMotor consulta(&base_);
  QList<QVariantMap> filas = Seleccionar(consulta);
  const QStringList campos = QString::fromLatin1(caso.Campos).split(QStringLiteral(", "));
  ASSERT_EQ(consulta.NumeroCampos(), campos.size());
  for (int i = 0; i < campos.size(); ++i) {
    const TTipoEsperado tipo = TipoDe(campos[i]);
    EXPECT_EQ(consulta.Campo(i).Nombre, campos[i]);
    EXPECT_EQ(consulta.Campo(i).Tipo, tipo.Tipo) << campos[i].toStdString();
    EXPECT_EQ(consulta.Campo(i).Tamano, tipo.Tamano) << campos[i].toStdString();
  }
  ASSERT_EQ(filas.size(), 1);
  QVariantMap fila = filas.front();
  EXPECT_EQ(fila.value(QString::fromLatin1(caso.CampoIdentidad).toLower()), clave);
  TConsultaMotor parametrosInsert(&base_);
  parametrosInsert.FijarSQL(insert);
  for (const QString& parametro : parametrosInsert.Parametros()) {
    if (fila.contains(parametro.toLower())) {
      EXPECT_EQ(fila.value(parametro.toLower()), ValorNuevo(parametro)) << parametro.toStdString();
    }
  }
  if (*caso.CampoBusqueda) {
    EXPECT_EQ(fila.value(QString::fromLatin1(caso.CampoBusqueda).toLower()).toString(),
              QString::fromUtf8(caso.ValorBusqueda));
  }

  // Update: every string parameter gets a new value, the rest keep theirs.
  const auto cambiado = [&fila](const QString& campo) -> QVariant {
    const TTipoEsperado tipo = TipoDe(campo);
    if (tipo.Tipo == TTipoCampo::Cadena) return QStringLiteral("Otro").left(tipo.Tamano);
    return fila.value(campo.toLower());
  };
  Escribir(caso.Update, cambiado);
  filas = Seleccionar(consulta);
  ASSERT_EQ(filas.size(), 1);
  TConsultaMotor parametrosUpdate(&base_);
  parametrosUpdate.FijarSQL(caso.Update);
  for (const QString& parametro : parametrosUpdate.Parametros())
    EXPECT_EQ(filas.front().value(SinOld(parametro).toLower()), cambiado(SinOld(parametro))) << parametro.toStdString();
  fila = filas.front();

  // Delete: the row and its link row are gone; only the activity (for the
  // details) is left.
  Escribir(caso.Delete, [&fila](const QString& campo) { return fila.value(campo.toLower()); });
  EXPECT_TRUE(Seleccionar(consulta).isEmpty());
  consulta.Cerrar();
  for (const QString& tabla : base_.Tablas()) {
    const bool esActividad = tabla == QLatin1String("Actividades") || tabla == QLatin1String("ActividadesInvestigacion");
    EXPECT_EQ(Filas(tabla), esActividad && !maestra ? 1 : 0) << tabla.toStdString();
  }
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ficha, TConsultasFichaTest, ::testing::ValuesIn(ConsultasFicha()),
                         [](const ::testing::TestParamInfo<TConsultaFicha>& info) {
                           return std::string(info.param.Nombre);
                         });

}  // namespace
