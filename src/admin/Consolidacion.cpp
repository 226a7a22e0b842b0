/*
 * Merges many record files into one output: a spreadsheet, a folder of CSV files, a SQLite
 * database, or, handed off entirely, a PostgreSQL database. Ejecutar first collects the input
 * files, reports the entries it cannot find, and opens a writer on a temporary name beside the
 * destination. Up to 16 reader threads then read files through TColaOrdenada, while the calling
 * thread takes them back strictly in file order. For each file it drops duplicates, numbers the
 * rest and writes their rows. At the end it appends the Fichas and Problemas sheets and moves the
 * temporary output over the destination. Two scope guards delete the temporary output and stop the
 * readers on any early return or exception.
 */
#include "Consolidacion.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "ConsolidacionEscritores.h"
#include "ConsolidacionEsquema.h"
#include "ConsolidacionLector.h"
#include "ConsolidacionPostgres.h"
#include "ConsolidacionPostgresConexion.h"
#include "ConsolidacionRequeridos.h"
#include "ConsolidacionSqlite.h"
#include "FControlador.h"

namespace {

using Tipo = TValorConsolidado::Tipo;

TValorConsolidado Entero(std::int64_t n) {
  TValorConsolidado v;
  v.tipo = Tipo::Entero;
  v.entero = n;
  return v;
}
// A null string becomes a Nulo value, not an empty text; Encabezados and the dictionary sheet rely
// on this to leave cells empty.
TValorConsolidado Texto(const QString& t) {
  TValorConsolidado v;
  v.tipo = t.isNull() ? Tipo::Nulo : Tipo::Texto;
  v.texto = t;
  return v;
}

// Prefixes a key with the file number so that keys from different files cannot collide: file 3
// with integer id 17 gives "3-17", and a text id is used as it stands.
QString Clave(int ficha, const TValorConsolidado& id) {
  return QStringLiteral("%1-%2").arg(ficha).arg(id.tipo == Tipo::Entero ? QString::number(id.entero) : id.texto);
}

// The records read by the reader threads, handed to the writer in order.
// Readers stay at most `ventana` files ahead of the writer, which bounds the
// memory whatever the number of files.
class TColaOrdenada {
 public:
  // One optional slot per file: a slot is filled by Poner and emptied by Esperar, so only records
  // inside the window are held at once.
  TColaOrdenada(size_t total, size_t ventana) : fichas_(total), ventana_(ventana) {}

