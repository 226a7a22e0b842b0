// A grid over a dataset: a read-only table view of TModeloConjuntoDatos
// (a click on a header sorts by that column, through a sort proxy put
// between the two at the first sort, since most grids are never sorted and
// the proxy's wiring costs more than the rest of the grid), horizontal
// grid lines, texts cut with an ellipsis, a footer row with the columns'
// summaries, and rows marked as missing a required value painted red with
// white text. The current row follows the dataset and choosing a row
// moves the dataset.
//
// The table view, the costliest part of a grid to make and to wire to its
// rows, is made only when the grid is shown in the visible part of its
// scroll box, takes the focus, is asked for its view, or a screen reader is
// on. Until then the grid itself stands in its place: it takes the focus
// (handing it to the table it makes then), carries the names and is in the
// tab order where the table goes.
#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "ColorPlataforma.h"
#include "TModeloConjuntoDatos.h"

class QSortFilterProxyModel;
class QTableView;
class TPieGrilla;

class TGrillaDatos : public QWidget {
  Q_OBJECT

 public:
  explicit TGrillaDatos(QWidget* padre = nullptr);
  ~TGrillaDatos() override;

  TFuenteDatos* FuenteDatos() const { return modelo_->FuenteDatos(); }
  void FijarFuenteDatos(TFuenteDatos* fuente) { modelo_->FijarFuenteDatos(fuente); }
  void FijarColumnas(std::vector<TColumnaGrilla> columnas);
  void AgregarColumna(const TColumnaGrilla& columna);
  void QuitarColumnas();

  // Footer with the summaries (hidden by default).
  bool PieVisible() const { return pieVisible_; }
  void FijarPieVisible(bool visible);
  // Columns widened to fill the grid's width. Either way no column is
  // narrower than its caption needs.
  void FijarAjustarColumnas(bool ajustar);
  // Whole-row selection (otherwise single cells).
  void FijarSeleccionFila(bool fila);
  // Multi-line columns grow rows to their text, at most two lines.
  void FijarAmpliarAlturas(bool ampliar);
  void FijarColorLineas(TColor color);
  // Marks a dataset row (from 0) as missing the value of `campo`. The mark
  // follows the row itself (its key fields), not its position, and paints it
  // red only while that value is still empty.
  void MarcarFila(int fila, const QString& campo);
  void LimpiarMarcas();
  // Rows (dataset rows from 0, as decimal texts) painted red now.
  QStringList FilasResaltadas() const;
  bool FilaResaltada(int fila) const;
  // The captions of the marked columns of a dataset row whose values are
  // still empty (the field's name for a field without a column).
  QStringList Faltantes(int fila) const;
  // What a marked row tells a screen reader ("falta completar: Proyecto"),
  // empty for any other row; its cells carry it as their description.
  QString DescripcionFila(int fila) const;
  void FijarNombreAccesible(const QString& nombre);

  TModeloConjuntoDatos* Modelo() const { return modelo_; }
  // An index of the view's model as the dataset model's, and back.
  QModelIndex AFuente(const QModelIndex& indice) const;
  QModelIndex DesdeFuente(const QModelIndex& indice) const;
  // The table, wired to its rows (made now if it was not yet).
  QTableView* Vista() const;
  // The table when it is made; null before.
  QTableView* Tabla() const { return vista_; }
  bool Conectada() const { return vista_ != nullptr; }
  // Makes the table and wires it to its rows now (nothing when it is made).
  void Conectar();
  // Runs `accion` on the table: now when it is made, else when it is.
  void ConTabla(std::function<void(QTableView&)> accion);
  // The footer (the table is made now if it was not yet).
  TPieGrilla* Pie() const;
  // View row of the dataset's current row; -1 when none.
  int FilaVistaActual() const;

 protected:
  void changeEvent(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  // A form laid out again moves and sizes its grids without any scrolling:
  // one that lands in sight is wired then.
  void moveEvent(QMoveEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // Wires the table once it is in the visible part of its scroll boxes.
  void ConectarSiCerca();
  void VigilarDesplazamiento();
  void ConectarPintada();
  void SeguirDataset(int fila);
  void SeguirVista();
  void Ordenar(int columna, Qt::SortOrder orden);
  void AplicarAnchos();
  void AplicarAlturas();
  int AnchoTitulo(int columna) const;
  // The row's key values (its position when the dataset has no key).
  QString Identidad(int fila) const;

  void CrearTabla();

  TModeloConjuntoDatos* modelo_;
  QSortFilterProxyModel* orden_ = nullptr;
  QTableView* vista_ = nullptr;
  TPieGrilla* pie_ = nullptr;
  // Kept until the table is made.
  std::vector<std::function<void(QTableView&)>> alCrear_;
  bool pieVisible_ = false;
  bool seleccionFila_ = false;
  TColor colorLineas_ = kColorCalculado;
  QHash<QString, QStringList> marcas_;  // row identity -> fields missing
  int ajustando_ = 0;
  bool ajustar_ = false;
  // Column widths asked for while hidden, worked out once when shown.
  bool anchosPendientes_ = false;
  // Width each column's caption needs; empty when it must be measured again.
  std::vector<int> minimos_;
  bool ampliar_ = false;
  int siguiendo_ = 0;
  bool vigilando_ = false;
};
