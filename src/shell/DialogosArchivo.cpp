#include "DialogosArchivo.h"

namespace {

TDialogoArchivo DialogoFicha(const QString& titulo, bool confirmar) {
  TDialogoArchivo dialogo;
  dialogo.Titulo = titulo;
  dialogo.Filtros = {QStringLiteral("Fichas 2006 (*.qlv06)"), QStringLiteral("Todos los archivos (*)")};
  dialogo.ExtensionPorDefecto = QStringLiteral("qlv06");
  dialogo.ConfirmarSobrescribir = confirmar;
  return dialogo;
}

}  // namespace

TDialogoArchivo DialogoAbrirFicha() { return DialogoFicha(QStringLiteral("Abrir"), false); }
TDialogoArchivo DialogoGuardarFicha() { return DialogoFicha(QStringLiteral("Guardar"), true); }
