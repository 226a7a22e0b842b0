/*
 * Builds the date control from a line edit and a calendar button, and moves dates between the
 * editor's text and the field. Typing, a calendar pick and CompletarHoy each go through
 * IniciarCambioUsuario and then CambioUsuario, while FijarValor only shows a value and reports a
 * program change. ValorMostrado reads the text in the shown format first and the locale's typed
 * order second. It marks the value invalid when neither reading gives a date or the field rejects
 * it. The calendar popup is built on first use and then reused.
 */
#include "TFechaDatos.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TValorLocal.h"

TFechaDatos::TFechaDatos(QWidget* padre)
    : QWidget(padre), TControlDatos(static_cast<QWidget&>(*this)), editor_(new TLineaMarcoPlano(this)),
      boton_(new QToolButton(this)) {
  auto* fila = new QHBoxLayout(this);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  // The editor and its button fill the control's height, as a plain edit does.
  editor_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  boton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  fila->addWidget(editor_, 1);
  fila->addWidget(boton_);
  // Focus given to the control goes on to the editor, and the control accepts focus the same way
  // the editor does.
  setFocusProxy(editor_);
  setFocusPolicy(editor_->focusPolicy());
  editor_->setPlaceholderText(QString());
  boton_->setArrowType(Qt::DownArrow);
  // With NoFocus the button is skipped by Tab, so Tab leaves the editor straight for the next
  // control.
  boton_->setFocusPolicy(Qt::NoFocus);
  boton_->setAccessibleName(QStringLiteral("Calendario"));
  SeguirFoco(*editor_);

  connect(editor_, &QLineEdit::textEdited, this, [this] {
    // A refused change returns early through MostrarCampo, so CambioUsuario is never called for
    // it.
    if (!IniciarCambioUsuario()) {
      MostrarCampo();
      return;
    }
    CambioUsuario(false);
  });
  connect(boton_, &QToolButton::clicked, this, &TFechaDatos::MostrarCalendario);
  AplicarAspecto();
  FijarAnchoMinimo();
}

// A calendar widget costs as much to build as the rest of a form's row, and
// most date fields are never opened: the drop-down is built on first use.
void TFechaDatos::CrearDesplegable() const {
  if (desplegable_) return;
  // The const accessors Calendario and BotonHoy build the popup on demand, which is why the
  // members are mutable and the parent and connections use a non-const pointer.
  auto* yo = const_cast<TFechaDatos*>(this);
  desplegable_ = new QFrame(yo, Qt::Popup);
  calendario_ = new QCalendarWidget(desplegable_);
  hoy_ = new QPushButton(QStringLiteral("Hoy"), desplegable_);
  desplegable_->setFrameShape(QFrame::StyledPanel);
  auto* columna = new QVBoxLayout(desplegable_);
  columna->setContentsMargins(2, 2, 2, 2);
  columna->addWidget(calendario_);
  columna->addWidget(hoy_, 0, Qt::AlignHCenter);
  calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendario_->setLocale(Local());
  calendario_->setFirstDayOfWeek(Local().firstDayOfWeek());
  connect(calendario_, &QCalendarWidget::clicked, yo, &TFechaDatos::Elegir);
  // A day is chosen either by a click or by activation, which is Enter or a double click.
  connect(calendario_, &QCalendarWidget::activated, yo, &TFechaDatos::Elegir);
  connect(hoy_, &QPushButton::clicked, yo, &TFechaDatos::ElegirHoy);
}

QCalendarWidget* TFechaDatos::Calendario() const {
  CrearDesplegable();
  return calendario_;
}

QPushButton* TFechaDatos::BotonHoy() const {
  CrearDesplegable();
  return hoy_;
}

TFechaDatos::~TFechaDatos() = default;

void TFechaDatos::FijarAnchoMinimo() {
  // The widest date of the format, its year whole, with the editor's margins
  // and the calendar button beside it.
  const QString muestra = QDate(2000, 12, 28).toString(Formato());
  const int texto = editor_->fontMetrics().horizontalAdvance(muestra + QStringLiteral("0"));
  setMinimumWidth(texto + 12 + boton_->sizeHint().width());
}

void TFechaDatos::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() != QEvent::FontChange) return;
  // The editor takes the new font before the width is measured with it.
  editor_->setFont(font());
  FijarAnchoMinimo();
}

QString TFechaDatos::Formato() { return ValorLocal::FormatoFecha(Local()); }

QDate TFechaDatos::LeerFecha(const QString& texto) { return ValorLocal::LeerFecha(texto, Local()); }

