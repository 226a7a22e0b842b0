// A list of text lines owned by a model object and filled in place by its
// users (the definition reader, the presenter). It is a QStringList with one
// change listener, so that an owner can follow changes made from outside (the
// add/modify/delete grid keeps its buttons' table lists equal this way).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TListaTextos {
 public:
  TListaTextos() = default;
  explicit TListaTextos(const QStringList& lineas) : lineas_(lineas) {}
  TListaTextos(const TListaTextos&) = delete;
  TListaTextos& operator=(const TListaTextos&) = delete;

  const QStringList& Lineas() const { return lineas_; }
  int Cantidad() const { return int(lineas_.size()); }
  bool Vacia() const { return lineas_.isEmpty(); }
  // Line i; throws EIndiceLista outside 0..Cantidad()-1.
  QString Linea(int i) const;
  int IndiceDe(const QString& linea) const { return int(lineas_.indexOf(linea)); }
  bool Contiene(const QString& linea) const { return lineas_.contains(linea); }

  // Every change below tells the listener once it is done. Positions outside
  // the list throw EIndiceLista and leave it unchanged (Insertar accepts
  // Cantidad(), which appends).
  void FijarLinea(int i, const QString& linea);
  void Agregar(const QString& linea);
  void Insertar(int i, const QString& linea);
  void Eliminar(int i);
  void Limpiar();
  void Asignar(const QStringList& lineas);

  // Replaces the listener (one at a time; an empty function removes it).
  void FijarAlCambiar(std::function<void()> alCambiar) { alCambiar_ = std::move(alCambiar); }

 private:
  void Cambio();

  QStringList lineas_;
  std::function<void()> alCambiar_;
};

using PListaTextos = std::shared_ptr<TListaTextos>;
