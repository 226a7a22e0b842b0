/*
 * Implements the part every data-aware control shares. TEnlaceCampo relays source events and
 * focus, and MostrarCampo pushes the field value into the widget through the Mostrar hook. User or
 * code changes set modificado_ until Escribir reads ValorMostrado back, writes it through the
 * field and re-shows it. Two counters guard re-entry: mostrando_ marks a display in progress, and
 * cambiando_ marks the control's own Editar or FijarValor so the link does not re-show the field
 * mid-change. All colour and frame setters funnel into AplicarAspecto, which AplazarAspecto can
 * hold back.
 */
#include "TControlDatos.h"

#include <QLocale>
#include <QPalette>

#include "EConjuntoDatos.h"
#include "TEnlaceCampo.h"
#include "TServicioInteraccion.h"

namespace {

// Holds a counter up for a scope, restored on every path.
struct TContador {
  explicit TContador(int& n) : n_(n) { ++n_; }
  ~TContador() { --n_; }
  int& n_;
};

QString Css(TColor color) { return AColorQt(color).name(); }

}  // namespace

TControlDatos::TControlDatos(QWidget& control)
    : control_(control), enlace_(std::make_unique<TEnlaceCampo>(*this)) {
  // The link watches the widget's focus events, so the widget base must already be constructed,
  // hence the derive order the header asks for.
  enlace_->Seguir(control_);
}

TControlDatos::~TControlDatos() = default;

QLocale TControlDatos::Local() { return QLocale(); }

// Whitespace-only text counts as empty, as well as NULL.
bool TControlDatos::EsVacio() const { return EsNulo() || Texto().trimmed().isEmpty(); }

bool TControlDatos::EsValido() const {
  // Without a pending change this is the outcome of the last write; with one, the shown text is
  // test-read without writing.
  if (!modificado_) return !invalido_;
  bool valido = true;
  ValorMostrado(Campo(), valido);
  return valido;
}

// --- Binding -------------------------------------------------------------------

TFuenteDatos* TControlDatos::FuenteDatos() const { return enlace_->Fuente(); }

void TControlDatos::FijarFuenteDatos(TFuenteDatos* fuente) {
  if (fuente == enlace_->Fuente()) return;
  enlace_->FijarFuente(fuente);
  // The new source decides whether the control is enabled, since a bound control needs an active
  // dataset.
  AplicarHabilitado();
  MostrarCampo();
}

void TControlDatos::FijarNombreCampo(const QString& nombre) {
  if (nombre == nombreCampo_) return;
  nombreCampo_ = nombre;
  MostrarCampo();
}

TConjuntoDatos* TControlDatos::ConjuntoDatos() const {
  TFuenteDatos* fuente = enlace_->Fuente();
  return fuente ? fuente->ConjuntoDatos() : nullptr;
}

TCampo* TControlDatos::Campo() const {
  TConjuntoDatos* conjunto = ConjuntoDatos();
  // An empty field name or no dataset gives null without a lookup.
  return conjunto && !nombreCampo_.isEmpty() ? conjunto->BuscarCampo(nombreCampo_) : nullptr;
}

// No pending change counts as success.
bool TControlDatos::ActualizarRegistro() { return !modificado_ || Escribir(); }

void TControlDatos::Refrescar() {
  if (enlace_->Fuente()) {
    MostrarCampo();
  } else {
    // Unbound, the text stays as it was set, but any pending change is dropped.
    modificado_ = false;
    invalido_ = false;
  }
}

void TControlDatos::MostrarCampo() {
  if (!enlace_->Fuente()) return;  // unbound: keeps what was set on it
  TCampo* campo = Campo();
  TConjuntoDatos* conjunto = ConjuntoDatos();
  // The hook runs before Mostrar so a control can adapt to the field first; TEdicionDatos resets
  // its length limit there.
  CampoEnlazado(campo);
  // A closed dataset or an unknown field shows NULL.
  const QVariant valor = campo && conjunto->Activo() ? campo->Valor() : QVariant();
  const QString antes = Texto();
  {
    TContador mostrando(mostrando_);
    Mostrar(valor);
  }
  // Showing the field discards any pending change and any invalid mark.
  modificado_ = false;
  invalido_ = false;
  // AlCambiarValor(Datos) is raised only when the visible text differs, not on every re-show.
  if (Texto() != antes && AlCambiarValor) AlCambiarValor(*this, TOrigenCambio::Datos);
}

void TControlDatos::CampoEnlazado(TCampo*) {}

// --- Changes ---------------------------------------------------------------------

