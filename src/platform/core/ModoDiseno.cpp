/*
 * Defines the design-mode flag, false at start.
 */
#include "ModoDiseno.h"

bool ModoDiseno = false;
