/*
 * Main window of the record-file program: a title strip, an explorer tree and a form host in a
 * splitter, a docked panel of missing information, a toolbar and a status bar. The constructor
 * builds these parts in order, then loads the form through the administrador_ under
 * TAplicacion::EntregarProtegido. It opens the command-line file and sets the mode. Record-file
 * commands go to comandos_ (TComandosFicha), and edit commands go to the open form's presenter. A
 * mode change retitles the strip and then, in a deferred call, shows or hides menu items. Closing
 * asks for confirmation and TComandosFicha::AntesDeSalir, then runs Finalizar once.
 */
#include "TfrmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>

#include "BusquedasEDF.h"
#include "TBaseDatos.h"
#include "TComandosFicha.h"
#include "DialogosArchivo.h"
#include "GenerarReporte.h"
#include "IArchivoEDF.h"
#include "ManejoExcepciones.h"
#include "TArbolCamposFaltantes.h"
#include "TArbolEDF.h"
#include "TComponentePresentadorMVP.h"
#include "TPanelRequeridos.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmImprimir.h"
#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "OperacionesFicha.h"
#include "Instalacion.h"
#include "ManejadorExcepciones.h"
#include "TAplicacion.h"
#include "TArranque.h"
#include "TCursorEspera.h"
#include "TEntorno.h"
#include "TGuardas.h"
#include "TImagenes.h"
#include "TPanelTitulo.h"
#include "TPreferencias.h"
#include "TSesion.h"
#include "TServicioInteraccion.h"
#include "TdmFicha.h"
#include "TfrmAcercaDe.h"
#include "TfrmAyuda.h"
#include "TfrmAyudaRapida.h"
#include "TfrmGenerarFicha.h"
#include "TfrmOpciones.h"
#include "TfrmConsolidar.h"
#include "TfrmOptimizarFicha.h"
#include "TfrmSplash.h"
#include "TnxMemQuery.h"
#include "TConsultaMotor.h"

namespace {

// Shown at start and whenever a status tip comes in empty.
const QString kListo = QStringLiteral("Listo");
// Used both as the window title and as the caption of the about box.
const QString kCaption = QStringLiteral("Quelvar - Posgrado ");

// Joins the application path and the name with no separator added between them.
QString Aplicacion(const QString& nombre) { return Entorno::RutaAplicacion() + nombre; }

// The prefix makes every log entry from this window identifiable.
void Registrar(const QString& texto) { cfRegistrar(QStringLiteral("frmPrincipal.") + texto); }

void Splash(const QString& texto) {
  // Does nothing when no splash screen is current.
  if (TfrmSplash* splash = TfrmSplash::Actual()) splash->AgregarEstado(texto);
}

// The table name handed to the missing-information report.
const QString kTablaActividades = QStringLiteral("ndsActividadesInvestigacion");

// The point (and subpoint) of the definition whose name or title is `nombre`;
// {-1, -1} when there is none.
std::pair<int, int> PuntoPorNombre(const IArchivoEDF& archivo, const QString& nombre) {
  auto coincide = [&](const PPunto& p) {
    return p && (p->ObtenerNombre() == nombre || p->ObtenerTitulo().compare(nombre, Qt::CaseInsensitive) == 0);
  };
  for (int i = 0; i < archivo.CantidadPuntos(); ++i) {
    const PPunto punto = archivo.ObtenerPunto(i);
    if (coincide(punto)) return {i, -1};
    for (int j = 0; punto && j < punto->CantidadSubpuntos(); ++j)
      if (coincide(punto->ObtenerSubpunto(j))) return {i, j};
  }
  return {-1, -1};
}

// The line of the add/modify/delete grid that opens point `oculto`; -1 when none does.
int LineaDeLaGrillaDe(IArchivoEDF& archivo, int oculto) {
  // Scans the definition's raw lines for one that is a grid (Tipo="10") and names the point. The
  // leading space keeps any attribute whose name merely ends in "Punto" from matching.
  const QStringList& lineas = archivo.ObtenerLineas();
  const QString punto = QStringLiteral(" Punto=\"%1\" ").arg(oculto);
  for (int l = 0; l < lineas.size(); ++l)
    if (lineas[l].contains(QStringLiteral(" Tipo=\"10\" ")) && lineas[l].contains(punto)) return l;
  return -1;
}

// Where the add/modify/delete grid that opens point `oculto` sits.
std::pair<int, int> PuntoDeLaGrillaDe(IArchivoEDF& archivo, int oculto) {
  // PuntoDeComponente gives the point that contains the grid's line, and its indices are then
  // found by pointer identity. When there is no line, no container or no match, the result is {-1,
  // -1}.
  if (const int l = LineaDeLaGrillaDe(archivo, oculto); l >= 0) {
    const PPunto contenedor = PuntoDeComponente(l, archivo);
    for (int i = 0; contenedor && i < archivo.CantidadPuntos(); ++i) {
      const PPunto p = archivo.ObtenerPunto(i);
      if (p == contenedor) return {i, -1};
      for (int j = 0; p && j < p->CantidadSubpuntos(); ++j)
        if (p->ObtenerSubpunto(j) == contenedor) return {i, j};
    }
  }
  return {-1, -1};
}

}  // namespace

// Font or background changes of the template reach the open form.
class TfrmPrincipal::TEnlacePlantilla : public IAdministradorPlantilla {
 public:
  // Held by the window in enlacePlantilla_; it is attached to plantilla_ only after the
  // preferences have been applied, and detached in the destructor.
  explicit TEnlacePlantilla(TfrmPrincipal& ventana) : ventana_(ventana) {}
  // Re-activates the open builder index so the form is rebuilt with the new appearance, but only
  // while a builder is current.
  void AlCambiarApariencia() override {
    TedfAdministrador* administrador = ventana_.administrador_;
    if (administrador && administrador->EdificadorActual())
      administrador->ActivarEdificador(administrador->ObtenerIndiceAbierto());
  }
  // A background change only re-applies the colour to the existing view; nothing is rebuilt.
  void AlCambiarFondo() override {
    TedfAdministrador* administrador = ventana_.administrador_;
    if (TedfEdificador* edificador = administrador ? administrador->EdificadorActual() : nullptr)
      if (edificador->Vista()) edificador->Vista()->AplicarColorFondo();
  }

 private:
  // A reference to the window, so the link must not outlive it.
  TfrmPrincipal& ventana_;
};

