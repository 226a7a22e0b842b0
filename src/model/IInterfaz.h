// Root of every interface of the form model, and the two ways of taking an
// object as another interface:
//   Soporta<I>(p)  asks whether p supports I and gives nothing when it does not;
//   Como<I>(p)     takes p as I and throws EConversionInterfaz when it cannot.
//
// Model objects live in std::shared_ptr and are used through interfaces only.
// Every interface derives virtually from IInterfaz, so one object has one
// IInterfaz however many interfaces it implements, and shared_from_this() on
// that root gives a counted reference to the whole object. Objects must
// therefore be created with std::make_shared; a class whose set-up must hand
// out counted references to the new object (a presenter giving itself to its
// view, a definition whose points refer back to it) is created through its
// static Crear only, and its constructor is closed to everyone else.
//
// Ownership of widgets, the one rule for views, containers and controls that
// are QWidgets and are also reached through these interfaces:
//   - a widget is owned by its Qt parent, never by a counted reference: no
//     std::shared_ptr ever owns a QWidget or an object that deletes one;
//   - what the object model holds of a widget is a small adapter (a counted
//     object that implements the interfaces and reaches the widget through a
//     QPointer) or a QPointer itself, so a widget that is gone is seen as
//     gone (null) and nothing is deleted twice;
//   - an adapter never deletes its widget; when the widget goes first, the
//     adapter's calls do nothing.
//
// Cycles: a composite holds its members and each member holds its composite
// (Padre), so a root composite is released with TRaizCompuesta, which empties
// it (Limpiar(true)) on leaving scope.
#pragma once

#include <QString>
#include <memory>
#include <stdexcept>
#include <typeinfo>

class IInterfaz : public std::enable_shared_from_this<IInterfaz> {
 public:
  virtual ~IInterfaz() = default;

 protected:
  IInterfaz() = default;
  IInterfaz(const IInterfaz&) = delete;
  IInterfaz& operator=(const IInterfaz&) = delete;
};

using PInterfaz = std::shared_ptr<IInterfaz>;

// Raised when a reference is taken as an interface its object does not
// support. The caller made the mistake; the model never substitutes.
class EConversionInterfaz : public std::runtime_error {
 public:
  explicit EConversionInterfaz(const char* interfaz)
      : std::runtime_error("Interfaz no soportada"), interfaz_(interfaz) {}
  // Compiler name of the interface that was asked for (for developers).
  const char* Interfaz() const noexcept { return interfaz_; }

 private:
  const char* interfaz_;
};

// Raised when a list is read or changed at a position it does not have.
class EIndiceLista : public std::out_of_range {
 public:
  explicit EIndiceLista(int indice)
      : std::out_of_range(QStringLiteral("Índice de lista fuera de límites (%1)").arg(indice).toStdString()),
        indice_(indice) {}
  int Indice() const noexcept { return indice_; }

 private:
  int indice_;
};

// Null in, null out; otherwise the object as I, or null.
template <class I, class T>
std::shared_ptr<I> Soporta(const std::shared_ptr<T>& p) {
  return std::dynamic_pointer_cast<I>(p);
}

template <class I, class T>
I* Soporta(T* p) {
  return dynamic_cast<I*>(p);
}

// The object as I; throws EConversionInterfaz when p is null or does not
// support I.
template <class I, class T>
std::shared_ptr<I> Como(const std::shared_ptr<T>& p) {
  auto r = std::dynamic_pointer_cast<I>(p);
  if (!r) throw EConversionInterfaz(typeid(I).name());
  return r;
}

template <class I, class T>
I* Como(T* p) {
  auto* r = dynamic_cast<I*>(p);
  if (!r) throw EConversionInterfaz(typeid(I).name());
  return r;
}

// A counted reference to the object behind a plain interface pointer, or null
// when the object is not (or no longer) held by a shared_ptr.
template <class I = IInterfaz>
std::shared_ptr<I> Referencia(IInterfaz* p) {
  if (!p) return nullptr;
  return std::dynamic_pointer_cast<I>(p->weak_from_this().lock());
}
