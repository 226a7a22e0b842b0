// The one door through which the report engine reads rows: a named source of
// rows with a cursor and fields read by name. The engine knows nothing else of
// where the rows come from.
#pragma once

#include <QString>
#include <QVariant>

enum class TTipoCampoReporte { Texto, Entero, Flotante, Logico, Otro };

class IDatosReporte {
 public:
  virtual ~IDatosReporte() = default;

  // The name by which scripts refer to the source (compared without case).
  virtual QString Nombre() const = 0;
  // Rows: Primero positions on the first row of the source's range, Siguiente
  // moves on, Fin is true once past the last (at once for an empty source).
  virtual void Primero() = 0;
  virtual void Siguiente() = 0;
  virtual bool Fin() const = 0;
  // Called once the engine is done, so the source may put its cursor back.
  virtual void Terminar() {}
  // Fields of the current row. Valor throws EReporte for an unknown field.
  virtual bool TieneCampo(const QString& campo) const = 0;
  virtual TTipoCampoReporte TipoCampo(const QString& campo) const = 0;
  virtual QVariant Valor(const QString& campo) const = 0;
};
