/*
 * Implements the record-file commands over a TdmFicha data module and an IVentanaFichas window.
 * Each public command holds a TEnCurso guard, so a file handed over mid-command is queued in
 * entregados_ and opened from the event loop after the outermost command ends. Opening a generated
 * record unpacks it into a working folder under the temporary folder, connects the module there
 * and records a SHA-1 fingerprint of that folder. Comparing a fresh fingerprint against it is how
 * unsaved changes are found; saving packs the folder's .nx1 files back and retakes it. Failures
 * while opening reconnect the previous record.
 */
#include "TComandosFicha.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include "DialogosArchivo.h"
#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "Instalacion.h"
#include "OperacionesFicha.h"
#include "TAplicacion.h"
#include "TConsultaMotor.h"
#include "TCursorEspera.h"
#include "TEntorno.h"
#include "TGuardas.h"
#include "TServicioInteraccion.h"
#include "TSesion.h"
#include "TdmFicha.h"
#include "TfrmAyudaRapida.h"
#include "TfrmGenerarFicha.h"
#include "TnxMemQuery.h"

namespace {

// The status text each long command leaves behind, set by TEstadoLargo's destructor.
const QString kListo = QStringLiteral("Listo");
const QString kDosLineas = QStringLiteral("\n\n");

// Plain concatenation: no separator is inserted between the folder and the name.
QString Aplicacion(const QString& nombre) { return Entorno::RutaAplicacion() + nombre; }

QString CarpetaTemporales() { return Entorno::CarpetaDatos() + QString::fromUtf8(Instalacion::kTemporales); }

QString FichaSistema() { return Entorno::CarpetaDatos() + QString::fromUtf8(Instalacion::kFichaSistema); }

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
  // An empty folder name gives an empty fingerprint, so two of them compare equal.
  if (carpeta.isEmpty()) return huella;
  for (const QFileInfo& info : QDir(carpeta).entryInfoList(QDir::Files, QDir::Name)) {
    QFile archivo(info.absoluteFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // A file that cannot be opened still gets an entry, the hash of no data, so its presence is
    // recorded even when its contents are not.
    if (archivo.open(QIODevice::ReadOnly)) hash.addData(&archivo);
    // Keys are bare file names: an added or removed file changes the key set and an edited one
    // changes its value, and either makes two fingerprints differ.
    huella.insert(info.fileName(), QString::fromLatin1(hash.result().toHex()));
  }
  return huella;
}

}  // namespace

// Sets the text on construction; the destructor puts back kListo on every exit, exceptions
// included, and the TCursorEspera member covers the same span.
TEstadoLargo::TEstadoLargo(IVentanaFichas& ventana, const QString& texto) : ventana_(ventana) {
  ventana_.FijarEstado(texto);
}

TEstadoLargo::~TEstadoLargo() { ventana_.FijarEstado(kListo); }

// The form off while the record under it changes, and built again over the
// new one afterwards, on every way out.
class TComandosFicha::TFormularioApagado {
 public:
  // encendido_ keeps what ApagarFormulario returned, false when the form was already off, so of
  // two nested guards only the outer one rebuilds the form.
  explicit TFormularioApagado(IVentanaFichas& ventana) : ventana_(ventana), encendido_(ventana.ApagarFormulario()) {}
  ~TFormularioApagado() {
    if (encendido_)
      TAplicacion::EntregarProtegido([&] {
        ventana_.EncenderFormulario();
        return true;
      });
  }
  TFormularioApagado(const TFormularioApagado&) = delete;
  TFormularioApagado& operator=(const TFormularioApagado&) = delete;

 private:
  IVentanaFichas& ventana_;
  bool encendido_ = false;
};

// Marks a command under way; when the outermost one ends, the files handed
// over meanwhile are opened, one at a time, from the event loop.
class TComandosFicha::TEnCurso {
 public:
  // enCurso_ counts nested guards: AbrirArchivo called from Abrir makes two, and only the
  // decrement back to zero schedules the queued files.
  explicit TEnCurso(TComandosFicha& comandos) : comandos_(comandos) { ++comandos_.enCurso_; }
  ~TEnCurso() {
    if (--comandos_.enCurso_ > 0 || comandos_.entregados_.isEmpty()) return;
    TComandosFicha* comandos = &comandos_;
    // The zero timer runs once the current stack has unwound, with the window as context. The
    // check repeats because another command may have begun meanwhile. Only one file is taken; its
    // opening runs under its own guard, whose end schedules the next.
    QTimer::singleShot(0, comandos_.ventana_.Anfitrion(), [comandos] {
      if (!comandos->Ocupado() && !comandos->entregados_.isEmpty())
        comandos->AbrirEntregado(comandos->entregados_.takeFirst());
    });
  }
  TEnCurso(const TEnCurso&) = delete;
  TEnCurso& operator=(const TEnCurso&) = delete;

