// TVistaImpresion: the print view. It walks the root group of a form presenter
// and writes a report of the report engine from it: memos, check boxes and
// lines bound to report data over the presenter's data sources, one detail
// band per grid, script procedures that turn an option list's stored value
// into its caption. Nothing is designed by hand: the report is the form.
//
// Generar builds the report, prepares it and hands it to the presentation,
// which by default is the modal preview (with the e-mail export wired to the
// program's mail hand-off); the headless tool and the tests replace it.
// Any failure from the layout on is an EedfError whose message ends with the
// failure's own text.
#pragma once

#include <cstdint>

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "IComponentePresentadorMVP.h"
#include "ISujeto.h"
#include "IVistaMVP.h"
#include "TReporte.h"

class TConjuntoDatos;
class TDatosReporteConjunto;
class TMemo;

// The print view's interface; it carries the screen view's identity.
class IVistaImpresion : public virtual IVistaMVP {
 public:
  virtual std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const = 0;
  virtual void FijarPresentador(std::shared_ptr<IComponentePresentadorMVP> presentador) = 0;
  virtual bool ObtenerIncluirDatos() const = 0;
  virtual QString ObtenerFuenteNombre() const = 0;
  virtual int ObtenerFuenteTamano() const = 0;
  virtual TConjuntoDatos* ObtenerDatosMaestro() const = 0;
  virtual void FijarDatosMaestro(TConjuntoDatos* maestro) = 0;
  virtual void FijarIncluirDatos(bool incluir) = 0;
  virtual void FijarFuenteNombre(const QString& nombre) = 0;
  virtual void FijarFuenteTamano(int tamano) = 0;
  // Builds the report of the group and presents it.
  virtual void Generar(IInterfaz* dueno) = 0;
};

// The font every component that follows the template prints in, shared by
// all print views; each report sets both before it is built.
namespace FuenteReporte {
QString Nombre();
int Tamano();
}  // namespace FuenteReporte

class TVistaImpresion : public virtual IVistaImpresion, public virtual IObservador {
 public:
  // What is done with the finished report; it may throw.
  using TPresentacion = std::function<void(TReporte& reporte)>;

  TVistaImpresion();
  ~TVistaImpresion() override;

  std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const override { return presentador_; }
  void FijarPresentador(std::shared_ptr<IComponentePresentadorMVP> presentador) override {
    presentador_ = std::move(presentador);
  }
  bool ObtenerIncluirDatos() const override { return incluirDatos_; }
  QString ObtenerFuenteNombre() const override { return fuenteNombre_; }
  int ObtenerFuenteTamano() const override { return fuenteTamano_; }
  TConjuntoDatos* ObtenerDatosMaestro() const override { return maestro_; }
  void FijarDatosMaestro(TConjuntoDatos* maestro) override { maestro_ = maestro; }
  void FijarIncluirDatos(bool incluir) override { incluirDatos_ = incluir; }
  void FijarFuenteNombre(const QString& nombre) override;
  void FijarFuenteTamano(int tamano) override;
  void Generar(IInterfaz* dueno) override;
  void Actualizar(IInterfaz* dueno) override { Generar(dueno); }

  // Replaces the preview (an empty function restores it).
  void FijarPresentacion(TPresentacion presentacion) { presentacion_ = std::move(presentacion); }
  // The report as the last Generar left it.
  TReporte& Reporte() { return reporte_; }
  TMemo& Encabezado() { return *encabezado_; }

  // The default presentation: the modal preview, whose e-mail export hands
  // the PDF to the program's mail hand-off.
  static void MostrarVistaPrevia(TReporte& reporte);

 private:
  struct TCursor {
    double FilaIzquierda = 0, ArribaAnterior = 0, DerechaAnterior = 0, Bajo = 0;
    int MargenAnterior = 0;
    // The titles that end the band so far (from this object on, starting at
    // that height): a list that follows takes them along to its own band.
    std::size_t TitulosDesde = SIZE_MAX;
    double TitulosArriba = 0;
  };

  void Reiniciar();
  void CrearDatos();
  void Grupo(const std::shared_ptr<IItemPuntoCompuesto>& grupo, TBanda* banda);
  TBanda* Componente(TBanda* banda, const PComponente& componente, TCursor& cursor);
  void ConfigurarMemo(TMemo& memo, const PComponente& componente, bool etiqueta, bool& anchoAutomatico) const;
  void AplicarFuente(TMemo& memo, const PComponente& componente, bool celda) const;
  void EstiloColumna(TMemo& memo, const PComponente& componente) const;
  void Titulo(TMemo& memo, const PComponente& componente);
  void Cuadro(TMemo& memo, const PComponente& componente, int tipo);
  TCasilla* ListaOpciones(TMemo& memo, const PComponente& componente, TBanda& banda);
  void Encajar(TObjetoReporte& objeto, TCasilla* companera, const TCursor& cursor) const;
  void Procedimiento(TMemo& memo, TDatosReporteConjunto& datos, const QString& campo,
                     const std::vector<std::pair<QString, QString>>& ramas, bool esCaso);
  QString TituloGrilla(const PComponente& componente) const;
  void Grilla(TBanda& detalle, TBanda& maestro, const PComponente& componente, const TCursor& cursor);
  TDatosReporteConjunto* BuscarDatos(const QString& nombre) const;
  void Apilar();

  std::shared_ptr<IComponentePresentadorMVP> presentador_;
  bool incluirDatos_ = true;
  QString fuenteNombre_ = QStringLiteral("Times New Roman");
  int fuenteTamano_ = 12;
  TConjuntoDatos* maestro_ = nullptr;
  std::vector<std::unique_ptr<TDatosReporteConjunto>> datos_;
  TReporte reporte_;
  TBanda* titulo_ = nullptr;
  TMemo* encabezado_ = nullptr;
  TObjetoReporte* lineaEncabezado_ = nullptr;
  TPresentacion presentacion_;
};
