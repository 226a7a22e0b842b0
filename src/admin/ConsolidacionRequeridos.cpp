#include "ConsolidacionRequeridos.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "FControlador.h"
#include "TArbolCamposFaltantes.h"
#include "TBaseDatos.h"
#include "TComponentePresentadorMVP.h"
#include "TItemPuntoCompuesto.h"
#include "TdmFicha.h"
#include "TedfEdificador.h"

namespace {
// The record's master table, over whose rows the report runs.
const char* const kTablaActividades = "ndsActividadesInvestigacion";
}  // namespace

QStringList InformeRequeridos(TdmFicha& modulo, const QString& definicion) {
  QStringList lineas;
  // The builder's two presenters without a form: the main one registers and
  // opens the tables, the hidden one is walked by the scan and the report.
  const TListaModulos modulos{&modulo};
  auto principal = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
  auto oculto = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
  principal->ObtenerModulosDatos() = modulos;
  principal->AbrirDefinicion(definicion);
  principal->PrepararTablas();
  principal->AbrirTablas();
  TArbolCamposFaltantes arbol(oculto);
  TedfEdificador::EscanearRequeridos(*principal, *oculto, arbol, modulos);
  {
    // One read of the file for the whole report: each detail table is
    // queried again for every activity, and outside a transaction every
    // query would take and drop the file's lock.
    TTransaccionMotor lectura(modulo.ndbFicha());
    arbol.Informe(lineas, QString::fromLatin1(kTablaActividades), modulos);
  }
  oculto->Liberar();
  principal->Liberar();
  principal->CerrarTablas();
  return lineas;
}

TInformeRequeridosMemoria::TInformeRequeridosMemoria(QString definicion)
    : definicion_(std::move(definicion)), carpeta_(QDir::temp().filePath(QStringLiteral("vedav-consolidar-XXXXXX"))) {
  if (!carpeta_.isValid()) throw EControlador(QStringLiteral("No se pudo crear una carpeta temporal."));
}

QStringList TInformeRequeridosMemoria::Informe(const QByteArray& base) {
  {
    QSaveFile archivo(TBaseDatos::ArchivoDe(carpeta_.path()));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(base) != base.size() || !archivo.commit())
      throw EControlador(QStringLiteral("No se pudo escribir en la carpeta temporal (%1).").arg(archivo.errorString()));
  }
  TdmFicha modulo;
  QStringList lineas;
  try {
    modulo.Conectar(carpeta_.path());
    modulo.AbrirConsultas();
    lineas = InformeRequeridos(modulo, definicion_);
  } catch (...) {
    modulo.Desconectar();
    throw;
  }
  modulo.Desconectar();
  return lineas;
}

int CantidadFaltantes(const QStringList& informe) {
  int cantidad = 0;
  for (const QString& linea : informe)
    if (!linea.startsWith(u'!')) ++cantidad;
  return cantidad;
}
