// Checks of what a window shows, shared by the layout tests: no two shown
// sibling widgets overlap, no label's text and no input box's longest value
// is cut, no button is smaller than its caption asks, no grid column is
// narrower than its title.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <utility>

#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TPanelContenedor.h"

// Text fields up to this length hold codes (a year, pages) and are shown whole.
inline constexpr int kLongitudCodigo = 10;

inline QString Camino(const QWidget* w) {
  QString ruta;
  for (; w; w = w->parentWidget())
    ruta.prepend(QStringLiteral("/%1(%2)").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()));
  return ruta;
}

// Shown widgets laid out side by side in one parent do not overlap. Widgets
// of a scroll area (viewport, bars, corner) and of a splitter (handles) are
// the toolkit's own and stay out.
inline void SinSolapes(const QWidget& padre, QStringList& faltas) {
  QList<const QWidget*> hijos;
  for (const QWidget* hijo : padre.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
    if (hijo->isVisible() && !hijo->isWindow() && !hijo->geometry().isEmpty()) hijos.push_back(hijo);
  const bool propios = padre.inherits("QAbstractScrollArea") || padre.inherits("QSplitter") ||
                       padre.inherits("QMainWindow") || padre.inherits("QToolBar") || padre.inherits("QHeaderView");
  if (!propios)
    for (qsizetype i = 0; i < hijos.size(); ++i)
      for (qsizetype j = i + 1; j < hijos.size(); ++j)
        if (hijos[i]->geometry().intersects(hijos[j]->geometry()))
          faltas << Camino(hijos[i]) + QStringLiteral(" ∩ ") + Camino(hijos[j]);
  for (const QWidget* hijo : hijos) SinSolapes(*hijo, faltas);
}

// Every shown control of a form's container lies whole inside it.
inline void DentroDeSusContenedores(const QWidget& ventana, QStringList& faltas) {
  for (const TPanelContenedor* contenedor : ventana.findChildren<const TPanelContenedor*>()) {
    if (!contenedor->isVisible()) continue;
    for (const QWidget* control : contenedor->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->isVisible() && !contenedor->rect().contains(control->geometry()))
        faltas << Camino(control) + QStringLiteral(" %1,%2 %3x%4 fuera de su contenedor de %5x%6")
                                        .arg(control->x())
                                        .arg(control->y())
                                        .arg(control->width())
                                        .arg(control->height())
                                        .arg(contenedor->width())
                                        .arg(contenedor->height());
  }
}

// The longest text an input box is made for: a date in the date format, an
// amount with all its digits, a short code as many digits as its field's
// length; empty for free text, which scrolls inside its box.
inline QString TextoMasLargo(const QWidget& caja) {
  if (qobject_cast<const TFechaDatos*>(&caja)) return QDate(2000, 12, 28).toString(TFechaDatos::Formato());
  auto* edicion = qobject_cast<const TEdicionDatos*>(&caja);
  if (!edicion || qobject_cast<const TEdicionBotonDatos*>(&caja)) return {};
  if (edicion->validator() && edicion->LongitudMaxima() > 0)
    return QString(edicion->LongitudMaxima(), u'9') + edicion->locale().decimalPoint() + QStringLiteral("9999");
  if (edicion->maxLength() <= kLongitudCodigo) return QString(edicion->maxLength(), u'0');
  return {};
}

// Every shown label's text is whole: a one-line label is as wide and as high
// as its text, each line of a wrapped one fits its width and all the lines
// its height. Every input box shows its longest text.
inline void TextosEnteros(const QWidget& ventana, QStringList& faltas) {
  for (const QLabel* etiqueta : ventana.findChildren<const QLabel*>()) {
    if (!etiqueta->isVisible() || etiqueta->text().trimmed().isEmpty()) continue;
    QString texto = etiqueta->text();
    if (etiqueta->textFormat() == Qt::RichText ||
        (etiqueta->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
      QTextDocument documento;
      documento.setHtml(texto);
      texto = documento.toPlainText();
    }
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QFontMetrics medidas(etiqueta->font());
    const QRect caja = etiqueta->contentsRect();
    bool entra = true;
    if (etiqueta->wordWrap()) {
      const QRect texto_ = medidas.boundingRect(QRect(0, 0, caja.width(), 100000), Qt::TextWordWrap, texto);
      entra = texto_.width() <= caja.width() && texto_.height() <= caja.height();
    } else {
      entra = medidas.horizontalAdvance(texto) <= caja.width() && medidas.height() <= caja.height();
    }
    if (!entra) faltas << Camino(etiqueta) + QStringLiteral(" «") + texto + QStringLiteral("»");
  }
  for (const QWidget* caja : ventana.findChildren<const QWidget*>()) {
    if (!caja->isVisible()) continue;
    const QString texto = TextoMasLargo(*caja);
    if (texto.isEmpty()) continue;
    const QLineEdit* editor = qobject_cast<const QLineEdit*>(caja) ? qobject_cast<const QLineEdit*>(caja)
                                                                    : caja->findChild<const QLineEdit*>();
    QStyleOptionFrame opcion;
    opcion.initFrom(editor);
    opcion.lineWidth = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, editor) : 0;
    const QRect area = editor->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, editor)
                           .marginsRemoved(editor->textMargins());
    // QLineEdit keeps 2 pixels of its own on each side of the text.
    const int necesita = editor->fontMetrics().horizontalAdvance(texto) + 4;
    if (area.width() < necesita)
      faltas << Camino(caja) + QStringLiteral(" «%1» %2 < %3").arg(texto).arg(area.width()).arg(necesita);
  }
  // Buttons and check boxes hold their captions (a push button's hint has a
  // floor of its own, so its text and icon are measured instead).
  for (const QAbstractButton* boton : ventana.findChildren<const QAbstractButton*>()) {
    if (!boton->isVisible() || boton->text().isEmpty() || boton->inherits("QToolButton")) continue;
    QSize pide = boton->sizeHint();
    if (boton->inherits("QPushButton")) {
      QString texto = boton->text();
      texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      const int icono = boton->icon().isNull() ? 0 : boton->iconSize().width() + 4;
      pide = QSize(boton->fontMetrics().horizontalAdvance(texto) + icono + 2, boton->fontMetrics().height());
    }
    if (boton->width() < pide.width() || boton->height() < pide.height())
      faltas << Camino(boton) + QStringLiteral(" «%1» %2x%3 < %4x%5")
                                    .arg(boton->text())
                                    .arg(boton->width())
                                    .arg(boton->height())
                                    .arg(pide.width())
                                    .arg(pide.height());
  }
  // A check box's or radio button's caption fits the room its style leaves
  // beside the mark.
  for (const QAbstractButton* boton : ventana.findChildren<const QAbstractButton*>()) {
    const bool casilla = qobject_cast<const QCheckBox*>(boton) != nullptr;
    if (!boton->isVisible() || boton->text().isEmpty() || (!casilla && !qobject_cast<const QRadioButton*>(boton)))
      continue;
    QStyleOptionButton opcion;
    opcion.initFrom(boton);
    opcion.text = boton->text();
    const QRect area = boton->style()->subElementRect(
        casilla ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opcion, boton);
    QString texto = boton->text();
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QFontMetrics medidas = boton->fontMetrics();
    // The style draws the caption a few pixels into that room.
    const int necesita = medidas.horizontalAdvance(texto) + 4;
    if (area.width() < necesita || area.height() < medidas.height())
      faltas << Camino(boton) + QStringLiteral(" «%1» %2 < %3").arg(boton->text()).arg(area.width()).arg(necesita);
  }
  // Grid captions are whole too.
  for (const QTableView* tabla : ventana.findChildren<const QTableView*>()) {
    if (!tabla->isVisible()) continue;
    const QHeaderView* titulos = tabla->horizontalHeader();
    for (int c = 0; c < titulos->count(); ++c)
      if (!titulos->isSectionHidden(c) && titulos->sectionSize(c) < titulos->sectionSizeHint(c))
        faltas << Camino(tabla) + QStringLiteral(" «") +
                      tabla->model()->headerData(c, Qt::Horizontal).toString() + QStringLiteral("»");
  }
}

