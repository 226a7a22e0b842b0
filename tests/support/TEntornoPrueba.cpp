/*
 * Gives every test its own temporary folder: SetUp points the folder seams of Entorno inside it
 * and swaps in the recording clock, mail, interaction service and folder opener, keeping the
 * previous ones. TearDown puts those back and clears the folder paths. The fixture's raw pointers
 * reach the test doubles while the slots own them. The file helpers write under Ruta(), so SetUp
 * must have run first.
 */
#include "TEntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FControlador.h"
#include "RutasPrueba.h"
#include "TBitacora.h"

void TEntornoPrueba::SetUp() {
  // ASSERT_TRUE returns from SetUp on failure, so no seam is changed when the temporary folder
  // could not be made.
  ASSERT_TRUE(carpeta_.isValid());
  const QString raiz = carpeta_.path();
  QDir(raiz).mkpath(QStringLiteral("app"));
  QDir(raiz).mkpath(QStringLiteral("bloqueos"));
  Entorno::FijarRutaAplicacion(raiz + QStringLiteral("/app"));
  Entorno::FijarArchivoConfiguracion(raiz + QStringLiteral("/config/RudoZuzez.ini"));
  // An installed program's organisation file never leaks into a test.
  Entorno::FijarArchivoConfiguracionSistema(raiz + QStringLiteral("/xdg/Vedav/vedav.conf"));
  Entorno::FijarCarpetaBloqueos(raiz + QStringLiteral("/bloqueos"));
  Entorno::FijarCarpetaCache(raiz + QStringLiteral("/cache"));
  QDir(raiz).mkpath(QStringLiteral("documentos"));
  Entorno::FijarCarpetaDocumentos(raiz + QStringLiteral("/documentos"));
  // The opener only records the folder and reports success, so nothing is shown on screen; the
  // previous opener is kept for TearDown.
  abrirAnterior_ = Entorno::FijarAbrirCarpeta([this](const QString& carpeta) {
    carpetasAbiertas_ << carpeta;
    return true;
  });

  // The pointer is taken before the move, because the slot becomes the owner.
  auto interaccion = std::make_unique<TInteraccionGuion>();
  interaccion_ = interaccion.get();
  interaccionAnterior_ = FijarInteraccion(std::move(interaccion));
  auto reloj = std::make_unique<TRelojPrueba>();
  reloj_ = reloj.get();
  relojAnterior_ = Entorno::FijarReloj(std::move(reloj));
  auto correo = std::make_unique<TCorreoPrueba>();
  correo_ = correo.get();
  correoAnterior_ = Entorno::FijarCorreo(std::move(correo));
}

void TEntornoPrueba::TearDown() {
  // Each setter hands back the test's double, which is dropped here and destroyed, so the raw
  // pointers are cleared below.
  FijarInteraccion(std::move(interaccionAnterior_));
  Entorno::FijarReloj(std::move(relojAnterior_));
  Entorno::FijarCorreo(std::move(correoAnterior_));
  Entorno::FijarAbrirCarpeta(std::move(abrirAnterior_));
  Entorno::FijarCarpetaCache(QString());
  Entorno::FijarCarpetaDocumentos(QString());
  // Data, state and previous-installation paths are cleared too, though SetUp never sets them, so
  // a value a test set does not carry into the next test.
  Entorno::FijarCarpetaDatos(QString());
  Entorno::FijarCarpetaEstado(QString());
  Entorno::FijarInstalacionAnterior(QString());
  interaccion_ = nullptr;
  reloj_ = nullptr;
  correo_ = nullptr;
}

QString TEntornoPrueba::Ruta() const { return Entorno::RutaAplicacion(); }

void TEntornoPrueba::EscribirArchivo(const QString& relativa, const QByteArray& contenido) {
  const QString ruta = Ruta() + relativa;
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly)) << ruta.toStdString();
  archivo.write(contenido);
}

QString TEntornoPrueba::RutaFuentes() {
  const QString ruta = qEnvironmentVariable("VEDAV_SOURCE_DIR");
  // When the environment variable is set, it wins over the path compiled in.
  return ruta.isEmpty() ? QString::fromUtf8(RaizFuentesPrueba()) : ruta;
}

QString TEntornoPrueba::InstalarDefinicionPrograma(const QString& nombre) {
  QFile fuente(RutaFuentes() + QStringLiteral("/data/Vedav.edf"));
  EXPECT_TRUE(fuente.open(QIODevice::ReadOnly));
  QFile destino(Ruta() + nombre);
  EXPECT_TRUE(destino.open(QIODevice::WriteOnly));
  destino.write(QString::fromUtf8(fuente.readAll()).toLatin1());
  return destino.fileName();
}

void TEntornoPrueba::CrearInstalacion(const QStringList& faltan) {
  const auto falta = [&](const char* entrada) { return faltan.contains(QString::fromUtf8(entrada)); };
  if (!falta(Instalacion::kFichaSistema)) QDir().mkpath(Ruta() + QString::fromUtf8(Instalacion::kFichaSistema));
  for (const char* archivo : {Instalacion::kFichaBlanco, Instalacion::kFormulario, Instalacion::kAyuda})
    if (!falta(archivo)) EscribirArchivo(QString::fromUtf8(archivo), "x");
}

QStringList TEntornoPrueba::TextosBitacora() {
  QStringList textos;
  for (const QString& linea : TControlador::Actual().Bitacora().Lineas()) textos << linea.mid(linea.indexOf(QStringLiteral("] ")) + 2);
  return textos;
}
