// Damaged record files (see TFichasDanadas) through the record-file tool's
// reading commands: each one is refused with the program's message or read
// whole and consistently, by verificar, requeridos and reporte alike, and the
// file is never changed. Then the whole lot is consolidated: each file the
// tool refused is listed in "Problemas" with a reason, each it read is
// consolidated (or found a duplicate) with the missing information requeridos
// gave, and the output is written in full. VEDAV_FICHAS_DANADAS sets how many
// (300 by default; 1000 or more for a longer run).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <set>

#include "Consolidacion.h"
#include "FControlador.h"
#include "HerramientaFicha.h"
#include "Instalacion.h"
#include "TFichasDanadas.h"
#include "TReporteFichaPrueba.h"

namespace {

class FichasDanadasTest : public TReporteFichaPrueba {
 protected:
  QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return archivo.readAll();
  }
  // The table file of a sound record changed by SQL statements.
  QByteArray Variante(const QString& base, const char* sql) {
    const QString copia = Ruta() + QStringLiteral("variante.nx1");
    QFile::remove(copia);
    EXPECT_TRUE(QFile::copy(base, copia));
    sqlite3* conexion = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(copia).constData(), &conexion), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(conexion, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
    sqlite3_free(error);
    sqlite3_close(conexion);
    return Leer(copia);
  }
  // A record file holding the table file, in the corpus folder.
  QString Archivo(const QByteArray& datos, int numero) {
    const QString carpeta = Ruta() + QStringLiteral("danada");
    cfEliminar(carpeta, true);
    QDir().mkpath(carpeta);
    QFile tabla(carpeta + QStringLiteral("/datos.nx1"));
    EXPECT_TRUE(tabla.open(QIODevice::WriteOnly));
    tabla.write(datos);
    tabla.close();
    const QString archivo = Ruta() + QStringLiteral("corpus/danada%1.qlv06").arg(numero);
    cfComprimir(carpeta + QStringLiteral("/*.nx1"), archivo);
    return archivo;
  }
  struct TResultado {
    int codigo;
    QString errores;
    QString salida;
  };
  TResultado Herramienta(const QStringList& argumentos) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarHerramientaFicha(QStringList{QStringLiteral("--aplicacion"), Ruta()} + argumentos, s, e);
    s.flush();
    return {codigo, errores, salida};
  }
  // What the tool made of a file.
  struct TVeredicto {
    bool leida = false;
    QStringList faltantes;  // requeridos' lines, for a file read
    QByteArray huella;
  };
  // What a consolidation made of each file, by the name it shows.
  struct TConsolidado {
    std::map<QString, QString> problemas;          // file → reason
    std::map<QString, QStringList> consolidadas;   // file → missing information
    std::set<QString> duplicadas;
  };
  static TConsolidado DeResultado(const TResultadoConsolidacion& r) {
    TConsolidado c{{r.problemas.begin(), r.problemas.end()}, {r.estadistica.faltantes.begin(), r.estadistica.faltantes.end()}, {}};
    for (const auto& [archivo, original] : r.duplicados) c.duplicadas.insert(archivo);
    return c;
  }
  // Read back from the "Problemas" and "Fichas" tables of a .sqlite output.
  static TConsolidado DeBase(const QString& ruta) {
    TConsolidado c;
    sqlite3* base = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &base, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto texto = [](sqlite3_stmt* s, int i) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    };
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(base, "SELECT \"Archivo\", \"Motivo\" FROM \"Problemas\"", -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) c.problemas[texto(s, 0)] = texto(s, 1);
    sqlite3_finalize(s);
    EXPECT_EQ(sqlite3_prepare_v2(base,
                                 "SELECT \"Archivo\", \"Estado\", \"Detalle de la información faltante\" FROM \"Fichas\"",
                                 -1, &s, nullptr),
              SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) {
      if (texto(s, 1) == u"Consolidada")
        c.consolidadas[texto(s, 0)] = texto(s, 2).split(u'\n', Qt::SkipEmptyParts);
      else
        c.duplicadas.insert(texto(s, 0));
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(base);
    return c;
  }
};

