// libFuzzer target: arbitrary bytes as a record file. They are opened as the
// program opens a record file: unpacked with every guard of the zip reader
// into a working folder under "Temporales", connected, the database checked,
// every query opened and every row of every query (the details of every
// activity included) read field by field as text, then disconnected and the
// working folder removed. A refusal (a zip, engine or data error) is the
// program's answer and is fine; a crash, a hang, a sanitizer report or a file
// left anywhere in the sandbox other than the application's own is a finding.
//
// Mutations: half of them are libFuzzer's own over the archive's bytes (the
// zip reader's guards); the other half unpack the archive, mutate one entry's
// bytes and pack it again with valid checksums (stored, not deflated), so the
// database file itself is what changes.
//
// With VEDAV_FICHA_SEMILLAS=CARPETA the program writes its seed corpus there
// and ends: the blank record, filled records and hostile archives.
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <memory>
#include <vector>

#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "TDatosInstalacion.h"
#include "TErroresBD.h"
#include "TEntorno.h"
#include "TInteraccionMuda.h"
#include "TServicioInteraccion.h"
#include "TdmFicha.h"
#include "TBaseDatos.h"
#include "TnxMemQuery.h"

namespace {

struct TEntornoFuzz {
  // sandbox/a/b/aplicacion: a name that climbs out of the working folder
  // still lands inside the sandbox, where it is seen.
  QTemporaryDir sandbox{QDir::temp().filePath(QStringLiteral("vedav-ficha-fuzz-XXXXXX"))};
  QString aplicacion;
  QString archivo;
  QSet<QString> propios;  // every file of the sandbox before the first input
  std::unique_ptr<TControlador> controlador;
  std::unique_ptr<TdmFicha> modulo;
};

TEntornoFuzz* entorno = nullptr;

QSet<QString> Archivos(const QString& carpeta) {
  QSet<QString> archivos;
  QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) archivos.insert(it.next());
  return archivos;
}

void Leer(TnxMemQuery& consulta, std::size_t& total) {
  for (consulta.Primero(); !consulta.EnFin(); consulta.Siguiente())
    for (int c = 0; c < consulta.CantidadCampos(); ++c) total += std::size_t(consulta.Campo(c).ComoTexto().size());
}

void Abrir(TdmFicha& modulo, const QString& archivo, const QString& carpeta) {
  cfDescomprimir(archivo, carpeta);
  modulo.Conectar(carpeta);
  modulo.AbrirConsultas();
  std::size_t total = 0;
  TnxMemQuery& actividades = modulo.nxqActividadesInvestigacion();
  // The details follow the current activity: read for each one.
  for (actividades.Primero(); !actividades.EnFin(); actividades.Siguiente())
    for (TnxMemQuery* consulta : modulo.Consultas())
      if (consulta != &actividades) Leer(*consulta, total);
  Leer(actividades, total);
}

// --- Archives in memory.

struct TEntrada {
  std::string nombre;
  QByteArray datos;
};

struct TCerrarZip {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};

// The entries of an archive in memory; false when it is not one.
bool Desarmar(const std::uint8_t* datos, std::size_t largo, std::vector<TEntrada>& entradas) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* fuente = zip_source_buffer_create(datos, largo, 0, &error);
  zip_error_fini(&error);
  if (!fuente) return false;
  std::unique_ptr<zip_t, TCerrarZip> zip(zip_open_from_source(fuente, ZIP_RDONLY, nullptr));
  if (!zip) {
    zip_source_free(fuente);
    return false;
  }
  const zip_int64_t cantidad = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < cantidad && i < 16; ++i) {
    zip_stat_t info;
    if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) ||
        info.size > (1u << 20))
      return false;
    zip_file_t* archivo = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
    if (!archivo) return false;
    QByteArray contenido(qsizetype(info.size), '\0');
    const zip_int64_t leidos = zip_fread(archivo, contenido.data(), info.size);
    zip_fclose(archivo);
    if (leidos != zip_int64_t(info.size)) return false;
    entradas.push_back({info.name ? info.name : "", contenido});
  }
  return !entradas.empty();
}

