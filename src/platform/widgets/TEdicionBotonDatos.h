// Data-aware edit with a trailing button (a "selection box"): the edit of
// TEdicionDatos plus a small button at its right end, which raises
// AlPulsarBoton and BotonPulsado. The button is hidden while BotonVisible is
// false; flat buttons are drawn without a bevel in ColorBotonPlano.
#pragma once

#include <functional>

#include "TEdicionDatos.h"

class QToolButton;

class TEdicionBotonDatos : public TEdicionDatos {
  Q_OBJECT

 public:
  explicit TEdicionBotonDatos(QWidget* padre = nullptr);
  ~TEdicionBotonDatos() override;

  bool BotonVisible() const { return botonVisible_; }
  void FijarBotonVisible(bool visible);
  bool BotonesPlanos() const { return planos_; }
  void FijarBotonesPlanos(bool planos);
  TColor ColorBotonPlano() const { return colorBoton_; }
  void FijarColorBotonPlano(TColor color);
  QToolButton* Boton() const { return boton_; }

  std::function<void(TEdicionBotonDatos&)> AlPulsarBoton;

 signals:
  void BotonPulsado();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  // Its button's room is the text margin: the frame stays a style sheet's.
  bool MarcoPropio(bool) override { return false; }

 private:
  void UbicarBoton();
  void AplicarBoton();

  QToolButton* boton_;
  bool botonVisible_ = true;
  bool planos_ = false;
  TColor colorBoton_ = 15717056;
};
