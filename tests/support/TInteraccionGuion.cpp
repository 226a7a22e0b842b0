/*
 * Records each request in registros_ before answering it, so Registros and Mensajes also show the
 * requests that had no queued answer. Answers are taken from the front of their queues.
 */
#include "TInteraccionGuion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>

std::vector<TMensaje> TInteraccionGuion::Mensajes() const {
  std::vector<TMensaje> mensajes;
  for (const auto& r : registros_)
    if (r.Clase == TRegistro::EsMensaje) mensajes.push_back(r.Mensaje);
  return mensajes;
}

TBotonMensaje TInteraccionGuion::Mensaje(const TMensaje& mensaje) {
  registros_.push_back({TRegistro::EsMensaje, mensaje, {}, {}});
  if (!respuestas_.empty()) {
    const auto boton = respuestas_.front();
    respuestas_.pop_front();
    return boton;
  }
  // With no queued answer, the result is the box's default, else the lowest button bit offered up
  // to mbIgnorar, else mbOK.
  if (mensaje.Defecto != mbNinguno) return mensaje.Defecto;
  for (unsigned bit = 1; bit <= mbIgnorar; bit <<= 1)
    if (mensaje.Botones & bit) return static_cast<TBotonMensaje>(bit);
  return mbOK;
}

QString TInteraccionGuion::ArchivoAbrir(const TDialogoArchivo& dialogo) {
  registros_.push_back({TRegistro::EsArchivoAbrir, {}, dialogo, {}});
  // An empty queue gives an empty path.
  if (archivos_.empty()) return {};
  const QString ruta = archivos_.front();
  archivos_.pop_front();
  return ruta;
}

QString TInteraccionGuion::ArchivoGuardar(const TDialogoArchivo& dialogo) {
  registros_.push_back({TRegistro::EsArchivoGuardar, {}, dialogo, {}});
  if (archivos_.empty()) return {};
  const QString ruta = archivos_.front();
  archivos_.pop_front();
  return ruta;
}

int TInteraccionGuion::Dialogo(QDialog& dialogo) {
  registros_.push_back({TRegistro::EsDialogo, {}, {}, dialogo.objectName()});
  const auto it = dialogos_.find(dialogo.objectName());
  // The dialog is recorded by objectName either way; without a handler it is rejected and this
  // service never shows it.
  if (it == dialogos_.end()) return QDialog::Rejected;
  return it->second(dialogo);
}

int TInteraccionGuion::MostrarHastaCerrar(QDialog& dialogo) {
  dialogo.show();
  const QDeadlineTimer limite(60000);
  // Each round waits at most 50 ms for events; after 60 s the result of a dialog still open is
  // returned as it stands.
  while (dialogo.isVisible() && !limite.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return dialogo.result();
}
