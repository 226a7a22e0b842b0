// TedfEdificador: one form definition of the administrator. It owns the form
// view with its presenter, a second presenter without a view for the
// required-field scan, and the missing-field tree over that one. Opening it
// (Activar(true), through TedfAdministrador::ActivarEdificador) opens the
// tables, evaluates the point conditions and builds the whole form; closing
// it tears the form down.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "TArbolCamposFaltantes.h"
#include "TComponentePresentadorMVP.h"
#include "TModuloDatos.h"
#include "TVistaFormulario.h"
#include "TiposFormulario.h"

class IPunto;
class TedfAdministrador;
class TFuenteDatos;

class TedfEdificador {
 public:
  using TAlMostrarPunto =
      std::function<void(TedfPuntoInformacion anterior, TedfPuntoInformacion nuevo, bool& mostrar)>;
  using TAlControlEvento = std::function<void(QObject* emisor, const TedfControlEventoInformacion& informacion)>;
  using TAlDetalleIniciar = std::function<void(TedfPuntoInformacion punto)>;
  using TAlDetalleCerrar = std::function<void(const TedfDetalleCerrarInformacion& informacion)>;

  // Made by TedfAdministrador::AgregarEdificador.
  explicit TedfEdificador(TedfAdministrador& administrador);
  ~TedfEdificador();
  TedfEdificador(const TedfEdificador&) = delete;
  TedfEdificador& operator=(const TedfEdificador&) = delete;

  // Position in the administrator's collection.
  int Indice() const;

  QString ObtenerArchivo() const { return archivo_; }
  void FijarArchivo(const QString& archivo) { archivo_ = archivo; }
  int ObtenerBorde() const { return borde_; }
  void FijarBorde(int borde) { borde_ = borde; }
  QString ObtenerFuente() const { return fuente_; }
  void FijarFuente(const QString& fuente) { fuente_ = fuente; }
  int ObtenerCategoria() const { return categoria_; }
  void FijarCategoria(int categoria) { categoria_ = categoria; }
  int ObtenerVista() const { return vistaIndice_; }
  void FijarVista(int vista) { vistaIndice_ = vista; }
  // Read and written through the form view.
  bool ObtenerSoloLectura() const;
  void FijarSoloLectura(bool soloLectura);

  std::function<void()> AlActivar;  // part of the surface; nothing raises it
  TAlMostrarPunto AlMostrarPunto;
  TAlControlEvento AlControlEvento;
  TAlDetalleIniciar AlDetalleIniciar;
  TAlDetalleCerrar AlDetalleCerrar;

  // The file name of Archivo without its folder ("Sin archivo" when empty),
  // with " (Fuente)" after it when Fuente is set.
  QString NombreMostrado() const;
  // Archivo when that file exists, else the same name in the application folder.
  QString ArchivoEncontrado() const;

  // Opens and parses the definition and registers its tables. EedfError
  // when the file is missing.
  void Preparar();
  void Activar(bool activar);
  // Each point's condition (and AlMostrarPunto) into its Visible.
  void AplicarCondiciones();
  // The required-field scan; the empty required fields are painted on the form.
  void BuscarRequeridos();
  // Keeps the form disabled while the Fuente dataset is empty.
  void VincularFuente();

  bool Abierto() const { return abierto_; }
  const std::shared_ptr<TVistaFormulario>& Vista() const { return vista_; }
  const std::shared_ptr<TComponentePresentadorMVP>& Presentador() const { return presentador_; }
  const std::shared_ptr<TComponentePresentadorMVP>& PresentadorOculto() const { return oculto_; }
  const std::shared_ptr<TArbolCamposFaltantes>& CamposFaltantes() const { return arbol_; }

  // The scan as the builder runs it: the hidden presenter opens and parses
  // the main presenter's definition, takes over its data sources, and the
  // tree walks every point. Also used without a form (command-line tools).
  static void EscanearRequeridos(TComponentePresentadorMVP& principal, TComponentePresentadorMVP& oculto,
                                 TArbolCamposFaltantes& arbol, const TListaModulos& modulos);
  // Whether the point stays visible: `mostrar` is its Visible, joined with
  // each line "fuente.campo=valor" of its Condicion (AND, or OR after the
  // first line with OperadorOR); lines naming nothing known are skipped.
  static bool EvaluarCondicion(const IPunto& punto, bool mostrar, const TListaModulos& modulos);

 private:
  void CambioFuente();
  void SoltarFuente();

  TedfAdministrador& administrador_;
  QString archivo_;
  int borde_ = 4;
  QString fuente_;
  int categoria_ = 0;
  int vistaIndice_ = 0;
  std::shared_ptr<TVistaFormulario> vista_;
  std::shared_ptr<TComponentePresentadorMVP> presentador_;
  std::shared_ptr<TComponentePresentadorMVP> oculto_;
  std::shared_ptr<TArbolCamposFaltantes> arbol_;
  std::unique_ptr<TFuenteDatos> fuentePropia_;
  QMetaObject::Connection cambioFuente_;
  bool abierto_ = false;
  bool noVacio_ = false;
};
