// The form presenter's report and the builder's print command, kept beside
// the print view because the presenter's own library lies below the report
// engine. The builder calls Imprimir; GenerarReporte serves any presenter.
#pragma once

#include <QString>
#include <memory>

#include "TVistaImpresion.h"

class IComponentePresentadorMVP;
class TConjuntoDatos;
class TFuenteDatos;

// Creates a print view for the presenter, sets it up in the fixed order
// (presenter, include data, font name, font size, master data set), runs
// Generar on the root group and lets the print view go. With a master data
// set the body repeats for each of its rows. `presentacion` replaces the
// preview when given. Throws EedfError.
void GenerarReporte(const std::shared_ptr<IComponentePresentadorMVP>& presentador, bool incluirDatos,
                    const QString& fuenteNombre, TConjuntoDatos* maestro, int fuenteTamano,
                    const TVistaImpresion::TPresentacion& presentacion = {});

// The builder's Imprimir: the master is the data set of the builder's own
// data source when every record is asked for, none otherwise.
void Imprimir(const std::shared_ptr<IComponentePresentadorMVP>& presentador, bool incluirDatos,
              const QString& fuenteNombre, bool todas, int fuenteTamano, const TFuenteDatos* fuentePropia,
              const TVistaImpresion::TPresentacion& presentacion = {});
