// A report as plain data: a page of bands stacked by position, each holding
// memos, check boxes and lines placed in report units (pixels at 96 per inch),
// the data sources the objects read, the script of after-data procedures and
// the paper. TMaquetador lays it out into a TDocumentoReporte.
#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <vector>

class IDatosReporte;

// Report units per millimetre (96 per inch).
constexpr double UnidadesPorMilimetro = 3.77953;

enum class TAlineacionH { Izquierda, Derecha, Centro, Justificado };
enum class TAlineacionV { Arriba, Centro, Abajo };
enum TLadoMarco : unsigned { mcNinguno = 0, mcIzquierda = 1, mcArriba = 2, mcDerecha = 4, mcAbajo = 8, mcTodos = 15 };
enum class TEstiloMarco { Simple, Doble };
enum class TEstiramiento {
  Ninguno,
  AlturaReal,  // grows to the height its text needs
  AlMasAlto,   // as tall as the tallest object of its band
};
enum class TEstiloMarca { Tilde, Cruz };

class TObjetoReporte {
 public:
  virtual ~TObjetoReporte() = default;
  QString Nombre;
  double Izquierda = 0, Arriba = 0, Ancho = 0, Alto = 0;
  bool AnchoDeBanda = false;  // left 0 and the band's width
  bool AlFondo = false;       // kept at the band's bottom edge
};

class TMemo : public TObjetoReporte {
 public:
  QString Texto;                       // static text, or the value once read
  IDatosReporte* Datos = nullptr;      // with Campo: the value comes from there
  QString Campo;
  QString Formato;                     // numeric display format, e.g. "#0.##"
  QString AlDespuesDeDatos;            // script procedure run once the value is in
  TEstiramiento Estiramiento = TEstiramiento::Ninguno;
  bool AnchoAutomatico = false;        // width follows the text
  bool AjusteLinea = false;            // word wrap
  double HuecoH = 2, HuecoV = 1;       // inner distances between frame and text
  TAlineacionH AlineacionH = TAlineacionH::Izquierda;
  TAlineacionV AlineacionV = TAlineacionV::Arriba;
  unsigned Marcos = mcNinguno;
  TEstiloMarco EstiloMarco = TEstiloMarco::Simple;
  QColor Fondo;                        // invalid: transparent
  QFont Fuente{QStringLiteral("Times New Roman"), 10};
  QColor Color = Qt::black;
};

class TCasilla : public TObjetoReporte {
 public:
  IDatosReporte* Datos = nullptr;
  QString Campo;
  bool Marcada = false;  // used when not bound
  TEstiloMarca Estilo = TEstiloMarca::Tilde;
  unsigned Marcos = mcNinguno;
};

// A horizontal line across its width.
class TLinea : public TObjetoReporte {
 public:
  TEstiloMarco Estilo = TEstiloMarco::Simple;
};

enum class TTipoBanda { Titulo, Maestro, Detalle };

class TBanda {
 public:
  explicit TBanda(TTipoBanda tipo) : Tipo(tipo) {}
  TTipoBanda Tipo;
  QString Nombre;
  double Arriba = 0, Alto = 0;
  bool Estirar = false;         // grows with its objects
  bool PermitirPartir = false;  // may be split across pages
  // Starts a new page unless the next band's first print fits below it too
  // (a list's title and column titles are never left alone at a page's end).
  bool MantenerConSiguiente = false;
  IDatosReporte* Datos = nullptr;  // detail bands: printed once per row
  std::vector<std::unique_ptr<TObjetoReporte>> Objetos;

  template <class T>
  T& Agregar() {
    Objetos.push_back(std::make_unique<T>());
    return static_cast<T&>(*Objetos.back());
  }
};

class TReporte {
 public:
  TReporte();

  // --- Paper: size, orientation and margins in millimetres. The defaults are
  // those of the default printer when there is one, otherwise A4 or Letter as
  // the locale measures, with 10 mm margins.
  QPageSize Papel;
  QPageLayout::Orientation Orientacion = QPageLayout::Portrait;
  QMarginsF Margenes{10, 10, 10, 10};
  // Page size and printable width in report units, after orientation.
  double AnchoPagina() const;
  double AltoPagina() const;
  double AnchoUtil() const;
  double AltoUtil() const;
  QPageLayout Disposicion() const;
  void FijarDisposicion(const QPageLayout& disposicion);

  // --- Bands, printed in the order of their tops.
  std::vector<std::unique_ptr<TBanda>> Bandas;
  TBanda& AgregarBanda(TTipoBanda tipo);

  // --- Data: the sources the report knows by name (not owned), and the main
  // one over whose rows the whole body repeats.
  std::vector<IDatosReporte*> Datos;
  IDatosReporte* Principal = nullptr;
  IDatosReporte* BuscarDatos(const QString& nombre) const;

  // --- The script of after-data procedures, ending in "begin" / "end.".
  QString Guion = QStringLiteral("begin\r\nend.");
};
