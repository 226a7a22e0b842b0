// TvfCelda: one cell of a grid of components. A light painted control that
// shows a caption (mode 0) or the value of a field (mode 1). Clicking an
// editable data cell lays a real single-line edit over it; leaving that edit
// writes the typed text and posts the row, and the edit hides again.
// Calculated and automatic cells are never typed into: they follow the field
// and repaint whenever its value changes (a post that recomputes totals, a
// move to another row).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "IComponentes.h"
#include "TEdicionDatos.h"

class TCampo;
class TFuenteDatos;
class TPanelContenedor;

class TvfCelda : public QWidget {
  Q_OBJECT

 public:
  explicit TvfCelda(QWidget* padre = nullptr);
  ~TvfCelda() override;

  // 0 caption cell, 1 data cell.
  int Modo() const { return modo_; }
  void FijarModo(int modo);
  bool Calculada() const { return calculada_; }
  void FijarCalculada(bool calculada);
  bool Automatica() const { return automatica_; }
  void FijarAutomatica(bool automatica);
  // A data cell that the user may type into.
  bool Editable() const { return modo_ == 1 && !calculada_ && !automatica_; }

  PComponente Componente() const { return componente_; }
  void FijarComponente(PComponente componente) { componente_ = std::move(componente); }

  // Binding of the cell and of its inner edit.
  TFuenteDatos* Fuente() const { return fuente_; }
  void FijarFuente(TFuenteDatos* fuente);
  QString NombreCampo() const { return campo_; }
  void FijarNombreCampo(const QString& campo);
  // The bound field, or null (unbound, closed or missing).
  TCampo* Campo() const;

  // The edit laid over the cell while typing (hidden otherwise).
  TEdicionDatos* CuadroInterno() const { return interno_; }
  // The text the cell paints for its field's current value.
  QString TextoValor() const;
  // The text's horizontal alignment: numbers and money to the right.
  Qt::Alignment AlineacionValor() const;
  // The background colour painted now.
  QColor ColorFondo() const;

  // Repaints are held back between the two; ending the bracket repaints.
  void IniciarActualizacion() { ++bloqueo_; }
  void TerminarActualizacion();

  // Shows the inner edit over the cell and focuses it (what a click on an
  // editable data cell does).
  void Editar();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void enterEvent(QEnterEvent* evento) override;
  void leaveEvent(QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Repintar();
  void DatosCambiados(TCampo* campo);
  void AplicarCursor();
  void EntrarEdicion();
  void SalirEdicion();
  // The form container the cell lies in, or null.
  TPanelContenedor* Contenedor() const;

  int modo_ = 0;
  bool calculada_ = false;
  bool automatica_ = false;
  bool sobre_ = false;
  int bloqueo_ = 0;
  PComponente componente_;
  QPointer<TFuenteDatos> fuente_;
  QMetaObject::Connection conexion_;
  QString campo_;
  QString ultimoTexto_;
  QPointer<TEdicionDatos> interno_;
};
