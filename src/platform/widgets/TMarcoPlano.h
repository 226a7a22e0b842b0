// The flat frame of data controls, drawn by the control itself: one pixel of
// the frame colour, two of dark blue while the control has the cursor. It
// looks as the style sheet "border: 1px solid <colour>" (":focus" 2px solid
// #0a246a) did, which costs far more to apply than to paint.
#pragma once

#include <QColor>
#include <QLineEdit>

namespace MarcoPlano {

// Width of the frame now: 2 with the cursor in the control, else 1.
int Ancho(const QWidget& control);
// The dark blue of the frame while the control has the cursor.
QColor ColorCursor();
// Paints the frame over the control's edges (the colour is the frame colour
// without the cursor).
void Pintar(QWidget& control, const QColor& color);

}  // namespace MarcoPlano

// A line edit that draws the flat frame itself while FijarMarco(true, ...):
// the editor of controls made of parts (a date's, beside its button).
class TLineaMarcoPlano : public QLineEdit {
 public:
  explicit TLineaMarcoPlano(QWidget* padre = nullptr) : QLineEdit(padre) {}

  void FijarMarco(bool visible, const QColor& color);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  void AjustarMargenes();

  bool marco_ = false;
  QColor color_;
};
