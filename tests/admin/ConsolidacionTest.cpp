// Consolidating a folder of record files: good records, a duplicate and the
// files that must be skipped, read back from the workbook's sheet XML, the
// CSV files and the SQLite database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "Consolidacion.h"
#include "FControlador.h"
#include "HerramientaFicha.h"
#include "TAdminPrueba.h"
#include "TImporte.h"

namespace {

using THoja = std::vector<QStringList>;

// The member of an archive, or empty when it is not there.
QByteArray Miembro(const QString& archivo, const char* nombre) {
  // Returns empty when the archive cannot be opened or the member is missing.
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
  if (!zip) return {};
  QByteArray bytes;
  zip_stat_t estado;
  if (zip_stat(zip, nombre, 0, &estado) == 0) {
    zip_file_t* f = zip_fopen(zip, nombre, 0);
    bytes.resize(qsizetype(estado.size));
    // A short read empties the result instead of returning partly filled bytes.
    if (f && zip_fread(f, bytes.data(), estado.size) != zip_int64_t(estado.size)) bytes.clear();
    if (f) zip_fclose(f);
  }
  // The archive was opened read-only, and zip_discard closes it without writing anything.
  zip_discard(zip);
  return bytes;
}

// The cells of a worksheet (inline strings or values), row by row, columns
// placed by their reference.
THoja LeerHoja(const QString& libro, int numero) {
  // Reads sheetN.xml straight from the workbook. Shared strings are not looked up, so only inline
  // strings and values come back.
  QXmlStreamReader xml(Miembro(libro, QStringLiteral("xl/worksheets/sheet%1.xml").arg(numero).toUtf8().constData()));
  THoja filas;
  int columna = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"row") {
      filas.emplace_back();
    } else if (xml.name() == u"c") {
      // The column comes from the letters of the reference. "C5" gives 3, then index 2; "AB7"
      // gives 1*26+2=28, then index 27.
      const QString ref = xml.attributes().value(QStringLiteral("r")).toString();
      columna = 0;
      for (QChar c : ref) {
        if (!c.isLetter()) break;
        columna = columna * 26 + (c.unicode() - 'A' + 1);
      }
      --columna;
    } else if ((xml.name() == u"v" || xml.name() == u"t") && !filas.empty()) {
      QStringList& fila = filas.back();
      while (fila.size() <= columna) fila << QString();
      fila[columna] = xml.readElementText();
    }
  }
  return filas;
}

