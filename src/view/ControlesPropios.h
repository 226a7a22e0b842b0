// The form's own controls made from components: the cells of a grid of
// components (TvfCelda) and the record navigator (TPanelNavegador), and their
// configuration from the component. The form view calls the creation when it
// builds a container and the configuration every time it places a control,
// so each setting is applied both ways.
#pragma once

#include <QList>
#include <memory>

#include "IComponentes.h"

class QWidget;
class TFuenteDatos;
class TPanelContenedor;
class TPanelNavegador;
class TVistaFormulario;
class TvfCelda;

// A title or text box that is a member of a grid of components.
bool EsCeldaDeGrilla(const PComponente& miembro);

// The cell of such a member, in its container; nullptr for any other member.
QWidget* CrearCeldaMiembro(TPanelContenedor& contenedor, const PComponente& miembro);

// The navigator of a record-navigator member. One that is the first member of
// its group does not scroll with the form (outside design mode): it stands
// above the form's inner scroll box and goes with its container. Asked again
// for the same container, the navigator already made is given back.
QWidget* CrearNavegadorMiembro(TVistaFormulario& vista, TPanelContenedor& contenedor, const PComponente& miembro);

void ConfigurarCelda(TvfCelda& celda, const PComponente& componente, const QList<TFuenteDatos*>& fuentes);
void ConfigurarNavegador(TPanelNavegador& navegador, const PComponente& componente,
                         const std::shared_ptr<TVistaFormulario>& vista);

// Configures a cell or a navigator; false for any other control.
bool ConfigurarControlPropio(QWidget& control, const PComponente& miembro, TVistaFormulario& vista);
