// The appearance template: general font, help-button size, memo height and
// background colour for every form. Its values are copied into one set of
// process-wide values that containers, presenters, views, cells and control
// configuration read whenever they build or repaint a control.
#pragma once

#include <QString>
#include <cstdint>

// Colours are 32-bit values with red in the lowest byte.
using TColorEDF = std::uint32_t;

// The process-wide template values.
struct TValoresPlantilla {
  bool Presente = false;         // a template has been loaded
  int BotonAyudaAlto = 0;
  int BotonAyudaAncho = 0;
  QString FuenteNombre;          // "Tahoma" once a template exists
  int FuenteSize = 0;            // 8 once a template exists
  TColorEDF FuenteColor = 0;     // black
  int MemoAlto = 0;
  TColorEDF ColorFondo = 14215660;  // D8E9EC
};

// Read access for every reader; TPlantillaEDF is the only writer.
const TValoresPlantilla& ValoresPlantilla();
// Puts the initial values back (program start; tests).
void ReiniciarValoresPlantilla();

// What the template tells the administrator it is linked to. The administrator
// decides whether it has an open builder to refresh.
class IAdministradorPlantilla {
 public:
  virtual ~IAdministradorPlantilla() = default;
  // Font name, size, colour or memo height changed: re-apply the appearance.
  virtual void AlCambiarApariencia() = 0;
  // The background colour changed: repaint the view's background.
  virtual void AlCambiarFondo() = 0;
};

class TPlantillaEDF;

// Base of the template's sub-objects: remembers the template that owns it.
class TPlantillaPropiedad {
 public:
  explicit TPlantillaPropiedad(TPlantillaEDF& plantilla) : plantilla_(plantilla) {}
  TPlantillaEDF& Plantilla() const { return plantilla_; }

 protected:
  TPlantillaEDF& plantilla_;
};

class TPlantillaBotonAyuda : public TPlantillaPropiedad {
 public:
  using TPlantillaPropiedad::TPlantillaPropiedad;
  int Alto() const { return alto_; }
  int Ancho() const { return ancho_; }
  void FijarAlto(int valor) { alto_ = valor; }
  void FijarAncho(int valor) { ancho_ = valor; }

 private:
  int alto_ = 0;
  int ancho_ = 0;
};

class TPlantillaMemo : public TPlantillaPropiedad {
 public:
  using TPlantillaPropiedad::TPlantillaPropiedad;
  int Alto() const { return alto_; }
  void FijarAlto(int valor);

 private:
  int alto_ = 0;
};

class TPlantillaFuenteGeneral : public TPlantillaPropiedad {
 public:
  using TPlantillaPropiedad::TPlantillaPropiedad;
  QString Nombre() const { return nombre_; }
  int Size() const { return size_; }
  TColorEDF Color() const { return color_; }
  void FijarNombre(const QString& valor);
  void FijarSize(int valor);
  void FijarColor(TColorEDF valor);

 private:
  QString nombre_ = QStringLiteral("Tahoma");
  int size_ = 8;
  TColorEDF color_ = 0;
};

// The template component. Setters change a process-wide value only when the
// new value differs from the property's current one, and never while the
// template is being designed.
class TPlantillaEDF {
 public:
  TPlantillaEDF();
  TPlantillaEDF(const TPlantillaEDF&) = delete;
  TPlantillaEDF& operator=(const TPlantillaEDF&) = delete;
  ~TPlantillaEDF();

  TPlantillaBotonAyuda& BotonAyuda() { return botonAyuda_; }
  TPlantillaMemo& Memo() { return memo_; }
  TPlantillaFuenteGeneral& FuenteGeneral() { return fuenteGeneral_; }

  TColorEDF ColorFondo() const { return colorFondo_; }
  void FijarColorFondo(TColorEDF valor);

  // Always "5.00 (SQLite 3)"; assignments are ignored.
  QString AVersion() const { return QStringLiteral("5.00 (SQLite 3)"); }
  void FijarAVersion(const QString&) {}

  // The administrator refreshed after a change; not owned. It must clear
  // itself with QuitarAdministrador when it goes away.
  IAdministradorPlantilla* Administrador() const { return administrador_; }
  void FijarAdministrador(IAdministradorPlantilla* administrador) { administrador_ = administrador; }
  void QuitarAdministrador(IAdministradorPlantilla* administrador);

  bool Disenando() const { return disenando_; }
  void FijarDisenando(bool valor) { disenando_ = valor; }

  // The template's properties have been set from its description: marks the
  // template present and copies help-button size, font name and size and memo
  // height into the process-wide values.
  void Cargado();

 private:
  friend class TPlantillaMemo;
  friend class TPlantillaFuenteGeneral;
  void AparienciaCambiada();

  TPlantillaBotonAyuda botonAyuda_{*this};
  TPlantillaMemo memo_{*this};
  TPlantillaFuenteGeneral fuenteGeneral_{*this};
  TColorEDF colorFondo_ = 0;  // black
  IAdministradorPlantilla* administrador_ = nullptr;
  bool disenando_ = false;
};
