// TVistaFormulario: turns the components of the point being shown into
// controls. It observes its presenter's root group: every notification
// rebuilds (or refreshes in place) the controls. On its host it owns three
// nested controls: the top panel PanelFinal, the outer scroll box frmVistaEDF
// and the inner scroll box pnlCompuesto, which holds one container
// (TPanelContenedor) per component, laid out from the general properties of
// the components (Alto, Ancho, Margen, Alineacion, AnclaDerecha, Visible).
//
// Containers are cached by the line of their component: a refresh in place
// re-uses them, a full rebuild replaces them.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "IComponentes.h"
#include "ISujeto.h"
#include "TPanelContenedor.h"
#include "TScrollBoxContenedor.h"
#include "IVistaFormulario.h"
#include "TiposFormulario.h"

class QFrame;
class TAyudaEmergente;
class TConjuntoDatos;
class TFuenteDatos;
class TPanelContenedor;
class TScrollBoxContenedor;

// Refresh kinds.
enum TTipoRefresco : int {
  rfCompleto = 0,     // notifications and point loads
  rfEnSitio = 1,      // the presenter's Notificar
  rfSoloLectura = 2,  // FijarSoloLectura
  rfRedimension = 3,  // the scroll box was resized
};

class TVistaFormulario : public virtual IVistaFormulario, public virtual IObservador {
 public:
  using TAlSeleccionar = std::function<void(const PComponente& componente, bool seleccionado)>;
  using TAlControl = std::function<void(QObject* emisor, const TedfControlEventoInformacion& informacion)>;
  using TAlPunto = std::function<void(TedfPuntoInformacion punto)>;
  using TAlCerrar = std::function<void(const TedfDetalleCerrarInformacion& informacion)>;
  using TAlComponente = std::function<void(const PComponente& componente)>;
  using TAlDato = std::function<void(QObject* control)>;

  // The top panel goes onto the host, filling it. A host that already holds
  // a panel named PanelFinal (with its two scroll boxes) has it re-used.
  explicit TVistaFormulario(QWidget* anfitrion);
  ~TVistaFormulario() override;

  // IVistaFormulario / IObservador
  std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const override { return presentador_.lock(); }
  void FijarPresentador(std::shared_ptr<IComponentePresentadorMVP> presentador) override;
  void Actualizar(IInterfaz* dueno) override;

  // The three nested controls.
  QWidget* ObtenerPanel() const { return panel_; }
  TScrollBoxContenedor* ObtenerContenedorExterno() const { return externo_; }
  TScrollBoxContenedor* ObtenerContenedorInterno() const { return interno_; }
  QWidget* ObtenerPariente() const;
  void FijarPariente(QWidget* pariente);

  bool ObtenerAmpliarAlturas() const { return ampliarAlturas_; }
  void FijarAmpliarAlturas(bool ampliar) { ampliarAlturas_ = ampliar; }
  bool ObtenerAjustarTitulos() const { return ajustarTitulos_; }
  void FijarAjustarTitulos(bool ajustar) { ajustarTitulos_ = ajustar; }
  int ObtenerAlturaAcumulada() const { return alturaAcumulada_; }
  int ObtenerAnchoMaximo() const { return anchoMaximo_; }
  bool ObtenerHayAnclaDerecha() const { return hayAnclaDerecha_; }
  int ObtenerBorde() const { return borde_; }
  void FijarBorde(int borde) { borde_ = borde; }
  bool ObtenerMarcosContenedores() const { return marcos_; }
  void FijarMarcosContenedores(bool marcos);
  bool ObtenerSeleccionables() const { return seleccionables_; }
  void FijarSeleccionables(bool seleccionables);
  bool ObtenerSeleccionEnCurso() const { return seleccionEnCurso_; }
  void FijarSeleccionEnCurso(bool enCurso) { seleccionEnCurso_ = enCurso; }
  bool ObtenerSoloLectura() const { return soloLectura_; }
  // A change refreshes the form with the read-only kind.
  void FijarSoloLectura(bool soloLectura);
  bool ObtenerControlesDeshabilitados() const { return controlesDeshabilitados_; }
  void FijarControlesDeshabilitados(bool deshabilitados) { controlesDeshabilitados_ = deshabilitados; }
  QString ObtenerTexto() const { return texto_; }
  void FijarTexto(const QString& texto) { texto_ = texto; }

  // Components that have containers, in build order.
  const TListaComponentes& Elementos() const { return elementos_; }
  int CantidadElementos() const { return int(elementos_.size()); }
  PComponente ObtenerElemento(int i) const { return elementos_.at(size_t(i)); }
  void AgregarElemento(const PComponente& componente) { elementos_.push_back(componente); }
  void QuitarElemento(const PComponente& componente);
  void LimpiarElementos() { elementos_.clear(); }

