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
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "BusquedasEDF.h"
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
#include "Instalacion.h"
#include "ManejadorExcepciones.h"
#include "TAplicacion.h"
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
#include "TfrmOptimizarFicha.h"
#include "TfrmSplash.h"
#include "TnxMemQuery.h"

namespace {

const QString kListo = QStringLiteral("Listo");
const QString kCaption = QStringLiteral("Quelvar - Posgrado ");
const QString kDosLineas = QStringLiteral("\n\n");

QString Aplicacion(const QString& nombre) { return Entorno::RutaAplicacion() + nombre; }

QString CarpetaTemporales() { return Aplicacion(QString::fromUtf8(Instalacion::kTemporales)); }

QString FichaSistema() { return Aplicacion(QString::fromUtf8(Instalacion::kFichaSistema)); }

void Registrar(const QString& texto) { cfRegistrar(QStringLiteral("frmPrincipal.") + texto); }

void Splash(const QString& texto) {
  if (TfrmSplash* splash = TfrmSplash::Actual()) splash->AgregarEstado(texto);
}

const QString kNoValidaAbrir = QStringLiteral(
    "El archivo seleccionado no es válido o no pudo ser leído. Por favor verifique que sea un archivo de Velmora 2006 "
    "y que su disco local disponga de espacio libre.");
const QString kNoValidaImportar = QStringLiteral(
    "El archivo seleccionado no es válido o no pudo ser leído. Por favor verifique que sea un archivo de Vedav 2006 y "
    "que su disco local disponga de espacio libre.");
const QString kDanada = QStringLiteral(
    "El archivo seleccionado parece dañado. Verifique que su disco local disponga de espacio libre y de ser necesario "
    "contáctese con el Soporte Técnico.");

// The contents of a folder's files: name → SHA-1, to tell whether they changed.
QHash<QString, QString> HuellaCarpeta(const QString& carpeta) {
  QHash<QString, QString> huella;
  if (carpeta.isEmpty()) return huella;
  for (const QFileInfo& info : QDir(carpeta).entryInfoList(QDir::Files, QDir::Name)) {
    QFile archivo(info.absoluteFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (archivo.open(QIODevice::ReadOnly)) hash.addData(&archivo);
    huella.insert(info.fileName(), QString::fromLatin1(hash.result().toHex()));
  }
  return huella;
}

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
  const QStringList& lineas = archivo.ObtenerLineas();
  const QString punto = QStringLiteral(" Punto=\"%1\" ").arg(oculto);
  for (int l = 0; l < lineas.size(); ++l)
    if (lineas[l].contains(QStringLiteral(" Tipo=\"10\" ")) && lineas[l].contains(punto)) return l;
  return -1;
}

// Where the add/modify/delete grid that opens point `oculto` sits.
std::pair<int, int> PuntoDeLaGrillaDe(IArchivoEDF& archivo, int oculto) {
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

// The status convention of long commands: the hourglass and a text in panel 0
// while it runs, "Listo" afterwards, on every path.
class TfrmPrincipal::TEstadoLargo {
 public:
  TEstadoLargo(TfrmPrincipal& ventana, const QString& texto) : ventana_(ventana) { ventana_.FijarEstado(texto); }
  ~TEstadoLargo() { ventana_.FijarEstado(kListo); }
  TEstadoLargo(const TEstadoLargo&) = delete;
  TEstadoLargo& operator=(const TEstadoLargo&) = delete;

 private:
  TfrmPrincipal& ventana_;
  TCursorEspera cursor_;
};

// Font or background changes of the template reach the open form.
class TfrmPrincipal::TEnlacePlantilla : public IAdministradorPlantilla {
 public:
  explicit TEnlacePlantilla(TfrmPrincipal& ventana) : ventana_(ventana) {}
  void AlCambiarApariencia() override {
    TedfAdministrador* administrador = ventana_.administrador_;
    if (administrador && administrador->EdificadorActual())
      administrador->ActivarEdificador(administrador->ObtenerIndiceAbierto());
  }
  void AlCambiarFondo() override {
    TedfAdministrador* administrador = ventana_.administrador_;
    if (TedfEdificador* edificador = administrador ? administrador->EdificadorActual() : nullptr)
      if (edificador->Vista()) edificador->Vista()->AplicarColorFondo();
  }

 private:
  TfrmPrincipal& ventana_;
};

// The form off while the record under it changes, and built again over the
// new one afterwards, on every way out.
class TfrmPrincipal::TFormularioApagado {
 public:
  explicit TFormularioApagado(TfrmPrincipal& ventana) : ventana_(ventana) {
    TedfEdificador* edificador = ventana_.administrador_ ? ventana_.administrador_->Edificador(0) : nullptr;
    encendido_ = edificador && edificador->Abierto();
    if (encendido_) edificador->Activar(false);
  }
  ~TFormularioApagado() {
    if (encendido_)
      TAplicacion::EntregarProtegido([&] {
        ventana_.administrador_->ActivarEdificador(0);
        return true;
      });
  }
  TFormularioApagado(const TFormularioApagado&) = delete;
  TFormularioApagado& operator=(const TFormularioApagado&) = delete;

 private:
  TfrmPrincipal& ventana_;
  bool encendido_ = false;
};

TfrmPrincipal::TfrmPrincipal(TdmFicha& modulo, const QStringList& argumentos, QWidget* padre)
    : QMainWindow(padre), modulo_(modulo) {
  setObjectName(QStringLiteral("frmPrincipal"));
  setFont(QFont(QStringLiteral("Tahoma")));
  setContextMenuPolicy(Qt::PreventContextMenu);  // the bars cannot be hidden by the user
  TAplicacion::FijarManejadorErrores([](std::exception_ptr error) { appEventosException(error); });

  Registrar(QStringLiteral("Crear: Adosando el módulo a la lista para contactarse con el formulario EDF"));
  CrearAdministrador();
  Splash(QStringLiteral("Creando el formulario"));
  CrearAcciones();
  CrearMenus();
  CrearBarra();
  CrearCuerpo();
  CrearEstado();
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(236, 233, 216));
  setPalette(paleta);

  // A failure while the form is read and built goes to the error handler; the
  // window still opens, on the system record.
  TAplicacion::EntregarProtegido([&] {
    Registrar(QStringLiteral("Crear: Asignando la hoja de estilos al formulario EDF"));
    anfitrion_->setStyleSheet(EstiloGrilla());
    administrador_->FijarPariente(anfitrion_);
    administrador_->Edificador(0)->FijarArchivo(QString::fromUtf8(Instalacion::kFormulario));
    Registrar(QStringLiteral("Crear: Cargando el módulo adosado a la lista"));
    administrador_->ObtenerModulosDatos() = TListaModulos{&modulo_};
    administrador_->Inicializar();
    return true;
  });
  // The command-line file is opened before the form is built, so it is built
  // once, over the record it shows.
  AbrirArgumento(argumentos.join(QLatin1Char(' ')));
  TAplicacion::EntregarProtegido([&] {
    Registrar(QStringLiteral("Crear: Leyendo y cargando el formulario dinámico de la ficha"));
    AplicarPreferencias();
    plantilla_.FijarAdministrador(enlacePlantilla_.get());
    administrador_->ActivarVista(0);
    return true;
  });
  Splash(QStringLiteral("Finalizando"));
  division_->setSizes({201, qMax(1, width() - 201)});
  QTimer::singleShot(0, this, &TfrmPrincipal::ActualizarMenus);
}

TfrmPrincipal::~TfrmPrincipal() {
  Finalizar();
  plantilla_.QuitarAdministrador(enlacePlantilla_.get());
  TAplicacion::FijarManejadorErrores({});
}

void TfrmPrincipal::CrearAdministrador() {
  administrador_ = new TedfAdministrador(this);
  administrador_->setObjectName(QStringLiteral("edfAdministrador"));
  administrador_->FijarCategorias({QStringLiteral("Fichas")});
  administrador_->FijarVistas({QStringLiteral("Vedav")});
  administrador_->FijarMostrarRequeridos(false);
  administrador_->AgregarEdificador();
  enlacePlantilla_ = std::make_unique<TEnlacePlantilla>(*this);
  // The program's template: loaded, its font, memo height and help-button
  // size reach every control of the form (the preferences then change them).
  plantilla_.BotonAyuda().FijarAlto(26);
  plantilla_.BotonAyuda().FijarAncho(30);
  plantilla_.Memo().FijarAlto(46);
  plantilla_.FuenteGeneral().FijarNombre(QStringLiteral("Tahoma"));
  plantilla_.FuenteGeneral().FijarSize(8);
  plantilla_.Cargado();
}

// --- Building the window.

QAction* TfrmPrincipal::NuevaAccion(const char* nombre, const QString& titulo, const QString& pista,
                                    const char* imagen, void (TfrmPrincipal::*comando)()) {
  auto* accion = new QAction(titulo, this);
  accion->setObjectName(QString::fromLatin1(nombre));
  const qsizetype barra = pista.indexOf(QLatin1Char('|'));
  accion->setToolTip(barra < 0 ? pista : pista.left(barra));
  accion->setStatusTip(barra < 0 ? pista : pista.mid(barra + 1));
  if (imagen) accion->setIcon(IconoImagen(QString::fromLatin1(imagen)));
  if (comando) {
    connect(accion, &QAction::triggered, this, [this, comando] {
      TAplicacion::EntregarProtegido([&] {
        (this->*comando)();
        return true;
      });
    });
  }
  acciones_.insert(accion->objectName(), accion);
  return accion;
}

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
  NuevaAccion("actGuardar", QStringLiteral("&Guardar"),
              QStringLiteral("Guardar|Guarda los cambios realizados en la ficha actual."), "GUARDAR",
              &P::GuardarFicha)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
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
  connect(arbol, &QAction::toggled, this, [this](bool ver) {
    if (explorador_) explorador_->setVisible(ver);
  });
  QAction* estado = NuevaAccion("actBarraEstado", QStringLiteral("&Barra de estado"),
                                QStringLiteral("Ver barra de estado|Permite mostrar la barra de estado inferior."),
                                "BARRA_ESTADO", nullptr);
  estado->setCheckable(true);
  estado->setChecked(true);
  connect(estado, &QAction::toggled, this, [this](bool ver) { statusBar()->setVisible(ver); });
  informacionRequerida_ = NuevaAccion("actInformacionRequerida", QStringLiteral("&Información requerida"),
                                      QStringLiteral("Información requerida|Muestra la información requerida que "
                                                     "falta completar en la ficha."),
                                      "INFO_REQUERIDA", nullptr);
  // Shown, unlike the hidden command it stands for: it opens the panel of
  // missing information.
  informacionRequerida_->setCheckable(true);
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
  NuevaAccion("dxBarButton1", QStringLiteral("&Generar reporte"), QStringLiteral("Generar reporte"), "REPORTE",
              &P::GenerarReporte);
  // Shortcuts belong to the window: they work wherever the focus is in it.
  for (QAction* accion : std::as_const(acciones_)) {
    accion->setShortcutContext(Qt::WindowShortcut);
    addAction(accion);
  }
}