TEST_F(FichasDanadasTest, CadaFichaDanadaEsRechazadaOLeidaEnteraPorCadaOrden) {
  // A filled record: enough rows for several pages per table.
  Conectar();
  for (int a = 0; a < 25; ++a) {
    const qint64 actividad = NuevaActividad(QStringLiteral("Actividad %1 de investigación aplicada").arg(a));
    NuevoInvestigador(actividad, QStringLiteral("Pérez"), true);
    NuevoInvestigador(actividad, QStringLiteral("Gómez"), false);
    NuevaPublicacion(actividad, 2, QStringLiteral("Libro %1").arg(a));
    NuevoProducto(actividad, a % 2 == 0, QStringLiteral("Producto %1").arg(a));
  }
  modulo_->Desconectar();
  const QString llena = FichaSistema() + QStringLiteral("/datos.nx1");
  const QString blanca = Ruta() + QStringLiteral("blanca");
  cfDescomprimir(Ruta() + QString::fromUtf8(Instalacion::kFichaBlanco), blanca);

  const std::vector<QByteArray> otros{
      Leer(Ruta() + QString::fromUtf8(Instalacion::kSis40) + QStringLiteral("/datos.nx1")),
      Leer(Ruta() + QString::fromUtf8(Instalacion::kGestion) + QStringLiteral("/datos.nx1")),
      Variante(llena, "DROP TABLE Publicaciones"),
      Variante(llena, "ALTER TABLE Investigadores DROP COLUMN Categoria"),
      Variante(llena, "ALTER TABLE Productos RENAME COLUMN Producto TO Nombre"),
      Variante(llena, "ALTER TABLE Actividades ADD COLUMN Extra INTEGER NOT NULL DEFAULT 0"),
      Variante(llena, "DROP TABLE VinculacionOtrosProyectos; CREATE VIEW VinculacionOtrosProyectos AS SELECT "
                      "idActividadesInvestigacion AS idVinculacionOtrosProyectos, idActividadesInvestigacion, "
                      "DirectorApellido AS Proyecto, NULL AS FechaInicio, NULL AS Institucion, DirectorApellido, "
                      "DirectorNombre FROM ActividadesInvestigacion"),
      Variante(llena, "CREATE TRIGGER Borrar AFTER INSERT ON Actividades BEGIN DELETE FROM Investigadores; END"),
  };
  TFichasDanadas fichas({Leer(llena), Leer(blanca + QStringLiteral("/datos.nx1"))}, otros, 20061028u);

  const QString definicion = DefinicionPrograma();
  const int cantidad = qEnvironmentVariableIsSet("VEDAV_FICHAS_DANADAS") ? qEnvironmentVariableIntValue("VEDAV_FICHAS_DANADAS")
                                                                         : 300;
  std::map<QString, std::pair<int, int>> cuenta;  // class → (refused, read)
  std::map<QString, TVeredicto> veredictos;       // by the name consolidation shows
  QDir().mkpath(Ruta() + QStringLiteral("corpus"));
  for (int n = 0; n < cantidad; ++n) {
    const TFichasDanadas::TFicha ficha = fichas.Siguiente();
    const QString archivo = Archivo(ficha.datos, n);
    const QByteArray antes = QCryptographicHash::hash(Leer(archivo), QCryptographicHash::Sha1);
    const std::string caso = QStringLiteral("ficha %1 (%2)").arg(n).arg(ficha.clase).toStdString();

    const TResultado verificar = Herramienta({QStringLiteral("verificar"), archivo});
    ASSERT_TRUE(verificar.codigo == 0 || verificar.codigo == 1) << caso;
    const bool leida = verificar.codigo == 0;
    if (!leida) {
      EXPECT_TRUE(verificar.errores.startsWith(QStringLiteral("El archivo seleccionado parece dañado.")))
          << caso << ": " << verificar.errores.toStdString();
    }
    if (ficha.clase.startsWith(QStringLiteral("otro esquema"))) {
      EXPECT_FALSE(leida) << caso;
    }
    (leida ? cuenta[ficha.clase].second : cuenta[ficha.clase].first)++;

    // The other commands read it the same way; for refused files a sample does.
    if (leida || n % 10 == 0) {
      const TResultado requeridos =
          Herramienta({QStringLiteral("requeridos"), QStringLiteral("--definicion"), definicion, archivo});
      if (leida) {
        EXPECT_TRUE(requeridos.codigo == 0 || requeridos.codigo == 3) << caso << ": " << requeridos.errores.toStdString();
        veredictos[QStringLiteral("corpus/danada%1.qlv06").arg(n)].faltantes =
            requeridos.salida.split(u'\n', Qt::SkipEmptyParts);
      } else {
        EXPECT_EQ(requeridos.codigo, 1) << caso;
      }
      const QString salida = Ruta() + QStringLiteral("reporte.html");
      QFile::remove(salida);
      const auto reporte = Correr({QStringLiteral("--todas"), QStringLiteral("--definicion"), definicion, archivo, salida});
      EXPECT_EQ(reporte.codigo, leida ? 0 : 1) << caso << ": " << reporte.errores.toStdString();
      EXPECT_EQ(QFile::exists(salida), leida) << caso;
    }
    EXPECT_EQ(QCryptographicHash::hash(Leer(archivo), QCryptographicHash::Sha1), antes) << caso;
    TVeredicto& veredicto = veredictos[QStringLiteral("corpus/danada%1.qlv06").arg(n)];
    veredicto.leida = leida;
    veredicto.huella = antes;
    if (HasFailure()) return;
  }
  for (const auto& [clase, veces] : cuenta)
    std::printf("%s: %d rechazadas, %d leídas\n", qPrintable(clase), veces.first, veces.second);

  // The coordinators' consolidation of the lot: to CSV through the library,
  // and to SQLite through the record tool's command, read back from its tables.
  for (const QString& destino : {QStringLiteral("consolidado.csv"), QStringLiteral("consolidado.sqlite")}) {
    const bool orden = destino.endsWith(u".sqlite");
    QElapsedTimer reloj;
    reloj.start();
    TConsolidado consolidado;
    QString escrito = Ruta() + destino;
    if (orden) {
      const TResultado r = Herramienta({QStringLiteral("consolidar"), QStringLiteral("--definicion"), definicion,
                                        QStringLiteral("--salida"), escrito, QStringLiteral("--sin-progreso"),
                                        Ruta() + QStringLiteral("corpus")});
      ASSERT_EQ(r.codigo, 3) << r.errores.toStdString();  // some files were skipped
      consolidado = DeBase(escrito);
    } else {
      TOpcionesConsolidacion opciones;
      opciones.entradas = {Ruta() + QStringLiteral("corpus")};
      opciones.destino = escrito;
      opciones.definicion = definicion;
      opciones.aplicacion = Ruta();
      opciones.hilos = 2;
      const TResultadoConsolidacion resultado = TConsolidacion::Ejecutar(opciones);
      ASSERT_EQ(resultado.encontradas, cantidad);
      ASSERT_FALSE(resultado.cancelada);
      consolidado = DeResultado(resultado);
      escrito = resultado.destino;
    }
    const qint64 ms = reloj.elapsed();
    EXPECT_EQ(consolidado.problemas.size() + consolidado.consolidadas.size() + consolidado.duplicadas.size(),
              size_t(cantidad));
    for (const auto& [nombre, veredicto] : veredictos) {
      const std::string caso = (destino + u' ' + nombre).toStdString();
      const auto problema = consolidado.problemas.find(nombre);
      if (!veredicto.leida) {
        EXPECT_NE(problema, consolidado.problemas.end()) << caso << " fue rechazada por verificar pero se consolidó";
        if (problema != consolidado.problemas.end()) {
          EXPECT_FALSE(problema->second.isEmpty()) << caso;
        }
      } else {
        EXPECT_EQ(problema, consolidado.problemas.end())
            << caso << " se leyó con verificar pero consolidar la rechaza: " << problema->second.toStdString();
        const auto consolidada = consolidado.consolidadas.find(nombre);
        EXPECT_TRUE(consolidada != consolidado.consolidadas.end() || consolidado.duplicadas.contains(nombre)) << caso;
        if (consolidada != consolidado.consolidadas.end()) {
          EXPECT_EQ(consolidada->second, veredicto.faltantes) << caso;
        }
      }
      EXPECT_EQ(QCryptographicHash::hash(Leer(Ruta() + nombre), QCryptographicHash::Sha1), veredicto.huella) << caso;
    }
    // The output is there, and nothing of its writing is left beside it.
    EXPECT_TRUE(QFileInfo::exists(escrito)) << destino.toStdString();
    EXPECT_TRUE(QDir(Ruta()).entryList({QStringLiteral(".consolidado*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    std::printf("consolidar a %s: %zu rechazadas, %zu consolidadas, %zu duplicadas, %lld ms\n", qPrintable(destino),
                consolidado.problemas.size(), consolidado.consolidadas.size(), consolidado.duplicadas.size(), ms);
  }
}

}  // namespace