  // The cache: containers by the line of their component, in creation order.
  std::vector<TPanelContenedor*> ObtenerContenedores() const;
  TPanelContenedor* ContenedorDeLinea(int linea) const;
  TPanelContenedor* ObtenerContenedorPorEvento(int evento) const;
  TPanelContenedor* ContenedorDe(const IInterfaz* componente) const;
  // The shown container of the lowest component line in [desde, hasta), or
  // nullptr: where a point or subpoint whose lines span that range begins on
  // the form (a point followed at once by a subpoint has no component of its
  // own and begins with its first subpoint's).
  TPanelContenedor* PrimerContenedorEntre(int desde, int hasta) const;
  // Gives the cursor to the first control of the form that takes typing (an
  // enabled, shown, writable field; grids and buttons are passed over);
  // false when there is none. A window not yet shown gets it when it is.
  bool EnfocarPrimerCampo();
  // Scrolls the container of the component on that line into sight and gives
  // the cursor to its first control that takes it; false when there is none.
  bool EnfocarComponente(int linea);
  // Frees every control of the inner scroll box and empties the cache.
  void LiberarControles();

  // Whether the outer scroll box is locked.
  bool Bloqueada() const;
  // The template's background on the top panel and both scroll boxes.
  void AplicarColorFondo();
  // Every container's control pass (see TPanelContenedor::PasarControles).
  void PasarControles(bool enganchar);
  // Whether clearing the containers of these ids (as HabilitarPorEvento
  // does) would lose a non-empty value or the rows of a grid.
  bool PerderiaDatos(const std::vector<int>& eventos) const;
  bool HabilitarPorEvento(bool limpiar, bool habilitar, const std::vector<int>& eventos);
  void HabilitarControles(bool habilitar);
  void Refrescar(IInterfaz* componente, int tipo);

  // Events to the builder.
  TAlSeleccionar AlSeleccionar;
  TAlControl AlCambiarCasilla, AlEventoCasilla, AlEventoReservado1, AlEventoReservado2, AlBoton, AlNavegar;
  TAlCerrar AlCerrarDetalle;
  TAlPunto AlIniciarDetalle, AlAbrirDetalle;
  TAlComponente AlClickContenedor;
  TAlDato AlCambiarDato;

  // Outer height factor of a component with AmpliarAlturas.
  int AltoEfectivo(const PComponente& miembro) const;

 private:
  // A layout cursor: left, top, right and bottom edges.
  struct TRect {
    int izq = 0, arr = 0, der = 0, aba = 0;
  };
  void ConstruirMiembros(const PCompuesto& compuesto, QWidget* padre, int tipo);
  TRect CrearContenedor(QWidget* padre, const PComponente& miembro, const TRect& cursor);
  TRect ReusarContenedor(QWidget* padre, const PComponente& miembro, const TRect& cursor, int tipo);
  // Shows a placed container; the cursor after it.
  TRect Mostrar(TPanelContenedor& c, const PComponente& miembro, const TRect& cursor);
  void PosicionarContenedor(TPanelContenedor& contenedor, const PComponente& miembro, const TRect& cursor);
  void ConstruirControles(TPanelContenedor& contenedor, const PComponente& miembro, const TRect& cursor);
  QWidget* ControlDe(TPanelContenedor& contenedor, const PComponente& miembro) const;
  QWidget* CrearControlMiembro(TPanelContenedor& contenedor, const PComponente& miembro);
  void UbicarControl(QWidget& control, TPanelContenedor& contenedor, const PComponente& miembro,
                     const TRect& cursor);
  void ConfigurarControl(QWidget& control, const PComponente& miembro);
  void AccionBoton(const PComponente& miembro, QWidget* boton);
  void AccionSeleccion(const PComponente& miembro, QWidget* control);
  void Liberar(TPanelContenedor* contenedor);
  TFuenteDatos* Fuente(const QString& nombre) const;
  bool EnDialogo() const;
  // Whether a container laid out on the form is kept to the visible width.
  bool AjustaAlVisible(const QWidget& contenedor) const;

  QPointer<QWidget> panel_;
  QPointer<TAyudaEmergente> ayuda_;
  QPointer<TScrollBoxContenedor> externo_;
  QPointer<TScrollBoxContenedor> interno_;
  std::weak_ptr<IComponentePresentadorMVP> presentador_;
  std::vector<std::pair<int, QPointer<TPanelContenedor>>> contenedores_;
  TListaComponentes elementos_;
  bool seleccionEnCurso_ = false;
  bool ampliarAlturas_ = false;
  bool ajustarTitulos_ = true;
  bool hayAnclaDerecha_ = false;
  bool marcos_ = true;
  bool seleccionables_ = true;
  bool soloLectura_ = false;
  bool controlesDeshabilitados_ = false;
  int borde_ = 4;
  int anchoMaximo_ = 0;
  int alturaAcumulada_ = 0;
  QString texto_;
};