TfrmPrincipal::TfrmPrincipal(TdmFicha& modulo, const QStringList& argumentos, QWidget* padre)
    : QMainWindow(padre), modulo_(modulo) {
  setObjectName(QStringLiteral("frmPrincipal"));
  setFont(QFont(QStringLiteral("Tahoma")));
  setContextMenuPolicy(Qt::PreventContextMenu);  // the bars cannot be hidden by the user
  // An application-wide filter, so eventFilter sees focus changes and shortcut overrides of every
  // widget, including those inside the form.
  qApp->installEventFilter(this);
  // Reset to an empty handler in the destructor.
  TAplicacion::FijarManejadorErrores([](std::exception_ptr error) { appEventosException(error); });

  Registrar(QStringLiteral("Crear: Adosando el módulo a la lista para contactarse con el formulario EDF"));
  // Handed the module and this window through its IVentanaFichas face.
  comandos_ = std::make_unique<TComandosFicha>(modulo_, static_cast<IVentanaFichas&>(*this));
  // Must run before CrearCuerpo, which gives administrador_ to the explorer tree.
  CrearAdministrador();
  Splash(QStringLiteral("Creando el formulario"));
  MarcarArranque("administrador");
  // Must precede CrearMenus and CrearBarra, which look actions up by name, and CrearCuerpo, which
  // connects informacionRequerida_.
  CrearAcciones();
  CrearMenus();
  CrearBarra();
  CrearCuerpo();
  CrearEstado();
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(236, 233, 216));
  setPalette(paleta);

  MarcarArranque("ventana armada");
  // A failure while the form is read and built goes to the error handler; the
  // window still opens, on the system record.
  TAplicacion::EntregarProtegido([&] {
    Registrar(QStringLiteral("Crear: Asignando la hoja de estilos al formulario EDF"));
    // anfitrion_ exists only after CrearCuerpo, so this block has to follow it.
    anfitrion_->setStyleSheet(EstiloGrilla());
    administrador_->FijarPariente(anfitrion_);
    administrador_->Edificador(0)->FijarArchivo(QString::fromUtf8(Instalacion::kFormulario));
    Registrar(QStringLiteral("Crear: Cargando el módulo adosado a la lista"));
    // The administrator's module list holds this window's module only.
    administrador_->ObtenerModulosDatos() = TListaModulos{&modulo_};
    administrador_->Inicializar();
    return true;
  });
  // The command-line file is opened before the form is built, so it is built
  // once, over the record it shows.
  MarcarArranque("administrador inicializado");
  // The arguments are joined with spaces, so a path the shell split at its spaces is put back
  // together as one.
  const bool abierta = comandos_->AbrirArgumento(argumentos.join(QLatin1Char(' ')));
  // modoMostrado_ is set to the opposite of the mode being entered, so the deferred
  // ActualizarMenus does not return early and applies the visibilities once.
  modoMostrado_ = abierta ? kModoSistema : kModoGenerada;
  FijarModo(abierta ? kModoGenerada : kModoSistema);
  TAplicacion::EntregarProtegido([&] {
    Registrar(QStringLiteral("Crear: Leyendo y cargando el formulario dinámico de la ficha"));
    AplicarPreferencias();
    // Attached after AplicarPreferencias, so the preferences applied just before this do not reach
    // TEnlacePlantilla, and ActivarVista builds the form once.
    plantilla_.FijarAdministrador(enlacePlantilla_.get());
    MarcarArranque("preferencias");
    administrador_->ActivarVista(0);
    MarcarArranque("formulario construido");
    return true;
  });
  Splash(QStringLiteral("Finalizando"));
  // The explorer gets 201 pixels and the form the rest, at least 1: a 1000-pixel window gives
  // {201, 799}. This replaces the starting sizes set in CrearCuerpo.
  division_->setSizes({201, qMax(1, width() - 201)});
  // Queued so the menus are adjusted from the event loop, after the constructor has returned.
  QTimer::singleShot(0, this, &TfrmPrincipal::ActualizarMenus);
}

TfrmPrincipal::~TfrmPrincipal() {
  // QWidget's own destructor still hides the children, and the panel would
  // report it to this window, which by then is only a QWidget.
  if (requeridos_) disconnect(requeridos_, nullptr, this, nullptr);
  // Does nothing when closeEvent has already run it.
  Finalizar();
  plantilla_.QuitarAdministrador(enlacePlantilla_.get());
  // Clears the error handler installed in the constructor.
  TAplicacion::FijarManejadorErrores({});
}

// Only one builder is added, which is why the rest of the window always works with Edificador(0).
void TfrmPrincipal::CrearAdministrador() {
  administrador_ = new TedfAdministrador(this);
  administrador_->setObjectName(QStringLiteral("edfAdministrador"));
  administrador_->FijarCategorias({QStringLiteral("Fichas")});
  administrador_->FijarVistas({QStringLiteral("Vedav")});
  administrador_->FijarMostrarRequeridos(false);
  administrador_->AgregarEdificador();
  // Created here but attached to plantilla_ only late in the constructor.
  enlacePlantilla_ = std::make_unique<TEnlacePlantilla>(*this);
  // The preferences then change what they name.
  ConfigurarPlantillaPrograma(plantilla_);
}

// --- Building the window.

QAction* TfrmPrincipal::NuevaAccion(const char* nombre, const QString& titulo, const QString& pista,
                                    const char* imagen, void (TfrmPrincipal::*comando)()) {
  auto* accion = new QAction(titulo, this);
  accion->setObjectName(QString::fromLatin1(nombre));
  // The hint splits at its first '|': "Abrir ficha|Permite abrir…" gives the tooltip "Abrir ficha"
  // and the status tip "Permite abrir…". A hint with no '|' serves as both.
  const qsizetype barra = pista.indexOf(QLatin1Char('|'));
  accion->setToolTip(barra < 0 ? pista : pista.left(barra));
  accion->setStatusTip(barra < 0 ? pista : pista.mid(barra + 1));
  if (imagen) accion->setIcon(IconoImagen(QString::fromLatin1(imagen)));
  if (comando) {
    // Each command runs inside EntregarProtegido, so an exception it throws is handed to the
    // application's handler instead of leaving through the triggered signal.
    connect(accion, &QAction::triggered, this, [this, comando] {
      TAplicacion::EntregarProtegido([&] {
        (this->*comando)();
        return true;
      });
    });
  }
  // Stored under its object name for Accion(); a second action with the same name would replace
  // the first in the map.
  acciones_.insert(accion->objectName(), accion);
  return accion;
}

