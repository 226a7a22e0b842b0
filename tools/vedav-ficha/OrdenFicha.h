// What every command of the record-file tool shares: the application folder
// it works in and the frame it runs in.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <memory>

class TdmFicha;

// The program's box for a record file that unpacks but does not open.
inline constexpr const char* kPareceDanado =
    "El archivo seleccionado parece dañado. Verifique que su disco local disponga de espacio libre y de ser "
    "necesario contáctese con el Soporte Técnico.";

// The tool's own folder when it holds the form definition (a self-contained
// application folder); empty for an installed tool (the installation's data
// beside "bin", the user's own data folder); otherwise the folder the build
// stages.
QString CarpetaAplicacionPorDefecto();

// Runs a command as the program would: boxes go to `errores`, the
// application folder is `aplicacion` (empty: the default), a controller
// exists, and an import cut short is finished or undone first. An error is
// written to `errores` with the program's message and gives 1; otherwise the
// command's own result. Everything is put back afterwards.
int EjecutarOrdenFicha(const QString& aplicacion, QTextStream& salida, QTextStream& errores,
                       const std::function<int()>& orden);

// Opens FICHA for reading as the program opens a record: "--sistema" is the
// system record; a record file is unpacked into a new private temporary
// folder kept in `privada` (the file itself is never changed). The module is
// connected there with its queries open. A file that does not unpack or does
// not open raises the text of the program's box for it.
void AbrirFichaLectura(const QString& ficha, TdmFicha& modulo, std::unique_ptr<QTemporaryDir>& privada);
