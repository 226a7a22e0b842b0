// The record-file commands of the main window, in one place that a test can
// drive without the window: Nueva, Abrir, Guardar, Guardar como, Generar,
// Cerrar, Importar and mail, the unsaved-changes question and the posting of
// what is being typed.
//
// The rules they keep:
// - every command that leaves or replaces the record in use first posts what
//   is being typed, in the system record as in a generated one; a value the
//   field cannot take stops the command with the form's own message;
// - every record file is written whole through a checked temporary file (see
//   cfComprimir); the file is never left half written, and a write-protected
//   file is refused, not replaced;
// - unpacking or connecting failures while opening restore the previous
//   record and end the command after their box.
//
// Two record modes: 0, the system record; 1, a generated record unpacked into
// a working folder under "Temporales".
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "TCursorEspera.h"

class QWidget;
class TdmFicha;

// What the commands need of the window that hosts them.
class IVentanaFichas {
 public:
  virtual ~IVentanaFichas() = default;
  // The window: parent of the commands' dialogs; its focused control holds
  // what is being typed.
  virtual QWidget* Anfitrion() = 0;
  // Status panel 0.
  virtual void FijarEstado(const QString& texto) = 0;
  // The mode or the file changed: label, title and menus follow.
  virtual void AlCambiarModo() = 0;
  // The form off while the record under it changes (false when it was off
  // already), and built again over the new record.
  virtual bool ApagarFormulario() = 0;
  virtual void EncenderFormulario() = 0;
  // Around a generation (the generation dialog calls them).
  virtual void DesactivarFormulario(const QString& texto) = 0;
  virtual void ReactivarFormulario() = 0;
};

// The status convention of long commands: the hourglass and a text in panel 0
// while it runs, "Listo" afterwards, on every path.
class TEstadoLargo {
 public:
  TEstadoLargo(IVentanaFichas& ventana, const QString& texto);
  ~TEstadoLargo();
  TEstadoLargo(const TEstadoLargo&) = delete;
  TEstadoLargo& operator=(const TEstadoLargo&) = delete;

 private:
  IVentanaFichas& ventana_;
  TCursorEspera cursor_;
};

class TComandosFicha {
 public:
  static constexpr int kModoSistema = 0;
  static constexpr int kModoGenerada = 1;

  TComandosFicha(TdmFicha& modulo, IVentanaFichas& ventana);

  int Modo() const { return modo_; }
  void FijarModo(int modo);
  const QString& ArchivoFicha() const { return archivoFicha_; }
  const QString& CarpetaTrabajo() const { return carpetaTrabajo_; }
  // Whether the working folder of the generated record changed since it was
  // opened or last saved.
  bool CambiosSinGuardar() const;

  void NuevaBlanco();
  void Abrir();
  // "Abrir" past its file dialog, for a file chosen elsewhere (one handed over
  // by a later start of the program): the older-version question, the
  // unsaved-changes question, the opening and the mode change.
  void AbrirArchivo(const QString& archivo);
  // A file handed over by a later start of the program. A command of this
  // class that is under way turns the event loop (posting, its dialogs), so
  // the file may arrive in the middle of it: it is then opened once that
  // command ends, never under it.
  void AbrirEntregado(const QString& archivo);
  // Whether one of the commands is under way.
  bool Ocupado() const { return enCurso_ > 0; }
  void Generar();
  void GuardarFicha();
  void GuardarComo();
  void CerrarFicha();
  void ImportarFichaGenerada();
  void EnviarCorreo();
  // The file of the command line: opened as the generated record when it
  // names an existing file; otherwise (or when it cannot be opened) the
  // system record stays connected. True when it was opened.
  bool AbrirArgumento(const QString& archivo);
  // Before the window closes, after the closing question: posts, asks about
  // unsaved changes; false when the user cancelled. In mode 1 the generated
  // record is disconnected (unsaved changes are not written).
  bool AntesDeSalir();

  // Posts whatever is being typed: leaves the focused control and posts every
  // query in edit.
  void PublicarEdiciones();
  // Posts, and in mode 1 with unsaved changes asks whether to save them
  // first. False when the user cancelled.
  bool ConfirmarCambios();
  // The file name Generar offers: the director of the first activity (or the
  // user) and the year.
  QString NombreSugerido() const;

 private:
  class TFormularioApagado;
  class TEnCurso;

  // The generation dialog for the record in use, the form off meanwhile.
  void GenerarFichaEn(const QString& destino);
  // Opens a record file as the generated record; false after a failure box
  // (the previous record is connected again).
  bool AbrirFichaGenerada(const QString& archivo);
  void ReconectarAnterior(int modo, const QString& carpeta);
  void TomarHuella();

  TdmFicha& modulo_;
  IVentanaFichas& ventana_;
  int modo_ = kModoSistema;
  QString archivoFicha_;
  QString carpetaTrabajo_;
  QHash<QString, QString> huella_;
  int enCurso_ = 0;
  QStringList entregados_;
};
