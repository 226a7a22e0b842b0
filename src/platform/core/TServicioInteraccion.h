// The one door through which the program asks the user anything: message
// boxes, questions, file dialogs and modal dialogs. The program installs the
// Qt implementation at start; tests install a scripted one, so no test ever
// blocks on a modal window.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

enum class TIconoMensaje { Ninguno, Informacion, Advertencia, Error, Pregunta };

// Buttons of a message box; a box offers a set of them (bit flags) and the
// answer is one of them.
enum TBotonMensaje : unsigned {
  mbNinguno = 0,
  mbOK = 1u << 0,
  mbCancelar = 1u << 1,
  mbSi = 1u << 2,
  mbNo = 1u << 3,
  mbAbortar = 1u << 4,
  mbReintentar = 1u << 5,
  mbIgnorar = 1u << 6,
};

struct TMensaje {
  QString Titulo;
  QString Texto;
  TIconoMensaje Icono = TIconoMensaje::Ninguno;
  unsigned Botones = mbOK;
  TBotonMensaje Defecto = mbNinguno;  // mbNinguno: the toolkit's choice
};

struct TDialogoArchivo {
  QString Titulo;
  QString Carpeta;       // initial folder, may be empty
  QString Archivo;       // initial file name, may be empty
  QStringList Filtros;   // "Fichas (*.qlv06)", ...
  QString ExtensionPorDefecto;
  bool ConfirmarSobrescribir = true;  // save dialogs only
  bool SoloCarpetas = false;          // open dialogs only: a folder is chosen
};

class IServicioInteraccion {
 public:
  virtual ~IServicioInteraccion() = default;

  // Shows a modal message box; returns the button chosen.
  virtual TBotonMensaje Mensaje(const TMensaje& mensaje) = 0;
  // File dialogs; an empty result means the user cancelled.
  virtual QString ArchivoAbrir(const TDialogoArchivo& dialogo) = 0;
  virtual QString ArchivoGuardar(const TDialogoArchivo& dialogo) = 0;
  // Runs a modal dialog and returns its result code (QDialog::Accepted or
  // QDialog::Rejected, or a code of the dialog's own). The dialog's
  // objectName identifies it to scripted answers.
  virtual int Dialogo(QDialog& dialogo) = 0;
};

// The installed service. Never null: until something is installed (the
// program installs the Qt one, tests a scripted one), boxes are written to
// standard error and answered with their default button.
IServicioInteraccion& Interaccion();
// Installs a service and returns the previous one.
std::unique_ptr<IServicioInteraccion> FijarInteraccion(std::unique_ptr<IServicioInteraccion> servicio);

// Shorthands over Interaccion().Mensaje.
TBotonMensaje MostrarMensaje(const QString& titulo, const QString& texto, TIconoMensaje icono,
                             unsigned botones = mbOK, TBotonMensaje defecto = mbNinguno);
void MostrarInformacion(const QString& texto);   // "Información"
void MostrarAdvertencia(const QString& texto);   // "Advertencia"
void MostrarError(const QString& texto);         // "Error"
// "Confirmación" with Sí and No; true for Sí.
bool Confirmar(const QString& texto, TBotonMensaje defecto = mbNinguno);
