// The one map from the engine's column types to the dataset's field types,
// used wherever rows of the engine become rows of a dataset.
#pragma once

#include <optional>

#include "TCampo.h"
#include "TCampoMotor.h"

// The field type a column of that engine type is held in; nothing for
// Binario, which no field type holds.
std::optional<TTipoDato> TipoDatoDeMotor(TTipoCampo tipo);

// True when a field of type `campo` takes a value of an engine column of type
// `motor` as it is: the mapped type, or any integer width for Entero.
// Other pairs go through the field's text.
bool MismaClase(TTipoCampo motor, TTipoDato campo);
