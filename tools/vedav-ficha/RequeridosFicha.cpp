#include "RequeridosFicha.h"
#include "OrdenFicha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "Instalacion.h"
#include "TArbolCamposFaltantes.h"
#include "TBaseDatos.h"
#include "TComponentePresentadorMVP.h"
#include "TDescompresorZip.h"
#include "TEntorno.h"
#include "TInteraccionConsola.h"
#include "TItemPuntoCompuesto.h"
#include "TServicioInteraccion.h"
#include "TdmFicha.h"
#include "TedfEdificador.h"

namespace {

const char* const uso = "Uso: vedav-ficha [--aplicacion CARPETA] requeridos [--definicion DEFINICION.edf] FICHA|--sistema\n";

// The record's master table, over whose rows the report runs.
const char* const tablaActividades = "ndsActividadesInvestigacion";

struct TOrdenRequeridos {
  QString aplicacion;
  QString definicion;
  QString ficha;
};

// Options may stand before or after the command word.
std::optional<TOrdenRequeridos> Leer(const QStringList& argumentos) {
  TOrdenRequeridos orden;
  QStringList resto;
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if (a == u"--aplicacion" || a == u"--definicion") {
      if (i + 1 >= argumentos.size() || argumentos[i + 1].isEmpty()) return std::nullopt;
      QString& destino = a == u"--aplicacion" ? orden.aplicacion : orden.definicion;
      if (!destino.isEmpty()) return std::nullopt;
      destino = argumentos[++i];
    } else {
      resto << a;
    }
  }
  if (resto.size() != 2 || resto[0] != u"requeridos" || resto[1].isEmpty()) return std::nullopt;
  if (resto[1].startsWith(u'-') && resto[1] != u"--sistema") return std::nullopt;
  orden.ficha = resto[1];
  return orden;
}

int Informar(const TOrdenRequeridos& orden, QTextStream& salida) {
  const QString definicion =
      orden.definicion.isEmpty() ? QDir(Entorno::RutaAplicacion()).filePath(QString::fromUtf8(Instalacion::kFormulario))
                                 : QFileInfo(orden.definicion).absoluteFilePath();
  std::unique_ptr<QTemporaryDir> privada;
  TdmFicha modulo;
  AbrirFichaLectura(orden.ficha, modulo, privada);
  QStringList lineas;
  {
    // The builder's two presenters without a form: the main one registers and
    // opens the tables, the hidden one is walked by the scan and the report.
    const TListaModulos modulos{&modulo};
    auto principal =
        TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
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
      arbol.Informe(lineas, QString::fromLatin1(tablaActividades), modulos);
    }
    oculto->Liberar();
    principal->Liberar();
    principal->CerrarTablas();
  }
  modulo.Desconectar();
  for (const QString& linea : lineas) salida << linea << '\n';
  return lineas.isEmpty() ? 0 : 3;
}

}  // namespace

bool EsOrdenRequeridos(const QStringList& argumentos) {
  for (int i = 0; i < argumentos.size(); ++i) {
    if (argumentos[i] == u"--aplicacion" || argumentos[i] == u"--definicion") {
      ++i;
      continue;
    }
    return argumentos[i] == u"requeridos";
  }
  return false;
}

int EjecutarRequeridos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
  const auto orden = Leer(argumentos);
  if (!orden) {
    errores << uso;
    errores.flush();
    return 2;
  }
  return EjecutarOrdenFicha(orden->aplicacion, salida, errores, [&] { return Informar(*orden, salida); });
}
