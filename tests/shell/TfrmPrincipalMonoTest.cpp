// Random sessions ("monkey" runs): the main window with the program's own
// form, driven by a seeded random sequence of what a user can do (typing good
// and bad text into any control, Tab and other keys, clicks on check boxes,
// option lists, buttons, grids and the explorer, the navigator and the grids'
// dialogs with random answers, every command of the window with record files
// in a folder of the test), with the record checked after every step: the
// window alive with its form built and its record connected, no detail row
// without its master, every row the form holds read back from the database as
// it holds it, the hourglass put back.
//
// A short run with a fixed seed is part of the suite, and so is every seed
// kept in mono_semillas.txt (one "seed steps" per line; scripts/mono.sh adds
// the seeds of failing runs there). VEDAV_MONO_SEMILLA and VEDAV_MONO_PASOS
// choose another run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <unistd.h>

#include "ControlesPrueba.h"
#include "FControlador.h"
#include "TConsultaMotor.h"
#include "TPanelNavegador.h"
#include "TPanelRequeridos.h"
#include "TSesion.h"
#include "TVentanaPrueba.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"
#include "TnxMemQuery.h"

namespace {

using TAzar = std::mt19937;

// Reads the first two fields of /proc/self/statm, the program's size and its resident set, both
// counted in pages. It turns the resident count into whole megabytes, for example 25600 pages ×
// 4096 bytes = 100 MB, and gives 0 when the file cannot be opened.
long MemoriaResidenteMB() {
  long paginas = 0, residentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // Anything short of reading both fields leaves the result at 0, so a partial read never passes
    // for a small but real figure.
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  // The product is computed in long and the division truncates, so a resident set under 1 MB
  // prints as 0.
  return residentes * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// What the allocator has handed out and not got back, against what it holds
// from the system: resident memory that grows while this stays flat is the
// heap's fragmentation, not objects kept alive.
long MemoriaAsignadaMB() { return long(mallinfo2().uordblks / (1024 * 1024)); }
// glibc's arena is the non-mmapped space the main heap has taken from the system. Large blocks the
// allocator maps on their own are not counted here.
long MemoriaMonticuloMB() { return long(mallinfo2().arena / (1024 * 1024)); }

// Both ends are inclusive, and desde must not exceed hasta. Uno therefore needs a non-empty list,
// and every caller checks for one before drawing.
int Entre(TAzar& azar, int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); }
// Draws 1..100 and compares, so Suerte(azar, 30) is true for 30 of the 100 values, a 30 % chance.
bool Suerte(TAzar& azar, int porCiento) { return Entre(azar, 1, 100) <= porCiento; }
template <class T>
T Uno(TAzar& azar, const QList<T>& lista) {
  return lista.at(Entre(azar, 0, int(lista.size()) - 1));
}

// Text a user may type: words, numbers, dates good and bad, quotes and SQL,
// very long text, blanks.
QString TextoAlAzar(TAzar& azar) {
  // Built once and shared by every call, so each draw only picks an index.
  static const QStringList muestras = {
      QStringLiteral("Pérez"),        QStringLiteral("Ñandú Ibáñez"), QStringLiteral("CONICET"),
      QStringLiteral("12"),           QStringLiteral("-3"),           QStringLiteral("1.234,56"),
      QStringLiteral("12/05/2020"),   QStringLiteral("31/02/2021"),   QStringLiteral("32/13/1999"),
      QStringLiteral("2020-05-12"),   QStringLiteral("abc"),          QStringLiteral("O'Brien"),
      QStringLiteral("\"; DROP TABLE Actividades; --"), QStringLiteral("   "), QStringLiteral("9999999999999"),
      QStringLiteral("x"),            QStringLiteral("Ü€ ✓ 日本"),     QStringLiteral("0"),
  };
  // In 5 % of the draws the text is one lowercase letter ('a' plus 0..25) repeated 100 to 2000
  // times. Text that long takes the separate insert path when it is typed.
  if (Suerte(azar, 5)) return QString(Entre(azar, 100, 2000), QLatin1Char('a' + char(Entre(azar, 0, 25))));
  return Uno(azar, muestras);
}

// Widgets of a kind under `raiz` that a user can reach now.
template <class T>
QList<T*> Alcanzables(QWidget* raiz) {
  // Yields an empty list for a null root, so callers can pass a form or window part that is not
  // there.
  QList<T*> lista;
  if (!raiz) return lista;
  for (T* w : raiz->findChildren<T*>())
    if (w->isVisibleTo(raiz->window()) && w->isEnabled() && w->window() == raiz->window()) lista << w;
  return lista;
}

// Runs what the event loop has pending, timers of no delay included.
void Drenar() {
  // A single pass runs only what was already queued. Work posted by those handlers, zero-delay
  // timers among them, needs later passes. Four passes is a fixed depth, and longer chains stay
  // pending.
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Orphans: detail rows whose master is gone, masters without their second half.
const char* const kHuerfanos[][2] = {
    {"ActividadesInvestigacion sin actividad",
     "SELECT COUNT(*) FROM ActividadesInvestigacion WHERE idActividades IS NULL OR idActividades NOT IN "
     "(SELECT idActividades FROM Actividades)"},
    {"actividad sin su fila de investigación",
     "SELECT COUNT(*) FROM Actividades WHERE idTipoActividad = 1 AND idActividades NOT IN "
     "(SELECT idActividades FROM ActividadesInvestigacion WHERE idActividades IS NOT NULL)"},
    {"Investigadores sin actividad",
     "SELECT COUNT(*) FROM Investigadores WHERE idActividadesInvestigacion IS NULL OR idActividadesInvestigacion "
     "NOT IN (SELECT idActividadesInvestigacion FROM ActividadesInvestigacion)"},
    {"VinculacionOtrosProyectos sin actividad",
     "SELECT COUNT(*) FROM VinculacionOtrosProyectos WHERE idActividadesInvestigacion IS NULL OR "
     "idActividadesInvestigacion NOT IN (SELECT idActividadesInvestigacion FROM ActividadesInvestigacion)"},
    {"PublicacionesProductosFichas sin actividad",
     "SELECT COUNT(*) FROM PublicacionesProductosFichas WHERE idFicha IS NULL OR idFicha NOT IN "
     "(SELECT idActividadesInvestigacion FROM ActividadesInvestigacion)"},
    {"Productos sin vínculo",
     "SELECT COUNT(*) FROM Productos WHERE IdPublicacionesProductosFichas IS NULL OR IdPublicacionesProductosFichas "
     "NOT IN (SELECT IdPublicacionesProductosFichas FROM PublicacionesProductosFichas)"},
    {"Publicaciones sin vínculo",
     "SELECT COUNT(*) FROM Publicaciones WHERE IdPublicacionesProductosFichas IS NULL OR "
     "IdPublicacionesProductosFichas NOT IN (SELECT IdPublicacionesProductosFichas FROM PublicacionesProductosFichas)"},
    {"vínculo sin producto ni publicación",
     "SELECT COUNT(*) FROM PublicacionesProductosFichas WHERE IdPublicacionesProductosFichas NOT IN "
     "(SELECT IdPublicacionesProductosFichas FROM Productos WHERE IdPublicacionesProductosFichas IS NOT NULL) AND "
     "IdPublicacionesProductosFichas NOT IN (SELECT IdPublicacionesProductosFichas FROM Publicaciones WHERE "
     "IdPublicacionesProductosFichas IS NOT NULL)"},
};

// Two invalid values are equal, and one invalid against one valid is a mismatch. Same-typed values
// compare directly. Otherwise the text forms are compared, so an int 12 held by the form matches a
// qlonglong 12 read from the base.
bool MismoValor(const QVariant& memoria, const QVariant& base) {
  if (!memoria.isValid() || !base.isValid()) return memoria.isValid() == base.isValid();
  if (memoria.metaType() == base.metaType()) return memoria == base;
  return memoria.toString() == base.toString();
}

// One random session: the generator's seed and the number of steps it runs.
struct TCorrida {
  unsigned semilla;
  int pasos;
};

// The seeds kept as cases, after the fixed one of the suite.
std::vector<TCorrida> Corridas(const QString& fuentes) {
  // The suite's short fixed run always comes first, unless an environment seed replaces the whole
  // list.
  std::vector<TCorrida> corridas{{20261214u, 60}};
  // A seed from the environment gives exactly one run and drops both the fixed one and the kept
  // file. The steps default to 200, and text that is not a number reads as 0, for both the seed
  // and the steps.
  if (qEnvironmentVariableIsSet("VEDAV_MONO_SEMILLA")) {
    const int pasos = qEnvironmentVariableIsSet("VEDAV_MONO_PASOS") ? qEnvironmentVariableIntValue("VEDAV_MONO_PASOS") : 200;
    return {{qEnvironmentVariable("VEDAV_MONO_SEMILLA").toUInt(), pasos}};
  }
  // Read relative to the source root it is given. When the file is missing, only the fixed run is
  // made.
  QFile archivo(fuentes + QStringLiteral("/tests/shell/mono_semillas.txt"));
  if (archivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream lineas(&archivo);
    while (!lineas.atEnd()) {
      // Fields are split on spaces with empty ones dropped. A line such as "12345 300" gives seed
      // 12345 and 300 steps. Lines with fewer than two fields, or starting with '#', are skipped,
      // and extra fields are ignored.
      const QStringList partes = lineas.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (partes.size() >= 2 && !partes[0].startsWith(QLatin1Char('#')))
        corridas.push_back({partes[0].toUInt(), partes[1].toInt()});
    }
  }
  return corridas;
}

// The fixture itself answers every message, file prompt and dialog. A TReenvio holding a reference
// to it is what gets installed, because the installer takes a unique_ptr and so owns what it is
// given.
class TfrmPrincipalMonoTest : public TVentanaPrueba, public IServicioInteraccion {
 protected:
  void SetUp() override {
    TVentanaPrueba::SetUp();
    InstalarDefinicionPrograma();
    // The folder offered to the open prompt starts with two files that are not valid records, so
    // opening them exercises the program's rejection path.
    QDir().mkpath(Ruta() + QStringLiteral("fichas"));
    EscribirArchivo(QStringLiteral("fichas/Basura.qlv06"), QByteArray("PK\x03\x04") + " esto no es una ficha");
    EscribirArchivo(QStringLiteral("fichas/Vieja.tdb"), QByteArray("TDB"));
    // The previous service is kept so TearDown can put it back.
    anterior_ = FijarInteraccion(std::unique_ptr<IServicioInteraccion>(new TReenvio(*this)));
    Conectar();
  }
  void TearDown() override {
    // The window is destroyed while this fixture is still the installed service, so anything it
    // asks while closing is still answered here.
    ventana_.reset();
    FijarInteraccion(std::move(anterior_));
    TVentanaPrueba::TearDown();
  }

  // --- The user's answers, at random.
  TBotonMensaje Mensaje(const TMensaje& mensaje) override {
    // The message text in the log is cut to 90 characters.
    Anotar(QStringLiteral("  mensaje \"%1\": %2").arg(mensaje.Titulo, mensaje.Texto.left(90)));
    // A fatal error is recorded as the run's failure but still answered, so the program can go on
    // to the next check.
    if (mensaje.Titulo == QStringLiteral("Error fatal")) Fallar(QStringLiteral("error fatal: ") + mensaje.Texto);
    QList<TBotonMensaje> botones;
    // Walks the single-bit flags from 1 up to mbIgnorar and keeps each one set in Botones. With
    // two flags set, one of the two is picked at random; with none set, the answer is mbOK.
    for (unsigned bit = 1; bit <= mbIgnorar; bit <<= 1)
      if (mensaje.Botones & bit) botones << static_cast<TBotonMensaje>(bit);
    return botones.isEmpty() ? mbOK : Uno(azar_, botones);
  }
  QString ArchivoAbrir(const TDialogoArchivo&) override {
    // The choices are a cancel (empty path), the two bad files and a missing one. Each generated
    // file is added three times to weight it: with two generated files the list has 10 entries,
    // and each of them comes up 3 times in 10.
    QList<QString> opciones{QString(), Ruta() + QStringLiteral("fichas/Basura.qlv06"),
                            Ruta() + QStringLiteral("fichas/Vieja.tdb"), Ruta() + QStringLiteral("fichas/No existe.qlv06")};
    for (int i = 0; i < 3; ++i) opciones << generadas_;
    const QString elegido = Uno(azar_, opciones);
    Anotar(QStringLiteral("  abrir: ") + QFileInfo(elegido).fileName());
    return elegido;
  }
  QString ArchivoGuardar(const TDialogoArchivo&) override {
    // The counter grows on every prompt, even when the fresh name is not chosen, so names never
    // repeat.
    QList<QString> opciones{QString(), Ruta() + QStringLiteral("fichas/Ficha %1.qlv06").arg(++nuevas_)};
    opciones << generadas_;
    const QString elegido = Uno(azar_, opciones);
    Anotar(QStringLiteral("  guardar: ") + elegido.mid(Ruta().size()));
    // Only a non-empty path in an existing folder that is not yet listed joins the generated
    // files. It is added when chosen, before anything has been written there, so a later open may
    // offer a file that was never written.
    if (!elegido.isEmpty() && QFileInfo(elegido).absoluteDir().exists() && !generadas_.contains(elegido))
      generadas_ << elegido;
    return elegido;
  }
  int Dialogo(QDialog& dialogo) override {
    const QString nombre = dialogo.objectName();
    Anotar(QStringLiteral("  diálogo ") + nombre);
    // The generation dialog is left to run until it closes itself, so the generation always
    // finishes inside the step.
    if (nombre == QStringLiteral("frmGenerarFicha")) return TInteraccionGuion::MostrarHastaCerrar(dialogo);
    // Any error window fails the run. Its labels' texts are joined into the reason.
    if (nombre == QStringLiteral("frmError")) {
      QStringList textos;
      for (QLabel* etiqueta : dialogo.findChildren<QLabel*>()) textos << etiqueta->text();
      Fallar(QStringLiteral("ventana de error: ") + textos.join(QStringLiteral(" / ")));
      return QDialog::Rejected;
    }
    if (nombre == QString::fromLatin1(TDialogoNuevaFicha::kNombre) || nombre == QStringLiteral("DialogoFormulario")) {
      // Dialogs opened from inside dialogs are refused beyond two levels deep. Actions inside a
      // dialog can press buttons that open more dialogs, and this keeps that recursion bounded.
      if (profundidad_ >= 2) return QDialog::Rejected;
      ++profundidad_;
      dialogo.show();
      // Made active so that QApplication::focusWidget, which the key action uses, refers to this
      // dialog.
      QApplication::setActiveWindow(&dialogo);
      Drenar();
      const int acciones = Entre(azar_, 0, 6);
      // Zero to six random actions, stopping early once the dialog has closed itself.
      for (int i = 0; i < acciones && dialogo.isVisible(); ++i) AccionEnControles(&dialogo);
      // Accept is tried before Cancel. A button matches by object name or by its text with the
      // mnemonic '&' removed. Each match is pressed with a 70 % chance, and the search moves on
      // after the first match.
      for (const char* boton : {"Aceptar", "Cancelar"}) {
        if (!dialogo.isVisible()) break;
        for (QPushButton* b : Alcanzables<QPushButton>(&dialogo))
          if (b->objectName() == QLatin1String(boton) || b->text().remove(QLatin1Char('&')) == QLatin1String(boton)) {
            if (Suerte(azar_, 70)) {
              Anotar(QStringLiteral("  pulsa ") + QLatin1String(boton));
              b->click();
              Drenar();
            }
            break;
          }
      }
      // A dialog still open at this point is rejected, so the caller always gets a finished
      // result.
      if (dialogo.isVisible()) dialogo.reject();
      --profundidad_;
      // result() is Accepted only when pressing Accept closed the dialog.
      return dialogo.result();
    }
    return QDialog::Rejected;
  }

  // --- The log of the run, shown when it fails.
  void Anotar(const QString& linea) {
    // Each line carries its step number, and only the last 40 lines are kept.
    bitacora_ << QStringLiteral("%1 %2").arg(paso_).arg(linea);
    if (bitacora_.size() > 40) bitacora_.removeFirst();
  }
  void Fallar(const QString& motivo) {
    // Only the first failure is kept, since later ones usually follow from it.
    if (falla_.isEmpty()) falla_ = motivo;
  }

  // --- The user's actions.
  TfrmPrincipal& Ventana() { return *ventana_; }
  void AbrirVentana() {
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QApplication::setActiveWindow(ventana_.get());
    Drenar();
  }

  // Gives, for example, QPushButton btnAceptar "&Aceptar": the class, the object name when there
  // is one, and a button's text when it has one.
  static QString Nombre(QWidget* w) {
    QString nombre = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) nombre += QLatin1Char(' ') + w->objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) nombre += QStringLiteral(" \"%1\"").arg(b->text());
    return nombre;
  }

