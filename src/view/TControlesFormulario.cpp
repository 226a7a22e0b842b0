/*
 * Implements three form widgets: an option group of radio buttons with stored values, a line edit
 * with a trailing tool button, and a read-only grid that mirrors a dataset through a data source.
 * FijarFuente sets up the grid's columns and connects the source's change signals to Recargar,
 * which refills every cell and selects the current record. Going the other way, moving the grid's
 * current row moves the dataset's record. A shared moviendo_ flag keeps these two directions from
 * triggering each other.
 */
#include "TControlesFormulario.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "TConjuntoDatos.h"
#include "TFuenteDatos.h"

TGrupoOpciones::TGrupoOpciones(QWidget* padre) : QGroupBox(padre), grupo_(new QButtonGroup(this)) {
  grupo_->setExclusive(true);
  connect(grupo_, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
    if (marcado) emit IndiceCambiado(id);
  });
}

// Old buttons and layout are deleted first, so calling again replaces all options.
void TGrupoOpciones::FijarItems(const QStringList& items, const QStringList& valores, int columnas) {
  for (QAbstractButton* boton : grupo_->buttons()) delete boton;
  delete layout();
  items_ = items;
  valores_ = valores;
  auto* rejilla = new QGridLayout(this);
  rejilla->setContentsMargins(6, 2, 6, 2);
  rejilla->setVerticalSpacing(0);
  columnas = std::max(1, columnas);
  // Options fill down each column: five items in two columns give three rows, putting item 3 at
  // row 0, column 1.
  const int filas = (int(items.size()) + columnas - 1) / columnas;
  for (int i = 0; i < items.size(); ++i) {
    auto* boton = new QRadioButton(items[i], this);
    boton->setAccessibleName(items[i]);
    grupo_->addButton(boton, i);
    // Pressed comes before the option changes: the change is known as the user's.
    connect(boton, &QAbstractButton::pressed, this, &TGrupoOpciones::Pulsado);
    rejilla->addWidget(boton, filas ? i % filas : 0, filas ? i / filas : 0);
  }
}

int TGrupoOpciones::Indice() const { return grupo_->checkedId(); }

// An index outside the options clears the choice instead of choosing one.
void TGrupoOpciones::FijarIndice(int indice) {
  if (indice == Indice()) return;
  if (indice < 0 || indice >= Cantidad()) {
    // An exclusive group will not uncheck its checked button, so exclusivity is switched off
    // around the uncheck.
    grupo_->setExclusive(false);
    if (auto* marcado = grupo_->checkedButton()) marcado->setChecked(false);
    grupo_->setExclusive(true);
    return;
  }
  grupo_->button(indice)->setChecked(true);
}

QString TGrupoOpciones::Valor(int indice) const {
  if (indice < 0) return {};
  // A missing or empty value falls back to the index as text, e.g. index 2 gives "2". No selection
  // (-1) gives an empty string.
  return indice < valores_.size() && !valores_[indice].isEmpty() ? valores_[indice] : QString::number(indice);
}

// Matching ignores case. For example, "TRUE" against options valued 1/0 returns the index of "1",
// and no match returns -1.
int TGrupoOpciones::IndiceDeValor(const QString& valor) const {
  for (int i = 0; i < Cantidad(); ++i)
    if (Valor(i).compare(valor, Qt::CaseInsensitive) == 0) return i;
  // Booleans stored as true/false against values 1/0.
  if (valor.compare(u"true", Qt::CaseInsensitive) == 0) return IndiceDeValor(QStringLiteral("1"));
  if (valor.compare(u"false", Qt::CaseInsensitive) == 0) return IndiceDeValor(QStringLiteral("0"));
  return -1;
}

TEditBoton::TEditBoton(QWidget* padre) : QWidget(padre), edit_(new QLineEdit(this)), boton_(new QToolButton(this)) {
  auto* fila = new QHBoxLayout(this);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  fila->addWidget(edit_, 1);
  fila->addWidget(boton_);
  boton_->setText(QStringLiteral("…"));
  setFocusProxy(edit_);
}

TGrillaFormulario::TGrillaFormulario(QWidget* padre) : QTableWidget(padre) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(18);
  verticalHeader()->hide();
  // Grid row 0 is record 1. moviendo_ ignores moves made by Recargar and nested moves, and an
  // exception from the move is swallowed, leaving the grid on the row clicked.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
    TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
    if (moviendo_ || !conjunto || !conjunto->Activo() || fila < 0) return;
    moviendo_ = true;
    try {
      // Moving posts a modified row (the dataset's own rule) before the move.
      conjunto->FijarNumeroRegistro(fila + 1);
    } catch (...) {
    }
    moviendo_ = false;
  });
}

void TGrillaFormulario::FijarFuente(TFuenteDatos* fuente, const QStringList& campos, const QStringList& titulos,
                               const QStringList& medidas) {
  // Without this, the previous source would keep reloading this grid.
  if (fuente_) disconnect(fuente_, nullptr, this, nullptr);
  fuente_ = fuente;
  campos_ = campos;
  setColumnCount(int(campos.size()));
  // Captions are used only when there is one per field; otherwise field names head the columns.
  // Widths that are not positive numbers keep the default.
  setHorizontalHeaderLabels(titulos.size() == campos.size() ? titulos : campos);
  for (int c = 0; c < campos.size(); ++c)
    if (c < medidas.size() && medidas[c].toInt() > 0) setColumnWidth(c, medidas[c].toInt());
  if (fuente_) {
    connect(fuente_, &TFuenteDatos::DatosCambiados, this, [this](TCampo*) { Recargar(); });
    connect(fuente_, &TFuenteDatos::EstadoCambiado, this, [this] { Recargar(); });
  }
  Recargar();
}

void TGrillaFormulario::Recargar() {
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  const int filas = conjunto ? conjunto->CantidadRegistros() : 0;
  // Held while rows and the current cell change, so the grid's own updates do not move the
  // dataset.
  moviendo_ = true;
  setRowCount(filas);
  for (int c = 0; c < campos_.size(); ++c) {
    // An inactive dataset or unknown field leaves that column blank. Existing cells are reused
    // rather than recreated.
    TCampo* campo = conjunto && conjunto->Activo() ? conjunto->BuscarCampo(campos_[c]) : nullptr;
    for (int f = 0; f < filas; ++f) {
      const QString texto = campo ? campo->Texto(conjunto->ValorEnFila(f, campo->Indice())) : QString();
      auto* celda = item(f, c);
      if (!celda) setItem(f, c, celda = new QTableWidgetItem);
      celda->setText(texto);
    }
  }
  // For example, record 3 selects row 2, first column; record 0 selects nothing.
  if (conjunto && conjunto->NumeroRegistro() > 0) setCurrentCell(conjunto->NumeroRegistro() - 1, 0);
  moviendo_ = false;
}
