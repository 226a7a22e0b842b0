// Vedav: the program's entry point. The application object and the
// controller exist for the whole run; the start-up sequence does the rest.
#include <QScreen>

#include "FControlador.h"
#include "TAplicacion.h"
#include "TArranque.h"
#include "TdmFicha.h"
#include "TfrmPrincipal.h"

int main(int argc, char* argv[]) {
  MarcarArranque("main");
  TAplicacion aplicacion(argc, argv);
  MarcarArranque("aplicación");
  TControlador controlador;
  TArranque arranque(QCoreApplication::arguments().mid(1));
  arranque.Ganchos.CrearModuloFicha = [] { TdmFicha::CrearInstancia(); };
  arranque.Ganchos.ConectarFichaSistema = [] { dmFicha()->ConectarFichaSistema(); };
  arranque.Ganchos.AbrirConsultas = [] { dmFicha()->AbrirConsultas(); };
  arranque.Ganchos.CrearVentanaPrincipal = [] {
    auto ventana = std::make_unique<TfrmPrincipal>(*dmFicha(), QCoreApplication::arguments().mid(1));
    // Without a window manager "maximised" means nothing: fill the screen first.
    if (QScreen* pantalla = ventana->screen()) ventana->setGeometry(pantalla->availableGeometry());
    ventana->showMaximized();
    return std::unique_ptr<QWidget>(std::move(ventana));
  };
  arranque.Ganchos.AbrirArchivo = [](QWidget* ventana, const QString& archivo) {
    static_cast<TfrmPrincipal*>(ventana)->AbrirArchivo(archivo);
  };
  const int resultado = arranque.Ejecutar();
  TdmFicha::DestruirInstancia();
  return resultado;
}
