// TItemPuntoHoja: base of the leaf kinds. Adds Visible and the leaf property
// record (table, field, font, required-ness, description for messages).
#pragma once

#include "TItemPuntoComponente.h"

// Each getter returns its field and each setter stores the value as given, with no checks and no
// change bracket.
class TItemPuntoHoja : public TItemPuntoComponente,
                       public virtual IItemPuntoHojaPropiedades,
                       public virtual IItemPuntoHoja {
 public:
  bool ObtenerVisible() const override { return visible_; }
  void FijarVisible(bool visible) override { visible_ = visible; }

  bool ObtenerIgnorarPlantilla() const override { return ignorarPlantilla_; }
  void FijarIgnorarPlantilla(bool ignorar) override { ignorarPlantilla_ = ignorar; }
  // Returns the shared list itself, so callers add actions in place and every holder sees the same
  // lines.
  PListaTextos ObtenerAcciones() const override { return acciones_; }
  bool ObtenerArticulo() const override { return articulo_; }
  QString ObtenerDescripcion() const override { return descripcion_; }
  void FijarArticulo(bool articulo) override { articulo_ = articulo; }
  void FijarDescripcion(const QString& descripcion) override { descripcion_ = descripcion; }
  int ObtenerReferencia() const override { return referencia_; }
  void FijarReferencia(int referencia) override { referencia_ = referencia; }
  std::uint8_t ObtenerRequerido() const override { return requerido_; }
  void FijarRequerido(std::uint8_t requerido) override { requerido_ = requerido; }
  QString ObtenerFuente() const override { return fuente_; }
  void FijarFuente(const QString& fuente) override { fuente_ = fuente; }
  bool ObtenerPlural() const override { return plural_; }
  void FijarPlural(bool plural) override { plural_ = plural; }
  int ObtenerFuenteSize() const override { return fuenteSize_; }
  bool ObtenerNegrita() const override { return negrita_; }
  bool ObtenerItalica() const override { return italica_; }
  bool ObtenerSubrayado() const override { return subrayado_; }
  void FijarFuenteSize(int size) override { fuenteSize_ = size; }
  void FijarNegrita(bool negrita) override { negrita_ = negrita; }
  void FijarItalica(bool italica) override { italica_ = italica; }
  void FijarSubrayado(bool subrayado) override { subrayado_ = subrayado; }
  bool ObtenerSoloLectura() const override { return soloLectura_; }
  int ObtenerEventoID() const override { return eventoID_; }
  void FijarEventoID(int eventoID) override { eventoID_ = eventoID; }
  void FijarSoloLectura(bool soloLectura) override { soloLectura_ = soloLectura; }
  QString ObtenerTabla() const override { return tabla_; }
  QString ObtenerCampo() const override { return campo_; }
  int ObtenerLongitud() const override { return longitud_; }
  bool ObtenerBordePlano() const override { return bordePlano_; }
  void FijarBordePlano(bool bordePlano) override { bordePlano_ = bordePlano; }
  // An empty Descripcion takes the table's name; a given one is kept.
  void FijarTabla(const QString& tabla) override;
  void FijarCampo(const QString& campo) override { campo_ = campo; }
  void FijarLongitud(int longitud) override { longitud_ = longitud; }

 private:
  // A new leaf starts visible.
  bool visible_ = true;
  bool ignorarPlantilla_ = false;
  // Each leaf gets its own empty list at construction, so the pointer returned by ObtenerAcciones
  // is never null.
  PListaTextos acciones_ = std::make_shared<TListaTextos>();
  // Articulo starts true; the other flags below start false, except bordePlano_.
  bool articulo_ = true;
  // Empty until FijarDescripcion or the first FijarTabla while it is still empty; after that
  // FijarTabla no longer changes it.
  QString descripcion_;
  int referencia_ = 0;
  // Kept as a byte and passed through unchanged.
  std::uint8_t requerido_ = 0;
  // New leaves use Tahoma at size 8 unless the setters change it.
  QString fuente_ = QStringLiteral("Tahoma");
  bool plural_ = false;
  int fuenteSize_ = 8;
  bool negrita_ = false;
  bool italica_ = false;
  bool subrayado_ = false;
  bool soloLectura_ = false;
  // Zero until FijarEventoID sets another value.
  int eventoID_ = 0;
  QString tabla_;
  QString campo_;
  // Zero until FijarLongitud sets it; no range is enforced.
  int longitud_ = 0;
  // The flat border starts on.
  bool bordePlano_ = true;
};
