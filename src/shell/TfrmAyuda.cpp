/*
 * Shows an HTML help file in a text browser beside a contents list, with a search box above both.
 * The constructor reads the file and builds the list from the anchored second-level headings. It
 * keeps their anchors in anclas_ at the same indices as the list rows, which IrAContenido relies
 * on. Buscar highlights every match and moves the cursor to the next one. A single window is kept
 * through a guarded pointer: Mostrar reuses it while it exists and creates a new one once the
 * window, deleted on close, is gone.
 */
#include "TfrmAyuda.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The QPointer turns null when the window is deleted, which WA_DeleteOnClose makes happen on
// close, so the next Mostrar builds a fresh window.
QPointer<TfrmAyuda>& Actual() {
  static QPointer<TfrmAyuda> ventana;
  return ventana;
}

// Tags are stripped first, then the remainder is parsed as HTML so entities become characters;
// simplified() collapses line breaks and runs of spaces into single spaces.
QString TextoPlano(QString html) {
  html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  QTextDocument documento;
  documento.setHtml(html);
  return documento.toPlainText().simplified();
}

}  // namespace

TfrmAyuda::TfrmAyuda(const QString& archivo, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmAyuda"));
  setWindowTitle(QStringLiteral("Ayuda de Vedav"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1000, 680);

  contenidos_ = new QListWidget(this);
  contenidos_->setAccessibleName(QStringLiteral("Contenido"));
  contenidos_->setWordWrap(true);
  contenidos_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  documento_ = new QTextBrowser(this);
  documento_->setOpenExternalLinks(true);
  documento_->setAccessibleName(QStringLiteral("Ayuda"));
  busqueda_ = new QLineEdit(this);
  busqueda_->setClearButtonEnabled(true);
  busqueda_->setAccessibleName(QStringLiteral("Buscar"));
  auto* etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
  etiqueta->setBuddy(busqueda_);
  auto* siguiente = new QPushButton(QStringLiteral("&Siguiente"), this);
  siguiente->setAutoDefault(false);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Cerrar"));

  auto* izquierda = new QWidget(this);
  auto* capaIzquierda = new QVBoxLayout(izquierda);
  capaIzquierda->setContentsMargins(0, 0, 0, 0);
  capaIzquierda->addWidget(new QLabel(QStringLiteral("Contenido"), izquierda));
  capaIzquierda->addWidget(contenidos_);
  auto* division = new QSplitter(this);
  division->addWidget(izquierda);
  division->addWidget(documento_);
  division->setStretchFactor(1, 1);
  division->setSizes({300, 700});

  auto* fila = new QHBoxLayout;
  fila->addWidget(etiqueta);
  fila->addWidget(busqueda_, 1);
  fila->addWidget(siguiente);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(fila);
  capa->addWidget(division, 1);
  capa->addWidget(botones);

  QFile entrada(archivo);
  QString html;
  // A missing, unreadable or empty file all leave html empty and get the fallback message.
  if (entrada.open(QIODevice::ReadOnly)) html = QString::fromUtf8(entrada.readAll());
  if (html.isEmpty())
    html = QStringLiteral("<p>No se encontró el archivo de ayuda.</p>");
  documento_->setHtml(html);

  // The contents list: every second-level heading that carries an anchor.
  static const QRegularExpression kTitulo(QStringLiteral("<h2[^>]*id=\"([^\"]+)\"[^>]*>(.*?)</h2>"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
  // A heading needs an id in double quotes. The lazy (.*?) with DotMatchesEverything stops at the
  // first </h2>, even across lines. Anchors and rows are appended together, so their indices
  // match.
  for (auto it = kTitulo.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(1) == QStringLiteral("contenido")) continue;  // the page's own list of contents
    anclas_ << m.captured(1);
    contenidos_->addItem(TextoPlano(m.captured(2)));
  }

  connect(contenidos_, &QListWidget::currentRowChanged, this, &TfrmAyuda::IrAContenido);
  // Enter, the Siguiente button and F3 all rerun Buscar with the box's text; each run starts after
  // the current selection, so repeats step through the matches.
  connect(busqueda_, &QLineEdit::returnPressed, this, [this] { Buscar(busqueda_->text()); });
  connect(siguiente, &QPushButton::clicked, this, [this] { Buscar(busqueda_->text()); });
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* f3 = new QShortcut(QKeySequence::FindNext, this);
  connect(f3, &QShortcut::activated, this, [this] { Buscar(busqueda_->text()); });
  auto* buscar = new QShortcut(QKeySequence::Find, this);
  connect(buscar, &QShortcut::activated, busqueda_, [this] {
    busqueda_->setFocus();
    busqueda_->selectAll();
  });
}

TfrmAyuda* TfrmAyuda::Mostrar(const QString& archivo, QWidget* padre) {
  // The file argument is read only when the window is created; while a window exists, it is
  // brought forward as it is.
  if (!Actual()) Actual() = new TfrmAyuda(archivo, padre);
  Actual()->show();
  Actual()->raise();
  Actual()->activateWindow();
  return Actual();
}

int TfrmAyuda::Buscar(const QString& texto) {
  QList<QTextEdit::ExtraSelection> marcas;
  if (texto.isEmpty()) {
    documento_->setExtraSelections(marcas);
    return 0;
  }
  QTextDocument* doc = documento_->document();
  // Without flags, QTextDocument::find ignores case; passing the previous cursor continues after
  // its selection, so each match is collected once.
  for (QTextCursor c = doc->find(texto); !c.isNull(); c = doc->find(texto, c)) {
    QTextEdit::ExtraSelection marca;
    marca.cursor = c;
    marca.format.setBackground(QColor(255, 230, 90));
    marcas << marca;
  }
  documento_->setExtraSelections(marcas);
  if (marcas.isEmpty()) return 0;
  // Searching from the browser's cursor picks the match after the current selection, and past the
  // last one it wraps to the first. Example: with three matches and the third selected, the call
  // selects the first and returns 3.
  QTextCursor siguiente = doc->find(texto, documento_->textCursor());
  if (siguiente.isNull()) siguiente = marcas.first().cursor;
  documento_->setTextCursor(siguiente);
  documento_->ensureCursorVisible();
  return int(marcas.size());
}

QStringList TfrmAyuda::Contenidos() const {
  QStringList textos;
  for (int i = 0; i < contenidos_->count(); ++i) textos << contenidos_->item(i)->text();
  return textos;
}

void TfrmAyuda::IrAContenido(int indice) {
  // currentRowChanged gives -1 when no row is current; rows outside anclas_ are ignored.
  if (indice < 0 || indice >= anclas_.size()) return;
  documento_->scrollToAnchor(anclas_.at(indice));
}
