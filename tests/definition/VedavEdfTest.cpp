// The program's own form definition, data/Vedav.edf, as the build stages it
// into the application folder: it must load like any definition and every
// name in it must be one the record data module answers to.
#include <QFile>
#include <QHash>
#include <QSet>

#include "HerramientaEDF.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "PruebaEDF.h"
#include "RutasPrueba.h"
#include "TDefinicionConsultaFicha.h"
#include "TipoComponente.h"

namespace {

QByteArray Bytes(const QString& ruta) {
  QFile f(ruta);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
  return f.readAll();
}

// The record data module's data sources (nds + query name) with their fields.
const QHash<QString, QSet<QString>>& FuentesFicha() {
  static const QHash<QString, QSet<QString>> fuentes = [] {
    QHash<QString, QSet<QString>> f;
    for (const TDefinicionConsultaFicha& consulta : DefinicionesConsultasFicha()) {
      QSet<QString>& campos = f[QStringLiteral("nds") + QString::fromLatin1(consulta.nombre)];
      for (const TDefinicionCampoFicha& campo : consulta.campos) campos.insert(QString::fromLatin1(campo.nombre));
    }
    return f;
  }();
  return fuentes;
}

// Kinds whose control edits one field: they need both Tabla and Campo.
bool EditaCampo(int tipo) {
  switch (tipo) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 16: case 17:
      return true;
    default:
      return false;
  }
}

class VedavEdfTest : public TPruebaEDF {
 protected:
  static QString Instalada() { return QString::fromUtf8(CarpetaAppPrueba()) + QStringLiteral("/Vedav.edf"); }

  void SetUp() override {
    TPruebaEDF::SetUp();
    ASSERT_TRUE(QFile::exists(Instalada())) << "build the ALL target first: " << Instalada().toStdString();
  }

  int Herramienta(const QStringList& argumentos) {
    salida_.clear();
    errores_.clear();
    QTextStream salida(&salida_), errores(&errores_);
    return EjecutarHerramientaEDF(argumentos, salida, errores);
  }

  // The installed definition, parsed; then `usar` gets every point and
  // subpoint with its own components, loaded in design mode.
  struct TSeleccion {
    int punto, subpunto;
    PPunto datos;
    TListaComponentes componentes;
  };
  std::shared_ptr<TArchivoEDF> Abierta(std::vector<TSeleccion>& selecciones) {
    auto archivo = TArchivoEDF::Crear();
    archivo->FijarArchivo(Instalada());
    archivo->Abrir();
    archivo->Analizar();
    ModoDiseno = true;
    for (int p = 0; p < archivo->CantidadPuntos(); ++p) {
      const PPunto punto = archivo->ObtenerPunto(p);
      selecciones.push_back({p, -1, punto, Cargar(*archivo, p)});
      for (int s = 0; s < punto->CantidadSubpuntos(); ++s)
        selecciones.push_back({p, s, punto->ObtenerSubpunto(s), Cargar(*archivo, p, s)});
    }
    ModoDiseno = false;
    return archivo;
  }

  QString salida_, errores_;
};

