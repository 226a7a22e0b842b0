// TCampoFaltante: one required database field of a form definition, as the
// required-field scan (TArbolCamposFaltantes) finds it: where its component
// stands (file, point, subpoint, line), the component's event number, the
// texts a message about it needs, and the field itself.
//
// The field is held through its dataset (a QPointer) and its name, so an
// entry never points at a field whose dataset is gone: it then has no field.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "IInterfaz.h"

class TCampo;
class TConjuntoDatos;

class ICampoFaltante : public virtual IInterfaz {
 public:
  virtual int ObtenerLinea() const = 0;
  virtual int ObtenerEventoID() const = 0;
  virtual void FijarLinea(int linea) = 0;
  virtual QString ObtenerArchivo() const = 0;
  virtual void FijarArchivo(const QString& archivo) = 0;
  virtual void FijarEventoID(int evento) = 0;
  // 0 selects "la ", 1 "el ".
  virtual std::uint8_t ObtenerArticulo() const = 0;
  virtual bool ObtenerPlural() const = 0;
  virtual void FijarPlural(bool plural) = 0;
  // The field's dataset; null when there is no field.
  virtual TConjuntoDatos* ObtenerConjunto() const = 0;
  // Descripcion, or "información" when it is empty.
  virtual QString DescripcionMensaje() const = 0;
  // "la ", "el ", "las " or "los " followed by DescripcionMensaje().
  virtual QString FraseArticulo() const = 0;
  virtual TCampo* ObtenerCampo() const = 0;
  // The field's name, or "(Desconocido)" without a field.
  virtual QString NombreCampo() const = 0;
  virtual int ObtenerPunto() const = 0;
  virtual int ObtenerSubPunto() const = 0;
  virtual void FijarArticulo(std::uint8_t articulo) = 0;
  virtual void FijarDescripcion(const QString& descripcion) = 0;
  virtual void FijarCampo(TCampo* campo) = 0;
  virtual void FijarPunto(int punto) = 0;
  virtual void FijarSubPunto(int subpunto) = 0;
  // Whether the field is a column of an add/modify/delete grid, whose rows
  // are marked one by one.
  virtual bool ObtenerGrilla() const = 0;
  virtual void FijarGrilla(bool grilla) = 0;
};
using PCampoFaltante = std::shared_ptr<ICampoFaltante>;

class TCampoFaltante : public virtual ICampoFaltante {
 public:
  int ObtenerLinea() const override { return linea_; }
  int ObtenerEventoID() const override { return evento_; }
  void FijarLinea(int linea) override { linea_ = linea; }
  QString ObtenerArchivo() const override { return archivo_; }
  void FijarArchivo(const QString& archivo) override { archivo_ = archivo; }
  void FijarEventoID(int evento) override { evento_ = evento; }
  std::uint8_t ObtenerArticulo() const override { return articulo_; }
  bool ObtenerPlural() const override { return plural_; }
  void FijarPlural(bool plural) override { plural_ = plural; }
  TConjuntoDatos* ObtenerConjunto() const override;
  QString DescripcionMensaje() const override;
  QString FraseArticulo() const override;
  TCampo* ObtenerCampo() const override;
  QString NombreCampo() const override;
  int ObtenerPunto() const override { return punto_; }
  int ObtenerSubPunto() const override { return subpunto_; }
  void FijarArticulo(std::uint8_t articulo) override { articulo_ = articulo; }
  void FijarDescripcion(const QString& descripcion) override { descripcion_ = descripcion; }
  void FijarCampo(TCampo* campo) override;
  void FijarPunto(int punto) override { punto_ = punto; }
  void FijarSubPunto(int subpunto) override { subpunto_ = subpunto; }
  bool ObtenerGrilla() const override { return grilla_; }
  void FijarGrilla(bool grilla) override { grilla_ = grilla; }

 private:
  int linea_ = 0;
  int evento_ = 0;
  QString archivo_;
  std::uint8_t articulo_ = 0;
  bool plural_ = false;
  QString descripcion_;
  QPointer<TConjuntoDatos> conjunto_;
  QString campo_;
  int punto_ = -1;
  int subpunto_ = -1;
  bool grilla_ = false;
};
