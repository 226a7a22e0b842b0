// The About box: caption "Acerca de " + the application name; over a picture
// (the splash window's, when it exists) the application's icon, its name in
// bold, the version text and the credits in small print; the line and the
// paragraph that name the maker's systems area; the user's login name
// ("usuario_sin_nombre" when it cannot be read); the buttons "&Aceptar"
// (default and Escape) and "&Contactar al Soporte Técnico", which sends the
// support mail.
#pragma once

#include <QDialog>

class TfrmAcercaDe : public QDialog {
  Q_OBJECT

 public:
  // The credits line the main window passes.
  static constexpr const char* kCreditos =
      "Programación y diseño: Área de Sistemas de ORVALEN. Contenido del formulario: Dirección de Posgrado.";

  TfrmAcercaDe(const QString& nombre, const QString& version, const QString& creditos, QWidget* padre = nullptr);

  // Shows the box modally, centred on its parent, through the interaction
  // service.
  static void Mostrar(const QString& nombre, const QString& version, const QString& creditos,
                      QWidget* padre = nullptr);

  // The login name, or "usuario_sin_nombre" when it cannot be read.
  static QString Usuario();
  // The organisation named as developer: "Organizacion/Nombre" of the
  // settings (the system-wide file an organisation edits), "ORVALEN" unset.
  static QString Organizacion();

 private:
  void Contactar();
};