// Actions given a null command are wired separately below (Salir, Arbol, BarraEstado,
// InformacionRequerida) or, like Convertir, left disabled.
void TfrmPrincipal::CrearAcciones() {
  using P = TfrmPrincipal;
  NuevaAccion("actNuevaBlanco", QStringLiteral("&Nueva"),
              QStringLiteral("Nueva ficha en blanco|Crea una nueva ficha en blanco para comenzar el llenado."),
              "NUEVA", &P::NuevaBlanco)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  NuevaAccion("actAbrir", QStringLiteral("&Abrir"),
              QStringLiteral("Abrir ficha|Permite abrir una ficha guardada anteriormente con esta aplicación."),
              "ABRIR", &P::Abrir)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  NuevaAccion("actGenerar", QStringLiteral("&Generar ficha"),
              QStringLiteral("Generar ficha|Genera la ficha en un archivo de Velmora."), "GENERAR", &P::Generar)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  // Shares Ctrl+G with actGenerar; ActualizarMenus makes exactly one of the two visible for each
  // mode.
  NuevaAccion("actGuardar", QStringLiteral("&Guardar"),
              QStringLiteral("Guardar|Guarda los cambios realizados en la ficha actual."), "GUARDAR",
              &P::GuardarFicha)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  NuevaAccion("actGuardarComo", QStringLiteral("Guardar &como..."),
              QStringLiteral("Guardar como|Guarda la ficha actual en otro archivo y continúa trabajando con él."),
              "GUARDAR", &P::GuardarComo)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
  NuevaAccion("actCerrar", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar|Cierra la ficha abierta actualmente."),
              "CERRAR", &P::CerrarFicha);
  NuevaAccion("actImportarFichaGenerada", QStringLiteral("&Vedav generada..."),
              QStringLiteral("Importar ficha generada|Importa una ficha generada previamente en la ficha del sistema."),
              "IMPORTAR", &P::ImportarFichaGenerada);
  NuevaAccion("actEnviarCorreo", QStringLiteral("Enviar por c&orreo electrónico"),
              QStringLiteral("Enviar por correo electrónico|Genera la ficha actual y prepara un mensaje de correo "
                             "para enviarla."),
              "CORREO", &P::EnviarCorreo);
  QAction* salir = NuevaAccion("actSalir", QStringLiteral("&Salir"),
                               QStringLiteral("Salir|Cierra esta ventana y sale de la aplicación."), "SALIR", nullptr);
  salir->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  // Goes through close(), so closeEvent's confirmation applies to the menu item too.
  connect(salir, &QAction::triggered, this, &QWidget::close);
  NuevaAccion("actDeshacer", QStringLiteral("&Deshacer"),
              QStringLiteral("Deshacer|Deshace la última operación de edición realizada."), "DESHACER", &P::Deshacer)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  NuevaAccion("actCortar", QStringLiteral("&Cortar"), QStringLiteral("Cortar|Corta la selección actual."), "CORTAR",
              &P::Cortar)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  NuevaAccion("actCopiar", QStringLiteral("C&opiar"),
              QStringLiteral("Copiar|Copia la selección actual al portapapeles."), "COPIAR", &P::Copiar)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  NuevaAccion("actPegar", QStringLiteral("&Pegar"),
              QStringLiteral("Pegar|Pega el contenido del portapapeles en la posición del cursor."), "PEGAR",
              &P::Pegar)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  NuevaAccion("actEliminar", QStringLiteral("&Eliminar"),
              QStringLiteral("Eliminar|Elimina el contenido de la selección actual."), "ELIMINAR", &P::Eliminar)
      ->setShortcut(QKeySequence(Qt::Key_Delete));
  NuevaAccion("actSeleccionarTodo", QStringLiteral("&Seleccionar todo"),
              QStringLiteral("Seleccionar todo|Selecciona todo el contenido del cuadro de edición actual."),
              "SELECCIONAR_TODO", &P::SeleccionarTodo)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  QAction* arbol = NuevaAccion("actArbol", QStringLiteral("&Explorador"),
                               QStringLiteral("Ver explorador|Permite mostrar el explorador de puntos y subpuntos."),
                               "EXPLORADOR", nullptr);
  arbol->setShortcut(QKeySequence(Qt::Key_F11));
  arbol->setCheckable(true);
  arbol->setChecked(true);
  // Guards against explorer_ being null.
  connect(arbol, &QAction::toggled, this, [this](bool ver) {
    if (explorador_) explorador_->setVisible(ver);
  });
  QAction* estado = NuevaAccion("actBarraEstado", QStringLiteral("&Barra de estado"),
                                QStringLiteral("Ver barra de estado|Permite mostrar la barra de estado inferior."),
                                "BARRA_ESTADO", nullptr);
  estado->setCheckable(true);
  estado->setChecked(true);
  connect(estado, &QAction::toggled, this, [this](bool ver) { statusBar()->setVisible(ver); });
  // Kept in a member because CrearMenus and CrearCuerpo use it directly.
  informacionRequerida_ = NuevaAccion("actInformacionRequerida", QStringLiteral("&Información requerida"),
                                      QStringLiteral("Información requerida|Muestra la información requerida que "
                                                     "falta completar en la ficha."),
                                      "INFO_REQUERIDA", nullptr);
  // Shown, unlike the hidden command it stands for: it opens the panel of
  // missing information.
  informacionRequerida_->setCheckable(true);
  informacionRequerida_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  NuevaAccion("actAumentarFuente", QStringLiteral("&Aumentar fuente"),
              QStringLiteral("Aumentar fuente|Aumenta en dos puntos el tamaño de fuente actual del formulario."),
              "AUMENTAR_FUENTE", &P::AumentarFuente);
  NuevaAccion("actReducirFuente", QStringLiteral("&Reducir fuente"),
              QStringLiteral("Reducir fuente|Reduce en dos puntos el tamaño de fuente actual del formulario."),
              "REDUCIR_FUENTE", &P::ReducirFuente);
  NuevaAccion("actConvertirFichaTDB", QStringLiteral("&Convertir al nuevo formato..."),
              QStringLiteral("Convertir al nuevo formato|Permite convertir una velmora en formato 2002 al nuevo "
                             "formato 2006."),
              "CONVERTIR", nullptr)
      ->setEnabled(false);
  NuevaAccion("actComprimirFicha", QStringLiteral("&Comprimir y optimizar..."),
              QStringLiteral("Comprimir y optimizar|Permite comprimir y optimizar una velmora para reducir su tamaño y "
                             "acelerar la carga."),
              "COMPRIMIR", &P::ComprimirFicha);
  NuevaAccion("actConsolidarFichas", QStringLiteral("Consolidar &fichas…"),
              QStringLiteral("Consolidar fichas|Reúne las fichas recibidas en un libro de Excel, archivos CSV o una "
                             "base de datos, con la información que falta en cada una."),
              nullptr, &P::ConsolidarFichas);
  NuevaAccion("actOpciones", QStringLiteral("&Opciones..."),
              QStringLiteral("Opciones|Permite configurar varios aspectos de esta aplicación."), "OPCIONES",
              &P::Opciones);
  NuevaAccion("actContenidos", QStringLiteral("&Contenidos"),
              QStringLiteral("Contenidos|Muestra los contenidos de la ayuda del sistema."), "CONTENIDOS",
              &P::Contenidos)
      ->setShortcut(QKeySequence(Qt::Key_F1));
  NuevaAccion("actAcercaDe", QStringLiteral("&Acerca de..."),
              QStringLiteral("Acerca de|Muestra un cuadro de diálogo con información acerca de esta aplicación."),
              "ACERCA_DE", &P::AcercaDe);
  // This hint has no '|', so the tooltip and the status tip read the same.
  NuevaAccion("dxBarButton1", QStringLiteral("&Generar reporte"), QStringLiteral("Generar reporte"), "REPORTE",
              &P::GenerarReporte);
  // Shortcuts belong to the window: they work wherever the focus is in it.
  for (QAction* accion : std::as_const(acciones_)) {
    accion->setShortcutContext(Qt::WindowShortcut);
    addAction(accion);
  }
}

