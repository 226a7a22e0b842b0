/*
 * A cell that paints either its component's title (mode 0) or the text of a bound field (mode 1),
 * and on a left click lays a hidden TEdicionDatos edit over itself for typing. The edit's enter,
 * leave and change hooks first go through the nearest TPanelContenedor ancestor, then put the row
 * into edit on entry and save it on leave. Repaints follow the source's DatosCambiados signal,
 * filtered by field name and held back while bloqueo_ is above zero. ultimoTexto_ keeps the last
 * painted text, so an unchanged value causes no repaint.
 */
#include "TvfCelda.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "ColorPlataforma.h"
#include "ManejoExcepciones.h"
#include "ColoresQt.h"
#include "EAbortoSilencioso.h"
#include "ExpandirAnio.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TConfiguracionControles.h"
#include "TConjuntoDatos.h"
#include "TEdicionDatos.h"
#include "TFuenteDatos.h"
#include "TPanelContenedor.h"
#include "TPlantillaEDF.h"
#include "TServicioInteraccion.h"
#include "TValorLocal.h"

namespace {

constexpr std::uint32_t kFondoDatoSobre = 15791355;
constexpr std::uint32_t kFondoTituloSobre = 13163494;

// Shared by every cell, so each inner edit gets its own object name.
int numeroCuadro = 0;

// "#0.##": at most two decimals, no group separators.
QString TextoFlotante(double valor) {
  QLocale local;
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  // Trace: 3.5 gives "3.50" then "3.5"; 2.0 gives "2.00" then "2." then "2".
  QString texto = local.toString(valor, 'f', 2);
  const QString punto = local.decimalPoint();
  // Zeros are stripped only after a decimal point, so 100 stays "100".
  if (texto.contains(punto)) {
    while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
    if (texto.endsWith(punto)) texto.chop(punto.size());
  }
  // A tiny negative rounds to "-0.00" and is stripped to "-0", shown as "0".
  if (texto == QLatin1String("-0")) texto = QStringLiteral("0");
  return texto;
}

}  // namespace

TvfCelda::TvfCelda(QWidget* padre) : QWidget(padre) {
  setAttribute(Qt::WA_Hover);
  // A child of the cell, hidden until Editar shows it over the cell.
  interno_ = new TEdicionDatos(this);
  interno_->setObjectName(QStringLiteral("CuadroInterno%1").arg(++numeroCuadro));
  interno_->hide();
  // The edit follows the rules of the form's containers for the cell's own
  // component: the record into edit, the character counter and the colour
  // restore while typing, the required check when it is left.
  interno_->AlEntrar = [this](IControlDatos& c) {
    if (TPanelContenedor* contenedor = Contenedor()) {
      try {
        // A throwing container rule is reported, and the row still enters edit below.
        contenedor->Entrar(c, componente_);
      } catch (...) {
        ManejarExcepcion(std::current_exception());
      }
    }
    EntrarEdicion();
  };
  interno_->AlSalir = [this](IControlDatos& c) {
    if (TPanelContenedor* contenedor = Contenedor()) {
      try {
        if (!contenedor->Salir(c, componente_)) return;  // refused: the edit stays, with the focus
      } catch (...) {
        ManejarExcepcion(std::current_exception());
        // On an error the edit stays shown, as on a refusal.
        return;
      }
    }
    SalirEdicion();
  };
  interno_->AlCambiarValor = [this](IControlDatos& c, TOrigenCambio origen) {
    // Only typing by the user reaches the container's Teclear.
    if (origen != TOrigenCambio::Usuario) return;
    if (TPanelContenedor* contenedor = Contenedor()) contenedor->Teclear(c);
  };
  AplicarCursor();
}

TvfCelda::~TvfCelda() = default;

// The nearest ancestor container; with none, the edit hooks skip the container rules.
TPanelContenedor* TvfCelda::Contenedor() const {
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* contenedor = qobject_cast<TPanelContenedor*>(p)) return contenedor;
  return nullptr;
}

void TvfCelda::FijarModo(int modo) {
  modo_ = modo;
  AplicarCursor();
  Repintar();
}

void TvfCelda::FijarCalculada(bool calculada) {
  calculada_ = calculada;
  // A cell that is no longer editable hides an open edit at once.
  if (!Editable() && interno_) interno_->hide();
  AplicarCursor();
  Repintar();
}

