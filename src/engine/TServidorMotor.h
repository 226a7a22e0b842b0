// The in-process database server: switched on and off at run time, it
// carries the server name, the extension of table files, the size of the
// temporary storage and the SQL engine, and it counts the cursors open in
// every database of its sessions.
//
// Ownership: the server does not own its sessions. A session registers with
// its server; destroying the server switches it off and leaves its sessions
// without a server.
#pragma once

#include <QString>
#include <vector>

#include "TMotorSQL.h"

class TSesion;

class TServidorMotor {
 public:
  TServidorMotor() = default;
  ~TServidorMotor();
  TServidorMotor(const TServidorMotor&) = delete;
  TServidorMotor& operator=(const TServidorMotor&) = delete;

  QString ObtenerNombreServidor() const { return nombre_; }
  void FijarNombreServidor(const QString& nombre) { nombre_ = nombre; }
  // Extension of the database file of every database folder ("nx1").
  QString ObtenerExtensionTablas() const { return extension_; }
  void FijarExtensionTablas(const QString& extension) { extension_ = extension; }
  // Memory for temporary tables and sorting, in megabytes; beyond it the
  // engine spills to temporary files. Applied to databases opened later.
  int ObtenerAlmacenTemporalMB() const { return almacenTemporal_; }
  void FijarAlmacenTemporalMB(int megabytes) { almacenTemporal_ = megabytes; }

  TMotorSQL& MotorSQL() { return motor_; }
  const TMotorSQL& MotorSQL() const { return motor_; }

  void Activar() { activo_ = true; }
  // Switches every session off (closing their databases and queries) first.
  void Desactivar();
  bool Activo() const { return activo_; }

  // Queries with an open cursor in every database of every session.
  int NumeroCursoresAbiertos() const;

 private:
  friend class TSesion;
  QString nombre_ = QStringLiteral("INTERNO");
  QString extension_ = QStringLiteral("nx1");
  int almacenTemporal_ = 50;
  bool activo_ = false;
  TMotorSQL motor_;
  std::vector<TSesion*> sesiones_;
};
