// TBoton, kind 13: a button, 24 x 80.
//
// It keeps two lists: its table list and an auxiliary list with one empty
// line. TablaABM answers the table list when it has lines and the auxiliary
// list otherwise. Setting Tabla or Punto while the table list is empty puts
// the button's current Tabla into it.
#pragma once

#include "IPropiedadesHojas.h"
#include "TItemPuntoHoja.h"

class TBoton : public TItemPuntoHoja, public virtual IBoton, public virtual IBotonPropiedades {
 public:
  TBoton();

  bool ObtenerMostrarImagen() const override { return mostrarImagen_; }
  void FijarMostrarImagen(bool mostrar) override { mostrarImagen_ = mostrar; }
  QString ObtenerTitulo() const override { return titulo_; }
  std::uint8_t ObtenerBotonTipo() const override { return botonTipo_; }
  int ObtenerPunto() const override { return punto_; }
  void FijarTitulo(const QString& titulo) override { titulo_ = titulo; }
  void FijarBotonTipo(std::uint8_t botonTipo) override { botonTipo_ = botonTipo; }
  void FijarPunto(int punto) override;
  void FijarTabla(const QString& tabla) override;
  PListaTextos ObtenerTablaABM() const override { return tablaABM_->Vacia() ? auxiliar_ : tablaABM_; }
  PListaTextos ObtenerTablaABMAuxiliar() const override { return auxiliar_; }

 private:
  void CompletarTablaABM();

  QString titulo_;
  std::uint8_t botonTipo_ = 0;
  int punto_ = 0;
  bool mostrarImagen_ = true;
  PListaTextos tablaABM_ = std::make_shared<TListaTextos>();
  PListaTextos auxiliar_ = std::make_shared<TListaTextos>(QStringList{QString()});
};
