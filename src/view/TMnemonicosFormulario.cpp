#include "TMnemonicosFormulario.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QHash>
#include <algorithm>
#include <functional>
#include <vector>

#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"

namespace {

// What a label or button carried before letters were dealt: its text without
// the mnemonic ("&&" kept), its own letter, and the text last put on it (a
// different text means the form set a new one).
const char* const kLimpio = "vedavMnemonicoLimpio";
const char* const kPropia = "vedavMnemonicoPropio";
const char* const kPuesto = "vedavMnemonicoPuesto";

QString Texto(const QWidget& w) {
  if (auto* etiqueta = qobject_cast<const QLabel*>(&w)) return etiqueta->text();
  if (auto* boton = qobject_cast<const QAbstractButton*>(&w)) return boton->text();
  return {};
}

void FijarTexto(QWidget& w, const QString& texto) {
  if (Texto(w) == texto) return;
  if (auto* etiqueta = qobject_cast<QLabel*>(&w))
    etiqueta->setText(texto);
  else if (auto* boton = qobject_cast<QAbstractButton*>(&w))
    boton->setText(texto);
}

// The text without its mnemonic ampersand; "&&" (a shown "&") stays.
QString SinLetra(const QString& texto) {
  QString limpio;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto[i] == u'&') {
      if (i + 1 < texto.size() && texto[i + 1] == u'&') {
        limpio += QStringLiteral("&&");
        ++i;
      }
      continue;
    }
    limpio += texto[i];
  }
  return limpio;
}

bool Tecleable(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }

// Whether the widget bears a mnemonic that works: a label needs a buddy.
bool ConMnemonicoActivo(const QWidget& w) {
  if (auto* etiqueta = qobject_cast<const QLabel*>(&w)) return etiqueta->buddy() != nullptr;
  return qobject_cast<const QAbstractButton*>(&w) != nullptr;
}

// The labels with a buddy and the buttons among a widget's descendants.
void Recoger(QWidget& raiz, std::vector<QWidget*>& etiquetas, std::vector<QWidget*>& botones) {
  for (QWidget* w : raiz.findChildren<QWidget*>()) {
    if (auto* etiqueta = qobject_cast<QLabel*>(w); etiqueta && etiqueta->buddy())
      etiquetas.push_back(w);
    else if (qobject_cast<QAbstractButton*>(w) && !Texto(*w).isEmpty())
      botones.push_back(w);
  }
}

void EnOrdenLectura(std::vector<QWidget*>& lista) {
  std::stable_sort(lista.begin(), lista.end(), [](const QWidget* a, const QWidget* b) {
    const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
    return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
  });
}

// Whether the widget is shown and at least partly inside the visible area
// of the scroll box.
bool EnVista(const QWidget& w, const QScrollArea& caja) {
  if (!w.isVisible()) return false;
  const QWidget* area = caja.viewport();
  const QRect rect(w.mapTo(area, QPoint()), w.size());
  return rect.intersects(area->rect());
}

void Repartir(TScrollBoxContenedor& externo, TScrollBoxContenedor& interno) {
  QWidget* ventana = externo.window();
  QSet<QChar> tomadas = MnemonicosDeVentana(*ventana, &externo);
  // The docked navigator first (always in sight), then the labels of the
  // fields, then the buttons, each in reading order.
  std::vector<QWidget*> etiquetas, botones;
  for (QWidget* fijo : externo.Lienzo()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (fijo != &interno && !interno.isAncestorOf(fijo)) Recoger(*fijo, etiquetas, botones);
  const size_t fijas = etiquetas.size(), fijos = botones.size();
  Recoger(*interno.Lienzo(), etiquetas, botones);
  std::vector<QWidget*> orden(etiquetas.begin(), etiquetas.begin() + qsizetype(fijas));
  orden.insert(orden.end(), botones.begin(), botones.begin() + qsizetype(fijos));
  std::vector<QWidget*> resto(etiquetas.begin() + qsizetype(fijas), etiquetas.end());
  EnOrdenLectura(resto);
  orden.insert(orden.end(), resto.begin(), resto.end());
  resto.assign(botones.begin() + qsizetype(fijos), botones.end());
  EnOrdenLectura(resto);
  orden.insert(orden.end(), resto.begin(), resto.end());
  struct TAspirante {
    QWidget* w;
    QString limpio;
    std::vector<qsizetype> candidatos;
    qsizetype elegida = -1;
  };
  std::vector<TAspirante> aspirantes;
  for (QWidget* w : orden) {
    const QString actual = Texto(*w);
    if (w->property(kPuesto).toString() != actual || !w->property(kLimpio).isValid()) {
      // A field's title is the definition's text, shown as written: an "&"
      // in it is a character, not a mnemonic.
      const bool literal = qobject_cast<QLabel*>(w) && interno.isAncestorOf(w);
      w->setProperty(kLimpio, literal ? QString(actual).replace(u'&', QStringLiteral("&&")) : SinLetra(actual));
      w->setProperty(kPropia, literal ? QString() : QString(LetraMnemonico(actual)));
    }
    TAspirante a{w, w->property(kLimpio).toString(), {}};
    const bool dentro = interno.isAncestorOf(w) ? EnVista(*w, interno) : w->isVisible();
    const QString propia = w->property(kPropia).toString();
    if (dentro && w->isEnabled()) a.candidatos = CandidatosMnemonico(a.limpio, propia.isEmpty() ? QChar() : propia[0]);
    aspirantes.push_back(std::move(a));
  }
  // As many as the letters allow get one (a matching by augmenting paths),
  // each its most preferred where it can: earlier ones may give theirs up
  // for another of their own so that a later one gets any.
  QHash<QChar, size_t> duenos;
  std::function<bool(size_t, QSet<QChar>&)> asignar = [&](size_t k, QSet<QChar>& probadas) {
    TAspirante& a = aspirantes[k];
    for (int pasada = 0; pasada < 2; ++pasada)
      for (qsizetype i : a.candidatos) {
        const QChar c = a.limpio[i].toLower();
        if (tomadas.contains(c) || probadas.contains(c)) continue;
        const auto dueno = duenos.constFind(c);
        if (pasada == 0 && dueno != duenos.constEnd()) continue;  // free letters first
        probadas.insert(c);
        if (dueno == duenos.constEnd() || asignar(*dueno, probadas)) {
          duenos[c] = k;
          a.elegida = i;
          return true;
        }
      }
    return false;
  };
  for (size_t k = 0; k < aspirantes.size(); ++k) {
    QSet<QChar> probadas;
    asignar(k, probadas);
  }
  for (TAspirante& a : aspirantes) {
    const QString texto = a.elegida < 0 ? a.limpio : a.limpio.left(a.elegida) + u'&' + a.limpio.mid(a.elegida);
    a.w->setProperty(kPuesto, texto);
    FijarTexto(*a.w, texto);
  }
}

// Deals the letters once the event loop turns after the form was built,
// scrolled, resized or shown: one deal for a burst of changes, and never in
// the middle of the window's own building or destruction.
class TRepartoMnemonicos : public QObject {
 public:
  static constexpr const char* kNombre = "vedavRepartoMnemonicos";

  TRepartoMnemonicos(TScrollBoxContenedor& externo, TScrollBoxContenedor& interno)
      : QObject(&interno), externo_(&externo), interno_(&interno) {
    setObjectName(kNombre);
    espera_.setSingleShot(true);
    espera_.setInterval(0);
    connect(&espera_, &QTimer::timeout, this, [this] {
      if (externo_ && interno_ && !externo_->Bloqueado() && externo_->isVisible()) Repartir(*externo_, *interno_);
    });
    connect(interno.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Programar(); });
    connect(interno.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Programar(); });
    interno.viewport()->installEventFilter(this);
  }
  void Programar() { espera_.start(); }

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show) Programar();
    return false;
  }

 private:
  QPointer<TScrollBoxContenedor> externo_;
  QPointer<TScrollBoxContenedor> interno_;
  QTimer espera_;
};

}  // namespace