  // The next file a reader takes, or nothing when all are taken or stopped.
  std::optional<size_t> Tomar() {
    std::unique_lock bloqueo(mutex_);
    // A reader may take index siguiente_ only while it is below escritas_ + ventana_. With a
    // window of 12 and nothing written yet, indexes 0 to 11 are taken, and index 12 waits until
    // Esperar(0) sets escritas_ to 1.
    espacio_.wait(bloqueo, [&] { return detenida_ || siguiente_ >= fichas_.size() || siguiente_ < escritas_ + ventana_; });
    if (detenida_ || siguiente_ >= fichas_.size()) return std::nullopt;
    return siguiente_++;
  }
  void Poner(size_t i, TFichaLeida ficha) {
    {
      std::lock_guard bloqueo(mutex_);
      fichas_[i] = std::move(ficha);
    }
    // Wakes the writer, which may be waiting on any index, so every waiter rechecks its own slot.
    listas_.notify_all();
  }
  // Waits for file i, in order.
  TFichaLeida Esperar(size_t i) {
    std::unique_lock bloqueo(mutex_);
    listas_.wait(bloqueo, [&] { return fichas_[i].has_value(); });
    TFichaLeida ficha = std::move(*fichas_[i]);
    // Emptying the slot frees the record at once, and advancing escritas_ opens the window for one
    // more reader.
    fichas_[i].reset();
    escritas_ = i + 1;
    bloqueo.unlock();
    espacio_.notify_all();
    return ficha;
  }
  void Detener() {
    {
      std::lock_guard bloqueo(mutex_);
      // Readers blocked in Tomar wake up and get nothing, so their loops end and the threads can
      // be joined.
      detenida_ = true;
    }
    espacio_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable listas_, espacio_;
  std::vector<std::optional<TFichaLeida>> fichas_;
  size_t ventana_;
  size_t siguiente_ = 0, escritas_ = 0;
  bool detenida_ = false;
};

QString Anio(const TValorConsolidado& v) {
  // A date keeps its first four characters, so "2005-03-01" counts under "2005". A text is used
  // trimmed, and anything else, including a date shorter than four characters, counts as "Sin
  // fecha".
  if (v.tipo == Tipo::Fecha && v.texto.size() >= 4) return v.texto.left(4);
  if (v.tipo == Tipo::Texto && !v.texto.trimmed().isEmpty()) return v.texto.trimmed();
  return QStringLiteral("Sin fecha");
}

// Returns -1 when the sheet has no column with that field name.
int Columna(const THojaConsolidada& hoja, const char* campo) {
  for (size_t i = 0; i < hoja.columnas.size(); ++i)
    if (hoja.columnas[i].campo == QLatin1String(campo)) return int(i);
  return -1;
}

// The figures of one record for the summary.
void Contar(const std::vector<THojaConsolidada>& hojas, const TFichaLeida& ficha, TEstadisticaConsolidacion& e) {
  // The bound on ficha.filas stops the loop at the number of sheets the record actually holds.
  for (size_t h = 0; h < hojas.size() && h < ficha.filas.size(); ++h) {
    const THojaConsolidada& hoja = hojas[h];
    // Rows of a sheet without a parent start with one key value; rows of a child sheet start with
    // two. Column c of the sheet is therefore at fila[fijas + c].
    const int fijas = hoja.padre.isEmpty() ? 1 : 2;
    const auto valor = [&](const TFilaConsolidada& fila, const char* campo) {
      const int c = Columna(hoja, campo);
      // A field the sheet lacks yields a default-constructed value instead of an index of -1.
      return c < 0 ? TValorConsolidado{} : fila[size_t(fijas + c)];
    };
    for (const TFilaConsolidada& fila : ficha.filas[h]) {
      if (h == size_t(kHojaActividades)) {
        ++e.actividades;
        ++e.actividadesPorAnio[Anio(valor(fila, "FechaInicio"))];
        const TValorConsolidado tipo = valor(fila, "TipoInstitucionFinanciadora");
        ++e.actividadesPorInstitucion[tipo.tipo == Tipo::Nulo ? QStringLiteral("Sin indicar") : TextoValor(tipo)];
      } else if (hoja.fuente.contains(u"Investigadores")) {
        ++e.investigadores;
      } else if (hoja.fuente.contains(u"Productos")) {
        ++e.productosPorAnio[Anio(valor(fila, "FechaSolicitud"))];
      } else if (hoja.fuente.contains(u"Publicaciones")) {
        ++e.publicacionesPorAnio[Anio(valor(fila, "AnioPublicacion"))];
      }
    }
  }
}

// The file an earlier one repeats (same bytes, or the same activities and
// directors), or empty.
QString EsDuplicada(const TFichaLeida& ficha, const std::map<QByteArray, QString>& porSha,
                    const std::map<QString, QString>& porFirma) {
  // Identical bytes are checked first. The signature is consulted only when it is non-empty, so
  // records without one are never matched with each other.
  if (const auto it = porSha.find(ficha.sha256); it != porSha.end()) return it->second;
  if (const auto f = porFirma.find(ficha.firma); !ficha.firma.isEmpty() && f != porFirma.end()) return f->second;
  return {};
}

// A 64-bit random number written in base 36, used to make temporary and set-aside names unique.
QString Aleatorio() { return QString::number(QRandomGenerator::global()->generate64(), 36); }

void EliminarRuta(const QString& ruta) {
  std::error_code error;
  // Errors are swallowed through the error_code; a path that is already gone is not a failure.
  std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(ruta).constData()), error);
}

