// A session of a server: switched on and off, it carries the named aliases
// (name -> folder) and the databases bound to it. Every open database of the
// session has each alias attached under the alias name, so a query names a
// table of an aliased database as "ALIAS.Tabla". Aliased databases are
// attached read-only.
//
// Ownership: the session does not own its server nor its databases; both
// sides unregister on destruction.
#pragma once

#include <QMap>
#include <QString>
#include <vector>

class TServidorMotor;
class TBaseDatos;

class TSesion {
 public:
  explicit TSesion(TServidorMotor* servidor = nullptr);
  ~TSesion();
  TSesion(const TSesion&) = delete;
  TSesion& operator=(const TSesion&) = delete;

  TServidorMotor* ObtenerServidor() const { return servidor_; }
  // Switches the session off before changing its server.
  void FijarServidor(TServidorMotor* servidor);

  // Switches the server on too. Throws 10200 when there is no server.
  void Activar();
  // Closes every database of the session first.
  void Desactivar();
  bool Activa() const { return activa_; }

  // Adds or replaces an alias; every open database attaches it at once.
  // The name must be a plain identifier (letters, digits, "_"), else 10202
  // and nothing changes.
  // Attaching a folder without a database file raises 10018 (the alias
  // stays defined and databases opened later raise the same error).
  void AgregarAlias(const QString& nombre, const QString& carpeta);
  // Removes an alias and detaches it from every open database; false when
  // there was no such alias.
  bool EliminarAlias(const QString& nombre);
  bool ExisteAlias(const QString& nombre) const;
  QString CarpetaAlias(const QString& nombre) const;
  // Aliases by upper-case name, with their names as given and folders.
  struct TAlias {
    QString Nombre;
    QString Carpeta;
  };
  QList<TAlias> Alias() const { return alias_.values(); }

  int NumeroCursoresAbiertos() const;

  // Whether a name can be an alias: letters, digits and "_", not starting
  // with a digit.
  static bool NombreAliasValido(const QString& nombre);

 private:
  friend class TBaseDatos;
  friend class TServidorMotor;
  TServidorMotor* servidor_ = nullptr;
  bool activa_ = false;
  QMap<QString, TAlias> alias_;
  std::vector<TBaseDatos*> bases_;
};
