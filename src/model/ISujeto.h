// Subject/observer protocol of the form model.
//
// Every model object owns a subject that tells its observers when the object
// changed. One process-wide counter, CambioGlobal, brackets changes: while it
// is above zero nobody is notified, and the subject whose TerminarCambios
// brings it back to zero notifies once. Subjects may share one observer list,
// so the observers of a composite also hear its members.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "IInterfaz.h"

class IObservador : public virtual IInterfaz {
 public:
  // The object that owns the changed subject. A plain pointer: the owner is
  // alive for the call but the observer must not keep the pointer.
  virtual void Actualizar(IInterfaz* dueno) = 0;
};

// Counted observers, in attach order. Entries are plain interfaces; each is
// taken as IObservador when notified.
using TListaObservadores = std::vector<PInterfaz>;
using PListaObservadores = std::shared_ptr<TListaObservadores>;

class ISujeto : public virtual IInterfaz {
 public:
  // The observer list, or null when nobody observes.
  virtual PListaObservadores ObtenerObservadores() const = 0;
  // Uses that list object (or none) from now on; other subjects may hold it too.
  virtual void FijarObservadores(PListaObservadores lista) = 0;
  // Adds the observer unless it is already there; answers its position.
  virtual int Adjuntar(std::shared_ptr<IObservador> observador) = 0;
  // Removes the observer; the list is dropped when it becomes empty.
  virtual void Separar(const std::shared_ptr<IObservador>& observador) = 0;
  // CambioGlobal + 1.
  virtual void IniciarCambios() = 0;
  // CambioGlobal - 1, nothing else.
  virtual void DescartarCambios() = 0;
  // CambioGlobal - 1; notifies when it reaches zero.
  virtual void TerminarCambios() = 0;
  // The object whose changes are announced (not counted).
  virtual IInterfaz* ObtenerDueno() const = 0;
  // Calls Actualizar(dueno) on every observer, in attach order, whatever the
  // counter. Throws EConversionInterfaz for an entry that is not an observer.
  virtual void Notificar() = 0;
};

// The process-wide change counter shared by all subjects; 0 at start.
extern std::int32_t CambioGlobal;