// Puts the finished temporary output over the destination.
void Colocar(const QString& temporal, const QString& destino, bool carpeta) {
  const std::filesystem::path desde(QFile::encodeName(temporal).constData());
  const std::filesystem::path hasta(QFile::encodeName(destino).constData());
  std::error_code error;
  if (!carpeta) {
    // For a single file, the rename replaces an existing destination in one step.
    std::filesystem::rename(desde, hasta, error);
  } else {
    // A folder cannot replace another in one step: the old one steps aside first.
    const QString aparte = destino + QStringLiteral(".anterior-") + Aleatorio();
    const bool habia = QFileInfo::exists(destino);
    // If moving the old folder aside fails, the error is set and the new folder is not moved in,
    // so the old destination stays in place.
    if (habia) std::filesystem::rename(hasta, std::filesystem::path(QFile::encodeName(aparte).constData()), error);
    if (!error) std::filesystem::rename(desde, hasta, error);
    if (!error && habia) EliminarRuta(aparte);
  }
  // On any failure the temporary output is removed before throwing, so nothing half-written is
  // left beside the destination.
  if (error) {
    EliminarRuta(temporal);
    throw EControlador(QStringLiteral("No se pudo escribir el destino \"%1\" (%2).")
                           .arg(destino, QString::fromLocal8Bit(error.message().c_str())));
  }
}

std::vector<TEncabezadoConsolidado> Encabezados(const QStringList& etiquetas) {
  std::vector<TEncabezadoConsolidado> e;
  for (const QString& t : etiquetas) e.push_back({t, {}});
  return e;
}

const QStringList kColumnasFichas{QStringLiteral("Ficha"),       QStringLiteral("Archivo"),
                                  QStringLiteral("Directores"),  QStringLiteral("Actividades"),
                                  QStringLiteral("Información faltante"),
                                  QStringLiteral("Detalle de la información faltante"),
                                  QStringLiteral("SHA-256"),     QStringLiteral("Estado")};
const QStringList kColumnasProblemas{QStringLiteral("Archivo"), QStringLiteral("Motivo")};

}  // namespace

