/*
 * Reads one record file for a consolidation entirely in memory. LeerFichaConsolidacion loads the
 * file's bytes within a size limit and hashes them. Inflar finds the record database entry in the
 * zip and inflates exactly its declared size. SQLite then deserializes those bytes read-only into
 * an in-memory connection, Comprobar runs the record checks, LeerResumen gathers activities,
 * directors and a signature, and LeerHoja reads each sheet through SelectHoja. Every refusal is
 * thrown as EProblema and ends as text in the result's problema, with rows and database bytes
 * cleared.
 */
#include "ConsolidacionLector.h"

#include <sqlite3.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

#include "ComprobacionFicha.h"
#include "TBaseDatos.h"
#include "TZipComun.h"

namespace {

// A record file is a few hundred kilobytes; anything far beyond is not one,
// and reading it whole would only load the machine.
constexpr qint64 kArchivoMaximo = qint64(256) << 20;
// 1 << 30 bytes, 1 GiB. The cap applies to each entry and to the sum of all declared sizes; the
// file itself is capped at 256 MiB.
constexpr zip_uint64_t kBaseMaxima = zip_uint64_t(1) << 30;

// Used when a query cannot be prepared, which for these fixed queries means a table or column the
// sheets read is absent.
const QString kOtraVersion = QStringLiteral("La ficha corresponde a otra versión del formulario (%1).");
const QString kDanado = QStringLiteral("El archivo está dañado (%1).");

// Deleters for unique_ptr. zip_discard closes the archive without writing anything back.
struct TCerrarZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct TCerrarEntrada {
  void operator()(zip_file_t* e) const { zip_fclose(e); }
};
struct TCerrarBase {
  void operator()(sqlite3* b) const { sqlite3_close_v2(b); }
};
struct TCerrarSentencia {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using TSentencia = std::unique_ptr<sqlite3_stmt, TCerrarSentencia>;

// Carries a refusal reason inside this file; LeerFichaConsolidacion catches every one.
class EProblema {
 public:
  explicit EProblema(QString texto) : texto(std::move(texto)) {}
  QString texto;
};

// The record database of the archive, inflated and checked to its last byte.
QByteArray Inflar(const QByteArray& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // With freep 0 the source does not own the bytes, so they must outlive the archive; they belong
  // to the caller for the whole call.
  zip_source_t* fuente = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  if (!fuente) throw EProblema(kDanado.arg(QString::fromLocal8Bit(zip_error_strerror(&error))));
  // ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it.
  std::unique_ptr<zip_t, TCerrarZip> zip(zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    // A failed open leaves the source with the caller, so it is freed here; after a successful
    // open the archive owns it.
    zip_source_free(fuente);
    const int codigo = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (codigo == ZIP_ER_NOZIP) throw EProblema(QStringLiteral("El archivo no es una ficha: no es un archivo zip."));
    throw EProblema(kDanado.arg(ZipComun::TextoError(codigo)));
  }
  const zip_int64_t entradas = zip_get_num_entries(zip.get(), 0);
  if (entradas <= 0) throw EProblema(QStringLiteral("El archivo está vacío: no contiene ninguna tabla."));
  const QByteArray nombreBase = QFileInfo(TBaseDatos::ArchivoDe(QString())).fileName().toUtf8();
  zip_int64_t indiceBase = -1;
  zip_uint64_t total = 0, tamanoBase = 0;
  for (zip_int64_t i = 0; i < entradas; ++i) {
    zip_stat_t estado;
    zip_stat_init(&estado);
    // An entry with no known size is refused, because sizes are summed below.
    if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &estado) != 0 || !(estado.valid & ZIP_STAT_SIZE))
      throw EProblema(kDanado.arg(ZipComun::TextoError(zip.get())));
    const QByteArray nombre = estado.name ? QByteArray(estado.name) : QByteArray();
    // Any entry that Rechazo refuses refuses the whole file, even when it is not the database
    // entry.
    if (const QString rechazo = ZipComun::Rechazo(zip.get(), zip_uint64_t(i), nombre); !rechazo.isEmpty())
      throw EProblema(QStringLiteral("El archivo no es una ficha válida: %1 (\"%2\").")
                          .arg(rechazo, QString::fromUtf8(nombre)));
    // The sum is checked at every step. Two entries declaring 600 MiB each reach 1200 MiB, above
    // the 1024 MiB cap, and the file is refused at the second one.
    total += estado.size;
    if (total > kBaseMaxima || estado.size > kBaseMaxima)
      throw EProblema(QStringLiteral("El archivo declara un contenido desmedido para una ficha; no se lee."));
    if (nombre == nombreBase) {
      indiceBase = i;
      tamanoBase = estado.size;
    }
  }
  if (indiceBase < 0)
    throw EProblema(QStringLiteral("El archivo no contiene la base de datos de una ficha (\"%1\").")
                        .arg(QString::fromUtf8(nombreBase)));
  std::unique_ptr<zip_file_t, TCerrarEntrada> entrada(zip_fopen_index(zip.get(), zip_uint64_t(indiceBase), 0));
  if (!entrada) throw EProblema(kDanado.arg(ZipComun::TextoError(zip.get())));
  // One byte more than declared, to notice an entry that inflates further.
  QByteArray base(qsizetype(tamanoBase) + 1, Qt::Uninitialized);
  qsizetype leidos = 0;
  while (leidos < base.size()) {
    const zip_int64_t n = zip_fread(entrada.get(), base.data() + leidos, zip_uint64_t(base.size() - leidos));
    if (n < 0) throw EProblema(kDanado.arg(QString::fromLocal8Bit(zip_file_strerror(entrada.get()))));
    // Zero bytes means the entry has ended.
    if (n == 0) break;
    leidos += qsizetype(n);
  }
  // Declared 1000 bytes: the buffer holds 1001. A stream that inflates further fills it to 1001,
  // and a shorter one stops below 1000; both differ from 1000 and are refused.
  if (leidos != qsizetype(tamanoBase))
    throw EProblema(kDanado.arg(QStringLiteral("su contenido no coincide con el tamaño que declara")));
  base.truncate(leidos);
  return base;
}