void TvfCelda::FijarAutomatica(bool automatica) {
  automatica_ = automatica;
  if (!Editable() && interno_) interno_->hide();
  AplicarCursor();
  Repintar();
}

void TvfCelda::AplicarCursor() { setCursor(Editable() ? Qt::IBeamCursor : Qt::ArrowCursor); }

void TvfCelda::FijarFuente(TFuenteDatos* fuente) {
  // Skipped when the source is the same and is either already connected or null; the same non-null
  // source without a connection is connected again.
  if (fuente == fuente_ && (conexion_ || !fuente)) return;
  QObject::disconnect(conexion_);
  fuente_ = fuente;
  if (fuente)
    conexion_ = connect(fuente, &TFuenteDatos::DatosCambiados, this, &TvfCelda::DatosCambiados);
  interno_->FijarFuenteDatos(fuente);
  // Re-cached so later DatosCambiados calls compare against the new source's value.
  ultimoTexto_ = TextoValor();
  Repintar();
}

void TvfCelda::FijarNombreCampo(const QString& campo) {
  campo_ = campo;
  interno_->FijarNombreCampo(campo);
  if (!Editable()) interno_->hide();
  ultimoTexto_ = TextoValor();
  Repintar();
}

TCampo* TvfCelda::Campo() const {
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  // Null without a source, with an inactive dataset or with no field name; the value then paints
  // as nothing.
  if (!conjunto || !conjunto->Activo() || campo_.isEmpty()) return nullptr;
  return conjunto->BuscarCampo(campo_);
}

QString TvfCelda::TextoValor() const {
  const TCampo* campo = Campo();
  // A null field shows as empty text.
  if (!campo || campo->EsNulo()) return {};
  try {
    switch (campo->Tipo()) {
      case TTipoDato::Moneda:
        return QStringLiteral("$ ") + ValorLocal::Texto(*campo, campo->Valor());
      case TTipoDato::Flotante:
        return TextoFlotante(campo->ComoFlotante());
      case TTipoDato::Entero:
      case TTipoDato::EnteroCorto:
      case TTipoDato::EnteroLargo:
        return QString::number(campo->ComoEntero());
      default:
        return ValorLocal::Texto(*campo, campo->Valor());
    }
  } catch (const std::exception&) {
    // When formatting throws, the field's own text is shown.
    return campo->ComoTexto();
  }
}

Qt::Alignment TvfCelda::AlineacionValor() const {
  const TCampo* campo = Campo();
  return campo && campo->EsNumerico() ? Qt::AlignRight : Qt::AlignLeft;
}

QColor TvfCelda::ColorFondo() const {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  const bool ignorar = hoja && hoja->ObtenerIgnorarPlantilla();
  // Data cells: calculated, then automatic, then hover, then white, in that order.
  if (modo_ == 1) {
    if (calculada_) return ColorQt(kColorCalculado);
    if (automatica_) return ColorQt(kColorSoloLectura);
    if (sobre_) return ColorQt(kFondoDatoSobre);
    return Qt::white;
  }
  // Title cells: hover first, then the template's background unless the sheet ignores the
  // template, else the calculated colour.
  if (sobre_) return ColorQt(kFondoTituloSobre);
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  if (plantilla.Presente && !ignorar) return ColorQt(plantilla.ColorFondo);
  return ColorQt(kColorCalculado);
}

void TvfCelda::TerminarActualizacion() {
  // Calls with no block pending are ignored; only the step to zero re-caches and repaints, showing
  // changes held back while blocked.
  if (bloqueo_ > 0 && --bloqueo_ == 0) {
    ultimoTexto_ = TextoValor();
    update();
  }
}

void TvfCelda::Repintar() {
  if (bloqueo_ == 0) update();
}

void TvfCelda::DatosCambiados(TCampo* campo) {
  if (bloqueo_ > 0) return;
  // A null field stands for a change to the whole row; otherwise only this cell's field
  // (case-insensitive) counts.
  if (campo && campo->Nombre().compare(campo_, Qt::CaseInsensitive) != 0) return;
  const QString texto = TextoValor();
  // While the edit is shown the cell is not repainted; SalirEdicion re-caches when it closes.
  if (texto != ultimoTexto_ && interno_->isHidden()) {
    ultimoTexto_ = texto;
    update();
  }
}