void TfrmPrincipal::CrearMenus() {
  auto a = [this](const char* nombre) { return Accion(QString::fromLatin1(nombre)); };
  QMenuBar* barra = menuBar();
  QMenu* archivo = barra->addMenu(QStringLiteral("&Archivo"));
  archivo->addActions({a("actNuevaBlanco"), a("actAbrir")});
  archivo->addSeparator();
  archivo->addActions({a("actGenerar"), a("actGuardar")});
  archivo->addSeparator();
  archivo->addAction(a("actCerrar"));
  archivo->addSeparator();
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
  utilidades->addActions({a("actConvertirFichaTDB"), a("actComprimirFicha")});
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
  division_->setChildrenCollapsible(false);
  explorador_ = new TArbolEDF(division_);
  explorador_->setObjectName(QStringLiteral("edfArbol"));
  explorador_->setMinimumWidth(100);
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

  requeridos_ = new TPanelRequeridos(this);
  requeridos_->hide();
  addDockWidget(Qt::RightDockWidgetArea, requeridos_);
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
  connect(informacionRequerida_, &QAction::toggled, requeridos_, &QWidget::setVisible);
  connect(requeridos_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    informacionRequerida_->setChecked(requeridos_->isVisible());
    if (visible) requeridos_->AlActualizar();
  });
}

