// The user's data folder at start: each user of the computer has a system
// record of his own in Entorno::CarpetaDatos(), apart from the installation,
// which is only read.
#pragma once

#include <QString>

namespace DatosUsuario {

// What Preparar did.
enum class TPreparacion {
  Nada,        // the record was there, or the data live in the application folder
  Trasladada,  // an older installation's record was moved (or copied) over
  Creada,      // a pristine record was unpacked from the blank record
  Imposible,   // no record and no way to make one: the installation check reports it
};

// Makes the data folder and, when it holds no system record yet, gives it
// one: the record of an older per-user installation
// (Entorno::InstalacionAnterior(), moved with its backups), else the one kept
// in the application folder by earlier versions (copied: the installation is
// never written), else a pristine one from the blank record. Every step goes
// to a working name first and is renamed into place, so an interrupted start
// leaves nothing half made; each outcome writes a log line. Run after an
// interrupted import was recovered (that may put the record back).
TPreparacion Preparar();

}  // namespace DatosUsuario
