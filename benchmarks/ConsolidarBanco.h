// The record files the consolidation benchmarks share: `n` files of 5
// activities each with 10 rows per grid and varied values, made from the
// blank record in an application folder of their own.
#pragma once

#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "Consolidacion.h"
#include "FichaBanco.h"

// Builds `cantidad` compressed record files under the temporary application folder and gives
// consolidation options that read them; the constructor does all the writing, so the files exist
// before any benchmark runs.
struct TEntornoConsolidar {
  banco::TAplicacionBanco aplicacion;
  // Valid only because `aplicacion` is declared first and so is constructed before this
  // initializer calls it.
  QString definicion = aplicacion.Definicion();
  QString fichas = aplicacion.carpeta.path() + QStringLiteral("/fichas");
  int cantidad = 0;

  explicit TEntornoConsolidar(int n) : cantidad(n) {
    aplicacion.modulo->Desconectar();
    QDir().mkpath(fichas);
    // Read once and copied into every file; if the blank record cannot be opened, each copy is
    // written empty.
    const QByteArray blanca = [&] {
      QFile f(TBaseDatos::ArchivoDe(Entorno::RutaAplicacion() + QStringLiteral("Vedav del Sistema")));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Fixed seed, so every run writes the same values and figures stay comparable.
    QRandomGenerator azar(2006);
    // One working file is reused for every record; this is safe because `Comprimir` has finished
    // its archive before the next iteration overwrites the file.
    const QString trabajo = aplicacion.carpeta.path() + QStringLiteral("/trabajo.nx1");
    for (int i = 0; i < n; ++i) {
      QFile copia(trabajo);
      copia.open(QIODevice::WriteOnly | QIODevice::Truncate);
      copia.write(blanca);
      copia.close();
      Llenar(trabajo, i, azar);
      // At most 500 files per subfolder, with a five-digit number; e.g. i = 1234 goes to
      // "2/ficha01234.qlv06".
      Comprimir(trabajo, fichas + QStringLiteral("/%1/ficha%2.qlv06").arg(i / 500).arg(i, 5, 10, QLatin1Char('0')));
    }
    QFile::remove(trabajo);
  }

  // Builds the whole record as one SQL script inside BEGIN/COMMIT and runs it in a single exec,
  // rather than issuing one call per row.
  static void Llenar(const QString& archivo, int ficha, QRandomGenerator& azar) {
    sqlite3* base = nullptr;
    sqlite3_open(QFile::encodeName(archivo).constData(), &base);
    QString guion = QStringLiteral("BEGIN;");
    const auto texto = [&](const char* prefijo) {
      return QStringLiteral("'%1 %2'").arg(QString::fromUtf8(prefijo)).arg(azar.bounded(100000));
    };
    const auto fecha = [&] {
      // Days stop at 28, so every month gives a valid date; years fall from 2015 to 2024.
      return QStringLiteral("'%1-%2-%3'").arg(2015 + azar.bounded(10)).arg(1 + azar.bounded(12), 2, 10, QLatin1Char('0'))
          .arg(1 + azar.bounded(28), 2, 10, QLatin1Char('0'));
    };
    for (int a = 1; a <= 5; ++a) {
      // With at most 5 activities per file, ids never collide across files: file 3 uses 31 to 35.
      const int id = ficha * 10 + a;
      // Activities 3 have no objectives (a % 3 is 0), so the missing-information report finds
      // something.
      guion += QStringLiteral("INSERT INTO Actividades (idActividades, idCarreras, idTipoActividad, Actividad, Objetivos, "
                              "FechaInicio, FechaFinalizacion) VALUES (%1, 7, 1, %2, %3, %4, %5);")
                   .arg(id)
                   .arg(texto("Actividad de investigación"), a % 3 ? texto("Objetivos") : QStringLiteral("NULL"), fecha(),
                        fecha());
      // The research row reuses the activity's id as its own key.
      guion += QStringLiteral("INSERT INTO ActividadesInvestigacion (idActividadesInvestigacion, idActividades, "
                              "DirectorApellido, DirectorNombre, AgenciaEvaluadora, InstitucionFinanciadora, "
                              "MontoFinanciado, idTiposInstitucionFinanciadora) VALUES (%1, %1, %2, %3, %4, %5, %6, %7);")
                   .arg(id)
                   .arg(texto("Apellido"), texto("Nombre"), texto("Agencia"), texto("Institución"))
                   .arg(azar.bounded(100000000))
                   .arg(1 + azar.bounded(4));
      // Ten rows for each grid of each activity.
      for (int r = 0; r < 10; ++r) {
        guion += QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, Participacion, "
                                "Categoria, idTiposTitulo) VALUES (%1, %2, %3, %4, 'I', 2);")
                     .arg(id)
                     .arg(texto("Apellido"), texto("Nombre"), r % 2 ? QStringLiteral("'Docente'") : QStringLiteral("NULL"));
        guion += QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto, "
                                "FechaInicio, Institucion) VALUES (%1, %2, %3, %4);")
                     .arg(id)
                     .arg(texto("Proyecto"), fecha(), texto("Institución"));
        // last_insert_rowid() must come right after its PublicacionesProductosFichas insert so
        // each product links to the row just added; the same holds for publications below.
        guion += QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, %1);"
                                "INSERT INTO Productos (IdPublicacionesProductosFichas, Producto, Protegido, "
                                "FechaSolicitud, Titular) VALUES (last_insert_rowid(), %2, %3, %4, %5);")
                     .arg(id)
                     .arg(texto("Producto"))
                     .arg(r % 2)
                     .arg(fecha(), texto("Titular"));
        guion += QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, %1);"
                                "INSERT INTO Publicaciones (IdPublicacionesProductosFichas, idTipoPublicacion, Autores, "
                                "AnioPublicacion, Publicacion, Expuesto) VALUES (last_insert_rowid(), %2, %3, '%4', %5, %6);")
                     .arg(id)
                     .arg(1 + r % 5)
                     .arg(texto("Autores"))
                     .arg(2015 + azar.bounded(10))
                     .arg(texto("Título"), texto("Revista"));
      }
    }
    guion += QStringLiteral("COMMIT;");
    sqlite3_exec(base, guion.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(base);
  }

  static void Comprimir(const QString& base, const QString& archivo) {
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at this path.
    zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* fuente = zip_source_file(zip, QFile::encodeName(base).constData(), 0, -1);
    // libzip reads `base` only when zip_close runs, so the working file must stay unchanged until
    // then.
    const zip_int64_t i = zip_file_add(zip, "datos.nx1", fuente, 0);
    zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    zip_close(zip);
  }

  // The input is the whole records folder; the destination is placed in the temporary folder, so
  // each benchmark's output is removed with it.
  TOpcionesConsolidacion Opciones(const QString& destino, bool requeridos) const {
    TOpcionesConsolidacion o;
    o.entradas = {fichas};
    o.destino = aplicacion.carpeta.path() + u'/' + destino;
    o.definicion = definicion;
    o.aplicacion = Entorno::RutaAplicacion();
    o.requeridos = requeridos;
    return o;
  }
};