void TfrmPrincipal::ActualizarRequeridos() {
  TedfEdificador* edificador = administrador_->Edificador(0);
  if (!edificador || !edificador->Abierto()) {
    requeridos_->FijarLineas({});
    return;
  }
  PublicarEdiciones();
  const TEstadoLargo estado(*this, QStringLiteral("Buscando la información requerida..."));
  // The report walks the activities: the form stays on the one it shows.
  TnxMemQuery& actividades = modulo_.nxqActividadesInvestigacion();
  const int registro = actividades.Activo() ? actividades.NumeroRegistro() : 0;
  actividades.DeshabilitarControles();
  const TAlSalir volver([&] {
    if (registro > 0 && actividades.Activo()) actividades.FijarNumeroRegistro(registro);
    actividades.HabilitarControles();
  });
  edificador->BuscarRequeridos();
  QStringList lineas;
  edificador->CamposFaltantes()->Informe(lineas, kTablaActividades, administrador_->ObtenerModulosDatos());
  requeridos_->FijarLineas(lineas);
}

void TfrmPrincipal::IrARequerido(int actividad, const QString& linea) {
  TedfEdificador* edificador = administrador_->Edificador(0);
  if (!edificador || !edificador->Abierto()) return;
  TnxMemQuery& actividades = modulo_.nxqActividadesInvestigacion();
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
  if (detalle > 0) {
    const auto oculto = PuntoPorNombre(*archivo, linea.left(detalle));
    if (oculto.first >= 0) {
      punto = PuntoDeLaGrillaDe(*archivo, oculto.first);
      campo = LineaDeLaGrillaDe(*archivo, oculto.first);
    }
  } else if (guion > 0) {
    punto = PuntoPorNombre(*archivo, linea.left(guion));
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
  if (campo >= 0 && edificador->Vista()) edificador->Vista()->EnfocarComponente(campo);
}

void TfrmPrincipal::CrearEstado() {
  QStatusBar* estado = statusBar();
  estado->setObjectName(QStringLiteral("pnlEstado"));
  estado->setSizeGripEnabled(false);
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
      "QHeaderView::section { font-family: Tahoma; font-size: 8pt; background: white; color: black; }");
}

