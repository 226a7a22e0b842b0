/*
 * Fills a tree from the lines of a report, with headings as bold top-level rows and items as their
 * children or as top-level rows. Each item keeps its activity number and its full line in item
 * data roles. Whether the line role is present is what tells an item from a heading: counting,
 * activation by position and the activation callback all test it. The owner passes the lines in
 * through FijarLineas and gets activations and refresh requests through the two std::function
 * members, each of which is called only when it is set.
 */
#include "TPanelRequeridos.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// kActividad holds the activity number of the item's heading and kLinea the item's full line.
// Headings carry neither role, so an invalid kLinea marks a heading.
constexpr int kActividad = Qt::UserRole;
constexpr int kLinea = Qt::UserRole + 1;

// A heading with only ItemIsEnabled cannot be selected, and it gets no data roles, so activating
// it does nothing.
QTreeWidgetItem* Encabezado(const QString& texto) {
  auto* item = new QTreeWidgetItem(QStringList{texto});
  QFont fuente = item->font(0);
  fuente.setBold(true);
  item->setFont(0, fuente);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// "!Vedav 3: Redes" gives 3; any other heading 0.
int ActividadDe(const QString& encabezado) {
  // The pattern needs "!" at the start, then any run of non-space characters, whitespace and
  // digits. "!Grupo 2: x" gives 2, while "!2: x" and "!Grupo: x" give 0. It is built once, as a
  // function-local static.
  static const QRegularExpression kNumero(QStringLiteral("^!\\S*\\s+(\\d+)"));
  const auto m = kNumero.match(encabezado);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

TPanelRequeridos::TPanelRequeridos(QWidget* padre) : QDockWidget(QStringLiteral("Información requerida"), padre) {
  setObjectName(QStringLiteral("pnlRequeridos"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* cuerpo = new QWidget(this);
  lista_ = new QTreeWidget(cuerpo);
  lista_->setHeaderHidden(true);
  lista_->setRootIsDecorated(false);
  lista_->setWordWrap(true);
  lista_->setUniformRowHeights(false);
  lista_->setAccessibleName(QStringLiteral("Información requerida"));
  lista_->header()->setStretchLastSection(true);
  lista_->setTextElideMode(Qt::ElideNone);
  lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMinimumWidth(320);
  vacio_ = new QLabel(QStringLiteral("No falta información requerida."), cuerpo);
  vacio_->setWordWrap(true);
  vacio_->hide();
  auto* actualizar = new QPushButton(QStringLiteral("&Actualizar"), cuerpo);
  actualizar->setObjectName(QStringLiteral("btnActualizar"));
  auto* copiar = new QPushButton(QStringLiteral("Co&piar"), cuerpo);
  copiar->setObjectName(QStringLiteral("btnCopiar"));
  auto* botones = new QHBoxLayout;
  botones->addWidget(actualizar);
  botones->addWidget(copiar);
  botones->addStretch(1);
  auto* capa = new QVBoxLayout(cuerpo);
  capa->setContentsMargins(4, 4, 4, 4);
  capa->addLayout(botones);
  capa->addWidget(vacio_);
  capa->addWidget(lista_, 1);
  setWidget(cuerpo);

  connect(actualizar, &QPushButton::clicked, this, [this] {
    if (AlActualizar) AlActualizar();
  });
  connect(copiar, &QPushButton::clicked, this, &TPanelRequeridos::Copiar);
  connect(lista_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { Activado(item); });
}

void TPanelRequeridos::FijarLineas(const QStringList& lineas) {
  // clear() deletes the previous items, so item pointers taken from the tree before this call are
  // no longer valid.
  lista_->clear();
  QTreeWidgetItem* grupo = nullptr;
  int actividad = 0;
  for (const QString& linea : lineas) {
    // This test has to come before the single "!" test, because every "!!" line also starts with
    // "!". A "!!" heading ends the current group: the items after it, up to the next "!" heading,
    // become top-level rows with activity 0.
    if (linea.startsWith(QStringLiteral("!!"))) {
      lista_->addTopLevelItem(Encabezado(linea.mid(2)));
      grupo = nullptr;
      actividad = 0;
    } else if (linea.startsWith(QLatin1Char('!'))) {
      // Example: ["!!Ficha", "a", "!Grupo 2: t", "b"] gives heading "Ficha", top-level item "a"
      // with activity 0, heading "Grupo 2: t", and its child "b" with activity 2. The activity is
      // read from the whole line, mark included, because the pattern expects the "!".
      grupo = Encabezado(linea.mid(1));
      actividad = ActividadDe(linea);
      lista_->addTopLevelItem(grupo);
    } else {
      // Items that come before any heading are also top-level, with activity 0.
      auto* item = new QTreeWidgetItem(QStringList{linea});
      item->setToolTip(0, linea);
      item->setData(0, kActividad, actividad);
      item->setData(0, kLinea, linea);
      if (grupo)
        grupo->addChild(item);
      else
        lista_->addTopLevelItem(item);
    }
  }
  lista_->expandAll();
  // An empty list of lines replaces the tree with the label; a list holding only headings still
  // shows the tree.
  vacio_->setVisible(lineas.isEmpty());
  lista_->setVisible(!lineas.isEmpty());
}

QString TPanelRequeridos::Texto() const {
  QStringList lineas;
  for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* arriba = lista_->topLevelItem(i);
    // Top-level rows, whether headings or ungrouped items, are written unindented, and children
    // get two leading spaces. Heading text already lacks its mark.
    lineas << arriba->text(0);
    for (int j = 0; j < arriba->childCount(); ++j) lineas << QStringLiteral("  ") + arriba->child(j)->text(0);
  }
  return lineas.join(QLatin1Char('\n'));
}

int TPanelRequeridos::CantidadItems() const {
  int items = 0;
  // The count covers every level of the tree and counts only rows with the line role.
  for (QTreeWidgetItemIterator it(lista_); *it; ++it)
    if ((*it)->data(0, kLinea).isValid()) ++items;
  return items;
}

void TPanelRequeridos::ActivarItem(int indice) {
  for (QTreeWidgetItemIterator it(lista_); *it; ++it) {
    if (!(*it)->data(0, kLinea).isValid()) continue;
    // The post-decrement counts down over items only. With indice 1 and the items "a" and "b", "a"
    // brings it to 0 and "b" matches. An index outside 0 to count minus one matches nothing.
    if (indice-- == 0) {
      lista_->setCurrentItem(*it);
      Activado(*it);
      return;
    }
  }
}

void TPanelRequeridos::Copiar() { QApplication::clipboard()->setText(Texto()); }

void TPanelRequeridos::Activado(QTreeWidgetItem* item) {
  // Null items, headings and an unset callback are ignored.
  if (!item || !item->data(0, kLinea).isValid() || !AlActivar) return;
  AlActivar(item->data(0, kActividad).toInt(), item->data(0, kLinea).toString());
}