QChar LetraMnemonico(const QString& texto) {
  for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] != u'&') continue;
    if (texto[i + 1] == u'&') {
      ++i;
      continue;
    }
    return texto[i + 1].toLower();
  }
  return {};
}

QSet<QChar> MnemonicosDeVentana(const QWidget& ventana, const QWidget* excepto) {
  QSet<QChar> letras;
  for (const QMenuBar* barra : ventana.findChildren<const QMenuBar*>())
    for (const QAction* accion : barra->actions())
      if (accion->isVisible())
        if (const QChar c = LetraMnemonico(accion->text()); !c.isNull()) letras.insert(c);
  for (const QWidget* w : ventana.findChildren<const QWidget*>()) {
    if (!w->isVisible() || w->window() != &ventana || (excepto && (w == excepto || excepto->isAncestorOf(w))) ||
        !ConMnemonicoActivo(*w))
      continue;
    if (const QChar c = LetraMnemonico(Texto(*w)); !c.isNull()) letras.insert(c);
  }
  return letras;
}

std::vector<qsizetype> CandidatosMnemonico(const QString& limpio, QChar preferida) {
  // Positions of the plain characters ("&&" is one shown character).
  std::vector<qsizetype> posiciones;
  for (qsizetype i = 0; i < limpio.size(); ++i) {
    if (limpio[i] == u'&' && i + 1 < limpio.size() && limpio[i + 1] == u'&') {
      ++i;
      continue;
    }
    if (Tecleable(limpio[i].toLower())) posiciones.push_back(i);
  }
  std::vector<qsizetype> candidatos;
  QSet<QChar> vistas;
  auto agregar = [&](qsizetype i) {
    const QChar c = limpio[i].toLower();
    if (vistas.contains(c)) return;
    vistas.insert(c);
    candidatos.push_back(i);
  };
  const QChar deseada = preferida.toLower();
  for (qsizetype i : posiciones)
    if (!deseada.isNull() && limpio[i].toLower() == deseada) agregar(i);
  // Word starts, then other letters, then digits: a section's number makes
  // a poor mnemonic.
  for (size_t k = 0; k < posiciones.size(); ++k) {
    const qsizetype i = posiciones[k];
    if (limpio[i].isLetter() && (i == 0 || !limpio[i - 1].isLetterOrNumber())) agregar(i);
  }
  for (qsizetype i : posiciones)
    if (limpio[i].isLetter()) agregar(i);
  for (qsizetype i : posiciones) agregar(i);
  return candidatos;
}

void AsignarMnemonicos(TVistaFormulario& vista) {
  TScrollBoxContenedor* externo = vista.ObtenerContenedorExterno();
  TScrollBoxContenedor* interno = vista.ObtenerContenedorInterno();
  if (!externo || !interno) return;
  auto* reparto = static_cast<TRepartoMnemonicos*>(
      interno->findChild<QObject*>(QLatin1String(TRepartoMnemonicos::kNombre), Qt::FindDirectChildrenOnly));
  if (!reparto) reparto = new TRepartoMnemonicos(*externo, *interno);
  reparto->Programar();
}
