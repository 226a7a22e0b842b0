/*
 * Builds the open and save dialog descriptions for record files and keeps the recent record
 * folders in the settings as one newline-separated string. RecordarFicha moves a folder to the
 * front of that list. CarpetaInicialFichas takes the newest listed folder that still exists, and
 * each dialog reads that folder when it is built, so a file remembered earlier decides where the
 * next dialog opens. Folders under the installation or the user's data folder are never stored,
 * and are skipped when read from the list.
 */
#include "DialogosArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "FControlador.h"
#include "TConfiguracion.h"
#include "TEntorno.h"

namespace {

const QString kSeccion = QStringLiteral("General");
const QString kCarpetas = QStringLiteral("CarpetasFichas");
constexpr int kMaximoCarpetas = 10;

// Shared by both dialogs. The starting folder is computed anew each time a dialog is built, so it
// follows the latest RecordarFicha.
TDialogoArchivo DialogoFicha(const QString& titulo, bool confirmar) {
  TDialogoArchivo dialogo;
  dialogo.Titulo = titulo;
  dialogo.Carpeta = CarpetaInicialFichas();
  dialogo.Filtros = {QStringLiteral("Fichas 2006 (*.qlv06)"), QStringLiteral("Todos los archivos (*)")};
  dialogo.ExtensionPorDefecto = QStringLiteral("qlv06");
  dialogo.ConfirmarSobrescribir = confirmar;
  return dialogo;
}

// The installation's folder or the user's data folder (backups, working folders).
bool EsCarpetaPrograma(const QString& carpeta) {
  // A slash is added on both sides so the test matches whole folder names. With the application in
  // /opt/app, the folder /opt/app2 gives "/opt/app2/", which does not start with "/opt/app/";
  // /opt/app itself and /opt/app/x do match.
  const QString dentro = QDir::cleanPath(carpeta) + QLatin1Char('/');
  return dentro.startsWith(QDir::cleanPath(Entorno::RutaAplicacion()) + QLatin1Char('/')) ||
         dentro.startsWith(QDir::cleanPath(Entorno::CarpetaDatos()) + QLatin1Char('/'));
}

}  // namespace

TDialogoArchivo DialogoAbrirFicha() { return DialogoFicha(QStringLiteral("Abrir"), false); }

TDialogoArchivo DialogoGuardarFicha(const QString& sugerido) {
  TDialogoArchivo dialogo = DialogoFicha(QStringLiteral("Guardar"), true);
  dialogo.Archivo = sugerido;
  return dialogo;
}

QStringList CarpetasRecientesFichas() {
  // Empty lines are dropped, so an unset setting gives an empty list. A longer stored list is cut
  // to its first ten entries.
  QStringList carpetas = cfConfiguracion().LeerCadena(kSeccion, kCarpetas, {}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return carpetas.mid(0, kMaximoCarpetas);
}

void RecordarFicha(const QString& archivo) {
  // absolutePath resolves a relative name against the current directory, so the stored folder is
  // always absolute.
  const QString carpeta = QFileInfo(archivo).absolutePath();
  if (EsCarpetaPrograma(carpeta)) return;  // the mailed copy, the backup
  QStringList carpetas = CarpetasRecientesFichas();
  // Removing the folder before prepending it moves an existing entry to the front instead of
  // listing it twice. The write keeps only ten, so an eleventh folder pushes out the oldest.
  carpetas.removeAll(carpeta);
  carpetas.prepend(carpeta);
  cfConfiguracion().EscribirCadena(kSeccion, kCarpetas, carpetas.mid(0, kMaximoCarpetas).join(QLatin1Char('\n')));
}

// Recent folders are tried newest first, passing over deleted ones and those in the program's
// folders. After them come the documents folder, then home.
QString CarpetaInicialFichas() {
  for (const QString& carpeta : CarpetasRecientesFichas())
    if (QFileInfo(carpeta).isDir() && !EsCarpetaPrograma(carpeta)) return carpeta;
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
  return QDir::homePath();
}

QString NombreSugeridoFicha(const QString& nombre, const QString& anio) {
  // Characters no file system takes, and blanks run together.
  QString limpio = nombre;
  // Each backslash, slash, colon, asterisk, question mark, quote, angle bracket, bar or control
  // character becomes a space. For example, "Ana/Luis: 2º" becomes "Ana Luis  2º" before
  // simplified() merges the blanks.
  limpio.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
  limpio = limpio.simplified();
  while (limpio.startsWith(QLatin1Char('.'))) limpio.remove(0, 1);
  // Leading dots were removed just above so the name does not start with a dot. Cutting to 80
  // characters can leave a trailing blank, hence the second trim. A name made only of such
  // characters ends up empty and becomes "Ficha".
  limpio = limpio.left(80).trimmed();
  if (limpio.isEmpty()) limpio = QStringLiteral("Ficha");
  // Example: nombre "  Colegio  San Luis " and anio "2006" give "Colegio San Luis 2006.qlv06".
  return limpio + QLatin1Char(' ') + anio + QStringLiteral(".qlv06");
}
