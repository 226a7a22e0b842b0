/*
 * Builds the white strip at the top of a dialog: a bold, wrapping title and a wrapping text
 * stacked on the left, the 40×40 picture top-aligned on the right, and a sunken horizontal line
 * under them. Titulo and Texto read the labels back.
 */
#include "TFranjaDialogo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "TImagenes.h"

TFranjaDialogo::TFranjaDialogo(const QString& titulo, const QString& texto, QWidget* padre) : QWidget(padre) {
  // Without autoFillBackground, the palette's white Window colour would not be painted behind the
  // children.
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  paleta.setColor(QPalette::WindowText, Qt::black);
  setPalette(paleta);

  titulo_ = new QLabel(titulo, this);
  QFont negrita = titulo_->font();
  negrita.setBold(true);
  titulo_->setFont(negrita);
  titulo_->setWordWrap(true);  // a large font wraps it rather than cut it
  texto_ = new QLabel(texto, this);
  texto_->setWordWrap(true);
  auto* imagen = new QLabel(this);
  imagen->setPixmap(PixmapImagen(QStringLiteral("VEDAV"), QSize(40, 40), devicePixelRatioF()));

  auto* textos = new QVBoxLayout;
  textos->addWidget(titulo_);
  textos->addWidget(texto_);
  auto* fila = new QHBoxLayout;
  fila->setContentsMargins(12, 8, 12, 8);
  fila->addLayout(textos, 1);
  fila->addWidget(imagen, 0, Qt::AlignTop);
  auto* linea = new QFrame(this);
  linea->setFrameShape(QFrame::HLine);
  linea->setFrameShadow(QFrame::Sunken);
  auto* todo = new QVBoxLayout(this);
  // Zero outer margins and spacing let the white strip and its line reach the dialog's edges.
  todo->setContentsMargins(0, 0, 0, 0);
  todo->setSpacing(0);
  todo->addLayout(fila);
  todo->addWidget(linea);
}

QString TFranjaDialogo::Titulo() const { return titulo_->text(); }
QString TFranjaDialogo::Texto() const { return texto_->text(); }