QWidget* TfrmPrincipal::Explorador() const { return explorador_.data(); }

QAction* TfrmPrincipal::Accion(const QString& nombre) const { return acciones_.value(nombre, nullptr); }

QString TfrmPrincipal::TextoEstado() const { return panelTexto_->text(); }

void TfrmPrincipal::FijarEstado(const QString& texto) {
  panelTexto_->setToolTip(texto);
  panelTexto_->setText(panelTexto_->fontMetrics().elidedText(texto, Qt::ElideRight, panelTexto_->width() - 4));
  panelTexto_->repaint();
}

bool TfrmPrincipal::event(QEvent* evento) {
  if (evento->type() == QEvent::StatusTip) {
    const QString pista = static_cast<QStatusTipEvent*>(evento)->tip();
    FijarEstado(pista.isEmpty() ? kListo : pista);
    return true;
  }
  return QMainWindow::event(evento);
}

void TfrmPrincipal::paintEvent(QPaintEvent* evento) {
  QMainWindow::paintEvent(evento);
  if (!primerPintado_) return;
  primerPintado_ = false;
  // Out of the paint: the splash goes half a second after the window shows.
  QTimer::singleShot(0, this, [] {
    cfEsperar(500, true);
    if (TfrmSplash* splash = TfrmSplash::Actual()) splash->hide();
  });
}

// --- Modes.

void TfrmPrincipal::FijarModo(int modo) {
  modo_ = modo;
  if (modo == kModoGenerada) {
    titulo_->Etiqueta()->setText(QStringLiteral("Vedav generada - ") + QFileInfo(archivoFicha_).fileName());
    titulo_->FijarDegradado(QColor(46, 194, 98), QColor(22, 61, 45));
  } else {
    titulo_->Etiqueta()->setText(QString::fromUtf8(Instalacion::kFichaSistema));
    titulo_->FijarDegradado(QColor(150, 150, 235), QColor(21, 45, 157));
  }
  ActualizarTitulo();
  QTimer::singleShot(0, this, &TfrmPrincipal::ActualizarMenus);
}

void TfrmPrincipal::ActualizarTitulo() {
  setWindowTitle(kCaption);
  QGuiApplication::setApplicationDisplayName(kCaption);
}

