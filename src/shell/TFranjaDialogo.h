// The white strip at the top of the record-file dialogs: a bold title, a text
// under it and the program's picture at the right, over a separating line.
#pragma once

#include <QWidget>

class QLabel;

class TFranjaDialogo : public QWidget {
  Q_OBJECT

 public:
  TFranjaDialogo(const QString& titulo, const QString& texto, QWidget* padre = nullptr);

  QString Titulo() const;
  QString Texto() const;

 private:
  QLabel* titulo_;
  QLabel* texto_;
};
