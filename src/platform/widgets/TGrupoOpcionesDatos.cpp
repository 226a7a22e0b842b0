/*
 * Builds the radio buttons from the item list and keeps the group's choice in step with the bound
 * field. Each change of items or columns goes through Reconstruir, which deletes every button and
 * makes new ones, unless an update bracket holds it back until TerminarActualizacion. Elegir
 * checks a button with its signals blocked, so a choice made by code raises nothing by itself.
 * FijarIndiceElegido and FijarValor then report through CambioPrograma, while clicks go through
 * Pulsado and CambioUsuario. Item values are text, read into the bound field's type through
 * ValorLocal, both to match and to write.
 */
#include "TGrupoOpcionesDatos.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "EConjuntoDatos.h"
#include "TCampo.h"
#include "TValorLocal.h"

TGrupoOpcionesDatos::TGrupoOpcionesDatos(QWidget* padre)
    : QFrame(padre), TControlDatos(static_cast<QWidget&>(*this)), rejilla_(new QGridLayout(this)),
      grupo_(new QButtonGroup(this)) {
  setFrameShape(QFrame::NoFrame);
  rejilla_->setContentsMargins(2, 2, 2, 2);
  rejilla_->setHorizontalSpacing(8);
  rejilla_->setVerticalSpacing(2);
  grupo_->setExclusive(true);
  AplicarAspecto();
}

TGrupoOpcionesDatos::~TGrupoOpcionesDatos() = default;

void TGrupoOpcionesDatos::IniciarActualizacion() { ++actualizaciones_; }

void TGrupoOpcionesDatos::TerminarActualizacion() {
  // An unbalanced call at zero is ignored. Only the call that brings the count to zero lays out,
  // and only if a change came in meanwhile.
  if (actualizaciones_ == 0 || --actualizaciones_ > 0) return;
  if (pendiente_) Reconstruir();
}

void TGrupoOpcionesDatos::QuitarElementos() {
  elementos_.clear();
  Reconstruir();
}

void TGrupoOpcionesDatos::AgregarElemento(const QString& titulo, const QString& valor) {
  elementos_.push_back({titulo, valor, nullptr});
  Reconstruir();
}

void TGrupoOpcionesDatos::FijarColumnas(int columnas) {
  // Fewer than one column counts as one, so the row division in Reconstruir never divides by zero.
  columnas = std::max(columnas, 1);
  if (columnas == columnas_) return;
  columnas_ = columnas;
  Reconstruir();
}

QString TGrupoOpcionesDatos::TituloElemento(int indice) const {
  return indice >= 0 && indice < CantidadElementos() ? elementos_[std::size_t(indice)].titulo : QString();
}

QString TGrupoOpcionesDatos::ValorElemento(int indice) const {
  return indice >= 0 && indice < CantidadElementos() ? elementos_[std::size_t(indice)].valor : QString();
}

QRadioButton* TGrupoOpcionesDatos::Boton(int indice) const {
  return indice >= 0 && indice < CantidadElementos() ? elementos_[std::size_t(indice)].boton : nullptr;
}

void TGrupoOpcionesDatos::Reconstruir() {
  if (actualizaciones_ > 0) {
    pendiente_ = true;
    return;
  }
  pendiente_ = false;
  // The chosen value is read before the buttons are deleted. An unbound group then picks the same
  // value again, even if its item now has another index.
  const QString elegido = ValorElemento(IndiceElegido());
  for (QAbstractButton* boton : grupo_->buttons()) {
    grupo_->removeButton(boton);
    delete boton;
  }
  // Filled column by column.
  const int cantidad = CantidadElementos();
  // Rows needed for all items in columns_ columns, rounded up and at least one. For example, 7
  // items in 3 columns give 3 rows, so item i goes to row i%3, column i/3: items 0–2 fill column 0
  // and item 6 sits alone in column 2.
  const int filas = std::max((cantidad + columnas_ - 1) / columnas_, 1);
  for (int i = 0; i < cantidad; ++i) {
    TElemento& elemento = elementos_[std::size_t(i)];
    elemento.boton = new QRadioButton(elemento.titulo, this);
    // The button's id is its item index, which checkedId in IndiceElegido returns; -1 when none is
    // checked.
    grupo_->addButton(elemento.boton, i);
    rejilla_->addWidget(elemento.boton, i % filas, i / filas);
    SeguirFoco(*elemento.boton);
    connect(elemento.boton, &QRadioButton::clicked, this, [this, i] { Pulsado(i); });
  }
  for (int c = 0; c < columnas_; ++c) rejilla_->setColumnStretch(c, 1);
  // A bound group takes its choice from the field; an unbound one restores the value it had before
  // the rebuild.
  if (FuenteDatos())
    MostrarCampo();
  else
    Elegir(IndiceDeValor(elegido));
  AplicarAspecto();
}

