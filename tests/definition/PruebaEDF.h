// Shared pieces of the definition tests: a fixture that builds definitions
// from lines, loads selections into roots it empties afterwards (so the
// sanitizer sees no member/parent cycle left), puts ModoDiseno back and checks
// the change counter is balanced; and shorthands for reading what was shown.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "EAbortoSilencioso.h"
#include "IComponentes.h"
#include "ModoDiseno.h"
#include "TArchivoEDF.h"
#include "TEntornoPrueba.h"
#include "TItemPuntoCompuesto.h"
#include "TRaizCompuesta.h"
#include "TSujeto.h"

// The declaration and the header line of the test definitions.
inline const QString kDeclaracion = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
inline const QString kEncabezado =
    QStringLiteral("<Vedav Nombre=\"Sin título\" Resumen=\"Vedav sin título\" Titulo=\"ST\" Detalle=\"Vedav sin título\">");
inline const QString kNoValido = QStringLiteral("Error de formato EDF. El archivo no es válido o está corrupto.");

class TPruebaEDF : public TEntornoPrueba {
 protected:
  void TearDown() override {
    raices_.clear();
    ModoDiseno = false;
    EXPECT_EQ(CambioGlobal, 0) << "a change bracket was left open";
    CambioGlobal = 0;
    TEntornoPrueba::TearDown();
  }

  // A definition holding exactly these lines, not yet parsed; its file is
  // "Vedav.edf" in the application folder.
  std::shared_ptr<TArchivoEDF> Definicion(const QStringList& lineas) {
    auto archivo = TArchivoEDF::Crear();
    archivo->FijarArchivo(Ruta() + QStringLiteral("Vedav.edf"));
    archivo->ObtenerLineas() = lineas;
    return archivo;
  }
  // The declaration, the header, the given lines and "</Vedav>", parsed.
  std::shared_ptr<TArchivoEDF> Analizada(const QStringList& cuerpo) {
    auto archivo = Definicion(QStringList{kDeclaracion, kEncabezado} + cuerpo + QStringList{QStringLiteral("</Vedav>")});
    archivo->Analizar();
    return archivo;
  }

  // A new empty root, emptied when the test ends.
  std::shared_ptr<TItemPuntoCompuesto> Raiz() {
    auto raiz = std::make_shared<TItemPuntoCompuesto>();
    raices_.push_back(std::make_unique<TRaizCompuesta>(raiz));
    return raiz;
  }
  // Loads a selection into a new root (set as the definition's model) and
  // returns the components read: the members of the load group.
  TListaComponentes Cargar(TArchivoEDF& archivo, int punto, int subpunto = -1) {
    auto raiz = Raiz();
    archivo.FijarModelo(raiz);
    archivo.SeleccionarPunto(punto, subpunto);
    EXPECT_EQ(raiz->CantidadMiembros(), 1);
    if (raiz->CantidadMiembros() != 1) return {};
    return Como<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0))->ObtenerMiembros();
  }

  // The texts of the messages shown, in order; every one an error box.
  QStringList Mensajes() const {
    QStringList textos;
    for (const auto& m : interaccion_->Mensajes()) {
      EXPECT_EQ(m.Titulo, QStringLiteral("Error"));
      EXPECT_EQ(m.Icono, TIconoMensaje::Error);
      textos.append(m.Texto);
    }
    return textos;
  }

  static QString CargaFallida(const QString& archivo = QStringLiteral("Vedav.edf")) {
    return QStringLiteral(
               "El archivo %1 no pudo ser procesado correctamente. Es posible que esté corrompido o que su versión "
               "sea distinta a la de esta aplicación.")
        .arg(archivo);
  }

  std::vector<std::unique_ptr<TRaizCompuesta>> raices_;
};
