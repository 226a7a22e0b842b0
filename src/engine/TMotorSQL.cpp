/*
 * Returns cached translations, translating and storing on a miss.
 */
#include "TMotorSQL.h"

std::shared_ptr<const TTextoTraducido> TMotorSQL::Traducir(const QString& texto) {
  const auto encontrado = cache_.constFind(texto);
  if (encontrado != cache_.constEnd()) return encontrado.value();
  // When the cache is full, all of it is dropped at once.
  if (cache_.size() >= LimiteCache) cache_.clear();
  auto traduccion = std::make_shared<const TTextoTraducido>(TTraductorSQL::Traducir(texto));
  cache_.insert(texto, traduccion);
  return traduccion;
}
