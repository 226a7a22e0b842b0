// What the record benchmarks share: an application folder with the
// installation data (definition included) and the controller, and a
// generator of activities with their researchers and links.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "FControlador.h"
#include "RutasBanco.h"
#include "SQLiteDesnudo.h"
#include "TBaseDatos.h"
#include "TDatosInstalacion.h"
#include "TEntorno.h"
#include "TLineasEDF.h"
#include "TdmFicha.h"

namespace banco {

struct TAplicacionBanco {
  QTemporaryDir carpeta{CarpetaBase() + QStringLiteral("/vedav-bench-XXXXXX")};
  std::unique_ptr<TControlador> controlador;
  std::unique_ptr<TdmFicha> modulo;

  TAplicacionBanco() {
    const QString raiz = carpeta.path();
    QDir(raiz).mkpath(QStringLiteral("app"));
    QDir(raiz).mkpath(QStringLiteral("bloqueos"));
    Entorno::FijarRutaAplicacion(raiz + QStringLiteral("/app"));
    Entorno::FijarArchivoConfiguracion(raiz + QStringLiteral("/config/RudoZuzez.ini"));
    Entorno::FijarCarpetaBloqueos(raiz + QStringLiteral("/bloqueos"));
    Entorno::FijarCarpetaCache(raiz + QStringLiteral("/cache"));
    controlador = std::make_unique<TControlador>();
    DatosInstalacion::Preparar(Entorno::RutaAplicacion(), QString::fromLatin1(DatosInstalacion::CarpetaGuiones));
    modulo = std::make_unique<TdmFicha>();
    modulo->ConectarFichaSistema();
  }
  ~TAplicacionBanco() {
    modulo.reset();
    controlador.reset();
  }
  QString Aplicacion() const { return carpeta.path() + QStringLiteral("/app"); }

  // The program's definition as the build stages it (Windows-1252, CR LF).
  QString Definicion() const {
    QFile fuente(QString::fromUtf8(RaizFuentesBanco()) + QStringLiteral("/data/Vedav.edf"));
    const QString destino = carpeta.path() + QStringLiteral("/Vedav.edf");
    QFile salida(destino);
    if (fuente.open(QIODevice::ReadOnly) && salida.open(QIODevice::WriteOnly))
      salida.write(LineasEDF::Unir(LineasEDF::Dividir(QString::fromUtf8(fuente.readAll()))));
    return destino;
  }
};

// `cantidad` activities, each with its research record, `investigadores`
// researchers and `vinculos` links. With `faltas`, every third activity lacks
// its objectives and every second one has a researcher and a link without a
// name, so a required-information report has something to say.
inline void LlenarActividades(TBaseDatos& base, int cantidad, int investigadores, int vinculos, bool faltas) {
  QString guion;
  for (int a = 1; a <= cantidad; ++a) {
    const bool sinObjetivos = faltas && a % 3 == 0, huecos = faltas && a % 2 == 0;
    guion += QStringLiteral(
                 "INSERT INTO Actividades (idActividades, idTipoActividad, Actividad, Objetivos, FechaInicio) "
                 "VALUES (%1, 1, 'Actividad %1', %2, '2024-03-01');\n"
                 "INSERT INTO ActividadesInvestigacion (idActividadesInvestigacion, idActividades, "
                 "DirectorApellido, DirectorNombre, AgenciaEvaluadora) VALUES (%1, %1, 'Pérez', 'Ana María', "
                 "'Agencia %1');\n")
                 .arg(a)
                 .arg(sinObjetivos ? QStringLiteral("NULL")
                                   : QStringLiteral("'Objetivos de la actividad número %1, con un texto de cierto "
                                                    "largo'")
                                         .arg(a));
    for (int i = 0; i < investigadores; ++i)
      guion += QStringLiteral(
                   "INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, Participacion) "
                   "VALUES (%1, '%2', 'Nombre %3', 'Docente');\n")
                   .arg(a)
                   .arg(huecos && i == 1 ? QString() : QStringLiteral("Apellido %1").arg(i))
                   .arg(i);
    for (int i = 0; i < vinculos; ++i)
      guion += QStringLiteral(
                   "INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) VALUES (%1, "
                   "'%2');\n")
                   .arg(a)
                   .arg(huecos && i == 0 ? QString() : QStringLiteral("Proyecto vinculado %1").arg(i));
  }
  base.EjecutarGuion(guion);
}

}  // namespace banco
