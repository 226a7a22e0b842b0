// TArbolEDF: the explorer beside the form, a two-column tree ("Punto",
// "Descripción") of the open builder's record node, its visible points from
// 1 on and their visible subpoints. Choosing a node scrolls the form to that
// point. The tree rebuilds itself whenever its administrator opens a builder
// or changes its view: it occupies the administrator's two internal slots,
// passes every notification on to their earlier occupants, and hands the
// slots back when it is unlinked or destroyed.
//
// Node data (Qt::UserRole): 0 for the record node; point i gives i + 1 in the
// low word; subpoint j of it adds j + 1 in the high word.
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "TedfAdministrador.h"

class TArbolEDF : public QTreeWidget {
  Q_OBJECT
 public:
  using TAlCambiarNodo = std::function<void(QTreeWidgetItem* actual, QTreeWidgetItem* anterior)>;

  explicit TArbolEDF(QWidget* padre = nullptr);
  ~TArbolEDF() override;

  bool ObtenerActivo() const { return activo_; }
  // With an administrator: true fills, false empties.
  void FijarActivo(bool activo);
  TedfAdministrador* ObtenerAdministrador() const { return administrador_; }
  void FijarAdministrador(TedfAdministrador* administrador);
  static QString ObtenerAVersion() { return QStringLiteral("5.00 (SQLite 3)"); }
  void FijarAVersion(const QString&) {}

  // The user's handler, called after the tree's own handling of a focus change.
  TAlCambiarNodo OnFocusedNodeChanged;

  // Builds the nodes of the open builder (nothing without one or while not Activo).
  void Llenar();
  void Limpiar() { clear(); }
  // The node data of an item (see above).
  static int DatoNodo(const QTreeWidgetItem* nodo);

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CambioNodo(QTreeWidgetItem* actual, QTreeWidgetItem* anterior);
  void Desvincular();

  struct TManejadorAbrirCerrar;
  struct TManejadorVista;

  bool activo_ = false;
  QPointer<TedfAdministrador> administrador_;
  QMetaObject::Connection destruido_;
};
