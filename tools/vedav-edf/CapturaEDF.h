// vedav-edf captura: the whole form of a definition (all points, as the main
// window shows it) over a blank record, written as one PNG image.
//
//   vedav-edf captura [--aplicacion CARPETA] [--ancho PIXELES] [--punto N] DEFINICION.edf SALIDA.png
//
// --aplicacion names the application folder (lookup databases and the blank
// record); by default the program's own folder when it holds the definition,
// otherwise the folder the build stages. --ancho is the window's width (900
// by default). --punto renders point N alone (counted from 0), whole and
// whatever its visibility and condition, as the dialog of a grid or button
// that names it shows it. Answers 0 when the image was written, 1 with the program's
// message on the error stream when the definition or the record cannot be
// used, 2 for a wrong command line. Needs a QApplication.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

class QWidget;
class TComponentePresentadorMVP;
class TVistaFormulario;
class TdmFicha;

// A form built on a window of its own over a record data module.
struct TFormularioCaptura {
  std::unique_ptr<QWidget> Ventana;
  std::shared_ptr<TVistaFormulario> Vista;
  std::shared_ptr<TComponentePresentadorMVP> Presentador;
  TFormularioCaptura();
  ~TFormularioCaptura();
  // The whole form, also the part that lies beyond the window.
  QImage Imagen() const;
};

// Builds the form of `definicion` (point -1) over the module's queries in a
// window `ancho` pixels wide. Throws what the definition or the view throw.
std::unique_ptr<TFormularioCaptura> ConstruirFormulario(const QString& definicion, TdmFicha& modulo, int ancho);

// argumentos: the operands after "captura".
int EjecutarCaptura(const QStringList& argumentos, QTextStream& errores);
