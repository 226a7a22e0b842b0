#include "TListaTextos.h"

#include "IInterfaz.h"

QString TListaTextos::Linea(int i) const {
  if (i < 0 || i >= Cantidad()) throw EIndiceLista(i);
  return lineas_.at(i);
}

void TListaTextos::FijarLinea(int i, const QString& linea) {
  if (i < 0 || i >= Cantidad()) throw EIndiceLista(i);
  lineas_[i] = linea;
  Cambio();
}

void TListaTextos::Agregar(const QString& linea) {
  lineas_.append(linea);
  Cambio();
}

void TListaTextos::Insertar(int i, const QString& linea) {
  if (i < 0 || i > Cantidad()) throw EIndiceLista(i);
  lineas_.insert(i, linea);
  Cambio();
}

void TListaTextos::Eliminar(int i) {
  if (i < 0 || i >= Cantidad()) throw EIndiceLista(i);
  lineas_.removeAt(i);
  Cambio();
}

void TListaTextos::Limpiar() {
  lineas_.clear();
  Cambio();
}

void TListaTextos::Asignar(const QStringList& lineas) {
  lineas_ = lineas;
  Cambio();
}

void TListaTextos::Cambio() {
  // A copy, so a listener that replaces itself does not pull the function out
  // from under its own call.
  if (alCambiar_) {
    auto alCambiar = alCambiar_;
    alCambiar();
  }
}
