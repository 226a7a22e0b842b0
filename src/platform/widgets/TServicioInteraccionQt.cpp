/*
 * Shows the application's message boxes and file dialogs with Qt widgets, each parented to the
 * window VentanaDuena picks. Message buttons are mapped to and from TBotonMensaje through one
 * table with fixed captions. A box closed without a button gives a cancelling answer. File choices
 * come back as a path, or an empty string when cancelled.
 */
#include "TServicioInteraccionQt.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// One row of the mapping between an application button, the Qt standard button and its caption.
struct TParBoton {
  TBotonMensaje Boton;
  QMessageBox::StandardButton Qt;
  const char* Texto;
};

// Spanish captions whatever translations the machine has.
constexpr TParBoton kBotones[] = {
    {mbOK, QMessageBox::Ok, "Aceptar"},           {mbCancelar, QMessageBox::Cancel, "Cancelar"},
    {mbSi, QMessageBox::Yes, "Sí"},               {mbNo, QMessageBox::No, "No"},
    {mbAbortar, QMessageBox::Abort, "Abortar"},   {mbReintentar, QMessageBox::Retry, "Reintentar"},
    {mbIgnorar, QMessageBox::Ignore, "Ignorar"},
};

QMessageBox::Icon IconoQt(TIconoMensaje icono) {
  switch (icono) {
    case TIconoMensaje::Informacion: return QMessageBox::Information;
    case TIconoMensaje::Advertencia: return QMessageBox::Warning;
    case TIconoMensaje::Error: return QMessageBox::Critical;
    case TIconoMensaje::Pregunta: return QMessageBox::Question;
    case TIconoMensaje::Ninguno: break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

QWidget* TServicioInteraccionQt::VentanaDuena() {
  // A window that stays on top (the start-up splash) would hide a box that is
  // not its own, so such a window, when one shows, owns the box.
  const QWidgetList ventanas = QApplication::topLevelWidgets();
  // The list is walked from its end, and the first visible, non-modal stay-on-top window found
  // wins. Failing that, the active window is used, which may be null.
  for (auto v = ventanas.crbegin(); v != ventanas.crend(); ++v)
    if ((*v)->isVisible() && (*v)->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !(*v)->isModal()) return *v;
  return QApplication::activeWindow();
}

TBotonMensaje TServicioInteraccionQt::Mensaje(const TMensaje& mensaje) {
  QWidget* duena = VentanaDuena();
  QMessageBox caja(IconoQt(mensaje.Icono), mensaje.Titulo, mensaje.Texto, QMessageBox::NoButton, duena);
  // The box also stays on top, so that its owner cannot cover it.
  if (duena && duena->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    caja.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Read aloud as the box shows it: the title, then the message.
  caja.setAccessibleName(mensaje.Titulo);
  caja.setAccessibleDescription(mensaje.Texto);
  // Buttons are added in table order for each bit set in Botones, whatever order the caller has in
  // mind.
  for (const auto& par : kBotones) {
    if (!(mensaje.Botones & par.Boton)) continue;
    QPushButton* boton = caja.addButton(par.Qt);
    boton->setText(QString::fromUtf8(par.Texto));
    if (mensaje.Defecto == par.Boton) caja.setDefaultButton(boton);
  }
  caja.exec();
  const auto elegido = caja.standardButton(caja.clickedButton());
  // The answer is matched back through the same table.
  for (const auto& par : kBotones)
    if (par.Qt == elegido) return par.Boton;
  // Closed with Escape or the title bar: the cancelling answer.
  if (mensaje.Botones & mbCancelar) return mbCancelar;
  // Cancel is preferred over No. Otherwise the answer is OK, even when OK was not offered: a
  // Yes/No box closed this way gives mbNo.
  if (mensaje.Botones & mbNo) return mbNo;
  return mbOK;
}

// Filters are joined with ";;", the separator Qt file dialogs expect.
static QString Filtro(const TDialogoArchivo& dialogo) { return dialogo.Filtros.join(QStringLiteral(";;")); }

static QString Inicial(const TDialogoArchivo& dialogo) {
  // Folder and file are joined with '/'. Either one alone is used as it is, and both empty give an
  // empty start.
  if (dialogo.Carpeta.isEmpty()) return dialogo.Archivo;
  if (dialogo.Archivo.isEmpty()) return dialogo.Carpeta;
  return dialogo.Carpeta + QLatin1Char('/') + dialogo.Archivo;
}

QString TServicioInteraccionQt::ArchivoAbrir(const TDialogoArchivo& dialogo) {
  // SoloCarpetas asks for a folder instead, and the filters go unused.
  if (dialogo.SoloCarpetas) return QFileDialog::getExistingDirectory(VentanaDuena(), dialogo.Titulo, Inicial(dialogo));
  return QFileDialog::getOpenFileName(VentanaDuena(), dialogo.Titulo, Inicial(dialogo),
                                      Filtro(dialogo));
}

QString TServicioInteraccionQt::ArchivoGuardar(const TDialogoArchivo& dialogo) {
  QFileDialog caja(VentanaDuena(), dialogo.Titulo, Inicial(dialogo), Filtro(dialogo));
  caja.setAcceptMode(QFileDialog::AcceptSave);
  caja.setDefaultSuffix(dialogo.ExtensionPorDefecto);
  // Overwrite confirmation is on unless ConfirmarSobrescribir is false.
  caja.setOption(QFileDialog::DontConfirmOverwrite, !dialogo.ConfirmarSobrescribir);
  // A rejected dialog, or one with nothing selected, gives an empty string.
  if (caja.exec() != QDialog::Accepted || caja.selectedFiles().isEmpty()) return {};
  return caja.selectedFiles().first();
}

int TServicioInteraccionQt::Dialogo(QDialog& dialogo) {
  // A dialog without an accessible name takes its window title, so screen readers announce it. A
  // name already set is kept.
  if (dialogo.accessibleName().isEmpty()) dialogo.setAccessibleName(dialogo.windowTitle());
  return dialogo.exec();
}
