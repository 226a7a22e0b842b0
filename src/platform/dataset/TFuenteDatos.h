// The data source: the object through which controls and detail datasets
// follow a dataset. It announces every data and state change of its dataset,
// in order: first to the master links that use it, then through its signals.
#pragma once

#include <QObject>
#include <vector>

#include "TConjuntoDatos.h"

class TFuenteDatos : public QObject {
  Q_OBJECT

 public:
  explicit TFuenteDatos(QObject* padre = nullptr);
  ~TFuenteDatos() override;

  // The name by which helpers find the source (its objectName).
  QString Nombre() const { return objectName(); }
  void FijarNombre(const QString& nombre) { setObjectName(nombre); }

  // The dataset followed; nullptr for none. The source forgets a dataset
  // that is destroyed.
  TConjuntoDatos* ConjuntoDatos() const { return conjunto_; }
  void FijarConjuntoDatos(TConjuntoDatos* conjunto);
  // Inactive when there is no dataset.
  TEstadoConjunto Estado() const { return conjunto_ ? conjunto_->Estado() : TEstadoConjunto::Inactivo; }

  // Whether a control's edit may put the dataset into edit state by itself.
  bool EdicionAutomatica() const { return edicionAutomatica_; }
  void FijarEdicionAutomatica(bool automatica) { edicionAutomatica_ = automatica; }
  // For controls about to change a field: true when the dataset is already
  // editing, or was put into edit state because EdicionAutomatica is set.
  bool Editar();

 signals:
  // Every event, with the field for CampoCambiado (nullptr otherwise).
  void EventoDatos(TEventoDatos evento, TCampo* campo);
  // Data shown may differ: every event but EstadoCambiado and
  // ActualizarRegistro; the field only when one field changed.
  void DatosCambiados(TCampo* campo);
  void EstadoCambiado();
  // About to post: write pending text into the fields now.
  void ActualizarDatos();

 private:
  friend class TConjuntoDatos;
  friend class TEnlaceMaestro;

  void Notificar(TEventoDatos evento, TCampo* campo);

  TConjuntoDatos* conjunto_ = nullptr;
  bool edicionAutomatica_ = true;
  std::vector<TEnlaceMaestro*> enlaces_;  // master links that use this source
};