void TfrmPrincipal::ActualizarMenus() {
  if (modo_ == modoMostrado_) return;
  setUpdatesEnabled(false);
  const bool sistema = modo_ == kModoSistema;
  Accion(QStringLiteral("actImportarFichaGenerada"))->setVisible(sistema);
  menuImportar_->menuAction()->setVisible(sistema);
  Accion(QStringLiteral("actNuevaBlanco"))->setVisible(sistema);
  Accion(QStringLiteral("actGenerar"))->setVisible(sistema);
  Accion(QStringLiteral("actGuardar"))->setVisible(!sistema);
  Accion(QStringLiteral("actCerrar"))->setVisible(!sistema);
  Accion(QStringLiteral("actContenidos"))
      ->setVisible(QFileInfo::exists(Aplicacion(QString::fromUtf8(Instalacion::kAyuda))));
  setUpdatesEnabled(true);
  modoMostrado_ = modo_;
}

void TfrmPrincipal::AplicarPreferencias() {
  ::AplicarPreferencias(plantilla_, this);
  ActualizarFuente();
}

// --- Opening and reconnecting.

void TfrmPrincipal::ReconectarAnterior(int modo, const QString& carpeta) {
  modulo_.Desconectar();
  if (modo == kModoGenerada && !carpeta.isEmpty())
    modulo_.Conectar(carpeta);
  else
    modulo_.ConectarFichaSistema();
  modulo_.AbrirConsultas();
}

bool TfrmPrincipal::AbrirFichaGenerada(const QString& archivo) {
  const int modoAnterior = modo_;
  const QString archivoAnterior = archivoFicha_;
  const QString carpetaAnterior = carpetaTrabajo_;
  archivoFicha_ = archivo;
  carpetaTrabajo_ = CarpetaTemporales() + QLatin1Char('/') + cfObtenerAlias();
  auto restaurar = [&](const QString& mensaje) {
    MostrarError(mensaje);
    archivoFicha_ = archivoAnterior;
    carpetaTrabajo_ = carpetaAnterior;
    ReconectarAnterior(modoAnterior, carpetaAnterior);
    return false;
  };
  modulo_.Desconectar();
  try {
    cfDescomprimir(archivoFicha_, carpetaTrabajo_);
  } catch (const EAbortoSilencioso&) {
    throw;
  } catch (const std::exception& e) {
    cfRegistrar(QStringLiteral("frmPrincipal.actAbrirExecute: ") + QString::fromUtf8(e.what()));
    return restaurar(kNoValidaAbrir);
  }
  try {
    modulo_.CapturarEstadoActual();
    modulo_.Conectar(carpetaTrabajo_);
    modulo_.AbrirConsultas();
  } catch (const EAbortoSilencioso&) {
    throw;
  } catch (const std::exception& e) {
    cfRegistrar(QStringLiteral("frmPrincipal.actAbrirExecute: ") + QString::fromUtf8(e.what()));
    modulo_.Desconectar();
    return restaurar(kDanada);
  }
  TomarHuella();
  return true;
}

void TfrmPrincipal::AbrirArgumento(const QString& archivo) {
  if (!archivo.isEmpty() && QFileInfo(archivo).isFile()) {
    bool abierta = false;
    TAplicacion::EntregarProtegido([&] {
      abierta = AbrirFichaGenerada(QFileInfo(archivo).absoluteFilePath());
      return true;
    });
    if (abierta) {
      modoMostrado_ = kModoSistema;
      FijarModo(kModoGenerada);
      return;
    }
  }
  if (modo_ != kModoSistema || !modulo_.nxsSesion().Activa()) {
    TAplicacion::EntregarProtegido([&] {
      ReconectarAnterior(kModoSistema, {});
      return true;
    });
  }
  modoMostrado_ = kModoGenerada;
  FijarModo(kModoSistema);
}

// --- Keeping what the user typed.

void TfrmPrincipal::PublicarEdiciones() {
  // Leaving the focused control posts it (its container's exit rule).
  if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco)) {
    foco->clearFocus();
    QCoreApplication::processEvents();
  }
  for (TnxMemQuery* consulta : modulo_.Consultas())
    if (consulta->Editando()) consulta->Guardar();
}

