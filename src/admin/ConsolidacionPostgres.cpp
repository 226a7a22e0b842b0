/*
 * Loads record files into a PostgreSQL schema with several connections at once. The run checks the
 * destination and schema name, builds the sheets, finds the files, and prepares the schema on a
 * first connection. Loader threads, each with its own connection, then claim file indices from a
 * shared counter, read each file without rows but with its database bytes, and load it with
 * retries. Loaders hand the reports of missing information and their results to the calling thread
 * through TCanal. That thread answers the reports, tallies outcomes and progress, and may stop the
 * run. A shared atomic flag stops every loader when the user cancels or the server is lost.
 */
#include "ConsolidacionPostgres.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "ConsolidacionEsquema.h"
#include "ConsolidacionLector.h"
#include "ConsolidacionPostgresCarga.h"
#include "ConsolidacionPostgresConexion.h"
#include "ConsolidacionRequeridos.h"
#include "FControlador.h"

namespace {

// Tries before a lost server ends the run, the first wait, and the longest.
constexpr int kIntentos = 7;
// Seven tries leave six waits: 250, 500, 1000, 2000, 4000 and 8000 ms, about 15.75 s in all.
constexpr auto kPrimeraEspera = std::chrono::milliseconds(250);
constexpr auto kEsperaMaxima = std::chrono::seconds(8);

// What a loader hands to the run's thread: a report of missing information
// to make (the record module lives on that thread), or a file done.
struct TEvento {
  // Requeridos points at the loader's own file and promise, both on that loader's stack. They stay
  // valid because the loader blocks until the answer is set. Each loader posts exactly one Fin as
  // it ends.
  enum class Tipo { Requeridos, Hecha, Fin } tipo = Tipo::Hecha;
  size_t indice = 0;
  const TFichaLeida* ficha = nullptr;
  std::promise<QStringList>* respuesta = nullptr;
  QString nombre;
  TCargaPostgres carga;
};

// Unbounded FIFO shared by all loaders and the run thread; Tomar blocks until an event is there.
class TCanal {
 public:
  void Poner(TEvento e) {
    {
      std::lock_guard bloqueo(mutex_);
      eventos_.push_back(std::move(e));
    }
    hay_.notify_one();
  }
  TEvento Tomar() {
    std::unique_lock bloqueo(mutex_);
    hay_.wait(bloqueo, [&] { return !eventos_.empty(); });
    TEvento e = std::move(eventos_.front());
    eventos_.pop_front();
    return e;
  }