TEST_F(VedavEdfTest, IsStagedAsTheSourceInTheProgramsEncoding) {
  // The source is UTF-8 with LF; staged, Windows-1252 with CR LF. Its texts
  // keep to the characters Windows-1252 shares with Latin-1, so the expected
  // bytes are the Latin-1 ones.
  const QString fuente = QString::fromUtf8(Bytes(RutaFuentes() + QStringLiteral("/data/Vedav.edf")));
  ASSERT_FALSE(fuente.isEmpty());
  EXPECT_FALSE(fuente.contains(u'\r'));
  for (const QChar c : fuente)
    ASSERT_TRUE(c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
        << "character U+" << std::hex << int(c.unicode()) << " outside Latin-1";
  QString esperado = fuente;
  esperado.replace(u'\n', QStringLiteral("\r\n"));
  EXPECT_EQ(Bytes(Instalada()), esperado.toLatin1()) << "the staged definition is not the current source";
}

TEST_F(VedavEdfTest, PassesTheCheckerAndIsWhatTheWriterWrites) {
  EXPECT_EQ(Herramienta({QStringLiteral("verificar"), Instalada()}), 0);
  EXPECT_EQ(errores_, QString());
  EXPECT_TRUE(salida_.startsWith(Instalada() + QStringLiteral(": ")));
  EXPECT_TRUE(interaccion_->Registros().empty());
  EXPECT_FALSE(ModoDiseno);

  // Every attribute is written, in the writer's order: loading and writing
  // back every point changes nothing.
  const QString reescrita = Ruta() + QStringLiteral("reescrita.edf");
  EXPECT_EQ(Herramienta({QStringLiteral("reescribir"), Instalada(), reescrita}), 0);
  EXPECT_EQ(errores_, QString());
  EXPECT_EQ(Bytes(reescrita), Bytes(Instalada()));
}

TEST_F(VedavEdfTest, BindsOnlyDataSourcesAndFieldsOfTheRecord) {
  std::vector<TSeleccion> selecciones;
  const auto archivo = Abierta(selecciones);
  ASSERT_GT(archivo->CantidadPuntos(), 0);
  EXPECT_EQ(archivo->ObtenerFicha()->ObtenerNombre(), QStringLiteral("Vedav"));

  QStringList faltas;
  QSet<QString> usadas;
  auto fuente = [&](int linea, const QString& tabla, const QStringList& campos) {
    const auto f = FuentesFicha().constFind(tabla);
    if (f == FuentesFicha().cend()) {
      faltas << QStringLiteral("línea %1: %2 no es una fuente de datos de la ficha").arg(linea + 1).arg(tabla);
      return;
    }
    usadas.insert(tabla);
    for (const QString& campo : campos)
      if (!f->contains(campo))
        faltas << QStringLiteral("línea %1: %2 no tiene el campo %3").arg(linea + 1).arg(tabla, campo);
  };

  for (const TSeleccion& seleccion : selecciones)
    for (const PComponente& c : seleccion.componentes) {
      const int tipo = TipoComponente(c);
      const int linea = c->ObtenerLinea();
      const auto hoja = Como<IItemPuntoHojaPropiedades>(c);
      const QString tabla = hoja->ObtenerTabla(), campo = hoja->ObtenerCampo();
      if (EditaCampo(tipo) && (tabla.isEmpty() || campo.isEmpty()))
        faltas << QStringLiteral("línea %1: control de tipo %2 sin Tabla o Campo").arg(linea + 1).arg(tipo);
      if (!tabla.isEmpty()) fuente(linea, tabla, campo.isEmpty() ? QStringList() : QStringList{campo});
      if (tipo == 5 || tipo == 10) fuente(linea, tabla, Como<IHojaGrillaPropiedades>(c)->ObtenerCampos()->Lineas());
      if (tipo == 16) {
        const auto lookup = Como<IHojaListaDesplegableLookupPropiedades>(c);
        fuente(linea, lookup->ObtenerTablaLookup(), {lookup->ObtenerCampoLookup(), lookup->ObtenerCampoClave()});
      }
      if (tipo == 18) fuente(linea, tabla, Como<INavegadorABMPropiedades>(c)->ObtenerCamposABM()->Lineas());
    }
  EXPECT_EQ(faltas, QStringList());
  // The master and its ten details all have a place on the form. (A
  // publication's kind is fixed by the list it is entered in, so the kinds'
  // lookup list need not appear.)
  for (const TDefinicionConsultaFicha& consulta : DefinicionesConsultasFicha())
    if (*consulta.identidad) {
      EXPECT_TRUE(usadas.contains(QStringLiteral("nds") + QString::fromLatin1(consulta.nombre))) << consulta.nombre;
    }
}

TEST_F(VedavEdfTest, GridsEditTheirRowsInHiddenPointsOfTheSameDataSource) {
  std::vector<TSeleccion> selecciones;
  const auto archivo = Abierta(selecciones);

  QSet<int> detalles;
  for (const TSeleccion& seleccion : selecciones)
    for (const PComponente& c : seleccion.componentes) {
      const int tipo = TipoComponente(c);
      if (tipo != 5 && tipo != 10) continue;
      const int linea = c->ObtenerLinea() + 1;
      // The columns are read in step: as many titles and widths as fields.
      const auto grilla = Como<IHojaGrillaPropiedades>(c);
      const QStringList campos = grilla->ObtenerCampos()->Lineas();
      EXPECT_FALSE(campos.isEmpty()) << linea;
      EXPECT_EQ(grilla->ObtenerTitulos()->Cantidad(), campos.size()) << linea;
      ASSERT_EQ(grilla->ObtenerMedidas()->Cantidad(), campos.size()) << linea;
      for (const QString& medida : grilla->ObtenerMedidas()->Lineas()) {
        bool numero = false;
        EXPECT_GT(medida.toInt(&numero), 0) << linea;
        EXPECT_TRUE(numero) << linea;
      }
      if (tipo != 10) continue;

      // Its detail form: a hidden top-level point, shown by no other grid,
      // whose every component edits the grid's own data source.
      EXPECT_TRUE(seleccion.datos->ObtenerVisible()) << linea;
      const auto abm = Como<IGrillaABMPropiedades>(c);
      const QString tabla = Como<IItemPuntoHojaPropiedades>(c)->ObtenerTabla();
      EXPECT_EQ(abm->ObtenerTablaABM()->Lineas(), QStringList{tabla}) << linea;
      const int punto = abm->ObtenerPunto();
      ASSERT_GE(punto, 0) << linea;
      ASSERT_LT(punto, archivo->CantidadPuntos()) << linea;
      EXPECT_FALSE(detalles.contains(punto)) << linea;
      detalles.insert(punto);
      const PPunto detalle = archivo->ObtenerPunto(punto);
      EXPECT_FALSE(detalle->ObtenerVisible()) << linea;
      EXPECT_EQ(detalle->CantidadSubpuntos(), 0) << linea;
      EXPECT_FALSE(detalle->ObtenerTitulo().isEmpty()) << linea;
      for (const TSeleccion& s : selecciones)
        if (s.punto == punto)
          for (const PComponente& m : s.componentes) {
            if (TipoComponente(m) == 0) continue;
            EXPECT_EQ(Como<IItemPuntoHojaPropiedades>(m)->ObtenerTabla(), tabla) << "línea " << m->ObtenerLinea() + 1;
          }
    }

  // Every point is either shown, with its subpoints, or a grid's detail form.
  for (const TSeleccion& s : selecciones) {
    if (s.subpunto >= 0)
      EXPECT_TRUE(s.datos->ObtenerVisible()) << s.punto << '.' << s.subpunto;
    else
      EXPECT_NE(s.datos->ObtenerVisible(), detalles.contains(s.punto)) << s.punto;
  }
}

}  // namespace