QString TProgresoConsolidacion::Texto() const {
  // A negative estimate prints "?". Otherwise seconds are rounded and shown as minutes and
  // seconds, so 125.4 becomes "2:05".
  const long long s = segundosRestantes < 0 ? -1 : std::llround(segundosRestantes);
  return QStringLiteral("Fichas %1 de %2 · %3 por segundo · faltan %4")
      .arg(hechas)
      .arg(total)
      .arg(QLocale().toString(porSegundo, 'f', 1))
      .arg(s < 0 ? QStringLiteral("?") : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0')));
}

QString TConsolidacion::Formato(const QString& destino) {
  // The PostgreSQL check comes before the suffix check, and the suffix is lowercased, so
  // "Datos.XLSX" gives "xlsx". Any other suffix gives an empty string, which Ejecutar rejects.
  if (EsCadenaPostgres(destino)) return QStringLiteral("postgresql");
  const QString sufijo = QFileInfo(destino).suffix().toLower();
  if (sufijo == u"xlsx" || sufijo == u"csv" || sufijo == u"sqlite") return sufijo;
  return {};
}

QString TConsolidacion::CarpetaCsv(const QString& destino) {
  const QFileInfo info(destino);
  // The folder is named after the file without its last suffix: "/out/datos.csv" gives
  // "/out/datos".
  return info.dir().filePath(info.completeBaseName());
}

bool TConsolidacion::InformarFaltantes(const QStringList& faltan, int total, TResultadoConsolidacion& resultado,
                                       const TAlProgreso& alProgreso) {
  // Each missing entry becomes a problem and gets its own progress call with the count done still
  // at zero. A callback that returns false marks the run as cancelled.
  for (const QString& f : faltan) {
    resultado.problemas.emplace_back(f, QStringLiteral("No existe el archivo o la carpeta."));
    TProgresoConsolidacion progreso;
    progreso.total = total;
    progreso.archivo = f;
    progreso.problema = resultado.problemas.back().second;
    if (alProgreso && !alProgreso(progreso)) {
      resultado.cancelada = true;
      return false;
    }
  }
  return true;
}

std::vector<std::pair<QString, QString>> TConsolidacion::Buscar(const TOpcionesConsolidacion& opciones,
                                                                QStringList& faltan) {
  std::vector<std::pair<QString, QString>> archivos;
  std::set<QString> vistos;
  const auto agregar = [&](const QString& ruta, const QString& nombre) {
    const QString canonica = QFileInfo(ruta).canonicalFilePath();
    // Files are deduplicated by canonical path, so the same file reached through two entries or a
    // link is read once. When there is no canonical path, the raw path is the key.
    if (vistos.insert(canonica.isEmpty() ? ruta : canonica).second) archivos.emplace_back(ruta, nombre);
  };
  for (const QString& entrada : opciones.entradas) {
    const QFileInfo info(entrada);
    if (info.isDir()) {
      QStringList encontrados;
      QDirIterator it(info.absoluteFilePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QFileInfo archivo(it.next());
        if (opciones.extensiones.contains(archivo.suffix(), Qt::CaseInsensitive)) encontrados << archivo.absoluteFilePath();
      }
      // Files found in a folder are sorted, so the reading order, and therefore the file numbers,
      // do not depend on directory order.
      encontrados.sort();
      const QDir carpeta(info.absoluteFilePath());
      // Names inside a folder carry the folder's own name. A path with an empty file name, such as
      // one ending in a slash, gets no prefix.
      const QString prefijo = info.fileName().isEmpty() ? QString() : info.fileName() + u'/';
      for (const QString& ruta : encontrados) agregar(ruta, prefijo + carpeta.relativeFilePath(ruta));
    } else if (info.exists()) {
      agregar(info.absoluteFilePath(), entrada);
    } else {
      faltan << entrada;
    }
  }
  return archivos;
}

TResultadoConsolidacion TConsolidacion::Ejecutar(const TOpcionesConsolidacion& opciones, const TAlProgreso& alProgreso) {
  const QString formato = Formato(opciones.destino);
  if (formato.isEmpty())
    throw EControlador(QStringLiteral("El destino \"%1\" debe terminar en .xlsx, .csv o .sqlite, o ser una conexión a PostgreSQL (postgresql://...).").arg(opciones.destino));
  // PostgreSQL output is handled entirely elsewhere, before any sheet definitions are built.
  if (formato == u"postgresql") return ConsolidarEnPostgres(opciones, alProgreso);
  const std::vector<THojaConsolidada> hojas = HojasConsolidacion(opciones.definicion, opciones.aplicacion);
  std::optional<TInformeRequeridosMemoria> requeridos;
  if (opciones.requeridos) requeridos.emplace(opciones.definicion);

  TResultadoConsolidacion resultado;
  QStringList faltan;
  const auto archivos = Buscar(opciones, faltan);
  resultado.encontradas = int(archivos.size());
  if (!TConsolidacion::InformarFaltantes(faltan, int(archivos.size()), resultado, alProgreso)) return resultado;

  // The writer, on a temporary name beside the destination.
  const QFileInfo destino(opciones.destino);
  // The temporary name is ".<final name>.tmp-<random>" in the same folder as the final path, so
  // Colocar only renames within that folder.
  const QString final = formato == u"csv" ? CarpetaCsv(destino.absoluteFilePath()) : destino.absoluteFilePath();
  const QString temporal = QFileInfo(final).dir().filePath(QStringLiteral(".") + QFileInfo(final).fileName() +
                                                           QStringLiteral(".tmp-") + Aleatorio());
  std::unique_ptr<IEscritorHojas> escritor;
  IEscritorSqlite* sqlite = nullptr;
  if (formato == u"xlsx") {
    escritor = CrearEscritorXlsx(temporal);
  } else if (formato == u"csv") {
    escritor = CrearEscritorCsv(temporal);
  } else {
    auto propio = CrearEscritorSqlite(temporal);
    sqlite = propio.get();
    escritor = std::move(propio);
  }
  // Deletes the temporary output on every exit, whether by cancellation or exception, until the
  // end of a successful run sets activa to false.
  struct TLimpieza {
    QString ruta;
    bool activa = true;
    ~TLimpieza() {
      if (activa) EliminarRuta(ruta);
    }
  } limpieza{temporal};

  std::vector<int> numerosHoja;
  // The sheet formats get one sheet per definition sheet. Its columns are the file number, the
  // activity key, a row key for child sheets, and then the defined columns.
  if (!sqlite) {
    for (const THojaConsolidada& hoja : hojas) {
      std::vector<TEncabezadoConsolidado> columnas{{QStringLiteral("Ficha"), QStringLiteral("Claves")},
                                                   {QStringLiteral("Actividad"), QStringLiteral("Claves")}};
      if (!hoja.padre.isEmpty()) columnas.push_back({QStringLiteral("Fila"), QStringLiteral("Claves")});
      for (const auto& c : hoja.columnas) columnas.push_back({c.etiqueta, c.seccion});
      numerosHoja.push_back(escritor->Hoja(hoja.nombre, columnas));
    }
  }

  // Readers.
  const int nucleos = opciones.hilos > 0 ? opciones.hilos : std::max(1, QThread::idealThreadCount());
  // The reader count is the core count, capped at 16 and at the number of files, and never below
  // 1: 8 cores and 3 files give 3 readers and a window of 12.
  const size_t lectores = std::min<size_t>(size_t(std::min(nucleos, 16)), std::max<size_t>(archivos.size(), 1));
  TColaOrdenada cola(archivos.size(), lectores * 4);
  const TOpcionesLectura lectura{!sqlite, sqlite != nullptr || opciones.requeridos};
  std::vector<std::jthread> hilos;
  // No threads start when nothing was found. The lambdas capture by reference, so cola and
  // archivos must outlive the threads, which TDetener ensures.
  for (size_t h = 0; h < lectores && !archivos.empty(); ++h) {
    hilos.emplace_back([&] {
      while (const auto i = cola.Tomar()) {
        TFichaLeida ficha;
        // A read failure still puts a record with a problem at index i. Without it, Esperar(i)
        // would never return.
        try {
          ficha = LeerFichaConsolidacion(archivos[*i].first, archivos[*i].second, hojas, lectura);
        } catch (const std::exception& e) {
          ficha.nombre = archivos[*i].second;
          ficha.problema = QStringLiteral("No se pudo leer el archivo (%1).").arg(QString::fromUtf8(e.what()));
        }
        cola.Poner(*i, std::move(ficha));
      }
    });
  }
  // Declared after limpieza, so it is destroyed first: readers are stopped and joined before the
  // temporary output is deleted. Detener comes before clear so that readers blocked in Tomar can
  // finish.
  struct TDetener {
    TColaOrdenada& cola;
    std::vector<std::jthread>& hilos;
    ~TDetener() {
      cola.Detener();
      hilos.clear();
    }
  } detener{cola, hilos};

  // The writer, in order.
  std::map<QByteArray, QString> porSha;
  std::map<QString, QString> porFirma;
  std::vector<TFilaConsolidada> filasFichas;
  QElapsedTimer reloj;
  reloj.start();
  int numero = 0;
  for (size_t i = 0; i < archivos.size(); ++i) {
    TFichaLeida ficha = cola.Esperar(i);
    TProgresoConsolidacion progreso;
    progreso.archivo = ficha.nombre;
    // Only a readable file that is not a duplicate is copied into SQLite, under the number it is
    // about to receive. A failed copy turns into that file's problem.
    if (sqlite && ficha.problema.isEmpty() && EsDuplicada(ficha, porSha, porFirma).isEmpty())
      ficha.problema = sqlite->CopiarFicha(numero + 1, ficha.base);
    // Files with problems take no number. Duplicates do take one, because numero grows before the
    // duplicate check.
    if (!ficha.problema.isEmpty()) {
      resultado.problemas.emplace_back(ficha.nombre, ficha.problema);
      progreso.problema = ficha.problema;
    } else {
      ++numero;
      QString estado = EsDuplicada(ficha, porSha, porFirma);
      QStringList faltantes;
      // Only a first occurrence registers its hash and signature, so a duplicate always names the
      // earliest file.
      if (estado.isEmpty()) {
        porSha.emplace(ficha.sha256, ficha.nombre);
        if (!ficha.firma.isEmpty()) porFirma.emplace(ficha.firma, ficha.nombre);
        if (requeridos) {
          try {
            faltantes = requeridos->Informe(ficha.base);
          } catch (const std::exception& e) {
            // A failure of the required-information report becomes one line of the missing list
            // instead of stopping the run.
            faltantes << QStringLiteral("No se pudo obtener la información faltante: %1").arg(QString::fromUtf8(e.what()));
          }
        }
        ++resultado.consolidadas;
        if (!sqlite) {
          for (size_t h = 0; h < hojas.size(); ++h) {
            for (const TFilaConsolidada& fila : ficha.filas[h]) {
              TFilaConsolidada salida;
              salida.reserve(fila.size() + 2);
              salida.push_back(Entero(numero));
              // Root rows replace their own id with the prefixed key. Child rows write the parent
              // key under Actividad, then their own key under Fila.
              if (hojas[h].padre.isEmpty()) {
                salida.push_back(Texto(Clave(numero, fila[0])));
                salida.insert(salida.end(), fila.begin() + 1, fila.end());
              } else {
                salida.push_back(Texto(Clave(numero, fila[1])));
                salida.push_back(Texto(Clave(numero, fila[0])));
                salida.insert(salida.end(), fila.begin() + 2, fila.end());
              }
              escritor->Fila(numerosHoja[h], salida);
            }
          }
        }
        Contar(hojas, ficha, resultado.estadistica);
        resultado.estadistica.faltantes.emplace_back(ficha.nombre, faltantes);
        estado = QStringLiteral("Consolidada");
      } else {
        ++resultado.duplicadas;
        resultado.duplicados.emplace_back(ficha.nombre, estado);
        estado = QStringLiteral("Duplicada de %1").arg(estado);
      }
      // The Fichas rows are held until all files are done, because that sheet is created after the
      // data sheets.
      filasFichas.push_back({Entero(numero), Texto(ficha.nombre), Texto(ficha.directores.join(QStringLiteral("; "))),
                             Entero(ficha.actividades), Entero(CantidadFaltantes(faltantes)),
                             Texto(faltantes.join(u'\n')), Texto(QString::fromLatin1(ficha.sha256)), Texto(estado)});
    }
    progreso.hechas = int(i) + 1;
    progreso.total = int(archivos.size());
    const double segundos = double(reloj.elapsed()) / 1000.0;
    // The rate is skipped while no time has elapsed. Otherwise, 10 of 40 files done in 5 s gives 2
    // per second and 15 s left.
    if (segundos > 0) {
      progreso.porSegundo = progreso.hechas / segundos;
      progreso.segundosRestantes = (progreso.total - progreso.hechas) / progreso.porSegundo;
    }
    if (alProgreso && !alProgreso(progreso)) {
      resultado.cancelada = true;
      // Returning here lets TDetener stop the readers and then lets limpieza remove the temporary
      // output.
      return resultado;  // the temporary output goes with `limpieza`
    }
  }

  if (!sqlite) {
    // The dictionary describes each data sheet column, so it is written only for the sheet
    // formats.
    const int diccionario = escritor->Hoja(QStringLiteral("Diccionario"),
                                           Encabezados({QStringLiteral("Hoja"), QStringLiteral("Columna"),
                                                        QStringLiteral("Sección"), QStringLiteral("Tabla"),
                                                        QStringLiteral("Campo"), QStringLiteral("Tabla de consulta")}));
    for (const THojaConsolidada& hoja : hojas)
      for (const TColumnaConsolidada& c : hoja.columnas)
        escritor->Fila(diccionario, {Texto(hoja.nombre), Texto(c.etiqueta), Texto(c.seccion), Texto(c.origen),
                                     Texto(c.campo), Texto(c.tablaLookup.isEmpty() ? QString() : c.tablaLookup)});
  }
  const int fichas = escritor->Hoja(QStringLiteral("Fichas"), Encabezados(kColumnasFichas));
  for (const TFilaConsolidada& fila : filasFichas) escritor->Fila(fichas, fila);
  // Problems include both the missing entries and the files that failed to read or copy.
  const int problemas = escritor->Hoja(QStringLiteral("Problemas"), Encabezados(kColumnasProblemas));
  for (const auto& [archivo, motivo] : resultado.problemas) escritor->Fila(problemas, {Texto(archivo), Texto(motivo)});
  // The writer is closed and released before Colocar, so the rename moves a finished output.
  escritor->Cerrar();
  escritor.reset();
  // For CSV the destination is a folder, which needs the set-aside path in Colocar.
  Colocar(temporal, final, formato == u"csv");
  limpieza.activa = false;
  resultado.destino = final;
  return resultado;
}
