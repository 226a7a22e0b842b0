/*
 * Hands a message to a desktop mail program and, when that fails, leaves the attachments where the
 * user can reach them. Enviar first copies the attachments into a new folder under the cache. It
 * then starts the first Thunderbird-family executable it finds with the single argument built by
 * ArgumentoCompose, and if none starts it runs xdg-email with ArgumentosXdgEmail. Helpers drop NUL
 * and control characters and quote values before they reach either program. Copies are stamped
 * with the injected clock, so LimpiarAdjuntos, comparing modification times with the same clock,
 * ages them from the send.
 */
#include "TCorreoEscritorio.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "FControlador.h"
#include "TServicioInteraccion.h"

namespace {

// Tried in this order; the first one found on PATH that starts ends the search.
constexpr const char* kClientesCompose[] = {"thunderbird", "betterbird", "icedove"};

// Without a TControlador nothing is logged, so the helpers can run without a controller.
void Registrar(const QString& texto) {
  if (TControlador::Existe()) cfRegistrar(QStringLiteral("TCorreoEscritorio.Enviar: ") + texto);
}

QString SinNulos(QString texto) { return texto.remove(QChar(0)); }

// A subject is one line: every control character becomes a blank.
QString AsuntoLimpio(const QString& asunto) {
  QString limpio;
  limpio.reserve(asunto.size());
  for (const QChar c : asunto) {
    // A NUL is dropped rather than turned into a blank; "Hola\nmundo" becomes "Hola mundo".
    if (c.unicode() == 0) continue;
    limpio += (c.category() == QChar::Other_Control) ? QLatin1Char(' ') : c;
  }
  return limpio;
}

bool NombreValido(const QString& nombre) {
  // The whole name must match, so an empty name or one with "<", ",", quotes or "@" fails and only
  // the bare address is used.
  static const QRegularExpression patron(QStringLiteral("^[\\p{L}\\p{N} ._-]+$"));
  return patron.match(nombre).hasMatch();
}

// The value between single quotes of the -compose argument: a single quote
// inside would end it, so it is written as a typographic apostrophe.
QString Citado(const QString& valor) {
  QString texto = valor;
  // "it's" becomes 'it’s', so no value can end its own quoting.
  texto.replace(QLatin1Char('\''), QChar(0x2019));
  return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

QString UrlArchivo(const QString& ruta) {
  const QString absoluta = QFileInfo(ruta).absoluteFilePath();
  return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(absoluta, "/"));
}

// Runs xdg-email. A process still running after the wait has handed the
// message to a client that keeps it waiting; it is left to end on its own.
bool EjecutarXdgEmail(const QString& programa, const QStringList& argumentos) {
  // Held in a unique_ptr so every early return deletes the process; only the still-running case
  // releases it.
  auto proceso = std::make_unique<QProcess>();
  proceso->setProgram(programa);
  proceso->setArguments(argumentos);
  proceso->setStandardOutputFile(QProcess::nullDevice());
  proceso->start();
  if (!proceso->waitForStarted()) return false;
  // With an application object the wait is bounded by kEsperaXdgEmailMs; without one the call
  // blocks until xdg-email exits.
  if (QCoreApplication::instance()) {
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    QObject::connect(proceso.get(), &QProcess::finished, &espera, &QEventLoop::quit);
    limite.start(TCorreoEscritorio::kEsperaXdgEmailMs);
    // Checked first because a process that has already finished will not emit finished again, and
    // the loop would then sit out the whole timeout.
    if (proceso->state() != QProcess::NotRunning) espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (proceso->state() != QProcess::NotRunning) {
      // Parented to the application and deleted once it finishes; the hand-off counts as done.
      QProcess* restante = proceso.release();
      restante->setParent(QCoreApplication::instance());
      QObject::connect(restante, &QProcess::finished, restante, &QObject::deleteLater);
      return true;
    }
  } else {
    proceso->waitForFinished(-1);
  }
  return proceso->exitStatus() == QProcess::NormalExit && proceso->exitCode() == 0;
}

// Copies the attachments into a new folder under the cache folder, stamped
// with the clock's time; the copies' paths, or an empty list when one fails.
QStringList CopiarAdjuntos(const QStringList& adjuntos, QString& carpeta) {
  // An empty list for no attachments still matches the size check in Enviar (0 == 0).
  if (adjuntos.isEmpty()) return {};
  const QString base = TCorreoEscritorio::CarpetaAdjuntos();
  if (!QDir().mkpath(base)) return {};
  QTemporaryDir envio(base + QStringLiteral("/envio-XXXXXX"));
  if (!envio.isValid()) return {};
  // The folder must outlive this call, because the mail program reads the copies later.
  envio.setAutoRemove(false);
  carpeta = envio.path();
  QStringList copias;
  const QDateTime ahora = Entorno::Reloj().Ahora();
  for (const auto& adjunto : adjuntos) {
    const QString copia = carpeta + QLatin1Char('/') + QFileInfo(adjunto).fileName();
    // Two attachments with the same file name would collide in the folder; the second makes the
    // whole copy fail instead of replacing the first.
    if (QFile::exists(copia) || !QFile::copy(adjunto, copia)) {
      Registrar(QStringLiteral("No se pudo preparar el archivo adjunto ") + adjunto);
      return {};
    }
    QFile archivo(copia);
    // The copy's modification time becomes the clock's now, so its age counts from this send; if
    // opening fails the copy is kept with whatever time it has.
    if (archivo.open(QIODevice::ReadWrite)) archivo.setFileTime(ahora, QFileDevice::FileModificationTime);
    copias << copia;
  }
  return copias;
}

// Leaves copies of the files in the user's documents folder, where the user can
// find them by hand (a file already there is never replaced: the copy takes a
// free name "Vedav (2).xr24"). The copies' paths, or an empty list when one
// could not be made.
QStringList DejarEnDocumentos(const QStringList& archivos, QString& carpeta) {
  carpeta = Entorno::CarpetaDocumentos();
  QStringList copias;
  for (const auto& archivo : archivos) {
    const QFileInfo origen(archivo);
    QString copia = carpeta + QLatin1Char('/') + origen.fileName();
    // completeBaseName keeps every dot but the last: "a.tar.gz" becomes "a.tar (2).gz", then
    // "a.tar (3).gz"; a file with no suffix becomes "Leeme (2)".
    for (int n = 2; QFileInfo::exists(copia); ++n) {
      const QString sufijo = origen.suffix().isEmpty() ? QString() : QLatin1Char('.') + origen.suffix();
      copia = carpeta + QLatin1Char('/') + origen.completeBaseName() + QStringLiteral(" (%1)").arg(n) + sufijo;
    }
    if (!QFile::copy(archivo, copia)) {
      Registrar(QStringLiteral("No se pudo dejar el archivo adjunto en ") + carpeta);
      // Copies already made stay in the documents folder, but the caller falls back to the
      // original files.
      return {};
    }
    copias << copia;
  }
  return copias;
}

void InformarAdjuntos(const QStringList& archivos, const QString& carpeta) {
  QStringList nombres;
  for (const auto& archivo : archivos) nombres << QFileInfo(archivo).fileName();
  const QString ubicacion = QDir::toNativeSeparators(carpeta);
  const QString texto =
      nombres.size() == 1
          ? QStringLiteral("No se pudo preparar el mensaje en el programa de correo electrónico. El archivo %1 "
                           "se encuentra en la carpeta %2, para que pueda adjuntarlo manualmente a un mensaje "
                           "nuevo.")
                .arg(nombres.first(), ubicacion)
          : QStringLiteral("No se pudo preparar el mensaje en el programa de correo electrónico. Los archivos "
                           "%1 se encuentran en la carpeta %2, para que pueda adjuntarlos manualmente a un "
                           "mensaje nuevo.")
                .arg(nombres.join(QStringLiteral(", ")), ubicacion);
  MostrarInformacion(texto);
}

}  // namespace

