// TedfAdministrador: puts form definitions on the screen. It owns its
// builders (TedfEdificador, one per definition), knows the record's data
// modules, decides which builder is open (at most one) and reports loading
// state and progress through its events. Every builder's form view is placed
// in the host control, Pariente.
//
// Events are raised only when assigned. The two internal slots are for the
// point explorer (TArbolEDF), which occupies them and passes every
// notification on to whoever held them before.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "IComponentePresentadorMVP.h"
#include "TModuloDatos.h"
#include "TedfEdificador.h"
#include "TiposFormulario.h"

class QWidget;

class TedfAdministrador : public QObject {
  Q_OBJECT
 public:
  using TAlIndice = std::function<void(QObject* emisor, int indice)>;
  using TAlEstado = std::function<void(int indice, TedfPuntoInformacion punto, TedfAbrirOperacion operacion)>;
  using TAlProgreso = std::function<void(int progreso)>;
  using TAlAbrirCerrar = std::function<void(QObject* emisor, int indice, bool abrir)>;
  using TAlRequerido = IComponentePresentadorMVP::TAlFaltarRequerido;

  explicit TedfAdministrador(QObject* dueno = nullptr);
  ~TedfAdministrador() override;

  bool ObtenerAutomatico() const { return automatico_; }
  void FijarAutomatico(bool automatico) { automatico_ = automatico; }

  // The builders, in order; a builder's index is its position.
  TedfEdificador& AgregarEdificador();
  int CantidadEdificadores() const { return int(edificadores_.size()); }
  // Null outside the collection.
  TedfEdificador* Edificador(int indice) const;
  int IndiceDe(const TedfEdificador* edificador) const;

  QWidget* ObtenerPariente() const { return pariente_; }
  // Places every builder's view in the host.
  void FijarPariente(QWidget* pariente);
  QStringList ObtenerCategorias() const { return categorias_; }
  void FijarCategorias(const QStringList& categorias) { categorias_ = categorias; }
  bool ObtenerMostrarRequeridos() const { return mostrarRequeridos_; }
  // A new value reopens the open builder.
  void FijarMostrarRequeridos(bool mostrar);
  QStringList ObtenerVistas() const { return vistas_; }
  void FijarVistas(const QStringList& vistas) { vistas_ = vistas; }
  static QString ObtenerVersion() { return QStringLiteral("5.00 (SQLite 3)"); }
  void FijarVersion(const QString&) {}

  TAlIndice AlBloquearEDF;  // part of the surface; nothing raises it
  TAlIndice AlCambiarVista;
  TAlEstado AlEstado;
  TAlProgreso AlProgreso;
  TAlAbrirCerrar AlAbrirCerrarEDF;
  TAlRequerido AlRequerido;

  // Internal slots, occupied by the explorer.
  TAlAbrirCerrar AlAbrirCerrarInterno;
  TAlIndice AlCambiarVistaInterno;

  // The data modules where the forms find their data sources; given by the owner.
  TListaModulos& ObtenerModulosDatos() { return modulos_; }
  const TListaModulos& ObtenerModulosDatos() const { return modulos_; }
  int ObtenerIndiceAbierto() const { return abierto_; }
  int ObtenerVistaActiva() const { return vistaActiva_; }

  // Preparar on every builder, in order.
  void Inicializar();
  // Makes the view active and opens its first builder; tells the user when
  // the view has none (the open builder then stays open).
  void ActivarVista(int vista);
  // Closes the open builder and opens this one. Nothing for an index outside
  // the collection or a builder whose file is found nowhere.
  void ActivarEdificador(int indice);
  // The open builder, or null.
  TedfEdificador* EdificadorActual() const;
  // What the owner calls once it has set the administrator up: the host
  // defaults to the owner when that is a widget; with Automatico the first
  // builder is prepared and opened.
  void Cargado();

  // Builds the whole form of a definition in `anfitrion` through a new
  // administrator (owned by the host) with one builder, as the program does.
  static TedfAdministrador* ConstruirFormulario(QWidget* anfitrion, const QString& archivo,
                                                const TListaModulos& modulos);

 private:
  bool automatico_ = false;
  std::vector<std::unique_ptr<TedfEdificador>> edificadores_;
  QPointer<QWidget> pariente_;
  QStringList categorias_{QStringLiteral("Fichas")};
  bool mostrarRequeridos_ = false;
  QStringList vistas_{QStringLiteral("Vista única")};
  TListaModulos modulos_;
  int abierto_ = -1;
  int vistaActiva_ = -1;
};
