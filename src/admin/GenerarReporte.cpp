/*
 * Builds a report for a presenter and runs it. GenerarReporte configures a fresh print view in a
 * set order and generates it from the owner of the presenter's model. Imprimir only chooses the
 * master data set, then hands over to GenerarReporte.
 */
#include "GenerarReporte.h"

#include "IComponentePresentadorMVP.h"
#include "ISujeto.h"
#include "TFuenteDatos.h"

void GenerarReporte(const std::shared_ptr<IComponentePresentadorMVP>& presentador, bool incluirDatos,
                    const QString& fuenteNombre, TConjuntoDatos* maestro, int fuenteTamano,
                    const TVistaImpresion::TPresentacion& presentacion) {
  auto vista = std::make_shared<TVistaImpresion>();
  vista->FijarPresentador(presentador);
  vista->FijarIncluirDatos(incluirDatos);
  vista->FijarFuenteNombre(fuenteNombre);
  vista->FijarFuenteTamano(fuenteTamano);
  vista->FijarDatosMaestro(maestro);
  vista->FijarPresentacion(presentacion);
  // With no presenter, or with a model that does not support ISujeto, Generar receives null. The
  // report then holds only its title band and an empty first band.
  const auto sujeto = presentador ? Soporta<ISujeto>(presentador->ObtenerModelo()) : nullptr;
  vista->Generar(sujeto ? sujeto->ObtenerDueno() : nullptr);
}

void Imprimir(const std::shared_ptr<IComponentePresentadorMVP>& presentador, bool incluirDatos,
              const QString& fuenteNombre, bool todas, int fuenteTamano, const TFuenteDatos* fuentePropia,
              const TVistaImpresion::TPresentacion& presentacion) {
  // Both conditions must hold. Without todas, or without an own source, maestro stays null and the
  // body prints once.
  TConjuntoDatos* maestro = todas && fuentePropia ? fuentePropia->ConjuntoDatos() : nullptr;
  GenerarReporte(presentador, incluirDatos, fuenteNombre, maestro, fuenteTamano, presentacion);
}