// Every row of every table of a database, table by table.
QStringList Volcado(const QString& ruta) {
  sqlite3* base = nullptr;
  sqlite3_open_v2(QFile::encodeName(ruta).constData(), &base, SQLITE_OPEN_READONLY, nullptr);
  QStringList volcado, tablas;
  sqlite3_stmt* s = nullptr;
  // The name and SQL of every schema entry go first, so two databases match only if their
  // structure matches too.
  sqlite3_prepare_v2(base, "SELECT name, sql FROM sqlite_master ORDER BY name", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    tablas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    volcado << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  }
  sqlite3_finalize(s);
  for (const QString& tabla : tablas) {
    // Entries that cannot be selected from, such as indexes listed in sqlite_master, fail to
    // prepare and are skipped.
    if (sqlite3_prepare_v2(base, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla).toUtf8().constData(),
                           -1, &s, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s);
      continue;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
      // Each row is prefixed with its table name, for example "Investigadores|1|…". The tests
      // filter on that prefix.
      QStringList fila{tabla};
      for (int i = 0; i < sqlite3_column_count(s); ++i)
        fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
      volcado << fila.join(u'|');
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(base);
  return volcado;
}

// Returns empty when the file cannot be opened.
QByteArray Leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ConsolidacionTest : public TAdminPrueba {
 protected:
  void SetUp() override {
    TAdminPrueba::SetUp();
    entrada_ = Ruta() + QStringLiteral("entregas");
    QDir().mkpath(entrada_ + QStringLiteral("/sub"));
    QFile fuente(RutaFuentes() + QStringLiteral("/data/Vedav.edf"));
    ASSERT_TRUE(fuente.open(QIODevice::ReadOnly));
    QFile destino(Ruta() + QStringLiteral("Vedav.edf"));
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    destino.write(LineasEDF::Unir(LineasEDF::Dividir(QString::fromUtf8(fuente.readAll()))));
    definicion_ = destino.fileName();
    Preparar();
  }

  // The record now in the system record, as a record file; then emptied.
  void Entregar(const QString& nombre) {
    modulo_->Desconectar();
    // Packs the record straight into the deliveries folder and always empties the tables
    // afterwards. Each record therefore holds only what was added since the last one.
    cfComprimir(FichaSistema() + QStringLiteral("/*.nx1"), entrada_ + u'/' + nombre);
    for (const char* tabla : {"Actividades", "ActividadesInvestigacion", "Investigadores", "Publicaciones",
                              "Productos", "PublicacionesProductosFichas", "VinculacionOtrosProyectos"})
      Ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabla)));
  }

  // Creates an activity with objectives, a start date of 2021-03-01 and the given director, and
  // returns its id.
  qint64 Completa(const QString& actividad, const QString& apellido, const QString& nombre) {
    const qint64 id = NuevaActividad(actividad);
    Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = 'Objetivos', FechaInicio = :f; "
                            "UPDATE ActividadesInvestigacion SET DirectorApellido = :a, DirectorNombre = :n"),
             {{QStringLiteral("f"), QDate(2021, 3, 1)}, {QStringLiteral("a"), apellido}, {QStringLiteral("n"), nombre}});
    return id;
  }

  // good records, a duplicate, a record with missing information, and the
  // files to skip: damaged, hostile, not a zip, empty, another version.
  void Preparar() {
    // Alfa keeps Gómez and a book, and Beta keeps a patent. The activity with no name gives the
    // record with missing information.
    const qint64 alfa = Completa(QStringLiteral("Alfa"), QStringLiteral("Pérez"), QStringLiteral("Ana"));
    NuevoInvestigador(alfa, QStringLiteral("Gómez"));
    NuevaPublicacion(alfa, 3, QStringLiteral("Libro uno"));
    Entregar(QStringLiteral("a.qlv06"));
    const qint64 beta = Completa(QStringLiteral("Beta; \"dos\""), QStringLiteral("Ruiz"), QStringLiteral("Luis"));
    NuevoProducto(beta, true, QStringLiteral("Patente"));
    Entregar(QStringLiteral("sub/b.qlv06"));
    NuevaActividad(QString());
    Entregar(QStringLiteral("c-falta.qlv06"));
    QFile::copy(entrada_ + QStringLiteral("/a.qlv06"), entrada_ + QStringLiteral("/z-copia.qlv06"));

    QByteArray danado = Leer(entrada_ + QStringLiteral("/a.qlv06"));
    // Flips the bits of bytes 60 to 259 of a copy of a.qlv06. The size check keeps a shorter file
    // from being indexed past its end.
    for (qsizetype i = 60; i < 260 && i < danado.size(); ++i) danado[i] = char(danado[i] ^ 0x5A);
    Escribir(QStringLiteral("d-danado.qlv06"), danado);
    Escribir(QStringLiteral("e-texto.qlv06"), "esto no es una ficha");
    Escribir(QStringLiteral("f-vacio.qlv06"), {});
    // An entry that climbs out of the folder it would be unpacked into.
    int error = 0;
    // The second entry's "../" path would land outside the folder it is unpacked into.
    zip_t* zip = zip_open(QFile::encodeName(entrada_ + QStringLiteral("/g-hostil.qlv06")).constData(),
                          ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // The buffer is static, so it is still valid when zip_close reads it. zip_source_buffer was
    // given 0 for freeing and does not own the data.
    static const QByteArray contenido = Leer(FichaSistema() + QStringLiteral("/datos.nx1"));
    for (const char* nombre : {"datos.nx1", "../datos.nx1"})
      zip_file_add(zip, nombre, zip_source_buffer(zip, contenido.constData(), contenido.size(), 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
    // A record of another version of the form: a table it reads is missing.
    const QString otra = Ruta() + QStringLiteral("otra/datos.nx1");
    QDir().mkpath(Ruta() + QStringLiteral("otra"));
    QFile::copy(FichaSistema() + QStringLiteral("/datos.nx1"), otra);
    sqlite3* base = nullptr;
    sqlite3_open(QFile::encodeName(otra).constData(), &base);
    sqlite3_exec(base, "DROP TABLE Publicaciones", nullptr, nullptr, nullptr);
    sqlite3_close(base);
    cfComprimir(Ruta() + QStringLiteral("otra/*.nx1"), entrada_ + QStringLiteral("/h-otra.qlv06"));
  }

  void Escribir(const QString& nombre, const QByteArray& bytes) {
    QFile f(entrada_ + u'/' + nombre);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Extra arguments go after the deliveries folder, so they can add more inputs or flags.
  int Correr(const QString& salida, QString* errores = nullptr, const QStringList& mas = {}) {
    QString s, e;
    QTextStream ts(&s), te(&e);
    const int codigo = EjecutarHerramientaFicha(QStringList{QStringLiteral("--aplicacion"), Ruta(),
                                                            QStringLiteral("consolidar"), QStringLiteral("--definicion"),
                                                            definicion_, QStringLiteral("--salida"), salida, entrada_} +
                                                    mas,
                                                ts, te);
    if (errores) *errores = e;
    return codigo;
  }

  // The same run without the command line, used when the thread count matters.
  TOpcionesConsolidacion Opciones(const QString& destino, int hilos) const {
    TOpcionesConsolidacion o;
    o.entradas = {entrada_};
    o.destino = destino;
    o.definicion = definicion_;
    o.aplicacion = Ruta();
    o.hilos = hilos;
    return o;
  }

  // The files of a folder that a run left beside its output.
  static QStringList Temporales(const QString& carpeta) {
    // Lists what a run left beside its output under the "*.tmp-*" pattern, hidden entries
    // included.
    return QDir(carpeta).entryList({QStringLiteral("*.tmp-*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QString entrada_, definicion_;
};

// The rows whose column `c` holds `valor`.
std::vector<QStringList> Con(const THoja& hoja, int c, const QString& valor) {
  std::vector<QStringList> filas;
  for (const QStringList& f : hoja)
    if (f.value(c) == valor) filas.push_back(f);
  return filas;
}

}  // namespace

TEST_F(ConsolidacionTest, EveryGoodRowOnceEveryBadFileWithItsReasonAndExitThree) {
  const QString libro = Ruta() + QStringLiteral("consolidado.xlsx");
  QString errores;
  // Exit code 3: the good records are consolidated and five files are reported as skipped.
  ASSERT_EQ(Correr(libro, &errores), 3) << errores.toStdString();
  // Off a terminal, one line per skipped file.
  EXPECT_EQ(errores.split(u'\n', Qt::SkipEmptyParts).size(), 5) << errores.toStdString();
  EXPECT_TRUE(errores.contains(u"entregas/e-texto.qlv06: El archivo no es una ficha: no es un archivo zip."));
  // Sheets in order: Actividades, the ten grids, Diccionario, Fichas, Problemas.
  const THoja actividades = LeerHoja(libro, 1);
  // Row 0 holds section headings and row 1 the column titles, so data starts at row 2.
  ASSERT_GE(actividades.size(), 2u);
  EXPECT_EQ(actividades[1].value(0), u"Ficha");
  EXPECT_EQ(actividades[1].value(2), u"Denominación de la actividad");
  EXPECT_EQ(actividades[0].value(2), u"1 Actividad de investigación");
  // Columns are found by their titles, so the checks do not depend on where the columns sit.
  const int directorApellido = int(actividades[1].indexOf(QStringLiteral("Apellido")));
  const int monto = int(actividades[1].indexOf(QStringLiteral("Monto financiado")));
  const int inicio = int(actividades[1].indexOf(QStringLiteral("Fecha de inicio")));
  ASSERT_GT(directorApellido, 2);
  ASSERT_GT(monto, 2);
  EXPECT_EQ(actividades.size(), 2u + 3u);  // Alfa, Beta and the empty one; the copy is not repeated
  const auto alfa = Con(actividades, 2, QStringLiteral("Alfa"));
  ASSERT_EQ(alfa.size(), 1u);
  EXPECT_EQ(alfa[0].value(directorApellido), u"Pérez");
  EXPECT_EQ(alfa[0].value(monto), u"1234.5678");
  // Dates are written as day numbers counted from 1899-12-30, so 2021-03-01 is 44256.
  EXPECT_EQ(alfa[0].value(inicio).toDouble(), QDate(1899, 12, 30).daysTo(QDate(2021, 3, 1)));
  EXPECT_EQ(Con(actividades, 2, QStringLiteral("Beta; \"dos\"")).size(), 1u);

  // Sheets 2, 9 and 5 are the grids read here: participants, books and protected products.
  const THoja participantes = LeerHoja(libro, 2), libros = LeerHoja(libro, 9), protegidos = LeerHoja(libro, 5);
  ASSERT_EQ(Con(participantes, 3, QStringLiteral("Gómez")).size(), 1u);
  EXPECT_EQ(Con(participantes, 3, QStringLiteral("Gómez"))[0].value(1), alfa[0].value(1));  // the parent's key
  EXPECT_EQ(participantes.size(), 2u + 1u);
  EXPECT_EQ(Con(libros, 5, QStringLiteral("Libro uno")).size(), 1u);
  EXPECT_EQ(Con(protegidos, 3, QStringLiteral("Patente")).size(), 1u);

  // A header row plus one row per record file: a, b, c-falta and z-copia. Column 7 holds the
  // file's status.
  const THoja fichas = LeerHoja(libro, 13);
  ASSERT_EQ(fichas.size(), 1u + 4u);
  EXPECT_EQ(fichas[1].value(1), u"entregas/a.qlv06");
  EXPECT_EQ(fichas[1].value(7), u"Consolidada");
  ASSERT_EQ(Con(fichas, 1, QStringLiteral("entregas/z-copia.qlv06")).size(), 1u);
  EXPECT_EQ(Con(fichas, 1, QStringLiteral("entregas/z-copia.qlv06"))[0].value(7), u"Duplicada de entregas/a.qlv06");
  const auto falta = Con(fichas, 1, QStringLiteral("entregas/c-falta.qlv06"));
  ASSERT_EQ(falta.size(), 1u);
  // Column 4 holds the count of missing items and column 5 their details. Column 2 holds the
  // directors as "Apellido, Nombre".
  EXPECT_GE(falta[0].value(4).toInt(), 5);
  EXPECT_TRUE(falta[0].value(5).contains(u"1 - Completar la denominación de la actividad."));
  EXPECT_EQ(Con(fichas, 1, QStringLiteral("entregas/sub/b.qlv06"))[0].value(2), u"Ruiz, Luis");

  const THoja problemas = LeerHoja(libro, 14);
  // A header row plus the five skipped files. They come in name order, d to h, which is the order
  // of the motivos list.
  ASSERT_EQ(problemas.size(), 1u + 5u);
  const std::vector<std::pair<QString, QString>> motivos{
      {QStringLiteral("entregas/d-danado.qlv06"), QStringLiteral("dañado")},
      {QStringLiteral("entregas/e-texto.qlv06"), QStringLiteral("no es un archivo zip")},
      {QStringLiteral("entregas/f-vacio.qlv06"), QStringLiteral("vacío")},
      {QStringLiteral("entregas/g-hostil.qlv06"), QStringLiteral("carpeta")},
      {QStringLiteral("entregas/h-otra.qlv06"), QStringLiteral("otra versión del formulario")}};
  for (size_t i = 0; i < motivos.size(); ++i) {
    EXPECT_EQ(problemas[i + 1].value(0), motivos[i].first);
    EXPECT_TRUE(problemas[i + 1].value(1).contains(motivos[i].second)) << problemas[i + 1].value(1).toStdString();
  }
  // A successful run leaves no temporary file beside its output.
  EXPECT_TRUE(Temporales(Ruta()).isEmpty());
}

TEST_F(ConsolidacionTest, CsvAndSqliteAreTheSameWhateverTheThreads) {
  const QString uno = Ruta() + QStringLiteral("uno/c.csv"), dos = Ruta() + QStringLiteral("dos/c.csv");
  QDir().mkpath(Ruta() + QStringLiteral("uno"));
  QDir().mkpath(Ruta() + QStringLiteral("dos"));
  // One thread and four threads must give byte-identical CSV files.
  EXPECT_EQ(TConsolidacion::Ejecutar(Opciones(uno, 1)).consolidadas, 3);
  EXPECT_EQ(TConsolidacion::Ejecutar(Opciones(dos, 4)).consolidadas, 3);
  // The output c.csv becomes a folder c with one file per sheet, 14 in all.
  const QStringList archivos = QDir(Ruta() + QStringLiteral("uno/c")).entryList(QDir::Files);
  EXPECT_EQ(archivos.size(), 14);
  for (const QString& a : archivos)
    EXPECT_EQ(Leer(Ruta() + QStringLiteral("uno/c/") + a), Leer(Ruta() + QStringLiteral("dos/c/") + a)) << a.toStdString();
  const QByteArray actividades = Leer(Ruta() + QStringLiteral("uno/c/Actividades.csv"));
  // A UTF-8 BOM and a semicolon-separated header row open the file.
  EXPECT_TRUE(actividades.startsWith("\xEF\xBB\xBF" "Ficha;Actividad;"));
  // A value holding the separator is quoted, and its own quotes are doubled.
  EXPECT_TRUE(actividades.contains(";\"Beta; \"\"dos\"\"\";")) << actividades.toStdString();
  // Dates are written as dd/MM/yyyy and amounts with a decimal comma.
  EXPECT_TRUE(actividades.contains(";01/03/2021;"));
  EXPECT_TRUE(actividades.contains(";1234,5678;"));

  const QString base1 = Ruta() + QStringLiteral("uno/c.sqlite"), base2 = Ruta() + QStringLiteral("dos/c.sqlite");
  TConsolidacion::Ejecutar(Opciones(base1, 1));
  TConsolidacion::Ejecutar(Opciones(base2, 4));
  const QStringList volcado = Volcado(base1);
  // Both the table structure and every row must match whatever the thread count.
  EXPECT_EQ(volcado, Volcado(base2));
  EXPECT_EQ(volcado.filter(QRegularExpression(QStringLiteral("^Actividades\\|"))).size(), 3);
  EXPECT_EQ(volcado.filter(QRegularExpression(QStringLiteral("^Investigadores\\|1\\|.*Gómez"))).size(), 1);
  EXPECT_EQ(volcado.filter(QRegularExpression(QStringLiteral("^Problemas\\|"))).size(), 5);
}

TEST_F(ConsolidacionTest, AFailedOrCancelledRunLeavesNothingBehind) {
  // A destination that cannot be replaced: a folder of that name.
  const QString ocupado = Ruta() + QStringLiteral("ocupado.xlsx");
  QDir().mkpath(ocupado + QStringLiteral("/dentro"));
  QString errores;
  // The destination cannot be replaced, so the run exits 1 and leaves no temporary file.
  EXPECT_EQ(Correr(ocupado, &errores), 1);
  EXPECT_TRUE(errores.contains(u"No se pudo escribir el destino")) << errores.toStdString();
  EXPECT_TRUE(Temporales(Ruta()).isEmpty()) << Temporales(Ruta()).join(u' ').toStdString();

  for (const char* destino : {"cancelado.xlsx", "cancelado.csv", "cancelado.sqlite"}) {
    int llamadas = 0;
    const auto r = TConsolidacion::Ejecutar(Opciones(Ruta() + QString::fromLatin1(destino), 2),
                                            [&](const TProgresoConsolidacion&) { return ++llamadas < 3; });
    EXPECT_TRUE(r.cancelada);
    EXPECT_EQ(llamadas, 3);
  }
  // A cancelled run leaves neither a destination file nor any temporary file.
  EXPECT_TRUE(QDir(Ruta()).entryList({QStringLiteral("cancelado*")}).isEmpty());
  EXPECT_TRUE(Temporales(Ruta()).isEmpty());

  QString silencio;
  // With --sin-progreso and one more input that does not exist, the run exits 3 and writes nothing
  // at all to the error stream.
  EXPECT_EQ(Correr(Ruta() + QStringLiteral("otro.csv"), &silencio,
                   {QStringLiteral("--sin-progreso"), Ruta() + QStringLiteral("no-existe")}),
            3);
  EXPECT_TRUE(silencio.isEmpty()) << silencio.toStdString();

  QString uso;
  // A .txt destination is no known format, so the run exits 2 with the usage text.
  EXPECT_EQ(Correr(Ruta() + QStringLiteral("x.txt"), &uso), 2);
  EXPECT_TRUE(uso.startsWith(u"Uso: vedav-ficha")) << uso.toStdString();
}