void TfrmPrincipal::TomarHuella() { huella_ = HuellaCarpeta(carpetaTrabajo_); }

bool TfrmPrincipal::CambiosSinGuardar() const {
  if (modo_ != kModoGenerada || carpetaTrabajo_.isEmpty()) return false;
  return HuellaCarpeta(carpetaTrabajo_) != huella_;
}

bool TfrmPrincipal::ConfirmarCambios() {
  if (modo_ != kModoGenerada) return true;
  PublicarEdiciones();
  if (!CambiosSinGuardar()) return true;
  const TBotonMensaje respuesta = MostrarMensaje(
      QStringLiteral("Confirmación"),
      QStringLiteral("La ficha ") + QFileInfo(archivoFicha_).fileName() +
          QStringLiteral(" tiene cambios que no se han guardado. ¿Desea guardarlos antes de continuar?"),
      TIconoMensaje::Pregunta, mbSi | mbNo | mbCancelar, mbSi);
  if (respuesta == mbCancelar) return false;
  if (respuesta == mbSi) GuardarFicha();
  return true;
}

// --- File commands.

void TfrmPrincipal::NuevaBlanco() {
  const TBotonMensaje respuesta = MostrarMensaje(
      QStringLiteral("Advertencia"),
      QStringLiteral("Atención: Esta operación borrará el contenido de su ficha del sistema y no podrá ser deshecha. "
                     "Asegúrese de haber generado la ficha del sistema en un archivo si necesita volver a "
                     "utilizarla.") +
          kDosLineas + QStringLiteral("¿Está seguro que desea continuar?"),
      TIconoMensaje::Advertencia, mbSi | mbNo, mbNo);
  if (respuesta != mbSi) return;
  TEstadoLargo estado(*this, QStringLiteral("Borrando el contenido de la ficha del sistema..."));
  const TFormularioApagado apagado(*this);
  modulo_.Desconectar();
  try {
    cfDescomprimir(Aplicacion(QString::fromUtf8(Instalacion::kFichaBlanco)), FichaSistema());
  } catch (...) {
    ReconectarAnterior(kModoSistema, {});
    throw;
  }
  modulo_.ConectarFichaSistema();
  modulo_.AbrirConsultas();
  FijarModo(kModoSistema);
}

void TfrmPrincipal::Abrir() {
  const QString archivo = Interaccion().ArchivoAbrir(DialogoAbrirFicha());
  if (archivo.isEmpty()) return;
  const int modoAnterior = modo_;
  if (QFileInfo(archivo).suffix().toLower() == QStringLiteral("tdb")) {
    const TBotonMensaje respuesta =
        MostrarMensaje(QStringLiteral("Advertencia"),
                       QStringLiteral("Está intentando abrir una ficha que parece ser de una versión anterior. ¿Desea "
                                      "iniciar el Asistente para convertir al nuevo formato?."),
                       TIconoMensaje::Advertencia, mbSi | mbNo, mbNo);
    if (respuesta == mbSi) return;
  }
  if (!ConfirmarCambios()) return;
  {
    TEstadoLargo estado(*this, QStringLiteral("Cargando ficha: ") + QFileInfo(archivo).fileName() +
                                   QStringLiteral("..."));
    const TFormularioApagado apagado(*this);
    if (!AbrirFichaGenerada(archivo)) return;
    FijarModo(kModoGenerada);
  }
  if (modoAnterior == kModoSistema) {
    TfrmAyudaRapida::MostrarAyudaRapida(
        QStringLiteral("Modalidad del sistema"),
        QStringLiteral("El sistema ha cambiado a la modalidad Vedav Generada.") + kDosLineas +
            QStringLiteral("Note que la barra de información -debajo de la barra de herramientas- cambia de color al "
                           "abrir una ficha generada.") +
            kDosLineas +
            QStringLiteral("En esta modalidad, recuerde que la ficha no se guardará automáticamente, sino que deberá "
                           "hacer clic en el ícono Guardar o en el menú Archivo > Guardar.") +
            kDosLineas +
            QStringLiteral("Para volver a la ficha del sistema, haga clic en el ícono Cerrar o en el menú Archivo > "
                           "Cerrar."),
        QStringLiteral("AbrirFicha"), this);
  }
}