void TfrmPrincipal::CrearMenus() {
  // Accion returns null for a name that has no action.
  auto a = [this](const char* nombre) { return Accion(QString::fromLatin1(nombre)); };
  QMenuBar* barra = menuBar();
  QMenu* archivo = barra->addMenu(QStringLiteral("&Archivo"));
  archivo->addActions({a("actNuevaBlanco"), a("actAbrir")});
  archivo->addSeparator();
  archivo->addActions({a("actGenerar"), a("actGuardar"), a("actGuardarComo")});
  archivo->addSeparator();
  archivo->addAction(a("actCerrar"));
  archivo->addSeparator();
  // Kept so ActualizarMenus can hide the whole Importar submenu, and not only its item, outside
  // system mode.
  menuImportar_ = archivo->addMenu(IconoImagen(QStringLiteral("IMPORTAR")), QStringLiteral("&Importar"));
  menuImportar_->setObjectName(QStringLiteral("mnuImportar"));
  menuImportar_->addAction(a("actImportarFichaGenerada"));
  archivo->addAction(a("actEnviarCorreo"));
  archivo->addSeparator();
  archivo->addAction(a("actSalir"));

  QMenu* edicion = barra->addMenu(QStringLiteral("&Edición"));
  edicion->addAction(a("actDeshacer"));
  edicion->addSeparator();
  edicion->addActions({a("actCortar"), a("actCopiar"), a("actPegar")});
  edicion->addSeparator();
  edicion->addAction(a("actEliminar"));
  edicion->addSeparator();
  edicion->addAction(a("actSeleccionarTodo"));

  QMenu* ver = barra->addMenu(QStringLiteral("&Ver"));
  ver->addActions({a("actArbol"), a("actBarraEstado")});
  ver->addSeparator();
  ver->addAction(informacionRequerida_);
  ver->addSeparator();
  ver->addActions({a("actAumentarFuente"), a("actReducirFuente")});

  barra->addMenu(QStringLiteral("&Reportes"))->addAction(a("dxBarButton1"));
  QMenu* utilidades = barra->addMenu(QStringLiteral("&Utilidades"));
  utilidades->addActions({a("actConvertirFichaTDB"), a("actComprimirFicha"), a("actConsolidarFichas")});
  barra->addMenu(QStringLiteral("&Herramientas"))->addAction(a("actOpciones"));
  QMenu* ayuda = barra->addMenu(QStringLiteral("&?"));
  ayuda->addAction(a("actContenidos"));
  ayuda->addSeparator();
  ayuda->addAction(a("actAcercaDe"));
}

void TfrmPrincipal::CrearBarra() {
  barra_ = addToolBar(QStringLiteral("Estándar"));
  barra_->setObjectName(QStringLiteral("Estandar"));
  barra_->setMovable(false);
  barra_->setFloatable(false);
  // Together with the window's context-menu policy, this leaves the user no way to hide the
  // toolbar.
  barra_->toggleViewAction()->setEnabled(false);
  barra_->setIconSize(QSize(16, 16));
  const QList<QStringList> grupos = {
      {"actNuevaBlanco", "actAbrir"},
      {"actGenerar", "actGuardar"},
      {"actCerrar"},
      {"actImportarFichaGenerada", "actEnviarCorreo"},
      {"actSalir"},
      {"actDeshacer"},
      {"actCortar", "actCopiar", "actPegar"},
      {"actEliminar"},
      {"actSeleccionarTodo"},
      {"actArbol", "actBarraEstado"},
      {"actInformacionRequerida"},
      {"actAumentarFuente", "actReducirFuente"},
      {"dxBarButton1"},
      {"actConvertirFichaTDB", "actComprimirFicha"},
      {"actOpciones"},
      {"actContenidos", "actAcercaDe"},
  };
  for (const QStringList& grupo : grupos) {
    // The toolbar has no actions only before the first group, so a separator goes between groups
    // and never before the first one.
    if (!barra_->actions().isEmpty()) barra_->addSeparator();
    for (const QString& nombre : grupo) barra_->addAction(Accion(nombre));
  }
}

