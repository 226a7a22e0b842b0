// The footer row of a TGrillaDatos: one cell under each visible column, in
// step with the header's sections (moved, resized, scrolled), showing the
// column's summary text right-aligned.
#pragma once

#include <QWidget>

class QHeaderView;
class QSortFilterProxyModel;
class TModeloConjuntoDatos;

class TPieGrilla : public QWidget {
  Q_OBJECT

 public:
  TPieGrilla(QHeaderView& cabecera, TModeloConjuntoDatos& modelo, QWidget* padre = nullptr);

  // Text shown under a model column.
  QString Texto(int columna) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QHeaderView& cabecera_;
  TModeloConjuntoDatos& modelo_;
};