bool TControlDatos::IniciarCambioUsuario() {
  // Order matters: read-only refuses, unbound accepts anything, a missing or read-only field
  // refuses, and a dataset already editing accepts without calling Editar.
  if (soloLectura_) return false;
  TFuenteDatos* fuente = enlace_->Fuente();
  if (!fuente) return true;
  TCampo* campo = Campo();
  if (!campo) return false;
  if (campo->SoloLectura()) return false;
  if (campo->Conjunto().Editando()) return true;
  // Held so that the events Editar raises do not make the link re-show the field over the user's
  // keystroke.
  TContador cambiando(cambiando_);
  try {
    return fuente->Editar();
  } catch (const std::exception&) {
    // A dataset that refuses to edit (its AntesDeEditar aborted) refuses the keystroke.
    return false;
  }
}

void TControlDatos::CambioUsuario(bool escribir) {
  modificado_ = true;
  invalido_ = false;
  // escribir takes effect only when bound; unbound, the change stays pending.
  if (escribir && enlace_->Fuente()) Escribir();
  if (AlCambiarValor) AlCambiarValor(*this, TOrigenCambio::Usuario);
}

void TControlDatos::CambioPrograma() {
  modificado_ = true;
  invalido_ = false;
  if (enlace_->Fuente()) {
    TConjuntoDatos* conjunto = ConjuntoDatos();
    TCampo* campo = Campo();
    // Only an active dataset not yet editing is put into edit, and a refusal is ignored; the write
    // below happens only if the dataset ends up editing.
    if (conjunto && campo && conjunto->Activo() && !conjunto->Editando()) {
      TContador cambiando(cambiando_);
      try {
        enlace_->Fuente()->Editar();
      } catch (const std::exception&) {
      }
    }
    if (conjunto && conjunto->Editando()) Escribir();
  }
  if (AlCambiarValor) AlCambiarValor(*this, TOrigenCambio::Programa);
}

bool TControlDatos::Escribir(bool reportar) {
  // Nothing pending is success.
  if (!modificado_) return true;
  TCampo* campo = Campo();
  // With no source or no field, the pending change is dropped as if written.
  if (!enlace_->Fuente() || !campo) {
    modificado_ = false;
    return true;
  }
  bool valido = true;
  const QVariant valor = ValorMostrado(campo, valido);
  // modificado_ stays true, so the text remains on screen and Salio stops before AlSalir.
  if (!valido) {
    invalido_ = true;
    if (reportar) ReportarNoValido();
    return false;
  }
  TConjuntoDatos& conjunto = campo->Conjunto();
  {
    // Held over Editar and FijarValor so field events do not re-show mid-write; the explicit
    // MostrarCampo below does it once afterwards.
    TContador cambiando(cambiando_);
    try {
      if (!conjunto.Editando() && !enlace_->Fuente()->Editar()) {
        modificado_ = false;
        return true;  // nothing can take the value: the field is shown again below
      }
      campo->FijarValor(valor);
    } catch (const EConjuntoDatos&) {
      invalido_ = true;
      if (reportar) ReportarNoValido();
      return false;
    }
  }
  // Shown again as the field keeps it ("1500,5" becomes "1.500,5").
  MostrarCampo();
  return true;
}

void TControlDatos::ReportarNoValido() {
  if (reportando_) return;  // the message box itself takes the focus away
  reportando_ = true;
  const QString mensaje = QString::fromUtf8(kMensajeValorNoValido);
  if (AlValorNoValido)
    AlValorNoValido(*this, mensaje);
  else
    MostrarMensaje(QStringLiteral("Información"), mensaje, TIconoMensaje::Informacion);
  reportando_ = false;
  // The focus goes back to the control so the value can be corrected, but only if it is visible.
  if (control_.isVisible()) control_.setFocus(Qt::OtherFocusReason);
}

// --- Focus -----------------------------------------------------------------------

void TControlDatos::SeguirFoco(QWidget& parte) { enlace_->Seguir(parte); }

void TControlDatos::Entro() {
  if (AlEntrar) AlEntrar(*this);
}

void TControlDatos::Salio() {
  // Focus lost to the message box is not a leaving.
  if (reportando_) return;
  // A failed write raises no AlSalir; the control keeps the unwritten text.
  if (modificado_ && !Escribir()) return;
  if (AlSalir) AlSalir(*this);
}

// --- State and look -------------------------------------------------------------

void TControlDatos::FijarHabilitado(bool habilitado) {
  habilitado_ = habilitado;
  AplicarHabilitado();
}

void TControlDatos::AplicarHabilitado() {
  // A bound control is enabled only while its dataset is active; an unbound one follows
  // habilitado_ alone.
  bool habilitado = habilitado_;
  if (enlace_->Fuente()) {
    const TConjuntoDatos* conjunto = ConjuntoDatos();
    habilitado = habilitado && conjunto && conjunto->Activo();
  }
  control_.setEnabled(habilitado);
  // The background colour depends on the enabled state, so the look is re-applied.
  AplicarAspecto();
}

