// Crash points, for the crash tests of the operations that write record
// files. Every long write passes such points (between files, during a zip
// archive's write, before and after a rename), and each passing is counted.
//
// A process that called HabilitarPuntosCaida() with VEDAV_CAIDA_EN=N in its
// environment kills itself (SIGKILL, as a power cut would end it) at the N-th
// point it passes; with VEDAV_CAIDA_EN=-1 it writes "puntos de caída: N" to
// its error stream when it exits normally, so a test knows how many points a
// run passes. Only the record tool and the crash tests' own child sessions
// enable them: the program never does, so the variable left in a user's
// environment cannot end it silently in the middle of a write.
#pragma once

// Reads VEDAV_CAIDA_EN; call before the first point that may be targeted.
void HabilitarPuntosCaida();
void PuntoCaida();
// Points passed so far in this process.
int PuntosCaidaPasados();
