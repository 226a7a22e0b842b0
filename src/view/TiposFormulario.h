// Records and codes that the form presenter and the form view hand to the
// builder through their events, and the process-wide values of the dialog
// chain.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

class QWidget;
class TFuenteDatos;

// A point and a subpoint; -1 stands for all points or for no subpoint.
struct TedfPuntoInformacion {
  std::int32_t Punto = -1;
  std::int32_t Subpunto = -1;
};

// Load-state codes of AlCambiarEstado, in their fixed order.
enum TedfAbrirOperacion : std::uint8_t {
  fcoInicializar,
  fcoLimpiarSistema,
  fcoLeerPropiedades,
  fcoCrearCompuesto,
  fcoGenerarVista,
  fcoFinalizar,
  fcoCargarTabla,
};

// End of a detail or selection dialog.
struct TedfDetalleCerrarInformacion {
  std::int32_t Punto = -1;
  std::int32_t PuntoInicial = 0;
  std::int32_t Resultado = 0;
  TFuenteDatos* Fuente = nullptr;  // the edited dataset's source; none for selections
};

// What a control of the form reports to the builder.
struct TedfControlEventoInformacion {
  std::uint8_t Tipo = 0;  // component kind: 3, 4, 13, 17, 18
  std::uint8_t Fase = 0;  // 0 buttons; 1 before a change; 2 after an option change
  TFuenteDatos* Fuente = nullptr;
  QString Texto1, Texto2, Texto3;
  std::int32_t Evento = 0;
  std::int32_t ValorAnterior = 0;
  std::int32_t Etiqueta = 0;
};

// Modal result of the dialogs' print button.
inline constexpr int ResultadoImprimir = 6;

namespace DialogosFormulario {
// The control that opened the dialog being shown; null when none is open.
QWidget* ControlOrigen();
void FijarControlOrigen(QWidget* control);
// The point of the outermost dialog opened while the whole record is shown
// (0 when none).
int PuntoInicialDialogo();
void FijarPuntoInicialDialogo(int punto);
}  // namespace DialogosFormulario
