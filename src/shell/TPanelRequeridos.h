// The dockable "Información requerida" panel: the missing-information report
// of the record, one line per line of the report. Lines beginning with "!!"
// (the record) and "!" (one activity: "!Vedav N: ...") are bold group
// headings; the others are the items under the last heading. Activating an
// item tells the owner which activity (the N of its heading, 1 for the first;
// 0 when there is none) and which line. "Actualizar" asks the owner for the
// report again; "Copiar" puts the list on the clipboard as plain text.
//
// The panel never scans by itself: the owner refreshes it when it is shown
// and on demand.
#pragma once

#include <QDockWidget>
#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TPanelRequeridos : public QDockWidget {
  Q_OBJECT

 public:
  using TAlActivar = std::function<void(int actividad, const QString& linea)>;

  explicit TPanelRequeridos(QWidget* padre = nullptr);

  // Replaces the list with the report's lines.
  void FijarLineas(const QStringList& lineas);
  // The list as plain text (headings without their marks), one line each.
  QString Texto() const;
  // Number of items (not headings) shown.
  int CantidadItems() const;
  QTreeWidget* Lista() const { return lista_; }

  TAlActivar AlActivar;
  std::function<void()> AlActualizar;

  // Activates the item at the position among the items (0 first).
  void ActivarItem(int indice);
  void Copiar();

 private:
  void Activado(QTreeWidgetItem* item);

  QTreeWidget* lista_;
  QLabel* vacio_;
};
