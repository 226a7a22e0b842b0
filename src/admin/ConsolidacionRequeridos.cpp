#include "ConsolidacionRequeridos.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>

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

namespace {

// The builder's two presenters without a form: the main one registers and
// opens the tables, the hidden one is walked by the scan and the report.
struct TPresentadoresRequeridos {
  TdmFicha& modulo;
  TListaModulos modulos{&modulo};
  std::shared_ptr<TComponentePresentadorMVP> principal =
      TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
  std::shared_ptr<TComponentePresentadorMVP> oculto =
      TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
  TArbolCamposFaltantes arbol{oculto};

  TPresentadoresRequeridos(TdmFicha& m, const QString& definicion) : modulo(m) {
    principal->ObtenerModulosDatos() = modulos;
    principal->AbrirDefinicion(definicion);
    principal->PrepararTablas();
    principal->AbrirTablas();
    TedfEdificador::EscanearRequeridos(*principal, *oculto, arbol, modulos);
  }
  ~TPresentadoresRequeridos() {
    oculto->Liberar();
    principal->Liberar();
    principal->CerrarTablas();
  }
  QStringList Informe() {
    QStringList lineas;
    // One read of the file for the whole report: each detail table is
    // queried again for every activity, and outside a transaction every
    // query would take and drop the file's lock.
    TTransaccionMotor lectura(modulo.ndbFicha());
    arbol.Informe(lineas, QString::fromLatin1(kTablaActividades), modulos);
    return lineas;
  }
};

}  // namespace

struct TInformeRequeridosMemoria::TEstado {
  TdmFicha modulo;
  std::optional<TPresentadoresRequeridos> presentadores;
  ~TEstado() {
    presentadores.reset();
    modulo.Desconectar();
  }
};

QStringList InformeRequeridos(TdmFicha& modulo, const QString& definicion) {
  return TPresentadoresRequeridos(modulo, definicion).Informe();
}

TInformeRequeridosMemoria::TInformeRequeridosMemoria(QString definicion)
    : definicion_(std::move(definicion)), carpeta_(QDir::temp().filePath(QStringLiteral("vedav-consolidar-XXXXXX"))) {
  if (!carpeta_.isValid()) throw EControlador(QStringLiteral("No se pudo crear una carpeta temporal."));
}

TInformeRequeridosMemoria::~TInformeRequeridosMemoria() = default;

QStringList TInformeRequeridosMemoria::Informe(const QByteArray& base) {
  if (estado_) {
    estado_->presentadores->principal->CerrarTablas();
    estado_->modulo.Desconectar();
  }
  {
    QSaveFile archivo(TBaseDatos::ArchivoDe(carpeta_.path()));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(base) != base.size() || !archivo.commit())
      throw EControlador(QStringLiteral("No se pudo escribir en la carpeta temporal (%1).").arg(archivo.errorString()));
  }
  try {
    const bool primera = !estado_;
    if (primera) estado_ = std::make_unique<TEstado>();
    estado_->modulo.Conectar(carpeta_.path());
    estado_->modulo.AbrirConsultas();
    if (primera) estado_->presentadores.emplace(estado_->modulo, definicion_);
    else estado_->presentadores->principal->AbrirTablas();
    return estado_->presentadores->Informe();
  } catch (...) {
    // The next record starts afresh.
    estado_.reset();
    throw;
  }
}

int CantidadFaltantes(const QStringList& informe) {
  int cantidad = 0;
  for (const QString& linea : informe)
    if (!linea.startsWith(u'!')) ++cantidad;
  return cantidad;
}