void TfrmPrincipal::CrearCuerpo() {
  auto* centro = new QWidget(this);
  auto* capa = new QVBoxLayout(centro);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  titulo_ = new TPanelTitulo(centro);
  capa->addWidget(titulo_);
  division_ = new QSplitter(Qt::Horizontal, centro);
  division_->setObjectName(QStringLiteral("spDivision"));
  // Neither side can be dragged shut.
  division_->setChildrenCollapsible(false);
  explorador_ = new TArbolEDF(division_);
  explorador_->setObjectName(QStringLiteral("edfArbol"));
  explorador_->setMinimumWidth(100);
  // The explorer's width stays between 100 and 300 pixels.
  explorador_->setMaximumWidth(300);
  explorador_->FijarAdministrador(administrador_);
  explorador_->FijarActivo(true);
  anfitrion_ = new QWidget(division_);
  anfitrion_->setObjectName(QStringLiteral("pnlFormulario"));
  division_->addWidget(explorador_);
  division_->addWidget(anfitrion_);
  division_->setStretchFactor(1, 1);
  division_->setSizes({200, 800});
  capa->addWidget(division_, 1);
  setCentralWidget(centro);

  // The dock starts hidden and is shown through informacionRequerida_.
  requeridos_ = new TPanelRequeridos(this);
  requeridos_->hide();
  addDockWidget(Qt::RightDockWidgetArea, requeridos_);
  // Both panel callbacks run under EntregarProtegido, so a failing report or jump reaches the
  // error handler.
  requeridos_->AlActualizar = [this] {
    TAplicacion::EntregarProtegido([&] {
      ActualizarRequeridos();
      return true;
    });
  };
  requeridos_->AlActivar = [this](int actividad, const QString& linea) {
    TAplicacion::EntregarProtegido([&] {
      IrARequerido(actividad, linea);
      return true;
    });
  };
  // F6 (Mayús+F6 back) moves the cursor explorer → form → required-information panel.
  for (const bool atras : {false, true}) {
    auto* atajo = new QShortcut(atras ? QKeySequence(Qt::SHIFT | Qt::Key_F6) : QKeySequence(Qt::Key_F6), this);
    atajo->setContext(Qt::WindowShortcut);
    // Forward passes +1 and back passes −1 to PasarPanel.
    connect(atajo, &QShortcut::activated, this, [this, atras] { PasarPanel(atras ? -1 : 1); });
  }
  // The action shows and hides the dock; the next connection feeds the dock's visibility back into
  // the check mark. A repeated setChecked with the same value does not toggle again, so the two do
  // not loop.
  connect(informacionRequerida_, &QAction::toggled, requeridos_, &QWidget::setVisible);
  connect(requeridos_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    informacionRequerida_->setChecked(requeridos_->isVisible());
    // The list is rebuilt each time the dock becomes visible.
    if (visible) requeridos_->AlActualizar();
  });
}