void TfrmPrincipal::Generar() {
  const QString destino = Interaccion().ArchivoGuardar(DialogoGuardarFicha());
  if (destino.isEmpty()) return;
  GenerarFichaEn(destino);
}

void TfrmPrincipal::GenerarFichaEn(const QString& destino) {
  PublicarEdiciones();
  const TAlSalir listo([this] { FijarEstado(kListo); });
  TfrmGenerarFicha::Ejecutar(modulo_, destino,
                             {[this](const QString& texto) { DesactivarFormulario(texto); },
                              [this] { ReactivarFormulario(); }},
                             this);
}

void TfrmPrincipal::GuardarFicha() {
  if (modo_ != kModoGenerada) return;
  PublicarEdiciones();
  TEstadoLargo estado(*this, QStringLiteral("Guardando cambios: ") + QFileInfo(archivoFicha_).fileName() +
                                 QStringLiteral("..."));
  cfComprimir(carpetaTrabajo_ + QStringLiteral("/*.nx1"), archivoFicha_);
  TomarHuella();
}

void TfrmPrincipal::CerrarFicha() {
  if (!ConfirmarCambios()) return;
  {
    TEstadoLargo estado(*this, QStringLiteral("Cargando ficha del sistema..."));
    const TFormularioApagado apagado(*this);
    modulo_.Desconectar();
    modulo_.ConectarFichaSistema();
    modulo_.AbrirConsultas();
    FijarModo(kModoSistema);
  }
  TfrmAyudaRapida::MostrarAyudaRapida(
      QStringLiteral("Cerrar fichas generadas"),
      QStringLiteral("El sistema ahora cerró la ficha con la que usted estaba trabajando y volverá a cargar la ficha "
                     "del sistema.") +
          kDosLineas +
          QStringLiteral("Note que la barra de información -debajo de la barra de herramientas- cambia de color al "
                         "cerrar la ficha generada.") +
          kDosLineas +
          QStringLiteral("Para volver a cargar la ficha con la que estaba trabajando, haga clic en Abrir o en el menú "
                         "Archivo > Abrir y seleccione la ficha.") +
          kDosLineas + QStringLiteral("Ante cualquier duda, consulte con la ayuda del sistema."),
      QStringLiteral("CerrarFicha"), this);
}

void TfrmPrincipal::ImportarFichaGenerada() {
  if (modo_ != kModoSistema) return;
  const QString archivo = Interaccion().ArchivoAbrir(DialogoAbrirFicha());
  if (archivo.isEmpty()) return;
  PublicarEdiciones();
  {
    TEstadoLargo estado(*this, QStringLiteral("Cargando ficha: ") + QFileInfo(archivo).fileName() +
                                   QStringLiteral("..."));
    const TFormularioApagado apagado(*this);
    switch (ImportarFichaSistema(modulo_, archivo)) {
      case TResultadoImportacion::Importada:
        break;
      case TResultadoImportacion::NoValida:
        MostrarError(kNoValidaImportar);
        return;
      case TResultadoImportacion::Danada:
        MostrarError(kDanada);
        return;
    }
  }
  TfrmAyudaRapida::MostrarAyudaRapida(
      QStringLiteral("Importación finalizada"),
      QStringLiteral("El sistema ha importado correctamente la ficha seleccionada en la ficha del sistema.") +
          kDosLineas +
          QStringLiteral("Si desea recuperar la ficha del sistema anterior, se almacenó una copia de seguridad bajo el "
                         "nombre Vedav del Sistema-Backup.qlv06 en la carpeta del programa.") +
          kDosLineas +
          QStringLiteral("Si necesita recuperar espacio en el disco, puede borrar la copia de seguridad manualmente "
                         "sin riesgos."),
      QStringLiteral("ImportarFichaSistema"), this);
}

void TfrmPrincipal::EnviarCorreo() {
  const QString destino = CarpetaTemporales() + QStringLiteral("/Vedav.xr24");
  QDir().mkpath(CarpetaTemporales());
  QFile::remove(destino);
  GenerarFichaEn(destino);
  TCorreo correo;
  correo.Asunto = QStringLiteral("Vedav");
  correo.Adjuntos = {destino};
  // A client that fails or is cancelled is not the user's problem to read
  // about: the hand-off has already said what it could.
  Entorno::Correo().Enviar(correo);
  QFile::remove(destino);
}