QString TextoMotor(sqlite3* base) { return QString::fromUtf8(sqlite3_errmsg(base)); }

// A failed prepare is reported by filling `problema` with SQLite's message; by default the failure
// is taken as a version mismatch.
TSentencia Preparar(sqlite3* base, const QString& sql, const QString& problema = kOtraVersion) {
  sqlite3_stmt* crudo = nullptr;
  const QByteArray texto = sql.toUtf8();
  if (sqlite3_prepare_v2(base, texto.constData(), int(texto.size()), &crudo, nullptr) != SQLITE_OK) {
    sqlite3_finalize(crudo);
    throw EProblema(problema.arg(TextoMotor(base)));
  }
  return TSentencia(crudo);
}

// The length comes from sqlite3_column_bytes; SQL NULL gives a null QString.
QString Texto(sqlite3_stmt* s, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, i)) : QString();
}

// SQL NULL gives a default-constructed value. In a lookup column any value is read as an integer
// key and searched in the sorted table: a present key 3 gives its text, an absent key 7 gives the
// text "7".
TValorConsolidado Valor(sqlite3_stmt* s, int i, const TColumnaConsolidada* columna) {
  TValorConsolidado v;
  const int clase = sqlite3_column_type(s, i);
  if (clase == SQLITE_NULL) return v;
  if (columna && columna->lookup) {
    const std::int64_t clave = sqlite3_column_int64(s, i);
    const auto& tabla = *columna->lookup;
    const auto it = std::lower_bound(tabla.begin(), tabla.end(), clave,
                                     [](const auto& par, std::int64_t c) { return par.first < c; });
    v.tipo = TValorConsolidado::Tipo::Texto;
    v.texto = it != tabla.end() && it->first == clave ? it->second : QString::number(clave);
    return v;
  }
  // The declared type decides only when the storage class agrees: a DATE column holding an integer
  // falls through to Entero.
  const QByteArray declarado = QByteArray(sqlite3_column_decltype(s, i)).toUpper();
  if (declarado == "DATE" && clase == SQLITE_TEXT) {
    v.tipo = TValorConsolidado::Tipo::Fecha;
    v.texto = Texto(s, i);
  } else if (declarado == "CURRENCY" && clase == SQLITE_INTEGER) {
    v.tipo = TValorConsolidado::Tipo::Importe;
    v.entero = sqlite3_column_int64(s, i);
  } else if (declarado == "BOOLEAN" && clase == SQLITE_INTEGER) {
    v.tipo = TValorConsolidado::Tipo::Booleano;
    v.entero = sqlite3_column_int64(s, i) != 0;
  } else if (clase == SQLITE_INTEGER) {
    v.tipo = TValorConsolidado::Tipo::Entero;
    v.entero = sqlite3_column_int64(s, i);
  } else if (clase == SQLITE_FLOAT) {
    v.tipo = TValorConsolidado::Tipo::Real;
    v.real = sqlite3_column_double(s, i);
  } else {
    v.tipo = TValorConsolidado::Tipo::Texto;
    v.texto = Texto(s, i);
  }
  return v;
}

