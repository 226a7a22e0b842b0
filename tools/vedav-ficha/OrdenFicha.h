// What every command of the record-file tool shares: the application folder
// it works in and the frame it runs in.
#pragma once

#include <QString>
#include <QTextStream>
#include <functional>

// The program's own folder when it holds the form definition (an installed
// tool), otherwise the folder the build stages.
QString CarpetaAplicacionPorDefecto();

// Runs a command as the program would: boxes go to `errores`, the
// application folder is `aplicacion` (empty: the default), a controller
// exists, and an import cut short is finished or undone first. An error is
// written to `errores` with the program's message and gives 1; otherwise the
// command's own result. Everything is put back afterwards.
int EjecutarOrdenFicha(const QString& aplicacion, QTextStream& salida, QTextStream& errores,
                       const std::function<int()>& orden);