void TfrmPrincipal::PasarPanel(int sentido) {
  TedfEdificador* edificador = administrador_->Edificador(0);
  const auto vista = edificador && edificador->Abierto() ? edificador->Vista() : nullptr;
  // The cycle order: explorer 0, form host 1, required panel 2.
  const std::vector<QWidget*> paneles{explorador_.data(), anfitrion_.data(), requeridos_};
  QWidget* foco = QApplication::focusWidget();
  int actual = -1;
  // Finds which panel holds the focus or contains the focused widget.
  for (int i = 0; i < int(paneles.size()); ++i)
    if (paneles[size_t(i)] && foco && (paneles[size_t(i)] == foco || paneles[size_t(i)]->isAncestorOf(foco))) actual = i;
  // With the focus in none of them, forward starts after the last panel and lands on the explorer.
  // Back starts at 0 and lands on the required panel: (0 − 1 + 9) % 3 = 2.
  if (actual < 0) actual = sentido > 0 ? int(paneles.size()) - 1 : 0;
  for (int paso = 1; paso <= int(paneles.size()); ++paso) {
    // Adding 3 × size keeps the sum non-negative for the modulus: from 0 going back, step 3 gives
    // (0 − 3 + 9) % 3 = 0. Each panel is tried once, and the current one comes last.
    const int i = (actual + sentido * paso + 3 * int(paneles.size())) % int(paneles.size());
    QWidget* panel = paneles[size_t(i)];
    // Skips panels that are hidden, such as the explorer turned off with F11 or the closed dock.
    if (!panel || !panel->isVisible()) continue;
    if (panel == anfitrion_) {
      // Back where the cursor was in the form, or on its first field.
      if (ultimoDelFormulario_ && ultimoDelFormulario_->isVisible() && ultimoDelFormulario_->isEnabled()) {
        ultimoDelFormulario_->setFocus(Qt::ShortcutFocusReason);
        return;
      }
      if (vista && vista->EnfocarPrimerCampo()) return;
      // A form with nothing it can focus passes the turn to the next panel.
      continue;
    }
    if (panel == requeridos_) {
      // The focus goes to the panel's list, not to the dock itself.
      requeridos_->Lista()->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    panel->setFocus(Qt::ShortcutFocusReason);
    return;
  }
}

void TfrmPrincipal::ActualizarRequeridos() {
  TedfEdificador* edificador = administrador_->Edificador(0);
  // With no form open the panel is emptied rather than left showing stale lines.
  if (!edificador || !edificador->Abierto()) {
    requeridos_->FijarLineas({});
    return;
  }
  // The same step GenerarReporte takes before it reads the form's data.
  comandos_->PublicarEdiciones();
  const TEstadoLargo estado(static_cast<IVentanaFichas&>(*this), QStringLiteral("Buscando la información requerida..."));
  // The report walks the activities: the form stays on the one it shows.
  TnxMemQuery& actividades = modulo_.nxqActividadesInvestigacion();
  // Record 0 stands for an inactive query. The record is restored only when a positive number was
  // remembered and the query is still active, while the controls are re-enabled in every case.
  const int registro = actividades.Activo() ? actividades.NumeroRegistro() : 0;
  actividades.DeshabilitarControles();
  const TAlSalir volver([&] {
    if (registro > 0 && actividades.Activo()) actividades.FijarNumeroRegistro(registro);
    actividades.HabilitarControles();
  });
  edificador->BuscarRequeridos();
  QStringList lineas;
  {
    // One read of the file for the whole report: each detail table is queried
    // again for every activity, and outside a transaction every query would
    // take and drop the file's lock. Confirmed, so nothing the walk wrote is lost.
    TTransaccionMotor lectura(modulo_.ndbFicha());
    edificador->CamposFaltantes()->Informe(lineas, kTablaActividades, administrador_->ObtenerModulosDatos());
    lectura.Confirmar();
  }
  requeridos_->FijarLineas(lineas);
}

void TfrmPrincipal::IrARequerido(int actividad, const QString& linea) {
  TedfEdificador* edificador = administrador_->Edificador(0);
  if (!edificador || !edificador->Abierto()) return;
  TnxMemQuery& actividades = modulo_.nxqActividadesInvestigacion();
  // Moves to the activity only when it lies within 1 to CantidadRegistros; otherwise the current
  // record stays.
  if (actividad > 0 && actividades.Activo() && actividad <= actividades.CantidadRegistros())
    actividades.FijarNumeroRegistro(actividad);
  const auto presentador = edificador->Presentador();
  const auto archivo = presentador ? presentador->ObtenerArchivoEDF() : nullptr;
  if (!archivo) return;
  // "1.1 - Completar ..." names a section; "Investigador ... (Detalles 1 al 3):
  // Completar ..." the form of a grid's rows, reached through its grid.
  const qsizetype detalle = linea.indexOf(QStringLiteral(" (Detalle"));
  const qsizetype guion = linea.indexOf(QStringLiteral(" - "));
  std::pair<int, int> punto{-1, -1};
  int campo = -1;  // the line of the component that gets the cursor
  // A detail line is tested first, so a line holding both markers takes the grid path.
  if (detalle > 0) {
    // The text before " (Detalle" names a hidden point. The cursor goes to the grid that opens it,
    // shown within the point that contains that grid.
    const auto oculto = PuntoPorNombre(*archivo, linea.left(detalle));
    if (oculto.first >= 0) {
      punto = PuntoDeLaGrillaDe(*archivo, oculto.first);
      campo = LineaDeLaGrillaDe(*archivo, oculto.first);
    }
  } else if (guion > 0) {
    punto = PuntoPorNombre(*archivo, linea.left(guion));
    // Example: "1.1 - Completar el título." looks up point "1.1" and then the missing field whose
    // "Completar %1." text equals "Completar el título.", restricted to that point and subpoint.
    const QString completar = linea.mid(guion + 3);
    for (const PCampoFaltante& faltante : edificador->CamposFaltantes()->Lista())
      if (faltante->ObtenerPunto() == punto.first && faltante->ObtenerSubPunto() == punto.second &&
          completar == QStringLiteral("Completar %1.").arg(faltante->FraseArticulo())) {
        campo = faltante->ObtenerLinea();
        break;
      }
  }
  presentador->MostrarPunto(punto.first, punto.second);
  presentador->MostrarRequeridos(edificador->CamposFaltantes()->Vacios());
  // The cursor moves only when a component line was found.
  if (campo >= 0 && edificador->Vista()) edificador->Vista()->EnfocarComponente(campo);
}

void TfrmPrincipal::CrearEstado() {
  QStatusBar* estado = statusBar();
  estado->setObjectName(QStringLiteral("pnlEstado"));
  estado->setSizeGripEnabled(false);
  // Four cells: the elided status text (300), a hidden progress bar (100), a second text (250) and
  // an empty 20-pixel cell.
  panelTexto_ = new QLabel(kListo, estado);
  panelTexto_->setObjectName(QStringLiteral("pnlEstado0"));
  panelTexto_->setFixedWidth(300);
  auto* contenedor = new QWidget(estado);
  contenedor->setFixedWidth(100);
  auto* capa = new QVBoxLayout(contenedor);
  capa->setContentsMargins(0, 0, 0, 0);
  progreso_ = new QProgressBar(contenedor);
  progreso_->setTextVisible(false);
  progreso_->hide();
  capa->addWidget(progreso_);
  panelTexto2_ = new QLabel(estado);
  panelTexto2_->setFixedWidth(250);
  auto* celda = new QWidget(estado);
  celda->setFixedWidth(20);
  estado->addWidget(panelTexto_);
  estado->addWidget(contenedor);
  estado->addWidget(panelTexto2_);
  estado->addWidget(celda);
}

QString TfrmPrincipal::EstiloGrilla() {
  // Content, rows, header and footer white with black text; the selection in
  // the system's blues.
  return QStringLiteral(
      "QTableView, QTreeView { font-family: Tahoma; font-size: 8pt; background: white; color: black;"
      " alternate-background-color: white; selection-background-color: rgb(49,106,197); selection-color: white; }"
      "QTableView:!focus, QTreeView:!focus { selection-background-color: rgb(202,223,247);"
      " selection-color: black; }"
      // No font for the titles here: a font rule on the sections would win over
      // the grid's font, which follows the form's size.
      "QHeaderView::section { background: white; color: black; }");
}

QWidget* TfrmPrincipal::Explorador() const { return explorador_.data(); }

QAction* TfrmPrincipal::Accion(const QString& nombre) const { return acciones_.value(nombre, nullptr); }

QString TfrmPrincipal::TextoEstado() const { return panelTexto_->text(); }

void TfrmPrincipal::FijarEstado(const QString& texto) {
  // The full text stays reachable as a tooltip, while the label shows it cut with an ellipsis to
  // its width minus 4 pixels.
  panelTexto_->setToolTip(texto);
  panelTexto_->setText(panelTexto_->fontMetrics().elidedText(texto, Qt::ElideRight, panelTexto_->width() - 4));
  // repaint draws at once, so the text appears even when work follows without returning to the
  // event loop.
  panelTexto_->repaint();
}

bool TfrmPrincipal::event(QEvent* evento) {
  if (evento->type() == QEvent::StatusTip) {
    const QString pista = static_cast<QStatusTipEvent*>(evento)->tip();
    // Consuming the event keeps QMainWindow from also putting the tip into the status bar's own
    // message, and an empty tip, as when a menu is left, restores "Listo".
    FijarEstado(pista.isEmpty() ? kListo : pista);
    return true;
  }
  return QMainWindow::event(evento);
}

void TfrmPrincipal::paintEvent(QPaintEvent* evento) {
  QMainWindow::paintEvent(evento);
  // Only the first paint goes on; primerPintado_ is cleared at once.
  if (!primerPintado_) return;
  primerPintado_ = false;
  // For the launch benchmark: a line on standard output when the window is
  // first on screen, so a parent process can time the start-up.
  MarcarArranque("primer pintado");
  if (qEnvironmentVariableIsSet("VEDAV_AVISAR_VISIBLE")) {
    std::fputs("visible\n", stdout);
    std::fflush(stdout);
  }
  // Out of the paint: the splash goes half a second after the window shows.
  QTimer::singleShot(0, this, [] {
    cfEsperar(500, true);
    if (TfrmSplash* splash = TfrmSplash::Actual()) splash->hide();
  });
}

// --- Modes.

void TfrmPrincipal::FijarModo(int modo) { comandos_->FijarModo(modo); }

void TfrmPrincipal::ActualizarTitulo() {
  // The caption is the application's title too; it is not made Qt's display
  // name, which Qt would append to the title of every dialog.
  setWindowTitle(kCaption);
}

void TfrmPrincipal::ActualizarMenus() {
  const int modo = comandos_->Modo();
  // Runs only when the mode differs from the one last applied.
  if (modo == modoMostrado_) return;
  // Updates stay off while many actions change visibility together.
  setUpdatesEnabled(false);
  const bool sistema = modo == kModoSistema;
  Accion(QStringLiteral("actImportarFichaGenerada"))->setVisible(sistema);
  menuImportar_->menuAction()->setVisible(sistema);
  Accion(QStringLiteral("actNuevaBlanco"))->setVisible(sistema);
  Accion(QStringLiteral("actGenerar"))->setVisible(sistema);
  Accion(QStringLiteral("actGuardar"))->setVisible(!sistema);
  Accion(QStringLiteral("actGuardarComo"))->setVisible(!sistema);
  Accion(QStringLiteral("actCerrar"))->setVisible(!sistema);
  // The help item is shown only when the help file exists, and the check runs only on a mode
  // change.
  Accion(QStringLiteral("actContenidos"))
      ->setVisible(QFileInfo::exists(Aplicacion(QString::fromUtf8(Instalacion::kAyuda))));
  setUpdatesEnabled(true);
  modoMostrado_ = modo;
}

void TfrmPrincipal::AplicarPreferencias() {
  ::AplicarPreferencias(plantilla_, this);
  ActualizarFuente();
}

// --- Record-file commands (TComandosFicha).

void TfrmPrincipal::NuevaBlanco() { comandos_->NuevaBlanco(); }
void TfrmPrincipal::Abrir() { comandos_->Abrir(); }
// A path handed in from outside takes TComandosFicha's AbrirEntregado path instead of the open
// dialog.
void TfrmPrincipal::AbrirArchivo(const QString& archivo) { comandos_->AbrirEntregado(archivo); }
void TfrmPrincipal::Generar() { comandos_->Generar(); }
void TfrmPrincipal::GuardarFicha() { comandos_->GuardarFicha(); }
void TfrmPrincipal::GuardarComo() { comandos_->GuardarComo(); }
void TfrmPrincipal::CerrarFicha() { comandos_->CerrarFicha(); }
void TfrmPrincipal::ImportarFichaGenerada() { comandos_->ImportarFichaGenerada(); }
void TfrmPrincipal::EnviarCorreo() { comandos_->EnviarCorreo(); }
bool TfrmPrincipal::CambiosSinGuardar() const { return comandos_->CambiosSinGuardar(); }
int TfrmPrincipal::Modo() const { return comandos_->Modo(); }
const QString& TfrmPrincipal::ArchivoFicha() const { return comandos_->ArchivoFicha(); }
const QString& TfrmPrincipal::CarpetaTrabajo() const { return comandos_->CarpetaTrabajo(); }

// Through IVentanaFichas the window is its own host.
QWidget* TfrmPrincipal::Anfitrion() { return this; }

void TfrmPrincipal::AlCambiarModo() {
  if (comandos_->Modo() == kModoGenerada) {
    // Generated mode shows the file name on a green strip; the system record shows a blue one.
    titulo_->Etiqueta()->setText(QStringLiteral("Vedav generada - ") + QFileInfo(comandos_->ArchivoFicha()).fileName());
    titulo_->FijarDegradado(QColor(46, 194, 98), QColor(22, 61, 45));
  } else {
    titulo_->Etiqueta()->setText(QString::fromUtf8(Instalacion::kFichaSistema));
    titulo_->FijarDegradado(QColor(150, 150, 235), QColor(21, 45, 157));
  }
  ActualizarTitulo();
  // Deferred like in the constructor, so menus change after the current command has finished.
  QTimer::singleShot(0, this, &TfrmPrincipal::ActualizarMenus);
}

bool TfrmPrincipal::ApagarFormulario() {
  TedfEdificador* edificador = administrador_ ? administrador_->Edificador(0) : nullptr;
  // False, and nothing is changed, when there is no builder or the form is not open.
  if (!edificador || !edificador->Abierto()) return false;
  edificador->Activar(false);
  return true;
}

void TfrmPrincipal::EncenderFormulario() { administrador_->ActivarEdificador(0); }

void TfrmPrincipal::DesactivarFormulario(const QString& texto) {
  FijarEstado(texto);
  // Lets the status text paint before the form goes off.
  QCoreApplication::processEvents();
  if (TedfEdificador* edificador = administrador_->Edificador(0)) edificador->Activar(false);
}

void TfrmPrincipal::ReactivarFormulario() {
  QCoreApplication::processEvents();
  TedfEdificador* edificador = administrador_->Edificador(0);
  // Reactivates only a closed form, so an open one is not rebuilt.
  if (edificador && !edificador->Abierto()) administrador_->ActivarEdificador(0);
}

// --- Edit commands: through the form presenter, on the form's active control.

TComponentePresentadorMVP* TfrmPrincipal::PresentadorFormulario() const {
  TedfEdificador* edificador = administrador_ ? administrador_->Edificador(0) : nullptr;
  // Null without an open form, so every edit command below then does nothing.
  return edificador && edificador->Abierto() ? edificador->Presentador().get() : nullptr;
}

void TfrmPrincipal::Deshacer() {
  if (auto* presentador = PresentadorFormulario()) presentador->DeshacerEdicion();
}
void TfrmPrincipal::Cortar() {
  if (auto* presentador = PresentadorFormulario()) presentador->CortarTexto();
}
void TfrmPrincipal::Copiar() {
  if (auto* presentador = PresentadorFormulario()) presentador->CopiarTexto();
}
void TfrmPrincipal::Pegar() {
  if (auto* presentador = PresentadorFormulario()) presentador->PegarTexto();
}

void TfrmPrincipal::Eliminar() {
  // Clears a selection and nothing else: without one, the key would take a
  // character, or a row of a grid.
  QWidget* foco = QApplication::focusWidget();
  // Only a line edit, plain text edit or rich text edit with a selection counts; a grid or any
  // other focus gives false.
  const bool seleccion = (qobject_cast<QLineEdit*>(foco) && qobject_cast<QLineEdit*>(foco)->hasSelectedText()) ||
                         (qobject_cast<QPlainTextEdit*>(foco) &&
                          qobject_cast<QPlainTextEdit*>(foco)->textCursor().hasSelection()) ||
                         (qobject_cast<QTextEdit*>(foco) && qobject_cast<QTextEdit*>(foco)->textCursor().hasSelection());
  if (!seleccion) return;
  if (auto* presentador = PresentadorFormulario()) presentador->BorrarTexto();
}

void TfrmPrincipal::SeleccionarTodo() {
  if (auto* presentador = PresentadorFormulario()) presentador->SeleccionarTodoTexto();
}

bool TfrmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
  // Remembers the last widget inside the form host that got the focus, which PasarPanel returns
  // to.
  if (evento->type() == QEvent::FocusIn && objeto->isWidgetType() && anfitrion_ &&
      anfitrion_->isAncestorOf(static_cast<QWidget*>(objeto)))
    ultimoDelFormulario_ = static_cast<QWidget*>(objeto);
  // A text box claims Ctrl+A (select all) and Ctrl+E (end of line) for
  // itself; in this window they are Abrir and Seleccionar todo, wherever the
  // cursor is.
  if (evento->type() == QEvent::ShortcutOverride && objeto->isWidgetType() &&
      static_cast<QWidget*>(objeto)->window() == this) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() == Qt::ControlModifier && (tecla->key() == Qt::Key_A || tecla->key() == Qt::Key_E)) {
      // Ignoring the override and filtering it out keeps the text box from taking the key, so the
      // window's shortcut fires. Only plain Ctrl counts; Ctrl+Shift+A passes through.
      evento->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(objeto, evento);
}