void TfrmPrincipal::DesactivarFormulario(const QString& texto) {
  FijarEstado(texto);
  QCoreApplication::processEvents();
  if (TedfEdificador* edificador = administrador_->Edificador(0)) edificador->Activar(false);
}

void TfrmPrincipal::ReactivarFormulario() {
  QCoreApplication::processEvents();
  TedfEdificador* edificador = administrador_->Edificador(0);
  if (edificador && !edificador->Abierto()) administrador_->ActivarEdificador(0);
}

// --- Edit commands: on the focused control of the window.

void TfrmPrincipal::EnviarTecla(int tecla, Qt::KeyboardModifiers modificadores) {
  QWidget* foco = QApplication::focusWidget();
  if (!foco || foco->window() != this) return;
  QKeyEvent pulsar(QEvent::KeyPress, tecla, modificadores);
  QCoreApplication::sendEvent(foco, &pulsar);
  QKeyEvent soltar(QEvent::KeyRelease, tecla, modificadores);
  QCoreApplication::sendEvent(foco, &soltar);
}

void TfrmPrincipal::Deshacer() { EnviarTecla(Qt::Key_Z, Qt::ControlModifier); }
void TfrmPrincipal::Cortar() { EnviarTecla(Qt::Key_X, Qt::ControlModifier); }
void TfrmPrincipal::Copiar() { EnviarTecla(Qt::Key_C, Qt::ControlModifier); }
void TfrmPrincipal::Pegar() { EnviarTecla(Qt::Key_V, Qt::ControlModifier); }
void TfrmPrincipal::Eliminar() { EnviarTecla(Qt::Key_Delete, Qt::NoModifier); }

void TfrmPrincipal::SeleccionarTodo() {
  QWidget* foco = QApplication::focusWidget();
  if (!foco || foco->window() != this) return;
  if (auto* linea = qobject_cast<QLineEdit*>(foco))
    linea->selectAll();
  else if (auto* texto = qobject_cast<QTextEdit*>(foco))
    texto->selectAll();
  else if (auto* plano = qobject_cast<QPlainTextEdit*>(foco))
    plano->selectAll();
}

// --- View commands.

void TfrmPrincipal::ActualizarFuente() {
  const int size = plantilla_.FuenteGeneral().Size();
  Accion(QStringLiteral("actReducirFuente"))->setEnabled(size > kFuenteMinima);
  Accion(QStringLiteral("actAumentarFuente"))->setEnabled(size < kFuenteMaxima);
}

void TfrmPrincipal::AumentarFuente() {
  Registrar(QStringLiteral("actAumentarFuenteExecute: Cambiando el tamaño de fuente del formulario"));
  TCursorEspera cursor;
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
  AplicarPreferencias();
}

void TfrmPrincipal::ComprimirFicha() { TfrmOptimizarFicha::Ejecutar(this); }

void TfrmPrincipal::GenerarReporte() {
  TedfEdificador* edificador = administrador_->Edificador(0);
  if (!edificador || !edificador->Abierto()) return;
  PublicarEdiciones();
  const auto presentador = edificador->Presentador();
  const auto archivo = presentador->ObtenerArchivoEDF();
  const QString nombre = archivo && archivo->ObtenerFicha() ? archivo->ObtenerFicha()->ObtenerNombre() : QString();
  const TFuenteDatos* fuente = &modulo_.ndsActividadesInvestigacion();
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
    if (!PuedoCerrar()) return true;
    if (!ConfirmarCambios()) return true;
    if (modo_ == kModoGenerada) modulo_.Desconectar();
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
  if (finalizada_) return;
  finalizada_ = true;
  Registrar(QStringLiteral("Cerrar: Limpiando la lista y el módulo adosado"));
  TAplicacion::EntregarProtegido([&] {
    if (TedfEdificador* edificador = administrador_ ? administrador_->Edificador(0) : nullptr)
      if (edificador->Abierto()) edificador->Activar(false);
    return true;
  });
  TAplicacion::EntregarProtegido([&] {
    // A generated record's working folder goes with the temporary folder.
    if (modo_ == kModoGenerada) modulo_.Desconectar();
    modulo_.CerrarConsultas();
    cfEliminarTemporal();
    return true;
  });
}