// Every shown combo box of a fixed list shows the longest of its items whole
// (a list of record titles is free text, and scrolls like a text box); a
// list of the fonts installed, only its current one.
inline void ListasEnteras(const QWidget& ventana, QStringList& faltas) {
  for (const QComboBox* lista : ventana.findChildren<const QComboBox*>()) {
    if (!lista->isVisible() || lista->count() == 0) continue;
    QStyleOptionComboBox opcion;
    opcion.initFrom(lista);
    opcion.editable = lista->isEditable();
    const int area =
        lista->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista).width();
    int necesita = 0;
    QString mayor;
    const bool fuentes = qobject_cast<const QFontComboBox*>(lista) != nullptr;
    const int desde = fuentes ? std::max(lista->currentIndex(), 0) : 0;
    const int hasta = fuentes ? desde + 1 : lista->count();
    for (int i = desde; i < hasta; ++i) {
      const int icono = lista->itemIcon(i).isNull() ? 0 : lista->iconSize().width() + 4;
      const int ancho = lista->fontMetrics().horizontalAdvance(lista->itemText(i)) + icono;
      if (ancho > necesita) std::tie(necesita, mayor) = std::make_pair(ancho, lista->itemText(i));
    }
    if (area < necesita)
      faltas << Camino(lista) + QStringLiteral(" «%1» %2 < %3").arg(mayor).arg(area).arg(necesita);
  }
}
