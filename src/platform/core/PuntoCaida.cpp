#include "PuntoCaida.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

int pasados = 0;

int Objetivo() {
  static const int objetivo = [] {
    const char* valor = std::getenv("VEDAV_CAIDA_EN");
    const int n = valor ? std::atoi(valor) : 0;
    if (n == -1) std::atexit([] { std::fprintf(stderr, "puntos de caída: %d\n", pasados); });
    return n;
  }();
  return objetivo;
}

}  // namespace

void PuntoCaida() {
  ++pasados;
  if (Objetivo() > 0 && pasados == Objetivo()) std::raise(SIGKILL);
}

int PuntosCaidaPasados() { return pasados; }
