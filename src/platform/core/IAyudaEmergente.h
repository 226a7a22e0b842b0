// The balloon hint as the controller sees it: something that shows a text
// pointing at a control. The window layer provides the real balloon and
// installs a factory for it (InstalarPlataformaQt); without one the controller
// makes a balloon that shows nothing.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

class IAyudaEmergente {
 public:
  virtual ~IAyudaEmergente() = default;
  // Shows the text pointing at the control (null: at the mouse).
  virtual void Mostrar(const QString& texto, QWidget* control) = 0;
};

using TFabricaAyudaEmergente = std::function<std::unique_ptr<IAyudaEmergente>()>;

// The factory the controller uses for its balloon; an empty function puts
// back the one that shows nothing.
void FijarFabricaAyudaEmergente(TFabricaAyudaEmergente fabrica);
// A new balloon from the installed factory (never null).
std::unique_ptr<IAyudaEmergente> CrearAyudaEmergente();
