// TFicha, the header of a definition, and TPunto, a point of it.
#pragma once

#include <vector>

#include "IFicha.h"

// A plain holder of four texts; each setter stores its argument as given, with no checks.
class TFicha : public virtual IFicha {
 public:
  QString ObtenerNombre() const override { return nombre_; }
  void FijarNombre(const QString& nombre) override { nombre_ = nombre; }
  QString ObtenerResumen() const override { return resumen_; }
  void FijarResumen(const QString& resumen) override { resumen_ = resumen; }
  QString ObtenerTitulo() const override { return titulo_; }
  void FijarTitulo(const QString& titulo) override { titulo_ = titulo; }
  QString ObtenerDetalle() const override { return detalle_; }
  void FijarDetalle(const QString& detalle) override { detalle_ = detalle; }

 private:
  QString nombre_, resumen_, titulo_, detalle_;
};

// The definition file is held weakly: the file object holds its points, so a
// counted back reference would keep both alive for ever.
class TPunto : public TFicha, public virtual IPunto {
 public:
  // Without a file the point still works, but AgregarSubpunto then does not rewrite the headers.
  explicit TPunto(const std::shared_ptr<IArchivoEDF>& archivo = nullptr) : archivo_(archivo) {}

  bool ObtenerSiempreActivado() const override { return siempreActivado_; }
  void FijarSiempreActivado(bool siempreActivado) override { siempreActivado_ = siempreActivado; }
  int ObtenerLinea() const override { return linea_; }
  void FijarLinea(int linea) override { linea_ = linea; }
  int ObtenerLineas() const override { return lineas_; }
  void FijarLineas(int lineas) override { lineas_ = lineas; }
  bool ObtenerVisible() const override { return visible_; }
  bool ObtenerOperadorOR() const override { return operadorOR_; }
  void FijarOperadorOR(bool operadorOR) override { operadorOR_ = operadorOR; }
  void FijarVisible(bool visible) override { visible_ = visible; }
  bool ObtenerFondoEstatico() const override { return fondoEstatico_; }
  void FijarFondoEstatico(bool fondoEstatico) override { fondoEstatico_ = fondoEstatico; }
  // The list object itself is returned, and there is no setter, so callers edit the modules in
  // place.
  PListaTextos ObtenerModulos() const override { return modulos_; }
  PPunto ObtenerSubpunto(int i) const override;
  int CantidadSubpuntos() const override { return int(subpuntos_.size()); }
  void AgregarSubpunto(PPunto subpunto) override;
  QString ObtenerCondicion() const override { return condicion_; }
  void FijarCondicion(const QString& condicion) override { condicion_ = condicion; }
  // Removing or clearing subpoints does not touch the file's headers, unlike AgregarSubpunto.
  void EliminarSubpunto(int i) override;
  void LimpiarSubpuntos() override { subpuntos_.clear(); }
  // Empty when no file was set or the file no longer exists.
  std::shared_ptr<IArchivoEDF> ObtenerArchivoEDF() const override { return archivo_.lock(); }
  void FijarArchivoEDF(const std::shared_ptr<IArchivoEDF>& archivo) override { archivo_ = archivo; }

 private:
  int linea_ = 0;
  int lineas_ = 0;
  QString condicion_;
  bool operadorOR_ = false;
  bool visible_ = true;
  bool siempreActivado_ = false;
  bool fondoEstatico_ = false;
  // Each point starts with its own empty module list.
  PListaTextos modulos_ = std::make_shared<TListaTextos>();
  std::vector<PPunto> subpuntos_;
  std::weak_ptr<IArchivoEDF> archivo_;
};
