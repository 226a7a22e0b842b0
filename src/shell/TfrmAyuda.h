// The help window of "Contenidos" (F1): the help file (an HTML document) with
// its contents list on the left, built from the document's second-level
// headings, internal links, and a search within the page that highlights
// every match and moves to the next one (Enter or F3). One window at a time;
// asking again brings it to the front.
#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QTextBrowser;

class TfrmAyuda : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmAyuda(const QString& archivo, QWidget* padre = nullptr);

  // Shows the window for the file (creating it the first time) and gives it.
  static TfrmAyuda* Mostrar(const QString& archivo, QWidget* padre = nullptr);

  // Highlights every match of the text and selects the next one after the
  // cursor (wrapping around); gives the number of matches.
  int Buscar(const QString& texto);
  // The contents: the headings' texts, in order.
  QStringList Contenidos() const;
  void IrAContenido(int indice);

  QTextBrowser* Documento() const { return documento_; }
  QLineEdit* CampoBusqueda() const { return busqueda_; }

 private:
  QListWidget* contenidos_;
  QTextBrowser* documento_;
  QLineEdit* busqueda_;
  QStringList anclas_;
};