// An archive of the entries, stored without compression; empty on failure.
QByteArray Armar(const std::vector<TEntrada>& entradas) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!memoria) return {};
  zip_source_keep(memoria);
  zip_t* zip = zip_open_from_source(memoria, ZIP_TRUNCATE, nullptr);
  QByteArray resultado;
  if (zip) {
    bool bien = true;
    for (const TEntrada& entrada : entradas) {
      zip_source_t* fuente = zip_source_buffer(zip, entrada.datos.constData(), zip_uint64_t(entrada.datos.size()), 0);
      const zip_int64_t indice = fuente ? zip_file_add(zip, entrada.nombre.c_str(), fuente, ZIP_FL_OVERWRITE) : -1;
      if (indice < 0) {
        if (fuente) zip_source_free(fuente);
        bien = false;
        break;
      }
      zip_set_file_compression(zip, zip_uint64_t(indice), ZIP_CM_STORE, 0);
    }
    if (bien && zip_close(zip) == 0) {
      zip_stat_t info;
      if (zip_source_stat(memoria, &info) == 0 && (info.valid & ZIP_STAT_SIZE) && zip_source_open(memoria) == 0) {
        resultado.resize(qsizetype(info.size));
        if (zip_source_read(memoria, resultado.data(), info.size) != zip_int64_t(info.size)) resultado.clear();
        zip_source_close(memoria);
      }
    } else {
      zip_discard(zip);
    }
  }
  zip_source_free(memoria);
  return resultado;
}

// --- Seeds.

void Escribir(const QString& ruta, const QByteArray& datos) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size()) std::abort();
}

QByteArray Contenido(const QString& ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) std::abort();
  return archivo.readAll();
}

// A record with `actividades` activities, each with researchers, a link, a
// product and a publication, as a record file's bytes.
QByteArray FichaLlena(const QString& aplicacion, int actividades) {
  const QString carpeta = aplicacion + QStringLiteral("/Temporales/semilla");
  cfDescomprimir(aplicacion + QLatin1Char('/') + QString::fromUtf8(Instalacion::kFichaBlanco), carpeta);
  QString sql;
  for (int a = 1; a <= actividades; ++a) {
    sql += QStringLiteral(
               "INSERT INTO Actividades (idActividades, idCarreras, idTipoActividad, Actividad, Objetivos, FechaInicio) "
               "VALUES (%1, 7, 1, 'Actividad número %1', 'Objetivos de la actividad', '2006-03-0%2');"
               "INSERT INTO ActividadesInvestigacion (idActividadesInvestigacion, idActividades, DirectorApellido, "
               "DirectorNombre, MontoFinanciado, idTiposInstitucionFinanciadora) VALUES (%1, %1, 'Pérez', 'Ana', "
               "12345678, 3);"
               "INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, Participacion, idTiposTitulo) "
               "VALUES (%1, 'Gómez', 'Luis', 'Docente', 4);"
               "INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, idTiposTitulo) "
               "VALUES (%1, 'Núñez', 'Eva', 1);"
               "INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto, FechaInicio) "
               "VALUES (%1, 'Proyecto vinculado', '2005-12-31');"
               "INSERT INTO PublicacionesProductosFichas (IdPublicacionesProductosFichas, idTiposFicha, idFicha) "
               "VALUES (%3, 2, %1);"
               "INSERT INTO Productos (IdPublicacionesProductosFichas, Producto, Protegido, FechaSolicitud) "
               "VALUES (%3, 'Patente', 1, '2006-01-15');"
               "INSERT INTO PublicacionesProductosFichas (IdPublicacionesProductosFichas, idTiposFicha, idFicha) "
               "VALUES (%4, 2, %1);"
               "INSERT INTO Publicaciones (IdPublicacionesProductosFichas, idTipoPublicacion, Autores, "
               "AnioPublicacion, Publicacion) VALUES (%4, 2, 'Autores', '2006', 'Un libro');")
               .arg(a)
               .arg(1 + a % 9)
               .arg(2 * a)
               .arg(2 * a + 1);
  }
  {
    TdmFicha modulo;
    modulo.Conectar(carpeta);
    modulo.ndbFicha().EjecutarGuion(sql);
    modulo.Desconectar();
  }
  const QString archivo = carpeta + QStringLiteral(".qlv06");
  cfComprimir(carpeta + QStringLiteral("/*.nx1"), archivo);
  const QByteArray bytes = Contenido(archivo);
  cfEliminar(carpeta, true);
  QFile::remove(archivo);
  return bytes;
}

