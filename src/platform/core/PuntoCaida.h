// Crash points, for the crash tests of the operations that write record
// files. Every long write passes such points (between files, during a zip
// archive's write, before and after a rename). When the process was started
// with VEDAV_CAIDA_EN=N in its environment, it kills itself (SIGKILL, as a
// power cut would end it) at the N-th point it passes. Without the variable a
// point does nothing but count. With VEDAV_CAIDA_EN=-1 the process writes
// "puntos de caída: N" to its error stream when it exits normally, so a test
// knows how many points a run passes.
#pragma once

void PuntoCaida();
// Points passed so far in this process.
int PuntosCaidaPasados();