void TvfCelda::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.fillRect(rect(), ColorFondo());
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  QFont fuente = FuenteNatural(*this);
  // The template's font wins unless the sheet ignores it; otherwise the sheet's font, at size 8
  // when it gives none.
  if (plantilla.Presente && !(hoja && hoja->ObtenerIgnorarPlantilla())) {
    if (!plantilla.FuenteNombre.isEmpty()) fuente.setFamily(plantilla.FuenteNombre);
    if (plantilla.FuenteSize > 0) fuente.setPointSize(plantilla.FuenteSize);
  } else if (hoja) {
    if (!hoja->ObtenerFuente().isEmpty()) fuente.setFamily(hoja->ObtenerFuente());
    fuente.setPointSize(hoja->ObtenerFuenteSize() > 0 ? hoja->ObtenerFuenteSize() : 8);
  }
  // Bold, italic and underline come from the sheet in both cases.
  if (hoja) {
    fuente.setBold(hoja->ObtenerNegrita());
    fuente.setItalic(hoja->ObtenerItalica());
    fuente.setUnderline(hoja->ObtenerSubrayado());
  }
  pintor.setFont(fuente);
  pintor.setPen(ColorQt(kColorMarco));
  // Shrunk by one so the right and bottom edges fall inside the widget.
  pintor.drawRect(rect().adjusted(0, 0, -1, -1));
  pintor.setPen(isEnabled() ? AColorQt(kColorTextoVentana) : palette().color(QPalette::Disabled, QPalette::WindowText));
  if (modo_ == 0) {
    auto titulo = Soporta<ITituloPropiedades>(componente_);
    const QString texto = titulo ? ExpandirAnio(titulo->ObtenerTitulo()) : QString();
    pintor.drawText(rect().adjusted(1, 3, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
    return;
  }
  // With no field only the background and frame are drawn.
  if (!Campo()) return;
  pintor.drawText(rect().adjusted(4, 0, -4, 0), int(AlineacionValor() | Qt::AlignVCenter) | Qt::TextSingleLine,
                  TextoValor());
}

void TvfCelda::mousePressEvent(QMouseEvent* evento) {
  QWidget::mousePressEvent(evento);
  // In design mode a click opens no edit.
  if (evento->button() == Qt::LeftButton && !ModoDiseno && Editable()) Editar();
}

void TvfCelda::Editar() {
  if (!Editable() || !interno_) return;
  // The edit covers the whole cell.
  interno_->setGeometry(rect());
  interno_->show();
  interno_->raise();
  interno_->setFocus(Qt::MouseFocusReason);
  // The value is typed over, as when an edit is entered with the keyboard.
  interno_->selectAll();
}

void TvfCelda::EntrarEdicion() {
  // Entering puts the row into edit, as entering any bound control of the form does.
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  try {
    // A row already in edit is left as it is.
    if (conjunto && conjunto->Activo() && !conjunto->Editando()) conjunto->Editar();
  } catch (...) {
    ManejarExcepcion(std::current_exception());
  }
}

void TvfCelda::SalirEdicion() {
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  try {
    // Only a modified row is saved; an unmodified one stays in edit.
    if (conjunto && conjunto->Editando() && conjunto->Modificado()) conjunto->Guardar();
  } catch (...) {
    // The typed value stays in the row being edited and on screen.
    ManejarExcepcion(std::current_exception());
    return;
  }
  // Hidden only after a save that did not throw; the cached text is then refreshed.
  interno_->hide();
  ultimoTexto_ = TextoValor();
  Repintar();
}

void TvfCelda::enterEvent(QEnterEvent* evento) {
  QWidget::enterEvent(evento);
  // The hover flag changes the background chosen by ColorFondo.
  sobre_ = true;
  Repintar();
}

void TvfCelda::leaveEvent(QEvent* evento) {
  QWidget::leaveEvent(evento);
  sobre_ = false;
  Repintar();
}

void TvfCelda::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  // Keeps an open edit matching the cell's size.
  if (interno_ && interno_->isVisible()) interno_->setGeometry(rect());
}
