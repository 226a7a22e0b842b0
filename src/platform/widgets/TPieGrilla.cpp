/*
 * Draws a fixed-height footer strip below a grid header. Each visible header section gets a boxed
 * cell holding the model's summary text for its column. It repaints whenever sections resize or
 * move, the header's geometry changes, the model announces new summaries, or the header's view
 * scrolls horizontally, so the cells stay under their columns.
 */
#include "TPieGrilla.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

#include "TModeloConjuntoDatos.h"

TPieGrilla::TPieGrilla(QHeaderView& cabecera, TModeloConjuntoDatos& modelo, QWidget* padre)
    : QWidget(padre), cabecera_(cabecera), modelo_(modelo) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto repintar = [this] { update(); };
  connect(&cabecera_, &QHeaderView::sectionResized, this, repintar);
  connect(&cabecera_, &QHeaderView::sectionMoved, this, repintar);
  connect(&cabecera_, &QHeaderView::geometriesChanged, this, repintar);
  connect(&modelo_, &TModeloConjuntoDatos::ResumenesCambiados, this, repintar);
  // The scroll bar is followed only when the header's parent widget is an item view.
  if (auto* vista = qobject_cast<QAbstractItemView*>(cabecera_.parentWidget()))
    connect(vista->horizontalScrollBar(), &QScrollBar::valueChanged, this, repintar);
}

QString TPieGrilla::Texto(int columna) const { return modelo_.TextoResumen(columna); }

// Height is one text line plus 8 pixels. A width of 0 leaves the width to the layout.
QSize TPieGrilla::sizeHint() const { return {0, fontMetrics().height() + 8}; }

void TPieGrilla::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  const QPalette paleta = palette();
  pintor.fillRect(rect(), paleta.color(QPalette::Button));
  pintor.setPen(paleta.color(QPalette::Mid));
  pintor.drawLine(rect().topLeft(), rect().topRight());
  // Cells under the header's sections: the header's left edge within this
  // widget is the origin of the section positions.
  const int origen = cabecera_.mapTo(parentWidget(), QPoint(0, 0)).x() - x();
  for (int visual = 0; visual < cabecera_.count(); ++visual) {
    const int columna = cabecera_.logicalIndex(visual);
    if (cabecera_.isSectionHidden(columna)) continue;
    // sectionViewportPosition already includes horizontal scrolling, so the cells move with the
    // columns.
    const QRect celda(origen + cabecera_.sectionViewportPosition(columna), 1, cabecera_.sectionSize(columna),
                      height() - 2);
    // Cells wholly outside the strip are skipped, and so are columns with no summary text, which
    // get no box at all.
    if (celda.right() < 0 || celda.left() > width()) continue;
    const QString texto = Texto(columna);
    if (texto.isEmpty()) continue;
    pintor.setPen(paleta.color(QPalette::Mid));
    pintor.drawRect(celda.adjusted(1, 1, -2, -1));
    pintor.setPen(paleta.color(QPalette::ButtonText));
    // The text is inset 4 pixels on the left and 5 on the right, so it is elided to the cell width
    // minus 9.
    pintor.drawText(celda.adjusted(4, 0, -5, 0), Qt::AlignVCenter | Qt::AlignRight,
                    fontMetrics().elidedText(texto, Qt::ElideRight, celda.width() - 9));
  }
}
