#include "TfrmDebug.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "FControlador.h"
#include "TBitacora.h"

TfrmDebug::TfrmDebug(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      texto_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmDebug"));
  setWindowTitle(QStringLiteral("Debug"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(640, 360);
  texto_->setObjectName(QStringLiteral("memDebug"));
  texto_->setReadOnly(true);
  texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
  texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fija(QStringLiteral("Courier New"), 9);
  fija.setStyleHint(QFont::TypeWriter);
  fija.setFixedPitch(true);
  texto_->setFont(fija);
  auto* distribucion = new QVBoxLayout(this);
  distribucion->setContentsMargins(0, 0, 0, 0);
  distribucion->addWidget(texto_);
  TControlador::Actual().Bitacora().FijarAlCambiar([this] { CambiarOperacion(); });
}

TfrmDebug::~TfrmDebug() {
  if (TControlador::Existe()) TControlador::Actual().Bitacora().FijarAlCambiar({});
}

void TfrmDebug::CambiarOperacion() {
  texto_->setPlainText(TControlador::Actual().Bitacora().Lineas().join(QLatin1Char('\n')));
  texto_->moveCursor(QTextCursor::End);
}

QString TfrmDebug::Texto() const { return texto_->toPlainText(); }