// The same check the program makes when it opens a record, so a file it
// would refuse is not consolidated: the structure of every page and index,
// then the record's tables and columns (and no triggers).
void Comprobar(sqlite3* base) {
  // Only a generic reason is shown for an integrity failure, while the schema problem's own text
  // is passed on.
  if (const QString problema = ProblemaIntegridadFicha(base); !problema.isEmpty())
    throw EProblema(kDanado.arg(QStringLiteral("la base de datos de la ficha no está íntegra")));
  if (const QString problema = ProblemaEsquemaFicha(base); !problema.isEmpty()) throw EProblema(kOtraVersion.arg(problema));
}

// Ordered by id, so the same content always gives the same signature. A director reads "Apellido,
// Nombre", or one part alone when the other is blank. The std::set removes repeats and sorts. The
// signature joins id, director and activity with \x1f and the rows with \x1e.
void LeerResumen(sqlite3* base, TFichaLeida& ficha) {
  TSentencia s = Preparar(base, QStringLiteral(
                                    "SELECT AI.idActividadesInvestigacion, AI.DirectorApellido, AI.DirectorNombre, "
                                    "A.Actividad FROM Actividades A INNER JOIN ActividadesInvestigacion AI ON "
                                    "(A.idActividades=AI.idActividades) WHERE (A.idTipoActividad = 1) ORDER BY 1"));
  std::set<QString> directores;
  QStringList firma;
  int paso;
  while ((paso = sqlite3_step(s.get())) == SQLITE_ROW) {
    ++ficha.actividades;
    const QString apellido = Texto(s.get(), 1).trimmed(), nombre = Texto(s.get(), 2).trimmed();
    QString director = apellido;
    if (!nombre.isEmpty()) director += (director.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
    if (!director.isEmpty()) directores.insert(director);
    firma << QStringLiteral("%1\x1f%2\x1f%3").arg(sqlite3_column_int64(s.get(), 0)).arg(director, Texto(s.get(), 3));
  }
  // A step that stops without SQLITE_DONE is an engine error, reported as damage.
  if (paso != SQLITE_DONE) throw EProblema(kDanado.arg(TextoMotor(base)));
  ficha.directores = QStringList(directores.begin(), directores.end());
  ficha.firma = firma.join(u'\x1e');
}

// The first fijas values (key, plus parent when there is one) carry no lookup; column c is then
// read at select position fijas + c.
std::vector<TFilaConsolidada> LeerHoja(sqlite3* base, const THojaConsolidada& hoja) {
  TSentencia s = Preparar(base, SelectHoja(hoja));
  const int fijas = hoja.padre.isEmpty() ? 1 : 2;
  std::vector<TFilaConsolidada> filas;
  int paso;
  while ((paso = sqlite3_step(s.get())) == SQLITE_ROW) {
    TFilaConsolidada fila;
    fila.reserve(hoja.columnas.size() + size_t(fijas));
    for (int i = 0; i < fijas; ++i) fila.push_back(Valor(s.get(), i, nullptr));
    for (size_t c = 0; c < hoja.columnas.size(); ++c) fila.push_back(Valor(s.get(), fijas + int(c), &hoja.columnas[c]));
    filas.push_back(std::move(fila));
  }
  if (paso != SQLITE_DONE) throw EProblema(kDanado.arg(TextoMotor(base)));
  return filas;
}

}  // namespace