  // One action on the controls under `raiz` (the form, or a dialog).
  void AccionEnControles(QWidget* raiz) {
    // Activating the root's window first makes focus and keys land there rather than in another
    // window.
    QApplication::setActiveWindow(raiz->window());
    // 0–39 types text (40 %), 40–51 picks in a combo (12 %), 52–63 clicks a check box or option
    // (12 %), 64–83 presses another button (20 %), 84–91 picks a grid row (8 %), and 92–99 sends a
    // key to the focused control (8 %).
    const int tipo = Entre(azar_, 0, 99);
    if (tipo < 40) {
      QList<QWidget*> cuadros;
      for (QLineEdit* w : Alcanzables<QLineEdit>(raiz))
        if (!w->isReadOnly()) cuadros << w;
      for (QPlainTextEdit* w : Alcanzables<QPlainTextEdit>(raiz))
        if (!w->isReadOnly()) cuadros << w;
      for (QTextEdit* w : Alcanzables<QTextEdit>(raiz))
        if (!w->isReadOnly()) cuadros << w;
      if (cuadros.isEmpty()) return;
      // Held as a QPointer because focusing or typing can run form code that deletes the control.
      // Every later use checks it again.
      QPointer<QWidget> cuadro = Uno(azar_, cuadros);
      const QString texto = TextoAlAzar(azar_);
      Anotar(QStringLiteral("escribe \"%1\" en %2").arg(texto.left(30), Nombre(cuadro)));
      // Gives up when Enfocar reports false or the control has been hidden.
      if (!Enfocar(cuadro) || !cuadro->isVisible()) return;
      const bool borrar = Suerte(azar_, 40);
      // In 40 % of the cases the old text is erased first. A line edit selects all and the
      // backspace clears it; the other editors only lose one character.
      if (borrar) {
        if (auto* linea = qobject_cast<QLineEdit*>(cuadro.data())) linea->selectAll();
        Tecla(cuadro, Qt::Key_Backspace);
      }
      // Text over 100 characters goes into a line edit in one insert. Other editors get only its
      // first 100 characters as keystrokes, which keeps the number of key events bounded.
      if (texto.size() > 100) {
        if (auto* linea = qobject_cast<QLineEdit*>(cuadro.data())) linea->insert(texto);
        else Teclear(cuadro, texto.left(100));
      } else {
        Teclear(cuadro, texto);
      }
      Drenar();
      // Leaves it: Tab, a click elsewhere, or stays (the next command posts it).
      const int salida = Entre(azar_, 0, 2);
      if (!cuadro || !cuadro->isVisible()) return;
      if (salida == 0) Tecla(cuadro, Qt::Key_Tab);
      else if (salida == 1) cuadro->clearFocus();
    } else if (tipo < 52) {
      const auto combos = Alcanzables<QComboBox>(raiz);
      if (combos.isEmpty()) return;
      QPointer<QComboBox> combo = Uno(azar_, combos);
      if (combo->count() == 0) return;
      // The range includes -1, which leaves the combo with no selection.
      const int indice = Entre(azar_, -1, combo->count() - 1);
      Anotar(QStringLiteral("elige %1 en %2").arg(indice).arg(Nombre(combo)));
      combo->setFocus(Qt::OtherFocusReason);
      Drenar();
      // Focusing and draining may have rebuilt the form, so the combo is checked again before use.
      if (!combo) return;
      combo->setCurrentIndex(indice);
      Drenar();
      // Half the time focus then leaves the combo; otherwise it stays and a later action takes it
      // away.
      if (combo && combo->isVisible() && Suerte(azar_, 50)) combo->clearFocus();
    } else if (tipo < 64) {
      QList<QAbstractButton*> casillas;
      for (QCheckBox* w : Alcanzables<QCheckBox>(raiz)) casillas << w;
      for (QRadioButton* w : Alcanzables<QRadioButton>(raiz)) casillas << w;
      if (casillas.isEmpty()) return;
      QPointer<QAbstractButton> casilla = Uno(azar_, casillas);
      Anotar(QStringLiteral("marca ") + Nombre(casilla));
      casilla->setFocus(Qt::OtherFocusReason);
      // The click happens only when the focus change has not deleted the box.
      if (casilla) casilla->click();
    } else if (tipo < 84) {
      QList<QAbstractButton*> botones;
      for (QAbstractButton* w : Alcanzables<QAbstractButton>(raiz))
        if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) botones << w;
      if (botones.isEmpty()) return;
      QAbstractButton* boton = Uno(azar_, botones);
      Anotar(QStringLiteral("pulsa ") + Nombre(boton));
      boton->click();
    } else if (tipo < 92) {
      const auto grillas = Alcanzables<QTableView>(raiz);
      if (grillas.isEmpty()) return;
      QPointer<QTableView> grilla = Uno(azar_, grillas);
      // A grid without a model counts as empty and is skipped.
      const int filas = grilla->model() ? grilla->model()->rowCount() : 0;
      if (filas == 0) return;
      const int fila = Entre(azar_, 0, filas - 1);
      Anotar(QStringLiteral("fila %1 de %2").arg(fila).arg(Nombre(grilla)));
      grilla->setFocus(Qt::OtherFocusReason);
      if (!grilla || !grilla->model()) return;
      grilla->setCurrentIndex(grilla->model()->index(fila, 0));
      // After the row is made current, in 30 % of the cases the grid also gets Return, Delete or
      // Insert.
      if (Suerte(azar_, 30)) Tecla(grilla.data(), Uno(azar_, QList<int>{Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert}));
    } else {
      QWidget* foco = QApplication::focusWidget();
      // A key is sent only when the focused control belongs to the root's window, never to another
      // window.
      if (!foco || foco->window() != raiz->window()) return;
      const int tecla = Uno(azar_, QList<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up,
                                               Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Delete});
      // The key code is logged in hexadecimal.
      Anotar(QStringLiteral("tecla %1 en %2").arg(tecla, 0, 16).arg(Nombre(foco)));
      Tecla(foco, tecla);
    }
  }

  void AccionEnVentana() {
    // 0–59 acts on the form's controls (60 %), 60–65 picks an explorer node (6 %), 66–69 uses the
    // required-information panel (4 %), 70–98 runs a command (29 %), and 99 closes the window (1
    // %).
    const int tipo = Entre(azar_, 0, 99);
    if (tipo < 60) {
      AccionEnControles(Ventana().AnfitrionFormulario());
    } else if (tipo < 66) {
      auto* arbol = qobject_cast<QTreeWidget*>(Ventana().Explorador());
      QList<QTreeWidgetItem*> nodos;
      // The iterator walks every item depth first, collapsed branches included.
      for (QTreeWidgetItemIterator it(arbol); *it; ++it) nodos << *it;
      if (nodos.isEmpty()) return;
      QTreeWidgetItem* nodo = Uno(azar_, nodos);
      Anotar(QStringLiteral("explorador: ") + nodo->text(0));
      arbol->setCurrentItem(nodo);
    } else if (tipo < 70) {
      TPanelRequeridos* panel = Ventana().PanelRequeridos();
      QAction* accion = Ventana().Accion(QStringLiteral("actInformacionRequerida"));
      // A hidden panel is always toggled by its command. A shown one is toggled 30 % of the time;
      // otherwise one of its items is activated, if it has any.
      if (!panel->isVisible() || Suerte(azar_, 30)) {
        Anotar(QStringLiteral("información requerida"));
        accion->trigger();
      } else if (panel->CantidadItems() > 0) {
        const int item = Entre(azar_, 0, panel->CantidadItems() - 1);
        Anotar(QStringLiteral("requerido %1").arg(item));
        panel->ActivarItem(item);
      }
    } else if (tipo < 99) {
      // Repeated names are drawn more often: actGenerar is 3 of the 27 entries, a 1 in 9 chance,
      // and actAbrir, actGuardar and actCerrar are 2 each.
      static const QList<QString> comandos = {
          QStringLiteral("actNuevaBlanco"),   QStringLiteral("actAbrir"),          QStringLiteral("actGenerar"),
          QStringLiteral("actGuardar"),       QStringLiteral("actGuardarComo"),    QStringLiteral("actCerrar"),
          QStringLiteral("actImportarFichaGenerada"), QStringLiteral("actEnviarCorreo"), QStringLiteral("actDeshacer"),
          QStringLiteral("actCortar"),        QStringLiteral("actCopiar"),         QStringLiteral("actPegar"),
          QStringLiteral("actEliminar"),      QStringLiteral("actSeleccionarTodo"), QStringLiteral("actArbol"),
          QStringLiteral("actBarraEstado"),   QStringLiteral("actAumentarFuente"), QStringLiteral("actReducirFuente"),
          QStringLiteral("actOpciones"),      QStringLiteral("actComprimirFicha"), QStringLiteral("dxBarButton1"),
          QStringLiteral("actAcercaDe"),      QStringLiteral("actGenerar"),        QStringLiteral("actAbrir"),
          QStringLiteral("actGuardar"),       QStringLiteral("actCerrar"),         QStringLiteral("actGenerar"),
      };
      QAction* accion = Ventana().Accion(Uno(azar_, comandos));
      // A name with no action, or a hidden or disabled command, uses up the step without doing
      // anything.
      if (!accion || !accion->isVisible() || !accion->isEnabled()) return;
      Anotar(QStringLiteral("comando ") + accion->objectName());
      accion->trigger();
    } else {
      Anotar(QStringLiteral("salir"));
      Ventana().close();
      Drenar();
      // The window stays visible when closing was refused, for example by a question answered No,
      // and then the session simply goes on.
      if (!Ventana().isVisible()) {
        // The program ends; the next start connects the system record again.
        if (QDir(Ruta() + QStringLiteral("Temporales")).exists()) Fallar(QStringLiteral("\"Temporales\" quedó al salir"));
        ventana_.reset();
        modulo_->Desconectar();
        Conectar();
        AbrirVentana();
      }
    }
  }

  // --- The checks after every step.
  void Comprobar() {
    if (!falla_.isEmpty()) return;
    // Each check relies on the ones before it; for example, the form's builder is looked up only
    // once the window is known to exist.
    if (!ventana_ || !Ventana().isVisible()) return Fallar(QStringLiteral("la ventana principal no está"));
    if (QApplication::overrideCursor()) return Fallar(QStringLiteral("quedó el reloj de arena"));
    TedfEdificador* edificador = Ventana().Administrador()->Edificador(0);
    if (!edificador || !edificador->Abierto()) return Fallar(QStringLiteral("el formulario quedó apagado"));
    if (!modulo_->nxsSesion().Activa() || !modulo_->nxqActividadesInvestigacion().Activo())
      return Fallar(QStringLiteral("la ficha quedó desconectada"));
    // A query that throws while being checked becomes the run's failure, instead of escaping the
    // step.
    try {
      for (const auto& huerfano : kHuerfanos) {
        const qint64 filas = Ejecutar(QString::fromUtf8(huerfano[1])).toLongLong();
        if (filas != 0) return Fallar(QStringLiteral("%1: %2").arg(QString::fromUtf8(huerfano[0])).arg(filas));
      }
      for (TnxMemQuery* consulta : modulo_->Consultas()) ReleerConsulta(*consulta);
    } catch (const std::exception& e) {
      Fallar(QStringLiteral("la comprobación falló: ") + QString::fromUtf8(e.what()));
    }
  }

  // Every row of a query read back from the database by its key: it is there,
  // with the values the form holds.
  void ReleerConsulta(TnxMemQuery& consulta) {
    // Skipped: an inactive query, one being edited (its values are not written yet) and one
    // without an identity field.
    if (!consulta.Activo() || consulta.Editando() || consulta.IdentityField().isEmpty()) return;
    TCampo* clave = consulta.BuscarCampo(consulta.IdentityField());
    if (!clave) return;
    TConsultaMotor relectura(&modulo_->ndbFicha());
    QString texto = consulta.SQL().join(QLatin1Char('\n'));
    texto.replace(QStringLiteral("SIS_MODELO"), QStringLiteral("SIS_40"));
    relectura.FijarSQL(TnxMemQuery::TextoRelectura(texto, consulta.IdentityField()));
    // The re-read text must end up with exactly one parameter, which is then filled with each
    // row's key. Any other count skips the query.
    if (relectura.NumeroParametros() != 1) return;
    for (int fila = 0; fila < consulta.CantidadRegistros(); ++fila) {
      const QVariant valorClave = consulta.ValorEnFila(fila, clave->Indice());
      relectura.FijarParametro(0, valorClave);
      relectura.Abrir();
      // No row for the key means the form holds a row that the database lacks.
      if (relectura.Eof()) {
        Fallar(QStringLiteral("%1: la fila %2 no está en la base").arg(consulta.Nombre(), valorClave.toString()));
      } else {
        for (int c = 0; c < consulta.CantidadCampos(); ++c) {
          const int columna = relectura.IndiceCampo(consulta.Campo(c).Nombre());
          // Columns the re-read does not return are not compared.
          if (columna < 0) continue;
          const QVariant memoria = consulta.ValorEnFila(fila, c);
          const QVariant base = relectura.Valor(columna);
          // Every mismatching column of a row is reported, but only the first failure survives.
          // The values are cut to 40 characters in the message.
          if (!MismoValor(memoria, base))
            Fallar(QStringLiteral("%1.%2 (fila %3): el formulario tiene \"%4\", la base \"%5\"")
                       .arg(consulta.Nombre(), consulta.Campo(c).Nombre(), valorClave.toString(),
                            memoria.toString().left(40), base.toString().left(40)));
        }
      }
      relectura.Cerrar();
      // Stops at the first row that fails, so one bad row does not trigger a re-read of every
      // other row.
      if (!falla_.isEmpty()) return;
    }
  }

  // A random session of `pasos` steps; false (with the log) at the first fault.
  void Correr(const TCorrida& corrida) {
    // The same seed gives the same sequence of draws, so a failing run can be replayed as long as
    // the program answers the same way.
    azar_.seed(corrida.semilla);
    AbrirVentana();
    // VEDAV_MONO_MEMORIA=N prints the resident memory every N steps (the
    // memory curve of a long scripted session).
    const int muestreo = qEnvironmentVariableIntValue("VEDAV_MONO_MEMORIA");
    QElapsedTimer reloj;
    reloj.start();
    // The loop ends at the first failure. paso_ is then one past the failing step, which is why
    // the report subtracts 1.
    for (paso_ = 1; paso_ <= corrida.pasos && falla_.isEmpty(); ++paso_) {
      AccionEnVentana();
      Drenar();
      Comprobar();
      // Prints at step 1 and then at every multiple of N, so with N = 50 it prints at steps 1, 50,
      // 100 and so on.
      if (muestreo > 0 && (paso_ == 1 || paso_ % muestreo == 0)) {
        qint64 filas = 0;
        for (TnxMemQuery* consulta : modulo_->Consultas()) filas += consulta->Activo() ? consulta->CantidadRegistros() : 0;
        std::printf("memoria: paso %d, %lld s, %ld MB (montículo %ld MB, en uso %ld MB; %lld widgets, %lld objetos "
                    "bajo la ventana, %lld filas en las consultas)\n",
                    paso_, reloj.elapsed() / 1000, MemoriaResidenteMB(), MemoriaMonticuloMB(), MemoriaAsignadaMB(),
                    qint64(QApplication::allWidgets().size()), qint64(Ventana().findChildren<QObject*>().size()), filas);
        std::fflush(stdout);
      }
    }
    ASSERT_TRUE(falla_.isEmpty()) << "semilla " << corrida.semilla << ", paso " << paso_ - 1 << ": "
                                  << falla_.toStdString() << "\n"
                                  << bitacora_.join(QLatin1Char('\n')).toStdString();
    // Reached only on success, because the assertion before it returns from the method on failure.
    std::printf("semilla %u: %d pasos, %d fichas generadas\n", corrida.semilla, corrida.pasos, int(generadas_.size()));
  }

  // The installed service hands everything to the fixture.
  class TReenvio : public IServicioInteraccion {
   public:
    // Holds only a reference, so the fixture must outlive the installed service; TearDown restores
    // the previous service before the fixture goes away.
    explicit TReenvio(IServicioInteraccion& destino) : destino_(destino) {}
    TBotonMensaje Mensaje(const TMensaje& m) override { return destino_.Mensaje(m); }
    QString ArchivoAbrir(const TDialogoArchivo& d) override { return destino_.ArchivoAbrir(d); }
    QString ArchivoGuardar(const TDialogoArchivo& d) override { return destino_.ArchivoGuardar(d); }
    int Dialogo(QDialog& d) override { return destino_.Dialogo(d); }

   private:
    IServicioInteraccion& destino_;
  };

  std::unique_ptr<TfrmPrincipal> ventana_;
  std::unique_ptr<IServicioInteraccion> anterior_;
  TAzar azar_;
  int paso_ = 0;
  // The current depth of nested random dialogs, at most 2.
  int profundidad_ = 0;
  // Numbers the fresh names offered to the save prompt.
  int nuevas_ = 0;
  // Files offered to later open and save prompts; it is cleared between runs.
  QList<QString> generadas_;
  QStringList bitacora_;
  QString falla_;
};

// A fatal failure stops the remaining runs. Between runs the window is dropped and the record
// reconnected, so each seed starts from a fresh start of the program. Files written earlier stay
// in the folder but are no longer offered.
TEST_F(TfrmPrincipalMonoTest, SesionesAlAzarDejanLaFichaCoherente) {
  for (const TCorrida& corrida : Corridas(RutaFuentes())) {
    SCOPED_TRACE(corrida.semilla);
    Correr(corrida);
    if (HasFatalFailure()) return;
    ventana_.reset();
    modulo_->Desconectar();
    generadas_.clear();
    Conectar();
  }
}

}  // namespace