 private:
  TComandosFicha& comandos_;
};

TComandosFicha::TComandosFicha(TdmFicha& modulo, IVentanaFichas& ventana) : modulo_(modulo), ventana_(ventana) {}

void TComandosFicha::FijarModo(int modo) {
  modo_ = modo;
  ventana_.AlCambiarModo();
}

// --- Opening and reconnecting.

void TComandosFicha::ReconectarAnterior(int modo, const QString& carpeta) {
  // Mode 1 with a known folder reconnects that working folder; anything else, mode 1 with an empty
  // folder included, falls back to the system record.
  modulo_.Desconectar();
  if (modo == kModoGenerada && !carpeta.isEmpty())
    modulo_.Conectar(carpeta);
  else
    modulo_.ConectarFichaSistema();
  modulo_.AbrirConsultas();
}

bool TComandosFicha::AbrirFichaGenerada(const QString& archivo) {
  // The previous mode, file and folder are kept so restaurar can put them back and reconnect them
  // on any failure below.
  ComprobarCarpetaPrograma();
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
  // The current record is disconnected before unpacking; from here on every failure path
  // reconnects the previous one through restaurar.
  modulo_.Desconectar();
  try {
    cfDescomprimir(archivoFicha_, carpetaTrabajo_);
  } catch (const EAbortoSilencioso&) {
    throw;
  } catch (const EControlador& e) {
    cfRegistrar(QStringLiteral("frmPrincipal.actAbrirExecute: ") + e.Mensaje());
    // A cause that is not the file's (a full disk) is named as it is.
    const bool causa = e.Mensaje().startsWith(QStringLiteral("La operación de descompresión no pudo ser completada: "));
    // A message with the decompression prefix is shown as it is; any other EControlador message is
    // replaced by kNoValidaAbrir.
    return restaurar(causa ? e.Mensaje() : kNoValidaAbrir);
  } catch (const std::exception& e) {
    cfRegistrar(QStringLiteral("frmPrincipal.actAbrirExecute: ") + QString::fromUtf8(e.what()));
    return restaurar(kNoValidaAbrir);
  }
  try {
    // A failure from here on means the file unpacked but could not be connected, reported as
    // kDanada; the half-made connection is dropped before restaurar reconnects the previous
    // record.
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
  // Taken right after opening, so CambiosSinGuardar compares against the freshly unpacked files.
  TomarHuella();
  return true;
}

bool TComandosFicha::AbrirArgumento(const QString& archivo) {
  // An empty path, or one that is not an existing file, skips straight to the system-record
  // fallback below.
  if (!archivo.isEmpty() && QFileInfo(archivo).isFile()) {
    bool abierta = false;
    TAplicacion::EntregarProtegido([&] {
      abierta = AbrirFichaGenerada(QFileInfo(archivo).absoluteFilePath());
      return true;
    });
    if (abierta) {
      // modo_ is set directly rather than through FijarModo, so AlCambiarModo is not called here.
      RecordarFicha(archivoFicha_);
      modo_ = kModoGenerada;
      return true;
    }
  }
  // The system record is reconnected unless modo_ is already 0 with an active session, so a failed
  // opening ends on the system record.
  if (modo_ != kModoSistema || !modulo_.nxsSesion().Activa()) {
    TAplicacion::EntregarProtegido([&] {
      ReconectarAnterior(kModoSistema, {});
      return true;
    });
  }
  modo_ = kModoSistema;
  return false;
}

bool TComandosFicha::AntesDeSalir() {
  if (!ConfirmarCambios()) return false;
  // Only a generated record is disconnected; the system record stays connected.
  if (modo_ == kModoGenerada) modulo_.Desconectar();
  return true;
}

// --- Keeping what the user typed.

void TComandosFicha::PublicarEdiciones() {
  // Leaving the focused control posts it (its container's exit rule).
  QWidget* ventana = ventana_.Anfitrion();
  // Only a focused control inside this window is cleared, and processEvents lets its focus-out
  // handling run before the queries are checked.
  if (QWidget* foco = QApplication::focusWidget(); foco && ventana && ventana->isAncestorOf(foco)) {
    foco->clearFocus();
    QCoreApplication::processEvents();
  }
  // Any query still in edit after that is posted directly.
  for (TnxMemQuery* consulta : modulo_.Consultas())
    if (consulta->Editando()) consulta->Guardar();
}

void TComandosFicha::TomarHuella() { huella_ = HuellaCarpeta(carpetaTrabajo_); }

bool TComandosFicha::CambiosSinGuardar() const {
  // Mode 0 never reports changes, and neither does a generated record without a working folder.
  if (modo_ != kModoGenerada || carpetaTrabajo_.isEmpty()) return false;
  return HuellaCarpeta(carpetaTrabajo_) != huella_;
}

bool TComandosFicha::ConfirmarCambios() {
  // What is being typed is kept first, in the system record as in a
  // generated one.
  PublicarEdiciones();
  if (modo_ != kModoGenerada) return true;
  if (!CambiosSinGuardar()) return true;
  const TBotonMensaje respuesta = MostrarMensaje(
      QStringLiteral("Confirmación"),
      QStringLiteral("La ficha ") + QFileInfo(archivoFicha_).fileName() +
          QStringLiteral(" tiene cambios que no se han guardado. ¿Desea guardarlos antes de continuar?"),
      TIconoMensaje::Pregunta, mbSi | mbNo | mbCancelar, mbSi);
  if (respuesta == mbCancelar) return false;
  // Yes saves and goes on; No goes on without saving, so the caller proceeds and the changes are
  // lost.
  if (respuesta == mbSi) GuardarFicha();
  return true;
}

// --- File commands.

void TComandosFicha::NuevaBlanco() {
  const TEnCurso enCurso(*this);
  PublicarEdiciones();
  const TBotonMensaje respuesta = MostrarMensaje(
      QStringLiteral("Advertencia"),
      QStringLiteral("Atención: Esta operación borrará el contenido de su ficha del sistema y no podrá ser deshecha. "
                     "Asegúrese de haber generado la ficha del sistema en un archivo si necesita volver a "
                     "utilizarla.") +
          kDosLineas + QStringLiteral("¿Está seguro que desea continuar?"),
      TIconoMensaje::Advertencia, mbSi | mbNo, mbNo);
  // Only an explicit Yes continues; No is the default button.
  if (respuesta != mbSi) return;
  ComprobarCarpetaPrograma();
  TEstadoLargo estado(ventana_, QStringLiteral("Borrando el contenido de la ficha del sistema..."));
  // Guards are destroyed in reverse order: the form is rebuilt before the status returns to Listo.
  const TFormularioApagado apagado(ventana_);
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

void TComandosFicha::Abrir() {
  const TEnCurso enCurso(*this);
  const QString archivo = Interaccion().ArchivoAbrir(DialogoAbrirFicha());
  if (archivo.isEmpty()) return;
  AbrirArchivo(archivo);
}

void TComandosFicha::AbrirArchivo(const QString& archivo) {
  const TEnCurso enCurso(*this);
  const int modoAnterior = modo_;
  // A .tdb suffix in any letter case triggers the older-version question; Yes returns without
  // opening, and No goes on with the usual opening.
  if (QFileInfo(archivo).suffix().toLower() == QStringLiteral("tdb")) {
    const TBotonMensaje respuesta =
        MostrarMensaje(QStringLiteral("Advertencia"),
                       QStringLiteral("Está intentando abrir una ficha que parece ser de una versión anterior. ¿Desea "
                                      "iniciar el Asistente para convertir al nuevo formato?."),
                       TIconoMensaje::Advertencia, mbSi | mbNo, mbNo);
    if (respuesta == mbSi) return;
  }
  // Cancel in the unsaved-changes question stops here, before the status and form guards exist.
  if (!ConfirmarCambios()) return;
  {
    // The enclosing scope ends the status and form guards before the help box, so the box shows
    // over the rebuilt form with Listo.
    TEstadoLargo estado(ventana_, QStringLiteral("Cargando ficha: ") + QFileInfo(archivo).fileName() +
                                   QStringLiteral("..."));
    const TFormularioApagado apagado(ventana_);
    if (!AbrirFichaGenerada(archivo)) return;
    RecordarFicha(archivo);
    FijarModo(kModoGenerada);
  }
  // modoAnterior was read before the opening, so the help shows only when leaving the system
  // record.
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
        QStringLiteral("AbrirFicha"), ventana_.Anfitrion());
  }
}

