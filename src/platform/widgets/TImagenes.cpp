#include "TImagenes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library must be registered by hand, at global scope.
static void RegistrarRecursosImagenes() { Q_INIT_RESOURCE(imagenes); }

namespace {

QString Ruta(const QString& nombre) {
  static const bool registrados = (RegistrarRecursosImagenes(), true);
  Q_UNUSED(registrados);
  return QStringLiteral(":/imagenes/") + nombre + QStringLiteral(".svg");
}

}  // namespace

bool ExisteImagen(const QString& nombre) { return !nombre.isEmpty() && QFile::exists(Ruta(nombre)); }

QPixmap PixmapImagen(const QString& nombre, QSize tamano, qreal escala) {
  if (!ExisteImagen(nombre) || tamano.isEmpty() || escala <= 0) return {};
  QSvgRenderer dibujo(Ruta(nombre));
  if (!dibujo.isValid()) return {};
  QPixmap imagen(tamano * escala);
  imagen.fill(Qt::transparent);
  {
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    dibujo.render(&pintor);
  }
  imagen.setDevicePixelRatio(escala);
  return imagen;
}

QIcon IconoImagen(const QString& nombre) {
  // Six renderings of a drawing cost more than the button that shows them, and
  // a form shows the same few images on many buttons: each icon is drawn once
  // per process and shared (QIcon is implicitly shared).
  static QMutex cerrojo;
  static QHash<QString, QIcon> hechos;
  {
    QMutexLocker bloqueo(&cerrojo);
    const auto hecho = hechos.constFind(nombre);
    if (hecho != hechos.constEnd()) return *hecho;
  }
  QIcon icono;
  if (ExisteImagen(nombre))
    for (int lado : {16, 24, 32})
      for (qreal escala : {1.0, 2.0}) icono.addPixmap(PixmapImagen(nombre, QSize(lado, lado), escala));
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
