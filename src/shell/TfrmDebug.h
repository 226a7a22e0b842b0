// The debug window, opened by the start-up sequence when the program starts
// with "-debug": caption "Debug", always on top, no title-bar buttons, and a
// read-only text area in "Courier New" with both scroll bars and no wrapping.
// While it exists it is the log's change listener: every new log line puts
// the whole log into its text area (which starts empty).
#pragma once

#include <QWidget>

class QPlainTextEdit;

class TfrmDebug : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmDebug(QWidget* padre = nullptr);
  // Removes itself as the log's listener.
  ~TfrmDebug() override;

  // Replaces the text area's content with all current log lines.
  void CambiarOperacion();
  QString Texto() const;
  QPlainTextEdit* AreaTexto() const { return texto_; }

 private:
  QPlainTextEdit* texto_;
};