QString TFechaDatos::Texto() const { return editor_->text(); }

QDate TFechaDatos::Fecha() const {
  // The text as the control shows dates first (a locale's format may name
  // the month), then as typed in the locale's order.
  const QString texto = editor_->text().trimmed();
  const QDate mostrada = Local().toDate(texto, Formato());
  return mostrada.isValid() ? mostrada : LeerFecha(texto);
}

bool TFechaDatos::CursorAlInicio() const { return editor_->cursorPosition() == 0; }

bool TFechaDatos::CursorAlFinal() const { return editor_->cursorPosition() == editor_->text().size(); }

QVariant TFechaDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  // Valor turns an unreadable text into NULL, the same as an empty editor; only ValorMostrado's
  // flag keeps the two cases apart.
  return valido ? valor : QVariant();
}

QVariant TFechaDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  // Blank or whitespace-only text is a valid NULL, which is how the field is cleared.
  if (editor_->text().trimmed().isEmpty()) return {};
  const QDate fecha = Fecha();
  if (!fecha.isValid()) {
    // Kept on screen for correction; the field is not touched.
    valido = false;
    return {};
  }
  // With no field bound, the QDate itself is the value.
  if (!campo) return fecha;
  try {
    // A date the field rejects with EConjuntoDatos counts as invalid, like an unreadable text.
    return campo->Convertir(fecha);
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TFechaDatos::Mostrar(const QVariant& valor) {
  QDate fecha;
  // A date-time keeps only its date, and a string is read in the locale's order. Any other type,
  // NULL included, leaves the date invalid and the editor empty.
  if (valor.typeId() == QMetaType::QDateTime)
    fecha = valor.toDateTime().date();
  else if (valor.typeId() == QMetaType::QDate)
    fecha = valor.toDate();
  else if (valor.typeId() == QMetaType::QString)
    fecha = LeerFecha(valor.toString());
  editor_->setText(fecha.isValid() ? fecha.toString(Formato()) : QString());
  // The cursor is at 0 after every shown value, so CursorAlInicio reports true until the user
  // moves it.
  editor_->setCursorPosition(0);
}

void TFechaDatos::FijarValor(const QVariant& valor) {
  const QString antes = editor_->text();
  Mostrar(valor);
  // A change is reported only when the shown text differs, so showing the same date again stays
  // silent.
  if (editor_->text() != antes) CambioPrograma();
}

void TFechaDatos::ElegirHoy() { Elegir(QDate::currentDate()); }

void TFechaDatos::CompletarHoy() {
  if (!IniciarCambioUsuario()) {
    MostrarCampo();
    return;
  }
  // Writes the text and reports the change without moving the focus, unlike Elegir.
  editor_->setText(QDate::currentDate().toString(Formato()));
  editor_->setCursorPosition(0);
  CambioUsuario(true);
}

void TFechaDatos::Elegir(const QDate& fecha) {
  // The popup is hidden first, even when the change is then refused.
  if (desplegable_) desplegable_->hide();
  if (!IniciarCambioUsuario()) {
    MostrarCampo();
    return;
  }
  editor_->setText(fecha.toString(Formato()));
  CambioUsuario(true);
  // The focus returns to the editor, because the popup held it while it was open.
  editor_->setFocus(Qt::PopupFocusReason);
}

void TFechaDatos::MostrarCalendario() {
  // The button is disabled when read-only, but MostrarCalendario is public, so it checks the flag
  // itself.
  if (SoloLectura()) return;
  const QDate fecha = Fecha();
  CrearDesplegable();
  // An empty or unreadable text opens the calendar on today's date.
  calendario_->setSelectedDate(fecha.isValid() ? fecha : QDate::currentDate());
  desplegable_->adjustSize();
  // The popup is placed just below the control, with its left edge aligned to the control's left
  // edge.
  desplegable_->move(mapToGlobal(QPoint(0, height())));
  desplegable_->show();
  calendario_->setFocus(Qt::PopupFocusReason);
}

void TFechaDatos::AplicarSoloLectura(bool soloLectura) {
  // A read-only QLineEdit still lets the text be selected and copied; only editing and the
  // calendar are blocked.
  editor_->setReadOnly(soloLectura);
  boton_->setEnabled(!soloLectura);
}

QWidget& TFechaDatos::ParteAspecto() { return *editor_; }

bool TFechaDatos::MarcoPropio(bool visible) {
  editor_->FijarMarco(visible, AColorQt(ColorMarco()));
  return true;
}
