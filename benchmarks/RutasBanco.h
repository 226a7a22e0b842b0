#pragma once

// The checkout and the built program, for the benchmarks: in a source generated
// into the build folder, not in their compile lines, so the benchmarks compile
// the same in every clone and the compiler cache reuses them.
const char* RaizFuentesBanco();
const char* ProgramaBanco();
// The shell tests' program (empty when the tests are not built).
const char* PruebaShellBanco();
