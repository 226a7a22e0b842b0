// Importing a record file into the system record, as a whole or not at all.
//
// The system record is first backed up into "Vedav del Sistema-Backup.qlv06"
// (written whole and only ever renamed into place). A backup already there is
// first put aside as "Vedav del Sistema-Backup <date> <time>.qlv06", so no
// import destroys an earlier state: importing the backup itself restores it
// (read from its dated name) while the record it replaces becomes the new
// backup. The chosen file is unpacked beside the system record, into
// "Vedav del Sistema.importando", and connected and its queries opened there;
// only then are the folders swapped: the system record becomes
// "Vedav del Sistema.anterior", the imported one takes its name, and the old
// one is removed. Until the swap the system record is never touched, so a
// refused file needs no restoring. A crash at any moment leaves the old or the
// new record; RecuperarFichaSistema, run at start, finishes or undoes a swap
// that was cut short and removes what is left over.
#pragma once

#include <QString>

class TdmFicha;

enum class TResultadoImportacion {
  Importada,
  NoValida,  // the file cannot be unpacked (or holds nothing)
  Danada,    // unpacked, but it cannot be connected or its queries opened
};

// Runs the import with the module connected to the system record; on return
// the module is connected to the system record (the new one, or the old one
// when the file was refused) with its queries open. Errors other than a
// refused file (the backup cannot be written, the swap fails) are raised
// after the old system record has been connected again.
TResultadoImportacion ImportarFichaSistema(TdmFicha& modulo, const QString& archivo);

// Brings the system record's folder back to a whole state after a crash.
// Harmless when there is nothing to do.
void RecuperarFichaSistema();