void TComandosFicha::AbrirEntregado(const QString& archivo) {
  if (Ocupado()) {
    entregados_ << archivo;
    return;
  }
  // The guard of the opening hands over whatever arrived during it.
  AbrirArchivo(archivo);
}

void TComandosFicha::Generar() {
  const TEnCurso enCurso(*this);
  PublicarEdiciones();
  const QString destino = Interaccion().ArchivoGuardar(DialogoGuardarFicha(NombreSugerido()));
  if (destino.isEmpty()) return;
  // The destination is remembered before generating, whatever the generation's outcome.
  RecordarFicha(destino);
  GenerarFichaEn(destino);
}

void TComandosFicha::GenerarFichaEn(const QString& destino) {
  PublicarEdiciones();
  const TAlSalir listo([this] { ventana_.FijarEstado(kListo); });
  TfrmGenerarFicha::Ejecutar(modulo_, destino,
                             {[this](const QString& texto) { ventana_.DesactivarFormulario(texto); },
                              [this] { ventana_.ReactivarFormulario(); }},
                             ventana_.Anfitrion());
}

void TComandosFicha::GuardarFicha() {
  const TEnCurso enCurso(*this);
  if (modo_ != kModoGenerada) return;
  PublicarEdiciones();
  TEstadoLargo estado(ventana_, QStringLiteral("Guardando cambios: ") + QFileInfo(archivoFicha_).fileName() +
                                 QStringLiteral("..."));
  // Only the .nx1 files of the working folder are packed back; the retaken fingerprint then
  // matches the folder until the next edit.
  cfComprimir(carpetaTrabajo_ + QStringLiteral("/*.nx1"), archivoFicha_);
  TomarHuella();
}

