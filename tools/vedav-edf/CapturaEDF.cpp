#include "CapturaEDF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>

#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "TComponentePresentadorMVP.h"
#include "TEntorno.h"
#include "TInteraccionConsola.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TdmFicha.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"

namespace {

const char* const uso = "Uso: vedav-edf captura [--aplicacion CARPETA] [--ancho PIXELES] DEFINICION.edf SALIDA.png\n";

struct TOrden {
  QString aplicacion;
  int ancho = 900;
  QString definicion, salida;
};

std::optional<TOrden> Leer(const QStringList& argumentos) {
  TOrden orden;
  QStringList operandos;
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if ((a == u"--aplicacion" || a == u"--ancho") && i + 1 < argumentos.size()) {
      const QString valor = argumentos[++i];
      if (a == u"--aplicacion") {
        orden.aplicacion = valor;
      } else {
        bool ok = false;
        orden.ancho = valor.toInt(&ok);
        if (!ok || orden.ancho < 100 || orden.ancho > 10000) return std::nullopt;
      }
    } else if (a.startsWith(u"--")) {
      return std::nullopt;
    } else {
      operandos << a;
    }
  }
  if (operandos.size() != 2) return std::nullopt;
  orden.definicion = operandos[0];
  orden.salida = operandos[1];
  return orden;
}

QString CarpetaAplicacionPorDefecto() {
  const QString propia = QCoreApplication::applicationDirPath();
  if (QFileInfo::exists(QDir(propia).filePath(QString::fromUtf8(Instalacion::kFichaBlanco)))) return propia;
  return QStringLiteral(VEDAV_CARPETA_APP_CONSTRUIDA);
}

int Capturar(const TOrden& orden) {
  QTemporaryDir temporal(QDir::temp().filePath(QStringLiteral("vedav-captura-XXXXXX")));
  if (!temporal.isValid()) throw EControlador(QStringLiteral("No se pudo crear una carpeta temporal."));
  const QString ficha = temporal.filePath(QStringLiteral("ficha"));
  cfDescomprimir(cfRutaSistema() + QString::fromUtf8(Instalacion::kFichaBlanco), ficha);
  TdmFicha modulo;
  modulo.Conectar(ficha);
  struct TDesconectar {
    TdmFicha& m;
    ~TDesconectar() { m.Desconectar(); }
  } desconectar{modulo};
  modulo.AbrirConsultas();
  const auto formulario = ConstruirFormulario(QFileInfo(orden.definicion).absoluteFilePath(), modulo, orden.ancho);
  const QImage imagen = formulario->Imagen();
  if (imagen.isNull() || !imagen.save(orden.salida, "PNG"))
    throw EControlador(QStringLiteral("No se pudo escribir la imagen %1.").arg(orden.salida));
  return 0;
}

}  // namespace

TFormularioCaptura::TFormularioCaptura() = default;

TFormularioCaptura::~TFormularioCaptura() {
  Presentador.reset();
  Vista.reset();
  Ventana.reset();
}

QImage TFormularioCaptura::Imagen() const {
  TScrollBoxContenedor* interno = Vista ? Vista->ObtenerContenedorInterno() : nullptr;
  return interno ? interno->Lienzo()->grab().toImage() : QImage();
}

std::unique_ptr<TFormularioCaptura> ConstruirFormulario(const QString& definicion, TdmFicha& modulo, int ancho) {
  auto formulario = std::make_unique<TFormularioCaptura>();
  formulario->Ventana = std::make_unique<QWidget>();
  formulario->Ventana->resize(ancho, 700);
  formulario->Ventana->show();
  // Built as the program builds it, so the points' conditions apply.
  TedfAdministrador* administrador =
      TedfAdministrador::ConstruirFormulario(formulario->Ventana.get(), definicion, TListaModulos{&modulo});
  TedfEdificador* edificador = administrador->Edificador(0);
  formulario->Vista = edificador->Vista();
  formulario->Presentador = edificador->Presentador();
  QCoreApplication::processEvents();
  return formulario;
}

int EjecutarCaptura(const QStringList& argumentos, QTextStream& errores) {
  const auto orden = Leer(argumentos);
  if (!orden) {
    errores << uso;
    errores.flush();
    return 2;
  }
  auto interaccionAnterior = FijarInteraccion(std::make_unique<TInteraccionConsola>(errores));
  const QString rutaAnterior = Entorno::RutaAplicacion();
  const QString aplicacion =
      orden->aplicacion.isEmpty() ? CarpetaAplicacionPorDefecto() : QFileInfo(orden->aplicacion).absoluteFilePath();
  Entorno::FijarRutaAplicacion(aplicacion);
  int resultado = 1;
  {
    std::optional<TControlador> controlador;
    try {
      if (!TControlador::Existe()) controlador.emplace();
      resultado = Capturar(*orden);
    } catch (const EAbortoSilencioso&) {
      // Its messages are already out.
    } catch (const EedfError& e) {
      errores << e.Mensaje() << '\n';
    } catch (const EControlador& e) {
      errores << e.Mensaje() << '\n';
    } catch (const std::exception& e) {
      errores << QString::fromUtf8(e.what()) << '\n';
    }
  }
  Entorno::FijarRutaAplicacion(rutaAnterior);
  FijarInteraccion(std::move(interaccionAnterior));
  errores.flush();
  return resultado;
}