// --- View commands.

void TfrmPrincipal::ActualizarFuente() {
  const int size = plantilla_.FuenteGeneral().Size();
  // Each button is disabled at its limit: at kFuenteMaxima Aumentar goes grey, and at
  // kFuenteMinima Reducir does.
  Accion(QStringLiteral("actReducirFuente"))->setEnabled(size > kFuenteMinima);
  Accion(QStringLiteral("actAumentarFuente"))->setEnabled(size < kFuenteMaxima);
}

void TfrmPrincipal::AumentarFuente() {
  Registrar(QStringLiteral("actAumentarFuenteExecute: Cambiando el tamaño de fuente del formulario"));
  TCursorEspera cursor;
  // Steps by two points; ActualizarFuente then updates the buttons for the new size.
  plantilla_.FuenteGeneral().FijarSize(plantilla_.FuenteGeneral().Size() + 2);
  ActualizarFuente();
}

void TfrmPrincipal::ReducirFuente() {
  Registrar(QStringLiteral("actReducirFuenteExecute: Cambiando el tamaño de fuente del formulario"));
  TCursorEspera cursor;
  plantilla_.FuenteGeneral().FijarSize(plantilla_.FuenteGeneral().Size() - 2);
  ActualizarFuente();
}

// --- Other commands.

