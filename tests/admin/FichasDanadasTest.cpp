// Damaged record files (see TFichasDanadas) through the record-file tool's
// reading commands: each one is refused with the program's message or read
// whole and consistently, by verificar, requeridos and reporte alike, and the
// file is never changed. VEDAV_FICHAS_DANADAS sets how many (300 by default;
// 1000 or more for a longer run).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <map>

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
  // A record file holding the table file.
  QString Archivo(const QByteArray& datos, int numero) {
    const QString carpeta = Ruta() + QStringLiteral("danada");
    cfEliminar(carpeta, true);
    QDir().mkpath(carpeta);
    QFile tabla(carpeta + QStringLiteral("/datos.nx1"));
    EXPECT_TRUE(tabla.open(QIODevice::WriteOnly));
    tabla.write(datos);
    tabla.close();
    const QString archivo = Ruta() + QStringLiteral("danada%1.qlv06").arg(numero);
    cfComprimir(carpeta + QStringLiteral("/*.nx1"), archivo);
    return archivo;
  }
  struct TResultado {
    int codigo;
    QString errores;
  };
  TResultado Herramienta(const QStringList& argumentos) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarHerramientaFicha(QStringList{QStringLiteral("--aplicacion"), Ruta()} + argumentos, s, e);
    return {codigo, errores};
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
    QFile::remove(archivo);
    if (HasFailure()) break;
  }
  for (const auto& [clase, veces] : cuenta)
    std::printf("%s: %d rechazadas, %d leídas\n", qPrintable(clase), veces.first, veces.second);
}

}  // namespace
