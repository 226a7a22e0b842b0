// The start-up sequence, from the single-instance test to the main window's
// message loop:
//   1. single-instance test ("RudoZuzez", one instance per user); a second
//      instance given an existing file hands it to the running one and ends
//      quietly; otherwise (or when the running one does not answer) it shows
//      only the information box and ends;
//   2. splash window, "Inicializando la aplicación";
//   3. the temporary folder; an interrupted import recovered; the user's data
//      folder given its system record (first start, older installations);
//   4. the application's names and help file "Velmora2006.hlp";
//   5. the debug window, when the first argument is "-debug" in any case;
//   6. the record data module (hook CrearModuloFicha);
//   7. "Comprobando integridad del sistema" and the installation check;
//   8. after a fatal problem: pending events, and the end;
//   9. "Conectando a la ficha del sistema" (hook ConectarFichaSistema),
//      "Accediendo a la información de la ficha" (hook AbrirConsultas),
//      "Inicializando el entorno" (hook CrearVentanaPrincipal), then the
//      message loop until the main window closes.
// Hooks left empty are skipped; with no main window the sequence ends after
// step 9's lines. An error in steps 6 to 9 (a hook that throws) shows its text
// in an "Error" box and ends the program; a silent stop ends it quietly.
//
// A file handed over by a later start goes to the hook AbrirArchivo with the
// main window brought to the front, once the window exists and no modal
// dialog is open.
//
// A controller (TControlador) must exist. The splash and debug windows live as
// long as this object.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TCanalInstancia;
class TfrmDebug;
class TfrmSplash;

// With VEDAV_TIEMPOS_ARRANQUE set, writes "arranque: <ms> <etapa>" to standard
// error: milliseconds since the process started (from the kernel's start
// time, so loading the libraries counts too). Finding what delays the first
// paint needs no profiler.
void MarcarArranque(const char* etapa);

struct TGanchosArranque {
  std::function<void()> CrearModuloFicha;
  std::function<void()> ConectarFichaSistema;
  std::function<void()> AbrirConsultas;
  // Creates and shows the main window; the loop runs until it closes.
  std::function<std::unique_ptr<QWidget>()> CrearVentanaPrincipal;
  // Opens a record file handed over by a later start, as "Abrir" would.
  std::function<void(QWidget* ventana, const QString& archivo)> AbrirArchivo;
};

class TArranque {
 public:
  enum TResultado { Normal = 0, Fallo = 1 };

  // The command-line arguments, without the program's own name.
  explicit TArranque(QStringList argumentos);
  ~TArranque();

  TGanchosArranque Ganchos;

  // Runs the sequence; gives the program's exit code: Normal when the main
  // window closed (or there was none to open) and after a second instance,
  // Fallo after a fatal installation problem or an error in steps 6 to 9.
  int Ejecutar();

  TfrmSplash* Splash() const { return splash_.get(); }
  TfrmDebug* Debug() const { return debug_.get(); }
  QWidget* VentanaPrincipal() const { return principal_.get(); }

 private:
  int Continuar();
  void Recibir(const QString& archivo);
  void EntregarPendientes();

  QStringList argumentos_;
  std::unique_ptr<TCanalInstancia> canal_;
  QStringList pendientes_;
  std::unique_ptr<TfrmSplash> splash_;
  std::unique_ptr<TfrmDebug> debug_;
  std::unique_ptr<QWidget> principal_;
};
