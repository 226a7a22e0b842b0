// Scripted interaction service: records every message, file dialog and modal
// dialog in the order they were shown, and gives the answers the test queued.
// A message with no queued answer gets the box's default button (or the first
// it offers); a dialog with no handler is rejected.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "TServicioInteraccion.h"

class TInteraccionGuion : public IServicioInteraccion {
 public:
  struct TRegistro {
    enum Tipo { EsMensaje, EsArchivoAbrir, EsArchivoGuardar, EsDialogo } Clase;
    TMensaje Mensaje;              // for Mensaje
    TDialogoArchivo Archivo;       // for ArchivoAbrir / ArchivoGuardar
    QString NombreDialogo;         // objectName of a modal dialog
  };

  // Queued answers, used in order.
  void ResponderMensaje(TBotonMensaje boton) { respuestas_.push_back(boton); }
  void ResponderArchivo(const QString& ruta) { archivos_.push_back(ruta); }
  // Handler for a modal dialog by objectName; it may drive the dialog and
  // returns its result code. Handlers stay until replaced.
  void ResponderDialogo(const QString& nombre, std::function<int(QDialog&)> manejador) {
    dialogos_[nombre] = std::move(manejador);
  }

  // A dialog handler for dialogs that close themselves (a progress dialog):
  // shows it and handles events until it has closed, a minute at most.
  static int MostrarHastaCerrar(QDialog& dialogo);

  const std::vector<TRegistro>& Registros() const { return registros_; }
  // Only the message boxes, in order.
  std::vector<TMensaje> Mensajes() const;
  void Limpiar() { registros_.clear(); }

  TBotonMensaje Mensaje(const TMensaje& mensaje) override;
  QString ArchivoAbrir(const TDialogoArchivo& dialogo) override;
  QString ArchivoGuardar(const TDialogoArchivo& dialogo) override;
  int Dialogo(QDialog& dialogo) override;

 private:
  std::vector<TRegistro> registros_;
  std::deque<TBotonMensaje> respuestas_;
  std::deque<QString> archivos_;
  std::map<QString, std::function<int(QDialog&)>> dialogos_;
};
