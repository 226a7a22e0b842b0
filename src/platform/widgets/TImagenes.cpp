#include "TImagenes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

// Resources of a static library must be registered by hand, at global scope.
static void RegistrarRecursosImagenes() { Q_INIT_RESOURCE(imagenes); }

namespace {

QString Ruta(const QString& nombre) {
  static const bool registrados = (RegistrarRecursosImagenes(), true);
  Q_UNUSED(registrados);
  return QStringLiteral(":/imagenes/") + nombre + QStringLiteral(".svg");
}

void Dibujar(QSvgRenderer& dibujo, QPixmap& imagen) {
  imagen.fill(Qt::transparent);
  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  dibujo.render(&pintor);
}

// An icon drawn when it is first shown, at the size shown: the drawing is read
// once, and a window with many actions pays only for the icons on screen.
class TMotorImagen : public QIconEngine {
 public:
  explicit TMotorImagen(QString nombre) : nombre_(std::move(nombre)) {}
  TMotorImagen(const TMotorImagen& otro) : QIconEngine(otro), nombre_(otro.nombre_) {}

  QIconEngine* clone() const override { return new TMotorImagen(*this); }
  QString key() const override { return QStringLiteral("TMotorImagen"); }
  bool isNull() override { return false; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
  }
  QSize actualSize(const QSize& tamano, QIcon::Mode, QIcon::State) override { return tamano; }

  // `tamano` is in device pixels (QIcon multiplies by the pixel ratio).
  QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
    if (tamano.isEmpty()) return {};
    QMutexLocker bloqueo(&cerrojo_);
    const quint64 clave = (quint64(tamano.width()) << 32) | (quint64(tamano.height()) << 8) | (quint64(modo) << 1) |
                          quint64(estado);
    const auto hecho = hechos_.constFind(clave);
    if (hecho != hechos_.constEnd()) return *hecho;
    if (!dibujo_) dibujo_ = std::make_unique<QSvgRenderer>(Ruta(nombre_));
    QPixmap imagen(tamano);
    if (dibujo_->isValid()) Dibujar(*dibujo_, imagen);
    if (modo != QIcon::Normal && modo != QIcon::Active && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption opciones;
      opciones.palette = QApplication::palette();
      imagen = QApplication::style()->generatedIconPixmap(modo, imagen, &opciones);
    }
    hechos_.insert(clave, imagen);
    return imagen;
  }

  void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State estado) override {
    const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
    pintor->drawPixmap(area, pixmap(area.size() * escala, modo, estado));
  }

 private:
  QString nombre_;
  QMutex cerrojo_;
  std::unique_ptr<QSvgRenderer> dibujo_;
  QHash<quint64, QPixmap> hechos_;
};

}  // namespace

bool ExisteImagen(const QString& nombre) { return !nombre.isEmpty() && QFile::exists(Ruta(nombre)); }

QPixmap PixmapImagen(const QString& nombre, QSize tamano, qreal escala) {
  if (!ExisteImagen(nombre) || tamano.isEmpty() || escala <= 0) return {};
  QSvgRenderer dibujo(Ruta(nombre));
  if (!dibujo.isValid()) return {};
  QPixmap imagen(tamano * escala);
  Dibujar(dibujo, imagen);
  imagen.setDevicePixelRatio(escala);
  return imagen;
}

QIcon IconoImagen(const QString& nombre) {
  // A form shows the same few images on many buttons: each icon is made once
  // per process and shared (QIcon is implicitly shared), and drawn only at the
  // sizes it is shown at.
  static QMutex cerrojo;
  static QHash<QString, QIcon> hechos;
  {
    QMutexLocker bloqueo(&cerrojo);
    const auto hecho = hechos.constFind(nombre);
    if (hecho != hechos.constEnd()) return *hecho;
  }
  const QIcon icono = ExisteImagen(nombre) ? QIcon(new TMotorImagen(nombre)) : QIcon();
  QMutexLocker bloqueo(&cerrojo);
  hechos.insert(nombre, icono);
  return icono;
}

QStringList NombresImagenes() {
  Ruta(QString());  // registers the resources
  QStringList nombres;
  for (const QString& archivo : QDir(QStringLiteral(":/imagenes")).entryList({QStringLiteral("*.svg")}, QDir::Files))
    nombres << archivo.chopped(4);
  nombres.sort();
  return nombres;
}
