// Writing over an existing target: whatever the target held (entries of any
// date, an empty file, a file that is not an archive), afterwards it holds
// exactly the files written, or the write failed with its cause and the old
// target is byte for byte as it was.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "EZip.h"
#include "TCompresorZip.h"
#include "TDescompresorZip.h"

namespace {

void Escribir(const QString& ruta, const QByteArray& contenido, const QDateTime& hora) {
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  archivo.write(contenido);
  archivo.flush();  // a later flush would move the time again
  archivo.setFileTime(hora, QFileDevice::FileModificationTime);
}

QByteArray Leer(const QString& ruta) {
  QFile archivo(ruta);
  return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}

std::map<QString, QByteArray> Contenido(const QString& carpeta) {
  std::map<QString, QByteArray> contenido;
  for (const QString& nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
    contenido[nombre] = Leer(carpeta + QLatin1Char('/') + nombre);
  return contenido;
}

enum class TAntes { Nada, EntradasFuturas, EntradasMasNuevas, MismosDosSegundos, Vacio, NoEsZip, Protegido, CarpetaSoloLectura };

TEST(TZipActualizacionTest, ElDestinoTerminaConExactamenteLoEscritoOIntactoConLaCausa) {
  const QDateTime hora(QDate(2026, 12, 13), QTime(10, 30, 0));
  const struct {
    const char* caso;
    TAntes antes;
    const char* causa;  // empty: the write succeeds
  } casos[] = {
      {"sin destino", TAntes::Nada, ""},
      {"entradas con fecha futura", TAntes::EntradasFuturas, ""},
      {"entradas más nuevas que las tablas", TAntes::EntradasMasNuevas, ""},
      {"los mismos dos segundos", TAntes::MismosDosSegundos, ""},
      {"archivo de 0 bytes", TAntes::Vacio, ""},
      {"archivo que no es zip", TAntes::NoEsZip, ""},
      {"archivo protegido", TAntes::Protegido, "está protegido contra escritura"},
      {"carpeta de sólo lectura", TAntes::CarpetaSoloLectura, "no se puede escribir en la carpeta"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    QTemporaryDir raiz;
    const QString origen = raiz.filePath(QStringLiteral("origen"));
    const QString lugar = raiz.filePath(QStringLiteral("lugar"));
    QDir().mkpath(origen);
    QDir().mkpath(lugar);
    const QString archivo = lugar + QStringLiteral("/ficha.qlv06");
    TCompresorZip compresor;
    compresor.FijarNombreArchivo(archivo);
    compresor.ListaArchivos() = {origen + QStringLiteral("/*")};

    // What the target holds before: an archive of older contents with an
    // entry the record no longer has, dated as the case says.
    const auto archivoViejo = [&](const QDateTime& entradas) {
      Escribir(origen + QStringLiteral("/Actividades.nx1"), "viejo", entradas);
      Escribir(origen + QStringLiteral("/Quitada.nx1"), "quitada", entradas);
      ASSERT_EQ(compresor.Comprimir(), 2);
      QFile::remove(origen + QStringLiteral("/Quitada.nx1"));
    };
    switch (caso.antes) {
      case TAntes::Nada: break;
      case TAntes::EntradasFuturas: archivoViejo(QDateTime::currentDateTime().addYears(1)); break;
      case TAntes::EntradasMasNuevas: archivoViejo(hora.addSecs(3600)); break;
      case TAntes::MismosDosSegundos: archivoViejo(hora); break;
      case TAntes::Vacio: Escribir(archivo, {}, hora); break;
      case TAntes::NoEsZip: Escribir(archivo, "no soy un zip", hora); break;
      case TAntes::Protegido:
        archivoViejo(hora);
        QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        break;
      case TAntes::CarpetaSoloLectura:
        archivoViejo(hora);
        QFile::setPermissions(lugar, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        break;
    }
    // The record now: same sizes as before where it can, older dates.
    Escribir(origen + QStringLiteral("/Actividades.nx1"), "nuevo", hora.addSecs(1));
    Escribir(origen + QStringLiteral("/Sin punto"), "tabla sin extensión", hora);
    const QByteArray previo = Leer(archivo);

    if (*caso.causa) {
      try {
        compresor.Comprimir();
        ADD_FAILURE() << "se esperaba un error";
      } catch (const EZip& error) {
        EXPECT_TRUE(error.Causa().contains(QString::fromUtf8(caso.causa))) << error.Causa().toStdString();
      }
      EXPECT_EQ(Leer(archivo), previo);
    } else {
      EXPECT_EQ(compresor.Comprimir(), 2);
      const QString leido = raiz.filePath(QStringLiteral("leido"));
      TDescompresorZip().Descomprimir(archivo, leido);
      EXPECT_EQ(Contenido(leido), (std::map<QString, QByteArray>{{QStringLiteral("Actividades.nx1"), "nuevo"},
                                                                  {QStringLiteral("Sin punto"), "tabla sin extensión"}}));
    }
    QFile::setPermissions(lugar, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Nothing of the writer's own is left beside the target.
    EXPECT_EQ(QDir(lugar).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}

TEST(TZipActualizacionTest, SoloLosTemporalesDelEscritorSeReconocenComoRestos) {
  const struct {
    const char* nombre;
    bool temporal;
  } casos[] = {
      {".ficha.qlv06.vedav-nuevo", true},
      {".ficha.qlv06.vedav-nuevo.Ab12Zx", true},  // libzip's file beside ours
      {".Mi ficha.vedav-nuevo", true},
      {"ficha.qlv06.vedav-nuevo", false},          // not hidden: not a name we make
      {".ficha.qlv06", false},
      {"ficha.qlv06.Ab12Zx", false},
      {".ficha.qlv06.vedav-nuevo.largo1234", false},
      {".vedav-nuevo", false},
  };
  QTemporaryDir carpeta;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(TCompresorZip::EsTemporal(QString::fromUtf8(caso.nombre)), caso.temporal);
    QFile archivo(carpeta.filePath(QString::fromUtf8(caso.nombre)));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(TCompresorZip::LimpiarTemporales(carpeta.path()), 3);
  for (const auto& caso : casos)
    EXPECT_EQ(QFile::exists(carpeta.filePath(QString::fromUtf8(caso.nombre))), !caso.temporal) << caso.nombre;
}

}  // namespace
