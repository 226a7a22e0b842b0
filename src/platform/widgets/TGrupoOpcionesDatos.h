// Data-aware option group: radio buttons laid out in columns (filled column
// by column), each with a caption and a value kept as text. The bound field
// holds the chosen item's value; a field value that equals no item's value
// (compared as the field reads it) shows no choice. The choice is written at
// once. A read-only group ignores clicks.
//
// Changes of items and columns between IniciarActualizacion and
// TerminarActualizacion are laid out once, at the end.
#pragma once

#include <QFrame>
#include <vector>

#include "TControlDatos.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TGrupoOpcionesDatos : public QFrame, public TControlDatos {
  Q_OBJECT

 public:
  explicit TGrupoOpcionesDatos(QWidget* padre = nullptr);
  ~TGrupoOpcionesDatos() override;

  QVariant Valor() const override;  // the chosen item's value as the field holds it; text unbound
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override;   // the chosen item's caption

  void IniciarActualizacion();
  void TerminarActualizacion();
  void QuitarElementos();
  void AgregarElemento(const QString& titulo, const QString& valor);
  int CantidadElementos() const { return int(elementos_.size()); }
  QString TituloElemento(int indice) const;
  QString ValorElemento(int indice) const;
  QRadioButton* Boton(int indice) const;
  int Columnas() const { return columnas_; }
  void FijarColumnas(int columnas);
  // Index of the chosen item; -1 for none. Setting it acts as FijarValor.
  int IndiceElegido() const;
  void FijarIndiceElegido(int indice);

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  int RolFondo() const override;

 private:
  struct TElemento {
    QString titulo;
    QString valor;
    QRadioButton* boton = nullptr;
  };
  void Reconstruir();
  void Elegir(int indice);  // shows without raising anything
  int IndiceDeValor(const QVariant& valor) const;
  void Pulsado(int indice);

  std::vector<TElemento> elementos_;
  QGridLayout* rejilla_;
  QButtonGroup* grupo_;
  int columnas_ = 1;
  int anterior_ = -1;  // the choice before a click, for unbound refusals
  int actualizaciones_ = 0;
  bool pendiente_ = false;
};
