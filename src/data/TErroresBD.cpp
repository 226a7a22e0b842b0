/*
 * Keeps the error file's folder in a function-local static and rewrites the whole file for each
 * entry. Agregar reads the existing lines and drops them all once there are more than
 * MaximoLineas. It then appends the five new lines and writes everything back through QSaveFile.
 */
#include "TErroresBD.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

#include "TEntorno.h"

namespace {
QString& CarpetaFijada() {
  // Empty until FijarCarpeta sets it; while it is empty, Ruta falls back to the user's state
  // folder.
  static QString carpeta;
  return carpeta;
}
}  // namespace

namespace ErroresBD {

QString Carpeta() { return CarpetaFijada(); }

void FijarCarpeta(const QString& carpeta) { CarpetaFijada() = carpeta; }

QString Ruta() {
  const QString carpeta = CarpetaFijada().isEmpty() ? Entorno::CarpetaEstado() : CarpetaFijada();
  return QDir(carpeta).filePath(QString::fromLatin1(NombreArchivo));
}

void Agregar(const QString& nombre, const QString& mensaje) noexcept {
  try {
    const QString ruta = Ruta();
    // The user's state folder is made on first use; a folder set by the
    // caller must exist.
    if (CarpetaFijada().isEmpty()) QDir().mkpath(Entorno::CarpetaEstado());
    QStringList lineas;
    QFile anterior(ruta);
    if (anterior.open(QIODevice::ReadOnly)) {
      QString texto = QString::fromUtf8(anterior.readAll());
      texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      // Line endings are normalised and one trailing newline is dropped, so the split below does
      // not add an empty last line; an empty file is left with no lines at all.
      if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
      if (!texto.isEmpty()) lineas = texto.split(QLatin1Char('\n'));
      anterior.close();
    }
    // Only the old lines are counted: a file of 513 lines is emptied and one of 512 is kept, so
    // the file can reach 517 lines before the next entry clears it.
    if (lineas.size() > MaximoLineas) lineas.clear();

    const QString guiones(33, QLatin1Char('-'));
    const QDateTime ahora = Entorno::Reloj().Ahora();
    lineas << guiones
           << QLocale::system().toString(ahora.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  ahora.time().toString(QStringLiteral("HH:mm:ss"))
           << nombre + QStringLiteral(": ") + mensaje +
                  QStringLiteral(" Si el problema persiste, contáctese con el administrador.")
           << guiones << QString();

    QSaveFile archivo(ruta);
    // If the file cannot be opened the entry is lost; commit is the step that puts the new file in
    // place of the old one.
    if (!archivo.open(QIODevice::WriteOnly)) return;
    archivo.write((lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    archivo.commit();
  } catch (...) {
    // The entry is lost; the query goes on.
  }
}

}  // namespace ErroresBD
