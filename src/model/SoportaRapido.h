// SoportaRapido<I>(p): Soporta for the paths that build a form, which ask the
// same components for their interfaces many times. A cross cast through the
// model's virtual interfaces walks the object's whole class graph each time,
// yet where an interface sits inside an object depends on the object's class
// only: it is found once per class (and thread) and then added to the
// object's address. Only for objects held by std::shared_ptr, which are
// always whole (never a base still being built or already being destroyed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "IInterfaz.h"

template <class I, class T>
std::shared_ptr<I> SoportaRapido(const std::shared_ptr<T>& p) {
  if (!p) return nullptr;
  constexpr std::ptrdiff_t kNoSoporta = PTRDIFF_MIN;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> posiciones;
  auto* objeto = const_cast<char*>(static_cast<const char*>(dynamic_cast<const void*>(p.get())));
  auto hallada = posiciones.find(&typeid(*p));
  if (hallada == posiciones.end()) {
    I* interfaz = dynamic_cast<I*>(p.get());
    hallada = posiciones.emplace(&typeid(*p), interfaz ? reinterpret_cast<char*>(interfaz) - objeto : kNoSoporta).first;
  }
  if (hallada->second == kNoSoporta) return nullptr;
  return std::shared_ptr<I>(p, reinterpret_cast<I*>(objeto + hallada->second));
}
