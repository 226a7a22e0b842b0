// Controls by class name: the form view makes the control of a component from
// the name of its class ("TEdit", "TMemo", ...), registered once at start.
// Names are compared without regard to case.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Makes a control owned by and placed inside `dueno`.
using TFabricaControl = std::function<QWidget*(QWidget* dueno)>;

// Registers (or replaces) the control class of that name, for example "TEdit".
void RegistrarClaseControl(const QString& nombreClase, TFabricaControl fabrica);
// Removes a registered class; false when there was none.
bool QuitarClaseControl(const QString& nombreClase);
bool ClaseControlRegistrada(const QString& nombreClase);

// A new control of the class registered as "T" + tipo, owned by and placed
// inside `dueno`; nullptr when no such class is registered.
QWidget* CrearPorClase(const QString& tipo, QWidget* dueno);
