/*
 * Adds a controller, the staged installation data and a record data module on top of the data
 * layers. base_ is closed first so that the module holds the only connection. The dump and count
 * helpers open a second module of their own on a folder or an unpacked copy, so they read a record
 * without touching modulo_.
 */
#include "TFichaModuloPrueba.h"

#include "TConsultaMotor.h"

#include <QFileInfo>

#include "TDatosInstalacion.h"
#include "TnxMemQuery.h"

void TFichaModuloPrueba::SetUp() {
  TFichaDatos::SetUp();
  base_.Cerrar();
  controlador_ = std::make_unique<TControlador>();
  // The scripts built into the program, as the installation-data tool reads them.
  DatosInstalacion::Preparar(Ruta(), QString::fromLatin1(DatosInstalacion::CarpetaGuiones));
  modulo_ = std::make_unique<TdmFicha>();
}

void TFichaModuloPrueba::TearDown() {
  // Torn down in the reverse order of SetUp: the module, then the controller, then the lower
  // layers.
  modulo_.reset();
  controlador_.reset();
  TFichaDatos::TearDown();
}

void TFichaModuloPrueba::Conectar() {
  modulo_->ConectarFichaSistema();
  modulo_->AbrirConsultas();
}

TBaseDatos& TFichaModuloPrueba::BaseFicha() {
  TBaseDatos& base = modulo_->ndbFicha();
  if (!base.Abierta()) {
    // Only an unset folder is pointed at the system record; a folder the module already chose is
    // reopened as it is.
    if (base.ObtenerCarpeta().isEmpty()) base.FijarCarpeta(FichaSistema());
    base.Abrir();
  }
  return base;
}

int TFichaModuloPrueba::ActividadesEnArchivo(const QString& archivo) {
  // For "x/Mi.ficha.zip" the copy is "Temporales/Mi.ficha-leida"; it stays there after counting.
  const QString copia = Ruta() + QStringLiteral("Temporales/") + QFileInfo(archivo).completeBaseName() +
                        QStringLiteral("-leida");
  cfDescomprimir(archivo, copia);
  TdmFicha otro;
  otro.Conectar(copia);
  otro.AbrirConsultas();
  const int actividades = otro.nxqActividadesInvestigacion().CantidadRegistros();
  otro.Desconectar();
  return actividades;
}

QStringList TFichaModuloPrueba::VolcadoCarpeta(const QString& carpeta) {
  TdmFicha otro;
  otro.Conectar(carpeta);
  QStringList tablas;
  otro.ObtenerTablas(tablas);
  tablas.sort(Qt::CaseInsensitive);
  QStringList volcado;
  for (const QString& tabla : tablas) {
    TConsultaMotor filas(&otro.ndbFicha());
    // Tables are taken in case-insensitive order and rows by their first column, so equal records
    // give equal dumps; null cells print as "<nulo>", apart from empty texts.
    filas.FijarSQL(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(tabla));
    filas.Abrir();
    for (; !filas.Eof(); filas.Siguiente()) {
      QStringList valores;
      for (int i = 0; i < filas.NumeroCampos(); ++i)
        valores << (filas.EsNulo(i) ? QStringLiteral("<nulo>") : filas.Valor(i).toString());
      volcado << tabla + QStringLiteral(": ") + valores.join(QStringLiteral(" | "));
    }
    filas.Cerrar();
  }
  otro.Desconectar();
  return volcado;
}

QStringList TFichaModuloPrueba::VolcadoArchivo(const QString& archivo) {
  const QString copia = Ruta() + QStringLiteral("Temporales/") + cfObtenerAlias() + QStringLiteral("-volcado");
  cfDescomprimir(archivo, copia);
  QStringList volcado = VolcadoCarpeta(copia);
  cfEliminar(copia, true);
  return volcado;
}