void TComandosFicha::GuardarComo() {
  const TEnCurso enCurso(*this);
  if (modo_ != kModoGenerada) return;
  PublicarEdiciones();
  // The dialog offers the current file's name.
  TDialogoArchivo dialogo = DialogoGuardarFicha(QFileInfo(archivoFicha_).fileName());
  const QString destino = Interaccion().ArchivoGuardar(dialogo);
  if (destino.isEmpty()) return;
  {
    TEstadoLargo estado(ventana_, QStringLiteral("Guardando cambios: ") + QFileInfo(destino).fileName() +
                                   QStringLiteral("..."));
    // The status ends here, before the record switches to the new file.
    cfComprimir(carpetaTrabajo_ + QStringLiteral("/*.nx1"), destino);
  }
  // The record switches to the new file only after packing returned; FijarModo then refreshes
  // title and menus for the new name.
  archivoFicha_ = QFileInfo(destino).absoluteFilePath();
  RecordarFicha(archivoFicha_);
  TomarHuella();
  FijarModo(kModoGenerada);
}

QString TComandosFicha::NombreSugerido() const {
  // The director of the first activity that names one, else the teacher
  // logged on to the computer.
  QString nombre;
  try {
    TConsultaMotor directores(&modulo_.ndbFicha());
    directores.FijarSQL(QStringLiteral("SELECT DirectorApellido, DirectorNombre FROM ActividadesInvestigacion "
                                       "WHERE DirectorApellido IS NOT NULL ORDER BY idActividadesInvestigacion"));
    directores.Abrir();
    // Only the first row is read. Example: "A " and " B" give "A B"; "A" with an empty first name
    // gives "A " and then "A" after the outer trim.
    if (!directores.Eof())
      nombre = (directores.Texto(0).trimmed() + QLatin1Char(' ') + directores.Texto(1).trimmed()).trimmed();
    directores.Cerrar();
  } catch (const std::exception&) {
    // Only a suggestion: without it the teacher's name is offered.
  }
  // No row, or a failed query, leaves the name empty and falls back to the user's name.
  if (nombre.isEmpty()) nombre = Entorno::NombreUsuario();
  return NombreSugeridoFicha(nombre, cfAnioEquipo());
}

void TComandosFicha::CerrarFicha() {
  const TEnCurso enCurso(*this);
  if (!ConfirmarCambios()) return;
  {
    TEstadoLargo estado(ventana_, QStringLiteral("Cargando ficha del sistema..."));
    const TFormularioApagado apagado(ventana_);
    // Only the connection and mode change; archivoFicha_ and carpetaTrabajo_ keep their values.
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
      QStringLiteral("CerrarFicha"), ventana_.Anfitrion());
}

void TComandosFicha::ImportarFichaGenerada() {
  const TEnCurso enCurso(*this);
  // Importing is offered only while the system record is in use.
  if (modo_ != kModoSistema) return;
  const QString archivo = Interaccion().ArchivoAbrir(DialogoAbrirFicha());
  if (archivo.isEmpty()) return;
  PublicarEdiciones();
  {
    TEstadoLargo estado(ventana_, QStringLiteral("Cargando ficha: ") + QFileInfo(archivo).fileName() +
                                   QStringLiteral("..."));
    const TFormularioApagado apagado(ventana_);
    // Each result other than Importada shows its box and returns; the guards still rebuild the
    // form and restore the status.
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
      QStringLiteral("ImportarFichaSistema"), ventana_.Anfitrion());
}

void TComandosFicha::EnviarCorreo() {
  const TEnCurso enCurso(*this);
  ComprobarCarpetaPrograma();
  // A fixed name in the temporary folder, removed before generating so an earlier copy is never
  // attached, and removed again after sending.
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

