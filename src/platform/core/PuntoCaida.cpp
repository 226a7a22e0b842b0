/*
 * Counts crash points in an atomic counter and compares each new count with the target read from
 * the environment; an unset or non-numeric value gives 0, never.
 */
#include "PuntoCaida.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> pasados{0};
std::atomic<int> objetivo{0};  // 0: never

}  // namespace

void HabilitarPuntosCaida() {
  const char* valor = std::getenv("VEDAV_CAIDA_EN");
  const int n = valor ? std::atoi(valor) : 0;
  // exchange skips the registration when the target was already -1, so two calls in a row do not
  // print twice.
  if (n == -1 && objetivo.exchange(n) != -1)
    std::atexit([] { std::fprintf(stderr, "puntos de caída: %d\n", pasados.load()); });
  objetivo = n;
}

void PuntoCaida() {
  const int n = ++pasados;
  if (const int o = objetivo.load(); o > 0 && n == o) std::raise(SIGKILL);
}

int PuntosCaidaPasados() { return pasados; }
