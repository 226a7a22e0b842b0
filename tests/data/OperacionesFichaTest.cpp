/*
 * Tests the record-file operations: rounding segment percentages, naming the optimisation work
 * folder, generating a record archive from the connected database, writing over an existing
 * target, and optimising an archive by compacting its tables. The fixture collects every progress
 * report through a callback, so tests can check the order of the texts and the final percentage.
 * Small libzip helpers read an archive's entry names and compression methods, and can write an
 * archive whose entries are stored rather than deflated. Most write tests accept exactly two
 * outcomes: the archive holds the record in use, or the write fails with a message naming the
 * cause and the old bytes are left untouched.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "OperacionesFicha.h"
#include "TBaseDatos.h"
#include "TFichaModuloPrueba.h"
#include "TnxMemQuery.h"

namespace {

// The entry names of an archive, sorted.
QStringList EntradasZip(const QString& archivo) {
  // An archive that cannot be opened gives an empty list, so a comparison against expected names
  // fails instead of reading a null handle.
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
  if (!zip) return {};
  QStringList nombres;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) nombres << QString::fromUtf8(zip_get_name(zip, i, 0));
  zip_discard(zip);
  nombres.sort();
  return nombres;
}

// The compression method of each entry of an archive.
QList<int> MetodosZip(const QString& archivo) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
  if (!zip) return {};
  QList<int> metodos;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t datos;
    // comp_method holds libzip's method code, such as ZIP_CM_STORE or ZIP_CM_DEFLATE; the last
    // optimisation test counts the deflated ones.
    zip_stat_index(zip, zip_uint64_t(i), 0, &datos);
    metodos << datos.comp_method;
  }
  zip_discard(zip);
  return metodos;
}

// The files of a folder in an archive whose entries are stored, not deflated,
// as other zip tools may write a record file.
bool ZipSinComprimir(const QString& carpeta, const QString& archivo) {
  int error = 0;
  // ZIP_TRUNCATE empties an existing archive. Nothing reaches the disk until zip_close, so
  // zip_discard below writes nothing.
  zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const QString& nombre : QDir(carpeta).entryList(QDir::Files)) {
    // Start 0 and length -1 take the whole file. The file is read when the archive is closed.
    zip_source_t* origen = zip_source_file(zip, QFile::encodeName(carpeta + QLatin1Char('/') + nombre).constData(), 0, -1);
    const zip_int64_t indice = zip_file_add(zip, nombre.toUtf8().constData(), origen, ZIP_FL_ENC_UTF_8);
    // Without ZIP_CM_STORE, libzip would deflate each entry by default. The helper needs stored
    // entries to show that optimisation rewrites such an archive.
    if (indice < 0 || zip_set_file_compression(zip, zip_uint64_t(indice), ZIP_CM_STORE, 0) < 0) {
      zip_discard(zip);
      return false;
    }
  }
  // Succeeds only if zip_close actually writes the archive.
  return zip_close(zip) == 0;
}

// A missing file reads the same as an empty one, so callers compare bytes without checking whether
// the file exists.
QByteArray Leer(const QString& ruta) {
  QFile archivo(ruta);
  return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

class OperacionesFichaTest : public TFichaModuloPrueba {
 protected:
  // Reports received, in order.
  std::vector<std::pair<int, QString>> informes_;
  // Each call to the callback appends a (percentage, text) pair. The lambda captures this, so it
  // must not outlive the test that created it.
  TProgresoFicha Progreso() {
    return [this](int porcentaje, const QString& texto) { informes_.emplace_back(porcentaje, texto); };
  }
  // Keeps only the texts, in the order they were reported.
  QStringList Textos() const {
    QStringList textos;
    for (const auto& informe : informes_) textos << informe.second;
    return textos;
  }
  // Ruta() is joined directly to the name, with no separator added.
  QString Destino(const QString& nombre) const { return Ruta() + nombre; }
};

// The expected values fit i·100/(n−1) rounded half to even. For example, 3 of 8 gives 300/7 ≈
// 42.86, which rounds to 43, and 1 of 5 gives exactly 25. A single table (0 of 1) must give 0 and
// not divide by zero.
TEST(PorcentajeSegmentoTest, RedondeaLasMitadesAlParYUnaSolaTablaEsCero) {
  std::vector<int> ocho;
  for (int i = 0; i < 8; ++i) ocho.push_back(PorcentajeSegmento(i, 8));
  EXPECT_EQ(ocho, (std::vector<int>{0, 14, 29, 43, 57, 71, 86, 100}));
  EXPECT_EQ(PorcentajeSegmento(0, 1), 0);
  EXPECT_EQ(PorcentajeSegmento(1, 5), 25);
  EXPECT_EQ(PorcentajeSegmento(1, 9), 12);  // 12.5 goes to the even 12
  EXPECT_EQ(PorcentajeSegmento(3, 9), 38);  // 37.5 goes to the even 38
}

// Only the base name up to its first dot names the folder, so "Informe.parcial.qlv06" maps to
// "Informe" under Temporales.
TEST_F(OperacionesFichaTest, LaCarpetaDeTrabajoEsElNombreHastaSuPrimerPunto) {
  const QString temporales = Ruta() + QStringLiteral("Temporales/");
  EXPECT_EQ(CarpetaOptimizacion(QStringLiteral("/x/Informe.parcial.qlv06")), temporales + QStringLiteral("Informe"));
  // A name with no dot is used whole. The next case has an empty stem before its first dot and
  // expects the fallback "ficha".
  EXPECT_EQ(CarpetaOptimizacion(QStringLiteral("/x/Ficha")), temporales + QStringLiteral("Ficha"));
  // Never "Temporales" itself, which holds every open record's folder.
  EXPECT_EQ(CarpetaOptimizacion(QStringLiteral("/x/.qlv06")), temporales + QStringLiteral("ficha"));
}

// Generation disconnects the record, packs its tables and reconnects it. All five reports must
// arrive in order, ending at 100.
TEST_F(OperacionesFichaTest, GenerarEscribeLasTablasDeLaFichaYVuelveAConectarla) {
  Conectar();
  NuevaActividad(QStringLiteral("Genética de poblaciones"));
  const QString destino = Destino(QStringLiteral("Nueva.qlv06"));

  EXPECT_TRUE(cfGenerarFicha(*modulo_, destino, Progreso()));

  EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Desconectando la ficha actual..."),
                                   QStringLiteral("Generando el código de integridad..."),
                                   QStringLiteral("Generando la Vedav del Sistema..."),
                                   QStringLiteral("Restaurando al estado anterior..."),
                                   QStringLiteral("Operación finalizada.")}));
  EXPECT_EQ(informes_.back().first, 100);
  // The archive holds exactly the .nx1 files of the system record folder, no more and no fewer.
  // Both lists are sorted.
  EXPECT_EQ(EntradasZip(destino), QDir(FichaSistema()).entryList({QStringLiteral("*.nx1")}, QDir::Files));
  // The database points back at the system record folder and the activities query is open again,
  // which shows the reconnect step ran.
  EXPECT_EQ(modulo_->ndbFicha().ObtenerCarpeta(), FichaSistema());
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());

  // The archive opens as a record with the activity in it.
  EXPECT_EQ(ActividadesEnArchivo(destino), 1);
}

// A read-only target must make generation throw EControlador, yet the restore step still runs. The
// restore text is the last report, so "Operación finalizada." is never sent.
TEST_F(OperacionesFichaTest, UnaGeneracionFallidaDejaElArchivoAnteriorYLaFichaConectada) {
  Conectar();
  const QString destino = Destino(QStringLiteral("Anterior.qlv06"));
  EscribirArchivo(QStringLiteral("Anterior.qlv06"), "no es un zip");
  // The owner keeps read permission only, so opening the file for writing is refused.
  QFile::setPermissions(destino, QFileDevice::ReadOwner);  // write-protected: refused
  EXPECT_THROW(cfGenerarFicha(*modulo_, destino, Progreso()), EControlador);
  QFile archivo(destino);
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(archivo.readAll(), QByteArray("no es un zip"));
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
  EXPECT_EQ(Textos().last(), QStringLiteral("Restaurando al estado anterior..."));
}

// Generar, Guardar (the record's folder written over its file) and the
// optimisation, each over a target that already holds something: afterwards
// the file holds exactly the record (read back table by table), or the
// operation failed naming the cause and the old file is byte for byte intact.
TEST_F(OperacionesFichaTest, CadaEscrituraDejaExactamenteLaFichaOElArchivoAnteriorIntacto) {
  // What the target path holds before each operation. Together with the three operations, this
  // gives 24 runs of the loop below.
  enum class TAntes { Nada, Futuras, MasNuevas, MismosDosSegundos, Vacio, NoEsZip, Protegido, CarpetaSoloLectura };
  enum class TOperacion { Generar, Guardar, Optimizar };
  const struct {
    const char* caso;
    TAntes antes;
    const char* error;  // part of the message; empty when it succeeds
  } casos[] = {
      {"sin destino", TAntes::Nada, ""},
      {"entradas con fecha futura", TAntes::Futuras, ""},
      {"entradas más nuevas que la ficha", TAntes::MasNuevas, ""},
      {"los mismos dos segundos", TAntes::MismosDosSegundos, ""},
      {"archivo de 0 bytes", TAntes::Vacio, ""},
      {"archivo que no es zip", TAntes::NoEsZip, ""},
      {"archivo protegido", TAntes::Protegido, "está protegido contra escritura"},
      {"carpeta de sólo lectura", TAntes::CarpetaSoloLectura, "no se puede escribir en la carpeta"},
  };
  // Builds the reference record: connected, one activity added, free pages left behind, then
  // disconnected.
  Conectar();
  NuevaActividad(QStringLiteral("La ficha en uso"));
  // Free pages, so that optimising must write the file (and is refused where it may not).
  DejarPaginasLibres();
  modulo_->Desconectar();
  // enUso is the dump that every successful write must reproduce.
  const QStringList enUso = VolcadoCarpeta(FichaSistema());
  const QString lugar = Ruta() + QStringLiteral("lugar");
  const QString destino = lugar + QStringLiteral("/Ficha.qlv06");
  const QString viejas = Ruta() + QStringLiteral("viejas");
  // Ten minutes back. The record's tables are set to this time before every case, so the dated
  // cases have a fixed point: a year ahead, one hour after, and the same instant. Zip entry times
  // have only two-second resolution, so the same instant cannot be told apart from the record's
  // time.
  const QDateTime hora = QDateTime::currentDateTime().addSecs(-600);
  for (const auto operacion : {TOperacion::Generar, TOperacion::Guardar, TOperacion::Optimizar}) {
    for (const auto& caso : casos) {
      // Operations are numbered 0, 1 and 2 in the trace, in the order of the loop.
      SCOPED_TRACE(std::string(caso.caso) + " / operación " + std::to_string(int(operacion)));
      // Write permission on lugar is restored first, because the previous case may have left the
      // folder read-only and the delete would then fail.
      QFile::setPermissions(lugar, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      cfEliminar(lugar, true);
      QDir().mkpath(lugar);
      // An archive with entries dated `fecha`: the blank record, or (to be
      // optimised) the record in use.
      const auto archivoFechado = [&](const QDateTime& fecha) {
        cfEliminar(viejas, true);
        // The blank record archive under Ruta() is the default source. Optimisation instead needs
        // the record in use, so its result can be compared with enUso.
        QString origen = Ruta() + QStringLiteral("AddFiles.RudoZuzez");
        if (operacion == TOperacion::Optimizar) {
          Conectar();
          // The archive is generated straight into destino. It is then unpacked and repacked so
          // that its entries carry the requested date.
          cfGenerarFicha(*modulo_, destino);
          modulo_->Desconectar();
          origen = destino;
        }
        // Unpacking into viejas, setting each table's modification time to fecha, and
        // recompressing gives every entry in destino that date.
        cfDescomprimir(origen, viejas);
        for (const QString& nombre : QDir(viejas).entryList(QDir::Files)) {
          QFile tabla(viejas + QLatin1Char('/') + nombre);
          ASSERT_TRUE(tabla.open(QIODevice::ReadWrite));
          tabla.setFileTime(fecha, QFileDevice::FileModificationTime);
        }
        cfComprimir(viejas + QStringLiteral("/*"), destino);
      };
      // The tables are set back to hora on every pass, because earlier cases connect to the record
      // and may change its files' times.
      for (const QString& nombre : QDir(FichaSistema()).entryList(QDir::Files)) {
        QFile tabla(FichaSistema() + QLatin1Char('/') + nombre);
        ASSERT_TRUE(tabla.open(QIODevice::ReadWrite));
        tabla.setFileTime(hora, QFileDevice::FileModificationTime);
      }
      switch (caso.antes) {
        // With nothing there, Guardar and Generar create the file. Optimisation has nothing to
        // work on, so it gets an archive dated hora.
        case TAntes::Nada: if (operacion == TOperacion::Optimizar) archivoFechado(hora); break;
        case TAntes::Futuras: archivoFechado(QDateTime::currentDateTime().addYears(1)); break;
        case TAntes::MasNuevas: archivoFechado(hora.addSecs(3600)); break;
        case TAntes::MismosDosSegundos: archivoFechado(hora); break;
        // A 0-byte file. Paths passed to EscribirArchivo are relative to Ruta().
        case TAntes::Vacio: EscribirArchivo(QStringLiteral("lugar/Ficha.qlv06"), {}); break;
        case TAntes::NoEsZip: EscribirArchivo(QStringLiteral("lugar/Ficha.qlv06"), "no es un zip"); break;
        case TAntes::Protegido:
          archivoFechado(hora);
          // The file exists and can be read but not written.
          QFile::setPermissions(destino, QFileDevice::ReadOwner);
          break;
        case TAntes::CarpetaSoloLectura:
          archivoFechado(hora);
          // The folder keeps read and traverse permission but loses write, so the file can be read
          // while nothing new can be created beside it.
          QFile::setPermissions(lugar, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
          break;
      }
      QFile previo(destino);
      // The bytes of the target before the operation; empty when there is no file.
      const QByteArray antes = previo.open(QIODevice::ReadOnly) ? previo.readAll() : QByteArray();
      previo.close();
      // A 0-byte or non-zip file cannot be optimised: it is no record file.
      const bool sinFicha = operacion == TOperacion::Optimizar &&
                            (caso.antes == TAntes::Vacio || caso.antes == TAntes::NoEsZip);
      // Stays empty on success. Only EControlador is caught, so any other exception fails the
      // test.
      QString mensaje;
      try {
        // Optimisation reports sizes through these; this test does not check them.
        double a = 0, d = 0;
        switch (operacion) {
          // Generar reconnects every time because the record was left disconnected. Guardar
          // compresses the system folder's .nx1 files straight over destino.
          case TOperacion::Generar: Conectar(); cfGenerarFicha(*modulo_, destino); modulo_->Desconectar(); break;
          case TOperacion::Guardar: cfComprimir(FichaSistema() + QStringLiteral("/*.nx1"), destino); break;
          case TOperacion::Optimizar: cfOptimizarFicha(destino, a, d); break;
        }
      } catch (const EControlador& error) {
        mensaje = error.Mensaje();
      }
      // A throw inside Generar could leave the module connected into the next case, so it is
      // disconnected again here.
      modulo_->Desconectar();
      // The failing cases: a protected file or folder expects its own text, while a 0-byte or
      // non-zip archive being optimised expects "descompresión". In every failing case the file
      // must still hold the bytes read before.
      if (*caso.error || sinFicha) {
        EXPECT_TRUE(mensaje.contains(QString::fromUtf8(*caso.error ? caso.error : "descompresión"))) << mensaje.toStdString();
        QFile ahora(destino);
        ASSERT_TRUE(ahora.open(QIODevice::ReadOnly));
        EXPECT_EQ(ahora.readAll(), antes);
      } else {
        // On success there must be no message, and the archive must read back as the reference
        // record.
        EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
        EXPECT_EQ(VolcadoArchivo(destino), enUso);
      }
      // Restored so that the listing below and the next case's delete can reach the folder.
      QFile::setPermissions(lugar, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      // Nothing of the program's own is left beside the file.
      EXPECT_EQ(QDir(lugar).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    }
  }
}

// The record gets two activities and free pages before it is generated. This lets optimisation
// shrink the archive and still keep both rows.
TEST_F(OperacionesFichaTest, OptimizarCompactaCadaTablaConservaLosDatosYBorraLaCarpetaDeTrabajo) {
  Conectar();
  NuevaActividad(QStringLiteral("Primera"));
  NuevaActividad(QStringLiteral("Segunda"));
  DejarPaginasLibres();
  const QString destino = Destino(QStringLiteral("Informe.parcial.qlv06"));
  cfGenerarFicha(*modulo_, destino);
  // Drops the generation's reports, so only optimisation's reports are checked.
  informes_.clear();

  double antes = 0, despues = 0;
  // antes and despues are sizes in KiB. For example, a 20480-byte result gives despues = 20.
  cfOptimizarFicha(destino, antes, despues, Progreso());

  EXPECT_DOUBLE_EQ(despues, QFileInfo(destino).size() / 1024.0);
  EXPECT_LT(despues, antes);  // the deleted rows' pages are gone
  EXPECT_EQ(informes_.front().second, QStringLiteral("Obteniendo estructura de la ficha..."));
  EXPECT_EQ(informes_.back(), std::make_pair(100, QStringLiteral("Guardando y eliminando archivos temporales...")));
  const QStringList textos = Textos();
  // Every report except the first (structure) and the last (saving) is one segment. For example, 9
  // reports mean "segmento 1 de 7".
  EXPECT_TRUE(textos.contains(QStringLiteral("Optimizando segmento 1 de %1...").arg(textos.size() - 2)));
  // The work folder named after "Informe" must be gone afterwards.
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Temporales/Informe")));
  EXPECT_TRUE(QDir(QFileInfo(destino).absolutePath()).entryList({QStringLiteral(".*vedav-nuevo")}, QDir::Hidden | QDir::Files).isEmpty());
  // The log must record both the parallel module being created and the Actividades table being
  // compacted.
  const QStringList bitacora = TextosBitacora();
  EXPECT_TRUE(bitacora.contains(
      QStringLiteral("FControlador.cfOptimizarFicha: Se está creando un módulo paralelo para la operación requerida")));
  EXPECT_TRUE(bitacora.contains(QStringLiteral("FControlador.cfOptimizarFicha: Se está compactando la tabla Actividades")));

  EXPECT_EQ(ActividadesEnArchivo(destino), 2);
}

// Neither a file that is not a database, nor a database that connects but
// whose queries cannot open, ever replaces the file, nor passes as optimised:
// with free pages ("otra": rebuilt without them, a replaced archive would
// differ) or without ("llena": nothing to compact, the archive would be kept).
TEST_F(OperacionesFichaTest, OptimizarUnArchivoQueNoEsUnaFichaLoDejaIntacto) {
  // "rota" holds 8192 'x' bytes named as a table, which is not a database at all.
  EscribirArchivo(QStringLiteral("rota/datos.nx1"), QByteArray(8192, 'x'));
  {
    // These databases live only in this block and are closed before their folders are packed into
    // archives.
    TBaseDatos otra(&sesion_);
    otra.FijarCarpeta(Ruta() + QStringLiteral("otra"));
    QDir().mkpath(otra.ObtenerCarpeta());
    otra.Abrir();
    otra.EjecutarGuion(QStringLiteral("CREATE TABLE Actividades (idActividades INTEGER PRIMARY KEY, Nombre TEXT)"));
    otra.EjecutarGuion(QStringLiteral("CREATE TABLE Relleno (Texto TEXT)"));
    for (int i = 0; i < 50; ++i)
      otra.EjecutarGuion(QStringLiteral("INSERT INTO Relleno (Texto) VALUES ('%1')").arg(QString(2000, QChar(u'a' + i % 26))));
    otra.EjecutarGuion(QStringLiteral("DROP TABLE Relleno"));
    // Guards the setup: without free pages, the "otra" case would test nothing different from
    // "llena".
    ASSERT_GT(otra.PaginasLibres(), 0);
    otra.Cerrar();
    TBaseDatos llena(&sesion_);
    llena.FijarCarpeta(Ruta() + QStringLiteral("llena"));
    QDir().mkpath(llena.ObtenerCarpeta());
    llena.Abrir();
    llena.EjecutarGuion(QStringLiteral("CREATE TABLE Actividades (idActividades INTEGER PRIMARY KEY, Nombre TEXT)"));
    ASSERT_EQ(llena.PaginasLibres(), 0);
    llena.Cerrar();
  }
  for (const char* nombre : {"rota", "otra", "llena"}) {
    SCOPED_TRACE(nombre);
    const QString destino = Destino(QString::fromLatin1(nombre) + QStringLiteral(".qlv06"));
    // Each folder's .nx1 files become an archive named after the folder.
    cfComprimir(Ruta() + QString::fromLatin1(nombre) + QStringLiteral("/*.nx1"), destino);
    QFile archivo(destino);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray antesBytes = archivo.readAll();
    archivo.close();

    double antes = 0, despues = 0;
    // Any exception is accepted, but the archive's bytes must stay exactly as packed.
    EXPECT_ANY_THROW(cfOptimizarFicha(destino, antes, despues));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), antesBytes);
  }
}

// With nothing to compact (a record just generated has no free pages) the
// archive stays byte for byte as it was, after the same reports; one whose
// entries are stored uncompressed is still written again, deflated.
TEST_F(OperacionesFichaTest, OptimizarSinNadaQueCompactarConservaElArchivoSiYaEstaComprimido) {
  Conectar();
  NuevaActividad(QStringLiteral("Sin páginas libres"));
  // Precondition: with no free pages there is nothing to compact.
  ASSERT_EQ(modulo_->ndbFicha().PaginasLibres(), 0);
  const QString generada = Destino(QStringLiteral("Generada.qlv06"));
  cfGenerarFicha(*modulo_, generada);
  modulo_->Desconectar();
  const QStringList enUso = VolcadoCarpeta(FichaSistema());
  const QString almacenada = Destino(QStringLiteral("Almacenada.qlv06"));
  // The same tables packed with stored entries, which optimisation must write again deflated.
  ASSERT_TRUE(ZipSinComprimir(FichaSistema(), almacenada));

  const struct {
    QString archivo;
    bool reescrito;
  } casos[] = {{generada, false}, {almacenada, true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo.toStdString());
    const QByteArray previo = Leer(caso.archivo);
    // Dated an hour back: a file written again, even with the same bytes, would be dated now.
    const QDateTime fecha = QDateTime::currentDateTime().addSecs(-3600);
    {
      QFile archivo(caso.archivo);
      ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
      ASSERT_TRUE(archivo.setFileTime(fecha, QFileDevice::FileModificationTime));
    }
    informes_.clear();
    double antes = 0, despues = 0;
    cfOptimizarFicha(caso.archivo, antes, despues, Progreso());

    // The bytes change exactly when the archive is expected to be rewritten.
    EXPECT_EQ(Leer(caso.archivo) != previo, caso.reescrito);
    // An archive that was kept still carries the date set an hour back.
    EXPECT_EQ(QFileInfo(caso.archivo).lastModified() != fecha, caso.reescrito);
    // antes is the old size in KiB, read before any rewrite.
    EXPECT_DOUBLE_EQ(antes, previo.size() / 1024.0);
    EXPECT_DOUBLE_EQ(despues, QFileInfo(caso.archivo).size() / 1024.0);
    if (caso.reescrito) {
      // Deflating the stored entries is what makes the rewritten file smaller.
      EXPECT_LT(despues, antes);
    } else {
      EXPECT_DOUBLE_EQ(despues, antes);
    }
    const QList<int> metodos = MetodosZip(caso.archivo);
    ASSERT_FALSE(metodos.isEmpty());
    // In both cases every entry ends up deflated: the kept archive already was, and the rewritten
    // one becomes so.
    EXPECT_EQ(metodos.count(ZIP_CM_DEFLATE), metodos.size());
    EXPECT_EQ(VolcadoArchivo(caso.archivo), enUso);
    EXPECT_EQ(informes_.front(), std::make_pair(0, QStringLiteral("Obteniendo estructura de la ficha...")));
    EXPECT_EQ(informes_.back(), std::make_pair(100, QStringLiteral("Guardando y eliminando archivos temporales...")));
    // The same rule as before: all reports except the first and last are segments.
    EXPECT_TRUE(Textos().contains(QStringLiteral("Optimizando segmento 1 de %1...").arg(informes_.size() - 2)));
    EXPECT_FALSE(QFileInfo::exists(CarpetaOptimizacion(caso.archivo)));
    // The trailing wildcard also catches hidden files that only start with the vedav-nuevo suffix.
    EXPECT_TRUE(QDir(Ruta()).entryList({QStringLiteral(".*vedav-nuevo*")}, QDir::Hidden | QDir::Files).isEmpty());
  }
}

// Leftovers from an interrupted run sit in the work folder that this archive's name maps to. The
// result must hold only the fresh datos.nx1, with the activity intact.
TEST_F(OperacionesFichaTest, OptimizarNoEmpaquetaLoQueDejoUnaOptimizacionInterrumpida) {
  Conectar();
  NuevaActividad(QStringLiteral("Única"));
  const QString destino = Destino(QStringLiteral("Informe.qlv06"));
  cfGenerarFicha(*modulo_, destino);
  // What a run killed half-way left in the work folder of the same name.
  EscribirArchivo(QStringLiteral("Temporales/Informe/datos.nx1"), QByteArray(8192, 'x'));
  EscribirArchivo(QStringLiteral("Temporales/Informe/Restos.nx1"), "de una optimización anterior");
  EscribirArchivo(QStringLiteral("Temporales/Informe/vedav_ab12cd.tmp"), "a medio escribir");

  double antes = 0, despues = 0;
  cfOptimizarFicha(destino, antes, despues);
  EXPECT_EQ(EntradasZip(destino), QStringList{QStringLiteral("datos.nx1")});
  EXPECT_EQ(ActividadesEnArchivo(destino), 1);
}

TEST_F(OperacionesFichaTest, OptimizarUnArchivoQueNoExisteEsUnaOperacionInvalida) {
  double antes = 0, despues = 0;
  try {
    // FAIL runs only if no exception is thrown. Any exception other than EOperacionInvalida
    // escapes and also fails the test.
    cfOptimizarFicha(Destino(QStringLiteral("no.qlv06")), antes, despues);
    FAIL();
  } catch (const EOperacionInvalida& error) {
    EXPECT_EQ(error.Mensaje(), QStringLiteral("No se pudo encontrar el archivo especificado. Por favor verifique la "
                                              "información y vuelva a intentar la operación"));
  }
}

}  // namespace