void TfrmPrincipal::Opciones() {
  TfrmOpciones::Ejecutar(this);
  // The dialog's result is not checked, so the preferences are re-applied even after a cancel.
  AplicarPreferencias();
}

void TfrmPrincipal::ComprimirFicha() { TfrmOptimizarFicha::Ejecutar(this); }
void TfrmPrincipal::ConsolidarFichas() { TfrmConsolidar::Ejecutar(this); }

void TfrmPrincipal::GenerarReporte() {
  TedfEdificador* edificador = administrador_->Edificador(0);
  if (!edificador || !edificador->Abierto()) return;
  comandos_->PublicarEdiciones();
  const auto presentador = edificador->Presentador();
  const auto archivo = presentador->ObtenerArchivoEDF();
  // The name is empty when the definition or its record is missing.
  const QString nombre = archivo && archivo->ObtenerFicha() ? archivo->ObtenerFicha()->ObtenerNombre() : QString();
  const TFuenteDatos* fuente = &modulo_.ndsActividadesInvestigacion();
  // The print callback holds its own copy of the presenter pointer and the data source, and errors
  // go to ManejarExcepcion rather than out of the dialog.
  TfrmImprimir::Ejecutar(
      nombre, true,
      [presentador, fuente](bool incluirDatos, const QString& fuenteNombre, bool todas, int tamano) {
        Imprimir(presentador, incluirDatos, fuenteNombre, todas, tamano, fuente);
      },
      [](std::exception_ptr error) { ManejarExcepcion(error); }, this);
}

void TfrmPrincipal::Contenidos() {
  TfrmAyuda::Mostrar(Aplicacion(QString::fromUtf8(Instalacion::kAyuda)), this);
}

void TfrmPrincipal::AcercaDe() {
  TfrmAcercaDe::Mostrar(kCaption, cfVersionSistema(), QString::fromUtf8(TfrmAcercaDe::kCreditos), this);
}

// --- Closing.

bool TfrmPrincipal::PuedoCerrar() {
  return Confirmar(QStringLiteral("¿Está seguro que desea salir de la aplicación?"));
}

void TfrmPrincipal::closeEvent(QCloseEvent* evento) {
  bool cerrar = false;
  TAplicacion::EntregarProtegido([&] {
    // A refusal at either question leaves cerrar false, and so does an exception caught by
    // EntregarProtegido; in all three cases the close is ignored.
    if (!PuedoCerrar()) return true;
    if (!comandos_->AntesDeSalir()) return true;
    cerrar = true;
    return true;
  });
  if (!cerrar) {
    evento->ignore();
    return;
  }
  Finalizar();
  evento->accept();
}

void TfrmPrincipal::Finalizar() {
  // Runs at most once, whether reached from closeEvent or from the destructor.
  if (finalizada_) return;
  finalizada_ = true;
  Registrar(QStringLiteral("Cerrar: Limpiando la lista y el módulo adosado"));
  // Two separate protected blocks, so a failure while deactivating the form still lets the module
  // be closed and the temporary folder removed.
  TAplicacion::EntregarProtegido([&] {
    if (TedfEdificador* edificador = administrador_ ? administrador_->Edificador(0) : nullptr)
      if (edificador->Abierto()) edificador->Activar(false);
    return true;
  });
  TAplicacion::EntregarProtegido([&] {
    // A generated record's working folder goes with the temporary folder.
    if (comandos_->Modo() == kModoGenerada) modulo_.Desconectar();
    modulo_.CerrarConsultas();
    cfEliminarTemporal();
    return true;
  });
}