QString TCorreoEscritorio::CarpetaAdjuntos() { return Entorno::CarpetaCache() + QStringLiteral("/Adjuntos"); }

bool TCorreoEscritorio::DestinatarioValido(const QString& destinatario) {
  static const QRegularExpression patron(QStringLiteral(
      "^[A-Za-z0-9_+][A-Za-z0-9._+-]*@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*"
      "[A-Za-z0-9])?)*$"));
  // An empty recipient is accepted, so the compose window opens with no To field.
  return destinatario.isEmpty() || patron.match(destinatario).hasMatch();
}

QString TCorreoEscritorio::ArgumentoCompose(const TCorreo& correo, const QStringList& adjuntos) {
  if (!DestinatarioValido(correo.Destinatario)) return {};
  QStringList campos;
  if (!correo.Destinatario.isEmpty()) {
    QString para = correo.Destinatario;
    if (NombreValido(correo.NombreDestinatario))
      para = correo.NombreDestinatario + QStringLiteral(" <") + para + QLatin1Char('>');
    campos << QStringLiteral("to=") + Citado(para);
  }
  campos << QStringLiteral("subject=") + Citado(AsuntoLimpio(correo.Asunto));
  campos << QStringLiteral("body=") + Citado(SinNulos(correo.Cuerpo));
  if (!adjuntos.isEmpty()) {
    QStringList urls;
    for (const auto& adjunto : adjuntos) urls << UrlArchivo(adjunto);
    campos << QStringLiteral("attachment=") + Citado(urls.join(QLatin1Char(',')));
  }
  return campos.join(QLatin1Char(','));
}

