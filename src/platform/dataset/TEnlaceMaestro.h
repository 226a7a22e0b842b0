// The master link of a dataset: a master data source and two ";"-separated
// lists of field names. While attached, every move, reload or master-field
// change of the master is passed to the detail dataset (CambioMaestro); when
// both lists are given and the master is open, the link is "active": the
// detail table shows only the rows whose detail fields equal the master's
// current values, and a new detail row receives those values.
#pragma once

#include <QStringList>
#include <QVariantList>

#include "TConjuntoDatos.h"

class TFuenteDatos;

class TEnlaceMaestro {
 public:
  explicit TEnlaceMaestro(TConjuntoDatos& detalle) : detalle_(detalle) {}
  ~TEnlaceMaestro();
  TEnlaceMaestro(const TEnlaceMaestro&) = delete;
  TEnlaceMaestro& operator=(const TEnlaceMaestro&) = delete;

  TConjuntoDatos& Detalle() const { return detalle_; }
  TFuenteDatos* Fuente() const { return fuente_; }
  // Throws EConjuntoDatos when the source's dataset is the detail itself.
  void FijarFuente(TFuenteDatos* fuente);
  // The master's dataset, or nullptr.
  TConjuntoDatos* Maestro() const;

  const QString& CamposMaestros() const { return maestros_; }
  void FijarCamposMaestros(const QString& campos) { maestros_ = campos; }
  const QString& CamposDetalle() const { return detalles_; }
  void FijarCamposDetalle(const QString& campos) { detalles_ = campos; }

  // Detaching stops the link (no notifications, no filter, no copy) until it
  // is attached again; attaching re-applies the filter. A new link is attached.
  void Desconectar();
  void Conectar();
  bool Conectado() const { return conectado_; }
  // Attached, with both field lists, and the master open.
  bool Activo() const;
  // The master's current values of the master fields, in list order (NULL
  // for a name the master lacks).
  QVariantList ValoresMaestros() const;

  // Splits a ";"-separated list of names, blanks trimmed, empty names dropped.
  static QStringList Nombres(const QString& lista);

 private:
  friend class TFuenteDatos;
  void EventoFuente(TEventoDatos evento, TCampo* campo);

  TConjuntoDatos& detalle_;
  TFuenteDatos* fuente_ = nullptr;
  QString maestros_;
  QString detalles_;
  bool conectado_ = true;
  bool maestroActivo_ = false;  // master state at the last notification
};