 private:
  std::mutex mutex_;
  std::condition_variable hay_;
  std::deque<TEvento> eventos_;
};

// Waits, waking early when the run stops.
void Esperar(std::chrono::milliseconds espera, const std::atomic<bool>& detener) {
  // Polls every 20 ms, so a stop cuts a long back-off short.
  const auto fin = std::chrono::steady_clock::now() + espera;
  while (!detener && std::chrono::steady_clock::now() < fin) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Runs `trabajo` on the connection, connecting again with back-off when the
// connection is lost; throws the last EPostgres when the server stays away.
template <typename F>
auto ConReintentos(TConexionPostgres& conexion, const std::atomic<bool>& detener, F trabajo) {
  std::chrono::milliseconds espera = kPrimeraEspera;
  // Returns whatever `trabajo` returns, connecting first when needed.
  for (int intento = 1;; ++intento) {
    try {
      if (!conexion.Conectada()) conexion.Conectar();
      return trabajo();
    } catch (const EPostgres& e) {
      // Only lost connections are retried; any other error, the last try, or a stop rethrows at
      // once.
      if (!e.Perdida() || intento >= kIntentos || detener) throw;
      if (conexion.Conectada()) {
        // Clears any transaction left open by the failed work; a failure here is ignored, since
        // the wait and reconnect follow anyway.
        try {
          conexion.Ejecutar(QStringLiteral("ROLLBACK"));
        } catch (const EPostgres&) {
        }
      }
      Esperar(espera, detener);
      espera = std::min<std::chrono::milliseconds>(espera * 2, kEsperaMaxima);
    }
  }
}

// The destination as shown: a URI's password never is (none is accepted anyway).
QString Mostrado(const QString& cadena) {
  QString texto = cadena;
  static const QRegularExpression clave(QStringLiteral("(://[^:/@]*):[^@]*@"));
  return texto.replace(clave, QStringLiteral("\\1:***@"));
}

}  // namespace

QString ProblemaEsquemaPostgres(const QString& esquema) {
  // One to 63 characters, starting with a letter or "_": "ficha_9" passes, while "9x" and a name
  // with an accented letter fail.
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  if (valido.match(esquema).hasMatch()) return {};
  return QStringLiteral("El esquema \"%1\" no es válido: use letras sin acentos, cifras y \"_\", sin empezar por "
                        "una cifra, hasta 63 caracteres.")
      .arg(esquema);
}

TResultadoConsolidacion ConsolidarEnPostgres(const TOpcionesConsolidacion& opciones,
                                             const TConsolidacion::TAlProgreso& alProgreso) {
  if (const QString problema = ProblemaCadenaPostgres(opciones.destino); !problema.isEmpty()) throw EControlador(problema);
  if (const QString problema = ProblemaEsquemaPostgres(opciones.esquema); !problema.isEmpty())
    throw EControlador(problema);
  // Built once and only read afterwards by every loader.
  const std::vector<THojaConsolidada> hojas = HojasConsolidacion(opciones.definicion, opciones.aplicacion);
  const TEsquemaPostgres esquema(opciones.esquema);
  std::optional<TInformeRequeridosMemoria> requeridos;
  if (opciones.requeridos) requeridos.emplace(opciones.definicion);

  TResultadoConsolidacion resultado;
  resultado.destino = Mostrado(opciones.destino);
  QStringList faltan;
  const auto archivos = TConsolidacion::Buscar(opciones, faltan);
  resultado.encontradas = int(archivos.size());
  // When it returns false, the run ends here before any connection is opened.
  if (!TConsolidacion::InformarFaltantes(faltan, int(archivos.size()), resultado, alProgreso)) return resultado;

  std::atomic<bool> detener = false;
  QString recargarAntes;  // the server's time when the run started
  {
    // The first connection closes at the end of this block, before the loaders open theirs.
    TConexionPostgres principal(opciones.destino);
    try {
      ConReintentos(principal, detener, [&] {
        esquema.Preparar(principal);
        // recargarAntes stays empty unless a reload was asked for; it is handed to each load.
        if (opciones.recargar) recargarAntes = principal.Ejecutar(QStringLiteral("SELECT now()")).Valor(0, 0);
      });
    } catch (const EPostgres& e) {
      throw EControlador(QStringLiteral("No se pudo preparar el esquema \"%1\" en el servidor: %2")
                             .arg(opciones.esquema, e.Texto()));
    }
  }

  const int pedidas = opciones.conexiones > 0 ? opciones.conexiones : std::max(1, QThread::idealThreadCount());
  // The requested count is capped at 64 and at the number of files: 8 requested for 3 files gives
  // 3 loaders. With no files, no thread starts and the loop below ends at once.
  const size_t cargadores = std::min<size_t>(size_t(std::min(pedidas, 64)), std::max<size_t>(archivos.size(), 1));
  std::atomic<size_t> siguiente = 0;
  std::mutex mutexFallo;
  QString fallo;  // the server was lost for good
  TCanal canal;
  std::vector<std::jthread> hilos;
  // Rows are not read; the database bytes are kept for the report of missing information and the
  // load.
  const TOpcionesLectura lectura{false, true};
  for (size_t h = 0; h < cargadores && !archivos.empty(); ++h) {
    hilos.emplace_back([&] {
      TConexionPostgres conexion(opciones.destino);
      while (!detener) {
        // The atomic counter hands each index to exactly one loader.
        const size_t i = siguiente++;
        if (i >= archivos.size()) break;
        TEvento hecho;
        hecho.indice = i;
        hecho.nombre = archivos[i].second;
        try {
          TFichaLeida ficha = LeerFichaConsolidacion(archivos[i].first, archivos[i].second, hojas, lectura);
          if (!ficha.problema.isEmpty()) {
            hecho.carga.problema = ficha.problema;
            ConReintentos(conexion, detener,
                          [&] { esquema.RegistrarProblema(conexion, ficha.nombre, ficha.problema); });
          } else {
            TFichaPostgres carga{&ficha, {}, {}};
            if (requeridos) {
              std::promise<QStringList> respuesta;
              auto futuro = respuesta.get_future();
              TEvento pedido;
              pedido.tipo = TEvento::Tipo::Requeridos;
              pedido.ficha = &ficha;
              pedido.respuesta = &respuesta;
              canal.Poner(std::move(pedido));
              // Blocks until the run thread answers, even when it answers with an empty list.
              carga.faltantes = futuro.get();
            }
            // A stop that arrives during the wait ends this loader without loading or posting the
            // file.
            if (detener) break;
            carga.fecha = QFileInfo(ficha.ruta).lastModified().toUTC().toString(Qt::ISODateWithMs);
            hecho.carga = ConReintentos(conexion, detener, [&] { return esquema.Cargar(conexion, carga, recargarAntes); });
          }
        } catch (const EPostgres& e) {
          std::lock_guard bloqueo(mutexFallo);
          if (fallo.isEmpty()) fallo = e.Texto();
          detener = true;
          break;
        } catch (const std::exception& e) {
          hecho.carga = {};
          hecho.carga.problema = QStringLiteral("No se pudo leer el archivo (%1).").arg(QString::fromUtf8(e.what()));
        }
        canal.Poner(std::move(hecho));
      }
      TEvento fin;
      fin.tipo = TEvento::Tipo::Fin;
      canal.Poner(std::move(fin));
    });
  }

  // This thread makes the reports of missing information and tells the progress.
  std::vector<std::pair<size_t, std::pair<QString, QString>>> problemas;
  QElapsedTimer reloj;
  reloj.start();
  int hechas = 0;
  // Runs until every loader has posted its Fin.
  for (size_t vivos = hilos.size(); vivos > 0;) {
    TEvento e = canal.Tomar();
    if (e.tipo == TEvento::Tipo::Fin) {
      --vivos;
      continue;
    }
    if (e.tipo == TEvento::Tipo::Requeridos) {
      QStringList faltantes;
      // Once the run is stopping, the request is still answered (with an empty list), because its
      // loader is blocked on the future.
      if (!detener) {
        try {
          faltantes = requeridos->Informe(e.ficha->base);
        } catch (const std::exception& error) {
          faltantes << QStringLiteral("No se pudo obtener la información faltante: %1")
                           .arg(QString::fromUtf8(error.what()));
        }
      }
      e.respuesta->set_value(faltantes);
      continue;
    }
    TProgresoConsolidacion progreso;
    progreso.archivo = e.nombre;
    using D = TCargaPostgres::Desenlace;
    switch (e.carga.desenlace) {
      case D::Problema:
        problemas.push_back({e.indice, {e.nombre, e.carga.problema}});
        progreso.problema = e.carga.problema;
        break;
      case D::Cargada:
        ++resultado.consolidadas;
        // A new load that replaced an earlier one counts both as consolidated and as replaced.
        if (!e.carga.reemplazada.isEmpty()) ++resultado.reemplazadas;
        break;
      case D::Anterior:
        ++resultado.reemplazadas;
        break;
      case D::YaCargada:
        // The same name as the file already loaded means it was loaded before; another name marks
        // a duplicate pair.
        if (e.carga.otra == e.nombre) {
          ++resultado.yaCargadas;
        } else {
          ++resultado.duplicadas;
          resultado.duplicados.emplace_back(e.nombre, e.carga.otra);
        }
        break;
    }
    progreso.hechas = ++hechas;
    progreso.total = int(archivos.size());
    const double segundos = double(reloj.elapsed()) / 1000.0;
    if (segundos > 0) {
      // 10 files done in 5 s gives 2 per second; with 30 in total, 10 s remain.
      progreso.porSegundo = progreso.hechas / segundos;
      progreso.segundosRestantes = (progreso.total - progreso.hechas) / progreso.porSegundo;
    }
    // No progress is reported once the run is stopping.
    if (alProgreso && !detener && !alProgreso(progreso)) {
      // Files on their way finish (each is whole or absent); no new one starts.
      resultado.cancelada = true;
      detener = true;
    }
  }
  // Joins the loaders; all of them have already posted Fin.
  hilos.clear();
  // fallo is read without the lock because every loader has been joined.
  if (!fallo.isEmpty())
    throw EControlador(QStringLiteral("Se perdió la conexión con el servidor PostgreSQL: %1. Las fichas ya cargadas "
                                      "quedan; vuelva a consolidar para cargar las demás.")
                           .arg(fallo));
  // Problems follow the order in which the files were found, not the order in which they finished.
  std::sort(problemas.begin(), problemas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [indice, problema] : problemas) resultado.problemas.push_back(std::move(problema));
  std::sort(resultado.duplicados.begin(), resultado.duplicados.end());
  return resultado;
}