QStringList TCorreoEscritorio::ArgumentosXdgEmail(const TCorreo& correo, const QStringList& adjuntos) {
  if (!DestinatarioValido(correo.Destinatario)) return {};
  QStringList argumentos{QStringLiteral("--utf8"), QStringLiteral("--subject"), AsuntoLimpio(correo.Asunto),
                         QStringLiteral("--body"), SinNulos(correo.Cuerpo)};
  for (const auto& adjunto : adjuntos)
    argumentos << QStringLiteral("--attach") << QFileInfo(adjunto).absoluteFilePath();
  // The recipient goes last as a positional argument, after every option and its value.
  if (!correo.Destinatario.isEmpty()) argumentos << correo.Destinatario;
  return argumentos;
}

bool TCorreoEscritorio::Enviar(const TCorreo& correo) {
  QString carpeta;
  const QStringList copias = CopiarAdjuntos(correo.Adjuntos, carpeta);
  // True with no attachments; false when copying failed, because the helper then returns an empty
  // list.
  const bool copiados = copias.size() == correo.Adjuntos.size();
  bool entregado = false;
  if (!copiados) {
    // Nothing is handed over without its files.
  } else if (!DestinatarioValido(correo.Destinatario)) {
    Registrar(QStringLiteral("Se rechazó el destinatario ") + correo.Destinatario);
  } else {
    for (const char* nombre : kClientesCompose) {
      const QString programa = QStandardPaths::findExecutable(QString::fromLatin1(nombre));
      if (programa.isEmpty()) continue;
      // startDetached does not wait for the client, so success here means only that it started.
      entregado = QProcess::startDetached(
          programa, {QStringLiteral("-compose"), ArgumentoCompose(correo, copias)});
      if (entregado) {
        Registrar(QStringLiteral("El mensaje se entregó a ") + programa);
        break;
      }
      Registrar(QStringLiteral("No se pudo iniciar ") + programa);
    }
    if (!entregado) {
      const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
      if (!programa.isEmpty()) {
        entregado = EjecutarXdgEmail(programa, ArgumentosXdgEmail(correo, copias));
        Registrar(entregado ? QStringLiteral("El mensaje se entregó a xdg-email")
                            : QStringLiteral("xdg-email no pudo entregar el mensaje"));
      } else {
        Registrar(QStringLiteral("No se encontró un programa de correo electrónico"));
      }
    }
  }
  // Only a failed message with attachments reaches this; one without attachments just returns
  // false.
  if (!entregado && !correo.Adjuntos.isEmpty()) {
    // The user attaches the files by hand: they are shown in a folder of the
    // user's own, never in the hidden cache or the program's working folders.
    QString ubicacion;
    QStringList archivos = DejarEnDocumentos(correo.Adjuntos, ubicacion);
    if (archivos.isEmpty()) {
      // When no copy could be left in the documents folder, the user is pointed at the originals
      // and the first one's folder.
      archivos = correo.Adjuntos;
      ubicacion = QFileInfo(correo.Adjuntos.first()).absolutePath();
    }
    Entorno::AbrirCarpeta(ubicacion);
    InformarAdjuntos(archivos, ubicacion);
  }
  return entregado;
}

void TCorreoEscritorio::LimpiarAdjuntos() {
  const QString base = CarpetaAdjuntos();
  if (!QFileInfo(base).isDir()) return;
  // With Ahora on the 10th, files last modified before the same time on the 3rd are removed.
  const QDateTime limite = Entorno::Reloj().Ahora().addDays(-kDiasAdjuntos);
  // Hidden and system files are included and every subfolder is walked, so the emptied send
  // folders can be removed afterwards.
  QDirIterator archivos(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (archivos.hasNext()) {
    const QFileInfo info(archivos.next());
    if (info.lastModified() < limite) QFile::remove(info.filePath());
  }
  // rmdir removes only the folders left empty.
  const auto envios = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const auto& envio : envios) QDir(base).rmdir(envio);
}
