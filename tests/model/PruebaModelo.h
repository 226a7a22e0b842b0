// Shared pieces of the form-model tests: a fixture that checks the change
// counter is balanced after every test, an observer that records what it is
// told, a guard that empties a tree at the end of its scope (so the sanitizer
// sees no member/parent cycle left), and a recording definition-file double.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "IArchivoEDF.h"
#include "IComponentes.h"
#include "TEntornoPrueba.h"
#include "TFicha.h"
#include "TRaizCompuesta.h"
#include "TSujeto.h"

class TModeloPrueba : public TEntornoPrueba {
 protected:
  void TearDown() override {
    EXPECT_EQ(CambioGlobal, 0) << "a change bracket was left open";
    CambioGlobal = 0;
    TEntornoPrueba::TearDown();
  }
};

class TObservadorPrueba : public IObservador {
 public:
  std::vector<IInterfaz*> duenos;
  std::function<void()> alActualizar;  // optional, run on every call
  void Actualizar(IInterfaz* dueno) override {
    duenos.push_back(dueno);
    if (alActualizar) alActualizar();
  }
  int Llamadas() const { return int(duenos.size()); }
};


// Records the calls a point makes on its definition file.
class TArchivoEDFPrueba : public IArchivoEDF {
 public:
  std::vector<QString> llamadas;
  int subpuntoActual = -1;
  QStringList lineas;

  QString ObtenerArchivo() const override { return {}; }
  std::shared_ptr<IModeloMVP> ObtenerModelo() const override { return nullptr; }
  bool ObtenerModificado() const override { return false; }
  std::shared_ptr<IFicha> ObtenerFicha() const override { return nullptr; }
  PPunto ObtenerPunto(int) const override { return nullptr; }
  int CantidadPuntos() const override { return 0; }
  int ObtenerPuntoActual() const override { return -1; }
  QStringList& ObtenerLineas() override { return lineas; }
  int ObtenerSubpuntoActual() const override { return subpuntoActual; }
  void FijarSubpuntoActual(int subpunto) override {
    subpuntoActual = subpunto;
    llamadas.push_back(QStringLiteral("FijarSubpuntoActual %1").arg(subpunto));
  }
  void FijarArchivo(const QString&) override {}
  void FijarModelo(std::shared_ptr<IModeloMVP>) override {}
  void FijarModificado(bool) override {}
  void FijarPuntoActual(int) override {}
  void Analizar() override {}
  void EscribirEncabezados() override { llamadas.push_back(QStringLiteral("EscribirEncabezados")); }
  void CargarComponentes(const std::shared_ptr<IModeloMVP>&) override {}
  int LineaError() const override { return -1; }
  void EscribirComponentes() override {}
  void AgregarPunto(PPunto) override {}
  void InsertarPunto(const PPunto&, PPunto) override {}
  void SeleccionarPunto(int, int) override {}
  void CargarPuntoEn(const std::shared_ptr<IPresentadorMVP>&, int) override {}
  bool ObtenerPendiente() const override { return false; }
  void FijarPendiente(bool) override {}
  void Confirmar() override {}
  void Abrir() override {}
  void GuardarTodo() override {}
};

// Shorthands for the property records of a component.
template <class T>
std::shared_ptr<IItemPuntoPropiedades> G(const std::shared_ptr<T>& c) {
  return Como<IItemPuntoPropiedades>(c);
}
template <class T>
std::shared_ptr<IItemPuntoHojaPropiedades> H(const std::shared_ptr<T>& c) {
  return Como<IItemPuntoHojaPropiedades>(c);
}
