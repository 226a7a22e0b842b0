/*
 * A top-level window that mirrors the log. The constructor registers CambiarOperacion as the log's
 * change callback, and each call replaces the whole text with every current log line and scrolls
 * to the newest. The destructor clears the callback, so the log stops calling into the window once
 * it is gone.
 */
#include "TfrmDebug.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "FControlador.h"
#include "TBitacora.h"

TfrmDebug::TfrmDebug(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      texto_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmDebug"));
  setWindowTitle(QStringLiteral("Debug"));
  // Closing this window, even as the last one visible, does not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(640, 300);
  // Along the bottom of the screen, clear of the splash window in the middle.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->availableGeometry();
    // Puts the window's bottom on the area's last row. For example, an area spanning rows 0..1039
    // and a height of 300 give y = 1039 - 300 + 1 = 740.
    move(area.left(), area.bottom() - height() + 1);
  }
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
  // The Existe check covers a window destroyed after the controller is gone.
  if (TControlador::Existe()) TControlador::Actual().Bitacora().FijarAlCambiar({});
}

void TfrmDebug::CambiarOperacion() {
  texto_->setPlainText(TControlador::Actual().Bitacora().Lineas().join(QLatin1Char('\n')));
  // Newest line in view, read from its start.
  texto_->verticalScrollBar()->setValue(texto_->verticalScrollBar()->maximum());
  texto_->horizontalScrollBar()->setValue(0);
}

QString TfrmDebug::Texto() const { return texto_->toPlainText(); }