int TGrupoOpcionesDatos::IndiceElegido() const { return grupo_->checkedId(); }

void TGrupoOpcionesDatos::Elegir(int indice) {
  // Unchecking every button needs the group non-exclusive for a moment.
  grupo_->setExclusive(false);
  for (int i = 0; i < CantidadElementos(); ++i) {
    QRadioButton* boton = elementos_[std::size_t(i)].boton;
    if (!boton) continue;  // added inside an update bracket: laid out at its end
    // The previous blocking state is put back rather than cleared, so a caller that had blocked
    // signals stays blocked.
    const bool bloqueado = boton->blockSignals(true);
    boton->setChecked(i == indice);
    boton->blockSignals(bloqueado);
  }
  grupo_->setExclusive(true);
}

void TGrupoOpcionesDatos::FijarIndiceElegido(int indice) {
  // Any index out of range means no choice.
  if (indice < 0 || indice >= CantidadElementos()) indice = -1;
  if (indice == IndiceElegido()) return;
  Elegir(indice);
  anterior_ = indice;
  CambioPrograma();
}

void TGrupoOpcionesDatos::Pulsado(int indice) {
  if (!IniciarCambioUsuario()) {
    // Read-only, or the dataset cannot edit: the choice shown goes back.
    if (FuenteDatos())
      MostrarCampo();
    else
      Elegir(anterior_);
    return;
  }
  // Only an accepted click updates anterior_, so a later refused click of an unbound group goes
  // back to this choice.
  anterior_ = indice;
  CambioUsuario(true);
}

int TGrupoOpcionesDatos::IndiceDeValor(const QVariant& valor) const {
  // Null or invalid values match no item.
  if (!valor.isValid() || valor.isNull()) return -1;
  const TCampo* campo = Campo();
  QString buscado = valor.toString();
  // Both sides are compared as the field formats them, so an item whose text reads as the same
  // field value still matches.
  if (campo) buscado = campo->Texto(valor);
  for (int i = 0; i < CantidadElementos(); ++i) {
    const QString& propio = elementos_[std::size_t(i)].valor;
    if (!campo) {
      if (propio == buscado) return i;
      continue;
    }
    try {
      if (campo->Texto(ValorLocal::Leer(*campo, propio, Local())) == buscado) return i;
    } catch (const EConjuntoDatos&) {
      // an item value the field cannot hold matches nothing
    }
  }
  return -1;
}

QVariant TGrupoOpcionesDatos::Valor() const {
  bool valido = true;
  // A chosen value that the field cannot hold gives NULL.
  const QVariant valor = ValorMostrado(Campo(), valido);
  return valido ? valor : QVariant();
}

QString TGrupoOpcionesDatos::Texto() const { return TituloElemento(IndiceElegido()); }

QVariant TGrupoOpcionesDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  const int indice = IndiceElegido();
  if (indice < 0) return {};
  const QString& valor = elementos_[std::size_t(indice)].valor;
  // Unbound, the item's text is the value as it is.
  if (!campo) return valor;
  try {
    return ValorLocal::Leer(*campo, valor, Local());
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TGrupoOpcionesDatos::Mostrar(const QVariant& valor) {
  Elegir(IndiceDeValor(valor));
  // A value shown from the field counts as the accepted choice, and no change is raised.
  anterior_ = IndiceElegido();
}

void TGrupoOpcionesDatos::FijarValor(const QVariant& valor) {
  const int antes = IndiceElegido();
  Elegir(IndiceDeValor(valor));
  anterior_ = IndiceElegido();
  // Only a real change of choice raises CambioPrograma; setting the same value again is silent.
  if (IndiceElegido() != antes) CambioPrograma();
}

// Nothing changes on the buttons themselves: Pulsado undoes the clicks of a read-only group.
void TGrupoOpcionesDatos::AplicarSoloLectura(bool) {}

int TGrupoOpcionesDatos::RolFondo() const { return -1; }  // the parent's colour