// Key K, parent P, expressions E1 and E2, desde D give "SELECT K, P, E1, E2 D ORDER BY 1", so rows
// come ordered by key.
QString SelectHoja(const THojaConsolidada& hoja) {
  QStringList expresiones{hoja.clave};
  if (!hoja.padre.isEmpty()) expresiones << hoja.padre;
  for (const QString& e : hoja.expresiones) expresiones << e;
  return QStringLiteral("SELECT ") + expresiones.join(QStringLiteral(", ")) + u' ' + hoja.desde + QStringLiteral(
                                                                                                      " ORDER BY 1");
}

TFichaLeida LeerFichaConsolidacion(const QString& ruta, const QString& nombre,
                                   const std::vector<THojaConsolidada>& hojas, TOpcionesLectura opciones) {
  TFichaLeida ficha;
  ficha.ruta = ruta;
  ficha.nombre = nombre;
  try {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
      throw EProblema(QStringLiteral("No se pudo leer el archivo (%1).").arg(archivo.errorString()));
    // An empty file is refused before anything is read.
    if (archivo.size() == 0) throw EProblema(QStringLiteral("El archivo está vacío."));
    if (archivo.size() > kArchivoMaximo)
      throw EProblema(QStringLiteral("El archivo es demasiado grande para ser una ficha."));
    const QByteArray bytes = archivo.readAll();
    // A read shorter than the reported size is refused rather than inflated.
    if (bytes.size() != archivo.size())
      throw EProblema(QStringLiteral("No se pudo leer el archivo (%1).").arg(archivo.errorString()));
    // Hex SHA-256 of the archive bytes exactly as read.
    ficha.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    QByteArray datos = Inflar(bytes);

    sqlite3* crudo = nullptr;
    const int abierta = sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, TCerrarBase> base(crudo);
    if (abierta != SQLITE_OK) throw EProblema(kDanado.arg(TextoMotor(crudo)));
    // Read-only over the bytes as they are: nothing is copied or written.
    if (sqlite3_deserialize(base.get(), "main", reinterpret_cast<unsigned char*>(datos.data()), datos.size(),
                            datos.size(), SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
      throw EProblema(kDanado.arg(TextoMotor(base.get())));
    // The checks run before any query, so a refused database is never read.
    Comprobar(base.get());
    LeerResumen(base.get(), ficha);
    if (opciones.filas) {
      ficha.filas.reserve(hojas.size());
      for (const THojaConsolidada& hoja : hojas) ficha.filas.push_back(LeerHoja(base.get(), hoja));
    } else {
      // The tables the sheets read must be there, rows read or not.
      for (const THojaConsolidada& hoja : hojas) Preparar(base.get(), SelectHoja(hoja));
    }
    // The connection is closed before datos is moved, because the deserialized database reads
    // straight from datos' buffer, which SQLite does not own.
    base.reset();
    if (opciones.base) ficha.base = std::move(datos);
  } catch (const EProblema& problema) {
    ficha.problema = problema.texto;
    ficha.filas.clear();
    ficha.base.clear();
  } catch (const std::bad_alloc&) {
    ficha.problema = QStringLiteral("No hay memoria suficiente para leer el archivo.");
    ficha.filas.clear();
    ficha.base.clear();
  }
  return ficha;
}