void TControlDatos::FijarSoloLectura(bool soloLectura) {
  soloLectura_ = soloLectura;
  AplicarSoloLectura(soloLectura);
  AplicarAspecto();
}

void TControlDatos::FijarColor(TColor color) {
  color_ = color;
  AplicarAspecto();
}

void TControlDatos::FijarColorSoloLectura(TColor color) {
  colorSoloLectura_ = color;
  AplicarAspecto();
}

void TControlDatos::FijarColorDeshabilitado(TColor color) {
  colorDeshabilitado_ = color;
  AplicarAspecto();
}

void TControlDatos::FijarColorFuente(TColor color) {
  colorFuente_ = color;
  AplicarAspecto();
}

void TControlDatos::FijarMarcoVisible(bool visible) {
  marcoVisible_ = visible;
  AplicarAspecto();
}

void TControlDatos::FijarColorMarco(TColor color) {
  colorMarco_ = color;
  AplicarAspecto();
}

void TControlDatos::FijarNombreAccesible(const QString& nombre) { control_.setAccessibleName(nombre); }

TColor TControlDatos::ColorEfectivo() const {
  // The disabled colour wins over the read-only colour, which is used only once set to something
  // other than kColorNinguno.
  if (!control_.isEnabled()) return colorDeshabilitado_;
  if (soloLectura_ && colorSoloLectura_ != kColorNinguno) return colorSoloLectura_;
  return color_;
}

int TControlDatos::RolFondo() const { return QPalette::Base; }

bool TControlDatos::MarcoPropio(bool) { return false; }

void TControlDatos::AplazarAspecto(bool aplazar) {
  if (aplazar) {
    ++aplazando_;
    return;
  }
  // Each true adds one hold, and a false with no hold is ignored. For example, true, true,
  // FijarColor, false keeps waiting, and the second false applies the look once.
  if (aplazando_ > 0 && --aplazando_ == 0 && aspectoPendiente_) {
    aspectoPendiente_ = false;
    AplicarAspecto();
  }
}

void TControlDatos::AplicarAspecto() {
  // While held, the request is only remembered.
  if (aplazando_ > 0) {
    aspectoPendiente_ = true;
    return;
  }
  QWidget& parte = ParteAspecto();
  const int rol = RolFondo();
  const QColor fondo = AColorQt(ColorEfectivo());
  const QColor texto = AColorQt(colorFuente_);
  QPalette paleta = parte.palette();
  for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // A negative role means the control paints no background from the palette.
    if (rol >= 0) paleta.setColor(grupo, QPalette::ColorRole(rol), fondo);
    // Text colours go to the Active and Inactive groups only.
    if (grupo == QPalette::Disabled) continue;  // disabled text keeps the style's grey
    paleta.setColor(grupo, QPalette::Text, texto);
    paleta.setColor(grupo, QPalette::WindowText, texto);
    paleta.setColor(grupo, QPalette::ButtonText, texto);
  }
  // Configuring a control sets its colours one by one and each setter lands
  // here: a palette the control already holds as its own is not set again.
  if (!parte.testAttribute(Qt::WA_SetPalette) || !(paleta == parte.palette())) parte.setPalette(paleta);
  // Asked with marcoVisible_, so a control drawing its own frame also learns whether to show it.
  if (MarcoPropio(marcoVisible_)) {
    // Drawn by the control: no style sheet, which costs far more to apply.
    if (!parte.styleSheet().isEmpty()) parte.setStyleSheet(QString());
  } else if (marcoVisible_) {
    // A flat one-pixel frame; the class selector keeps it off child widgets.
    QString css = QStringLiteral(".%1 { border: 1px solid %2; ").arg(QString::fromLatin1(parte.metaObject()->className()),
                                                                     Css(colorMarco_));
    if (rol >= 0) css += QStringLiteral("background-color: %1; ").arg(fondo.name());
    // The text colour goes into the sheet only while enabled, matching the palette's disabled
    // grey.
    if (control_.isEnabled()) css += QStringLiteral("color: %1; ").arg(texto.name());
    css += QLatin1Char('}');
    // A frame drawn by a style sheet hides the style's focus frame: the
    // control with the cursor gets a thicker dark one of its own.
    css += QStringLiteral(" .%1:focus { border: 2px solid %2; }")
               .arg(QString::fromLatin1(parte.metaObject()->className()), QStringLiteral("#0a246a"));
    // A style sheet re-polishes the control and its children: only a new one.
    if (parte.styleSheet() != css) parte.setStyleSheet(css);
  } else if (!parte.styleSheet().isEmpty()) {
    // No frame: any sheet from an earlier frame is removed.
    parte.setStyleSheet(QString());
  }
}
