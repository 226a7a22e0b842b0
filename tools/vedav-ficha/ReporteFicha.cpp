/*
 * Writes a record's report without a window. Leer parses the options and EjecutarOrdenFicha
 * supplies the application folder and controller. Generar opens the record, loads the form
 * definition into a presenter and applies each point's condition. It then hands the report to
 * Imprimir, whose callback exports it through TMaquetador by the output's extension.
 * CorrerReporteFicha is main's entry and always makes a widget application, offscreen without a
 * display.
 */
#include "ReporteFicha.h"
#include "OrdenFicha.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "EAbortoSilencioso.h"
#include "EReporte.h"
#include "EedfError.h"
#include "FControlador.h"
#include "IFicha.h"
#include "GenerarReporte.h"
#include "ImportacionFicha.h"
#include "Instalacion.h"
#include "TComponentePresentadorMVP.h"
#include "TEntorno.h"
#include "TExportadoresOficina.h"
#include "TFuenteDatos.h"
#include "TInteraccionConsola.h"
#include "TItemPuntoCompuesto.h"
#include "TMaquetador.h"
#include "TServicioInteraccion.h"
#include "TdmFicha.h"
#include "TedfEdificador.h"
#include "edfDBFunciones.h"

namespace {

const char* const uso =
    "Uso: vedav-ficha reporte [--en-blanco] [--todas] [--fuente NOMBRE] [--tamano N] [--definicion DEFINICION.edf]\n"
    "                         [--aplicacion CARPETA] FICHA|--sistema SALIDA.pdf|.html|.xlsx|.odt\n";

// The data source whose rows are the records of the form (the builder's own).
const char* const kFuenteFichas = "ndsActividadesInvestigacion";

struct TOpciones {
  bool enBlanco = false, todas = false;
  QString fuente = QStringLiteral("Times New Roman");
  int tamano = 12;
  QString definicion, aplicacion, ficha, salida;
};

// A leading "--aplicacion CARPETA" is stripped, and "reporte" must come next. After that, options
// may come in any order and a repeated one keeps its last value, so --aplicacion can also be given
// after the command.
std::optional<TOpciones> Leer(QStringList a) {
  TOpciones o;
  if (a.value(0) == u"--aplicacion") {
    if (a.size() < 2 || a[1].isEmpty()) return std::nullopt;
    o.aplicacion = a[1];
    a = a.mid(2);
  }
  if (a.value(0) != u"reporte") return std::nullopt;
  QStringList operandos;
  for (int i = 1; i < a.size(); ++i) {
    const QString& x = a[i];
    const auto valor = [&](QString& destino) {
      if (i + 1 >= a.size() || a[i + 1].isEmpty()) return false;
      destino = a[++i];
      return true;
    };
    if (x == u"--en-blanco") {
      o.enBlanco = true;
    } else if (x == u"--todas") {
      o.todas = true;
    } else if (x == u"--fuente" || x == u"--definicion" || x == u"--aplicacion") {
      // valor refuses a missing or empty value and then consumes it.
      if (!valor(x == u"--fuente" ? o.fuente : x == u"--definicion" ? o.definicion : o.aplicacion)) return std::nullopt;
    } else if (x == u"--tamano") {
      QString t;
      bool ok = false;
      // The comma expression stores the number first and then tests ok, so "--tamano 0", "--tamano
      // 201" and "--tamano x" all fail.
      if (!valor(t) || (o.tamano = t.toInt(&ok), !ok) || o.tamano < 1 || o.tamano > 200) return std::nullopt;
    } else if (x.startsWith(u"--") && x != u"--sistema") {
      return std::nullopt;
    } else {
      operandos << x;
    }
  }
  // There must be exactly two operands: the record, then the output, whose extension FormatoDeRuta
  // must recognise.
  if (operandos.size() != 2) return std::nullopt;
  o.ficha = operandos[0];
  o.salida = operandos[1];
  if (!FormatoDeRuta(o.salida)) return std::nullopt;
  return o;
}

void Exportar(TReporte& reporte, const QString& salida) {
  TMaquetador maquetador(reporte);
  ExportarPorExtension(maquetador.Preparar(), salida, QStringLiteral("Reporte"));
}

// As the builder does when it opens: each point's condition decides whether
// it shows, and a hidden point hides its subpoints.
void AplicarCondiciones(TComponentePresentadorMVP& presentador) {
  const TListaModulos& modulos = presentador.ObtenerModulosDatos();
  const auto decidir = [&](const PPunto& punto) {
    // The point's current visibility is passed to EvaluarCondicion, and its answer is stored back.
    const bool mostrar = TedfEdificador::EvaluarCondicion(*punto, punto->ObtenerVisible(), modulos);
    punto->FijarVisible(mostrar);
    return mostrar;
  };
  for (int i = 0; i < presentador.CantidadPuntos(); ++i) {
    const PPunto punto = presentador.ObtenerPunto(i);
    // Subpoints of a point left hidden are not evaluated and keep their visibility.
    if (!decidir(punto)) continue;
    for (int j = 0; j < punto->CantidadSubpuntos(); ++j) decidir(punto->ObtenerSubpunto(j));
  }
}

int Generar(const TOpciones& o) {
  std::unique_ptr<QTemporaryDir> privada;
  TdmFicha modulo;
  AbrirFichaLectura(o.ficha, modulo, privada);

  auto presentador = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
  // The presenter reads only this record's module as its data.
  presentador->ObtenerModulosDatos() = {&modulo};
  // liberar releases the presenter and closes its tables on both the normal and the failing path;
  // a failure is then rethrown to EjecutarOrdenFicha.
  const auto liberar = [&] {
    presentador->Liberar();
    presentador->CerrarTablas();
  };
  try {
    // Without --definicion the form comes from the application folder's definition.
    presentador->AbrirDefinicion(o.definicion.isEmpty()
                                     ? Entorno::RutaAplicacion() + QString::fromUtf8(Instalacion::kFormulario)
                                     : QFileInfo(o.definicion).absoluteFilePath());
    presentador->PrepararTablas();
    presentador->AbrirTablas();
    // Conditions are evaluated only after the tables are prepared and opened, with the presenter's
    // data modules passed in.
    AplicarCondiciones(*presentador);
    presentador->CargarPunto(-1, -1);
    const TFuenteDatos* fichas =
        BuscarFuenteDatos(presentador->ObtenerConjuntosDatos(), QString::fromUtf8(kFuenteFichas));
    const QString salida = QFileInfo(o.salida).absoluteFilePath();
    // !enBlanco asks for the record's data rather than the blank form; the callback exports the
    // report Imprimir hands it to the absolute output path.
    Imprimir(presentador, !o.enBlanco, o.fuente, o.todas, o.tamano, fichas,
             [&](TReporte& reporte) { Exportar(reporte, salida); });
  } catch (...) {
    liberar();
    throw;
  }
  liberar();
  modulo.Desconectar();
  return 0;
}

}  // namespace

bool EsOrdenReporte(const QStringList& a) {
  // The command is recognised as first, or as third after "--aplicacion X", e.g. ["--aplicacion",
  // "X", "reporte"].
  return a.value(0) == u"reporte" || (a.value(0) == u"--aplicacion" && a.value(2) == u"reporte");
}

int EjecutarReporteFicha(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
  const auto opciones = Leer(argumentos);
  if (!opciones) {
    errores << uso;
    errores.flush();
    return 2;
  }
  return EjecutarOrdenFicha(opciones->aplicacion, salida, errores, [&] { return Generar(*opciones); });
}

bool CorrerReporteFicha(int argc, char** argv, int& codigo) {
  QStringList argumentos;
  for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  if (!EsOrdenReporte(argumentos)) return false;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // A QApplication, not a QGuiApplication, is created for every report.
  QApplication aplicacion(argc, argv);
  QTextStream salida(stdout), errores(stderr);
  codigo = EjecutarReporteFicha(QCoreApplication::arguments().mid(1), salida, errores);
  return true;
}
