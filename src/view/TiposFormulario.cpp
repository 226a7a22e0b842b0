/*
 * Keeps the dialog chain's process-wide values here; the opening control is held through a
 * QPointer, so it reads null once destroyed.
 */
#include "TiposFormulario.h"

#include <QWidget>

namespace {
QPointer<QWidget> controlOrigen;
int puntoInicial = 0;
}  // namespace

QWidget* DialogosFormulario::ControlOrigen() { return controlOrigen.data(); }
void DialogosFormulario::FijarControlOrigen(QWidget* control) { controlOrigen = control; }
int DialogosFormulario::PuntoInicialDialogo() { return puntoInicial; }
void DialogosFormulario::FijarPuntoInicialDialogo(int punto) { puntoInicial = punto; }
