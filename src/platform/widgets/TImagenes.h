// The program's images, looked up by their resource names ("AGREGAR",
// "ELIMINAR", "PRIMERO", ...). They are vector drawings of our own, rendered
// for the device pixel ratio asked, so they stay crisp at 100 % and 200 %.
// An unknown name gives a null pixmap or icon; callers show no image then.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// True when an image of that name exists (names are upper case, as stored).
bool ExisteImagen(const QString& nombre);
// The image at a logical size for a device pixel ratio.
QPixmap PixmapImagen(const QString& nombre, QSize tamano = QSize(16, 16), qreal escala = 1.0);
// An icon of the image, offered at 16, 24 and 32 pixels and drawn, when first
// shown, at the size and pixel ratio it is shown at.
QIcon IconoImagen(const QString& nombre);
// Every image name, sorted.
QStringList NombresImagenes();