void EscribirSemillas(const QString& aplicacion, const QString& salida) {
  QDir().mkpath(salida);
  const auto semilla = [&](const char* nombre, const QByteArray& datos) {
    if (datos.isEmpty()) std::abort();
    Escribir(QDir(salida).filePath(QString::fromLatin1(nombre)), datos);
  };
  const QByteArray blanca = Contenido(aplicacion + QLatin1Char('/') + QString::fromUtf8(Instalacion::kFichaBlanco));
  semilla("en_blanco.qlv06", blanca);
  semilla("llena_1.qlv06", FichaLlena(aplicacion, 1));
  const QByteArray llena = FichaLlena(aplicacion, 12);
  semilla("llena_12.qlv06", llena);

  std::vector<TEntrada> entradas;
  if (!Desarmar(reinterpret_cast<const std::uint8_t*>(llena.constData()), std::size_t(llena.size()), entradas))
    std::abort();
  const QByteArray base = entradas.front().datos;
  semilla("llena_12_sin_comprimir.qlv06", Armar(entradas));
  const QByteArray otra = Contenido(aplicacion + QLatin1Char('/') + QString::fromUtf8(Instalacion::kSis40) +
                                    QStringLiteral("/datos.nx1"));
  semilla("otro_esquema.qlv06", Armar({{"datos.nx1", otra}}));
  semilla("cortada.qlv06", Armar({{"datos.nx1", base.left(base.size() / 2)}}));
  semilla("subiendo.qlv06", Armar({{"../../datos.nx1", base}}));
  semilla("absoluta.qlv06", Armar({{"/tmp/datos.nx1", base}}));
  semilla("con_carpeta.qlv06", Armar({{"a/datos.nx1", base}}));
  semilla("oculta.qlv06", Armar({{".datos.nx1", base}}));
  semilla("dos_archivos.qlv06", Armar({{"datos.nx1", base}, {"otro.nx1", QByteArray("texto")}}));
  semilla("vacia.qlv06", Armar({{"datos.nx1", QByteArray()}}));
  semilla("no_es_base.qlv06", Armar({{"datos.nx1", QByteArray(4096, 'x')}}));
  semilla("no_es_zip.qlv06", QByteArray("PK\x03\x04 esto no es un archivo comprimido"));
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* datos, std::size_t largo, std::size_t maximo);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* datos, std::size_t largo, std::size_t maximo,
                                               unsigned int semilla) {
  std::vector<TEntrada> entradas;
  if (semilla % 2 == 0 || !Desarmar(datos, largo, entradas)) return LLVMFuzzerMutate(datos, largo, maximo);
  TEntrada& entrada = entradas[semilla / 2 % entradas.size()];
  const qsizetype antes = entrada.datos.size();
  entrada.datos.resize(std::max<qsizetype>(antes + 64, 1));
  const std::size_t nuevo = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(entrada.datos.data()),
                                             std::size_t(antes), std::size_t(entrada.datos.size()));
  entrada.datos.resize(qsizetype(nuevo));
  const QByteArray armado = Armar(entradas);
  if (armado.isEmpty() || std::size_t(armado.size()) > maximo) return LLVMFuzzerMutate(datos, largo, maximo);
  std::memcpy(datos, armado.constData(), std::size_t(armado.size()));
  return std::size_t(armado.size());
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication aplicacion(*argc, *argv);
  FijarInteraccion(std::make_unique<TInteraccionMuda>());
  entorno = new TEntornoFuzz;
  // Before the application object goes: the module and the sandbox.
  std::atexit([] {
    delete entorno;
    entorno = nullptr;
  });
  if (!entorno->sandbox.isValid()) std::abort();
  entorno->aplicacion = entorno->sandbox.filePath(QStringLiteral("a/b/aplicacion"));
  QDir().mkpath(entorno->aplicacion);
  Entorno::FijarRutaAplicacion(entorno->aplicacion);
  entorno->controlador = std::make_unique<TControlador>();
  ErroresBD::FijarCarpeta(entorno->aplicacion);
  DatosInstalacion::Preparar(entorno->aplicacion + QLatin1Char('/'));
  entorno->archivo = entorno->sandbox.filePath(QStringLiteral("a/b/entrada.qlv06"));
  entorno->modulo = std::make_unique<TdmFicha>();
  QFile(entorno->archivo).open(QIODevice::WriteOnly);
  if (const QByteArray semillas = qgetenv("VEDAV_FICHA_SEMILLAS"); !semillas.isEmpty()) {
    EscribirSemillas(entorno->aplicacion, QString::fromLocal8Bit(semillas));
    std::exit(0);
  }
  entorno->propios = Archivos(entorno->sandbox.path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  {
    QFile archivo(entorno->archivo);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    archivo.write(reinterpret_cast<const char*>(datos), qint64(largo));
  }
  const QString carpeta = cfRutaSistema() + QString::fromUtf8(Instalacion::kTemporales) + QStringLiteral("/ficha");
  TdmFicha& modulo = *entorno->modulo;
  try {
    Abrir(modulo, entorno->archivo, carpeta);
  } catch (const EAbortoSilencioso&) {
  } catch (const std::exception&) {
    // The program's refusal.
  }
  modulo.Desconectar();
  cfEliminar(carpeta, true);

  const QSet<QString> ahora = Archivos(entorno->sandbox.path());
  for (const QString& nuevo : ahora - entorno->propios) {
    if (nuevo.endsWith(QStringLiteral("/Temporales")) || nuevo.endsWith(QLatin1String(ErroresBD::NombreArchivo)))
      continue;
    std::fprintf(stderr, "Archivo escrito fuera de la carpeta de trabajo: %s\n", qPrintable(nuevo));
    std::abort();
  }
  return 0;
}
