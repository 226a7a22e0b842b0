// The program's main window. It hosts the point explorer and the form built by
// the administrator from "Vedav.edf", carries every command of the program and
// owns the application-wide error handler.
//
// Two record modes:
//   0 the system record ("Vedav del Sistema" in the application folder); every
//     change is stored at once;
//   1 a generated record: a record file unpacked into a working folder under
//     "Temporales"; changes reach the file when the user saves.
//
// Long commands show the hourglass and a status text in panel 0 and put back
// "Listo" on every path. Unpacking and connecting failures while opening or
// importing restore the previous record and end the command after their box;
// any other error reaches the error handler.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "TComandosFicha.h"
#include "TPlantillaEDF.h"

class QLabel;
class QMenu;
class TArbolEDF;
class TedfAdministrador;
class TPanelRequeridos;
class QProgressBar;
class QSplitter;
class QToolBar;
class TdmFicha;
class TPanelTitulo;
class TComponentePresentadorMVP;

class TfrmPrincipal : public QMainWindow, private IVentanaFichas {
  Q_OBJECT

 public:
  static constexpr int kModoSistema = TComandosFicha::kModoSistema;
  static constexpr int kModoGenerada = TComandosFicha::kModoGenerada;
  static constexpr int kFuenteMinima = 5;   // "Reducir fuente" only above it
  static constexpr int kFuenteMaxima = 19;  // "Aumentar fuente" only below it

  // Creation, while the splash window is still up. `argumentos` is the
  // command line without the program's name: joined with blanks, when it
  // names an existing file, that file is opened as a generated record.
  TfrmPrincipal(TdmFicha& modulo, const QStringList& argumentos, QWidget* padre = nullptr);
  ~TfrmPrincipal() override;

  // --- Window operations.
  void GuardarFicha();
  void FijarModo(int modo);
  void ActualizarTitulo();
  void AplicarPreferencias();
  // Around a generation: the form off (status text first) and on again.
  void DesactivarFormulario(const QString& texto) override;
  void ReactivarFormulario() override;
  // The closing question; true when the window may close.
  bool PuedoCerrar();
  // Shows or hides the mode-dependent commands when the mode changed since
  // the last time (run from the event loop after every mode change).
  void ActualizarMenus();

  // --- Commands (the actions call them; public for the tests).
  void NuevaBlanco();
  void Abrir();
  // Opens a record file handed over by a later start, as "Abrir" does after
  // its file dialog; during a record command, once that command ends.
  void AbrirArchivo(const QString& archivo);
  void Generar();
  // A generated record written to another file, which becomes the one in use.
  void GuardarComo();
  void CerrarFicha();
  void ImportarFichaGenerada();
  void EnviarCorreo();
  void Deshacer();
  void Cortar();
  void Copiar();
  void Pegar();
  void Eliminar();
  void SeleccionarTodo();
  void AumentarFuente();
  void ReducirFuente();
  void Opciones();
  void ComprimirFicha();
  void ConsolidarFichas();
  void GenerarReporte();
  void Contenidos();
  void AcercaDe();

  // --- State.
  int Modo() const;
  int ModoMostrado() const { return modoMostrado_; }
  const QString& ArchivoFicha() const;
  const QString& CarpetaTrabajo() const;
  // The record-file commands the window runs.
  TComandosFicha& Comandos() const { return *comandos_; }
  // An action by its object name ("actAbrir", ...); null when there is none.
  QAction* Accion(const QString& nombre) const;
  QMenu* MenuImportar() const { return menuImportar_; }
  QToolBar* BarraEstandar() const { return barra_; }
  QString TextoEstado() const;
  TPanelTitulo* Titulo() const { return titulo_; }
  QWidget* Explorador() const;
  QWidget* AnfitrionFormulario() const { return anfitrion_; }
  TPlantillaEDF& Plantilla() { return plantilla_; }
  TedfAdministrador* Administrador() const { return administrador_; }
  TPanelRequeridos* PanelRequeridos() const { return requeridos_; }
  // The missing-information report of the record, refreshed into the panel.
  void ActualizarRequeridos();
  // Goes to what a line of the report names: the activity, the section, the
  // missing fields marked.
  void IrARequerido(int actividad, const QString& linea);
  // The cursor to the next (1) or previous (-1) shown pane: explorer, form,
  // required-information panel.
  void PasarPanel(int sentido);
  TdmFicha& Modulo() const { return modulo_; }
  // Whether the working folder of the generated record changed since it was
  // opened or last saved.
  bool CambiosSinGuardar() const;

  // The grid style sheet of the form ("Windows Standard").
  static QString EstiloGrilla();

 protected:
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  class TEnlacePlantilla;

  void CrearAcciones();
  void CrearMenus();
  void CrearBarra();
  void CrearCuerpo();
  void CrearEstado();
  void CrearAdministrador();
  QAction* NuevaAccion(const char* nombre, const QString& titulo, const QString& pista, const char* imagen,
                       void (TfrmPrincipal::*comando)());
  // IVentanaFichas.
  QWidget* Anfitrion() override;
  void FijarEstado(const QString& texto) override;
  void AlCambiarModo() override;
  bool ApagarFormulario() override;
  void EncenderFormulario() override;
  void Finalizar();
  void ActualizarFuente();
  // The presenter of the open form; null when the form is off.
  TComponentePresentadorMVP* PresentadorFormulario() const;

  TdmFicha& modulo_;
  TPlantillaEDF plantilla_;
  std::unique_ptr<TComandosFicha> comandos_;
  int modoMostrado_ = kModoGenerada;
  bool primerPintado_ = true;
  bool finalizada_ = false;

  QHash<QString, QAction*> acciones_;
  QPointer<QWidget> ultimoDelFormulario_;  // where the cursor last was in the form
  QMenu* menuImportar_ = nullptr;
  QAction* informacionRequerida_ = nullptr;
  QToolBar* barra_ = nullptr;
  TPanelTitulo* titulo_ = nullptr;
  QSplitter* division_ = nullptr;
  QPointer<TArbolEDF> explorador_;
  TedfAdministrador* administrador_ = nullptr;
  std::unique_ptr<TEnlacePlantilla> enlacePlantilla_;
  TPanelRequeridos* requeridos_ = nullptr;
  QPointer<QWidget> anfitrion_;
  QLabel* panelTexto_ = nullptr;
  QProgressBar* progreso_ = nullptr;
  QLabel* panelTexto2_ = nullptr;
};
