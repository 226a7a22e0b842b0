// A Qt table model over a dataset, followed through a data source: one row
// per visible row of the dataset, one column per TColumnaGrilla. It follows
// the dataset row by row (a post inserts, moves or changes one row, a
// deletion removes one, a row being inserted appears at its place until it
// is posted or cancelled, field changes of the row being edited change its
// cells) and resets only when anything may differ (opening, closing,
// reloading, a master's move). The current row is kept in step with the
// dataset: FilaActual follows its moves and FijarFilaActual moves it.
// Columns may carry a footer summary (Resumen).
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <vector>

#include "TFuenteDatos.h"

enum class TTipoResumen { Ninguno, Suma, Cuenta, Promedio, Minimo, Maximo };

struct TColumnaGrilla {
  QString Campo;   // field name
  QString Titulo;  // header caption; the field's title when empty
  int Ancho = 64;  // pixels
  TTipoResumen Resumen = TTipoResumen::Ninguno;
  // Footer format: "#.##" shows up to two decimals, none when whole; "" the
  // locale's shortest text.
  QString FormatoResumen = QStringLiteral("#.##");
  bool MultiLinea = false;  // cell text wraps (string fields)
};

class TModeloConjuntoDatos : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TModeloConjuntoDatos(QObject* padre = nullptr);
  ~TModeloConjuntoDatos() override;

  TFuenteDatos* FuenteDatos() const { return fuente_; }
  void FijarFuenteDatos(TFuenteDatos* fuente);
  TConjuntoDatos* ConjuntoDatos() const { return fuente_ ? fuente_->ConjuntoDatos() : nullptr; }

  void FijarColumnas(std::vector<TColumnaGrilla> columnas);
  void AgregarColumna(const TColumnaGrilla& columna);
  void QuitarColumnas();
  const std::vector<TColumnaGrilla>& Columnas() const { return columnas_; }
  // The field of a column, or nullptr when the dataset lacks it.
  TCampo* CampoColumna(int columna) const;

  // Model row of the dataset's current row (the row being inserted while
  // inserting); -1 when none.
  int FilaActual() const;
  // Makes the dataset's row `fila` the current one (posting an edit first, as
  // any move does). Does nothing for a row out of range.
  void FijarFilaActual(int fila);

  // Footer summaries over the dataset's stored rows: the value (NULL when
  // there is none, e.g. the average of no rows) and its text in the column's
  // format.
  QVariant Resumen(int columna) const;
  QString TextoResumen(int columna) const;
  // What a screen reader reads with the cells of a row (empty: nothing).
  void FijarDescripcionFila(std::function<QString(int fila)> descripcion) { descripcionFila_ = std::move(descripcion); }
  static TTipoResumen TipoResumen(const QString& texto);  // "sum", "cou", "ave", "min", "max"

  // Sort role: the stored value (numbers and dates compare as such).
  static constexpr int RolOrden = Qt::UserRole + 1;

  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
  QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
  // The rows keep the dataset's order: a sort asked of this model is only
  // announced (OrdenPedido), for a sorting proxy to take over.
  void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

 signals:
  void FilaActualCambiada(int fila);
  // Summaries may have changed.
  void ResumenesCambiados();
  void OrdenPedido(int columna, Qt::SortOrder orden);

 private:
  void Evento(TEventoDatos evento, TCampo* campo);
  void Reiniciar();
  QVariant ValorCelda(int fila, const TCampo& campo) const;
  void AnunciarFilaActual();

  QPointer<TFuenteDatos> fuente_;
  QMetaObject::Connection conexion_;
  std::vector<TColumnaGrilla> columnas_;
  int filas_ = 0;          // rows the model shows now
  int filaNueva_ = -1;     // model row of the row being inserted, -1 none
  int filaActual_ = -1;    // last current row announced
  std::function<QString(int)> descripcionFila_;
};
