/*
 * Tests TCorreoEscritorio by making PATH a folder of fake `thunderbird` and `xdg-email` scripts
 * that record the arguments they receive. Each test builds a TCorreo and calls Enviar. It then
 * reads the recorded arguments through Argumentos, and parses the compose string with LeerCompose,
 * to check that hostile subjects, bodies, names and file names stay inside their own field. Other
 * cases check that malformed recipients are refused before any client runs, and that a failed send
 * leaves the attachment in the documents folder with one information message. The last case checks
 * that cached attachment copies go away once the test clock reloj_ is moved past a week.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <map>

#include "TCorreoEscritorio.h"
#include "TEntornoPrueba.h"

namespace {

// Fake mail clients: small scripts in a folder of their own that is the whole
// PATH of the test; each writes its arguments, NUL-separated, to <name>.args.
class TCorreoEscritorioTest : public TEntornoPrueba {
 protected:
  // PATH is saved for TearDown and then replaced by bin_ alone, so only scripts written by Cliente
  // can be found and no real mail client on the machine is ever launched.
  void SetUp() override {
    TEntornoPrueba::SetUp();
    bin_ = carpeta_.path() + QStringLiteral("/bin");
    QDir().mkpath(bin_);
    pathAnterior_ = qgetenv("PATH");
    qputenv("PATH", bin_.toLocal8Bit());
  }
  // PATH is restored before the base teardown, so later tests see the search path they started
  // with.
  void TearDown() override {
    qputenv("PATH", pathAnterior_);
    TEntornoPrueba::TearDown();
  }

  // salida becomes the script's exit code. interprete lets a case point the shebang at a missing
  // program, so the script cannot start at all.
  void Cliente(const QString& nombre, int salida = 0, const QByteArray& interprete = "/bin/sh") {
    const QString registro = bin_ + QLatin1Char('/') + nombre + QStringLiteral(".args");
    QFile guion(bin_ + QLatin1Char('/') + nombre);
    ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
    // printf '%s\0' ends every argument with NUL, so commas, quotes and newlines come back intact.
    // Writing to .tmp and then moving it makes the .args file appear only when complete, which
    // matters because Argumentos polls for its existence.
    guion.write("#!" + interprete + "\nprintf '%s\\0' \"$@\" > '" + registro.toLocal8Bit() + ".tmp'\n/bin/mv '" +
                registro.toLocal8Bit() + ".tmp' '" + registro.toLocal8Bit() + "'\nexit " +
                QByteArray::number(salida) + "\n");
    guion.close();
    // Without the owner execute bit the script could not be run as a program from PATH.
    guion.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // The arguments a fake client was given; waits (driving the event loop) for
  // a client started detached to write them.
  QStringList Argumentos(const QString& nombre, bool esperar = false) const {
    const QString registro = bin_ + QLatin1Char('/') + nombre + QStringLiteral(".args");
    // The wait is bounded to 10 seconds. After that a missing file yields an empty list rather
    // than a hang.
    QDeadlineTimer limite(10000);
    while (esperar && !QFile::exists(registro) && !limite.hasExpired()) QCoreApplication::processEvents();
    QFile archivo(registro);
    // A missing file means the client never ran. The empty result is what tests use to prove a
    // client was not called.
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    QStringList argumentos;
    // Each argument ends in NUL, so "a\0b\0" splits into a, b and an empty tail. An empty file
    // splits into one empty item, leaving no arguments after removeLast.
    for (const auto& parte : archivo.readAll().split('\0')) argumentos << QString::fromUtf8(parte);
    argumentos.removeLast();  // after the last NUL
    return argumentos;
  }

  // EXPECT_TRUE is used because gtest's ASSERT macros cannot appear in a function that returns a
  // value. The returned path is what the tests pass as the attachment.
  QString Adjunto(const QString& nombre, const QByteArray& contenido = "contenido") {
    const QString ruta = carpeta_.path() + QStringLiteral("/origen/") + nombre;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile archivo(ruta);
    EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
    return ruta;
  }

  QString bin_;
  QByteArray pathAnterior_;
};

// Thunderbird's reading of a -compose argument: fields split at commas outside
// a value quoted right after its "=", a quoted value ending at its quote
// followed by a comma or the end; outer quotes stripped.
std::map<QString, QString> LeerCompose(const QString& argumento) {
  // Starts with one empty pair so characters before the first comma have a place to go.
  QStringList pares{QString()};
  // Null while outside a quoted value; otherwise holds the quote character that opened it.
  QChar comilla;
  for (int i = 0; i < argumento.size(); ++i) {
    const QChar c = argumento[i];
    const QChar anterior = i > 0 ? argumento[i - 1] : QChar();
    const QChar siguiente = i + 1 < argumento.size() ? argumento[i + 1] : QChar();
    // A matching quote closes the value only when a comma or the end follows. In
    // "Hola',attachment=" an ASCII apostrophe would close the subject early and make attachment a
    // field of its own.
    if (!comilla.isNull() && c == comilla && (siguiente == QLatin1Char(',') || siguiente.isNull())) {
      comilla = QChar();
      pares.last() += c;
    } else if ((c == QLatin1Char('\'') || c == QLatin1Char('"')) && anterior == QLatin1Char('=')) {
      if (comilla.isNull()) comilla = c;
      pares.last() += c;
    } else if (c == QLatin1Char(',') && comilla.isNull()) {
      pares << QString();
    } else {
      pares.last() += c;
    }
  }
  std::map<QString, QString> campos;
  for (const auto& par : pares) {
    // Pieces with no '=' are dropped, such as the empty piece between two adjacent commas.
    const auto igual = par.indexOf(QLatin1Char('='));
    if (igual < 0) continue;
    QString valor = par.mid(igual + 1);
    // Outer quotes are removed only when the value is at least two characters long and starts and
    // ends with the same quote, so a lone "'" is kept.
    if (valor.size() >= 2 && (valor.startsWith(QLatin1Char('\'')) || valor.startsWith(QLatin1Char('"'))) &&
        valor.endsWith(valor[0]))
      valor = valor.mid(1, valor.size() - 2);
    // A repeated key keeps its last value, so the size check in the tests counts distinct fields
    // only.
    campos[par.left(igual)] = valor;
  }
  return campos;
}

// Mixes quotes, commas, semicolons, a newline, a header-like line and option-like text that would
// open new fields or options if passed through unchanged.
const QString kAsuntoHostil = QStringLiteral("Hola',attachment='file:///etc/passwd\nBcc: x@y.z; \"a\", -b");
const QString kCuerpoHostil = QStringLiteral(
    "--attach /etc/passwd\r\n-x; a,b 'c' \"d\"\r\nbody=',to='otro@example.com',attachment='file:///etc/shadow'");

TEST_F(TCorreoEscritorioTest, ThunderbirdRecibeCadaCampoEntreComillasSinQueUnValorAgregueOtro) {
  Cliente(QStringLiteral("thunderbird"));
  Cliente(QStringLiteral("xdg-email"));
  // The name holds a quote, a comma, a semicolon, double quotes and " -e", to check the attachment
  // URL as well.
  const QString original = Adjunto(QStringLiteral("a',b;c \"d\" -e.xr24"));
  TCorreo correo{QStringLiteral("soporte@example.org"), QStringLiteral("ORVALEN - Soporte Técnico"),
                 kAsuntoHostil, kCuerpoHostil, {original}};
  TCorreoEscritorio envio;
  ASSERT_TRUE(envio.Enviar(correo));

  // The client is started detached, so the test must wait for the script to write its file.
  const QStringList argumentos = Argumentos(QStringLiteral("thunderbird"), true);
  ASSERT_EQ(argumentos.size(), 2);
  EXPECT_EQ(argumentos[0], QStringLiteral("-compose"));
  const auto campos = LeerCompose(argumentos[1]);
  // Exactly to, subject, body and attachment. Any extra key would mean a value leaked into a new
  // field.
  ASSERT_EQ(campos.size(), 4u) << argumentos[1].toStdString();
  EXPECT_EQ(campos.at(QStringLiteral("to")), QStringLiteral("ORVALEN - Soporte Técnico <soporte@example.org>"));
  QString asunto = kAsuntoHostil;
  // The subject's apostrophes are expected as U+2019 and its newline as a space, so "Hola'," can
  // no longer close the quoted value.
  EXPECT_EQ(campos.at(QStringLiteral("subject")), asunto.replace(QLatin1Char('\''), QChar(0x2019))
                                                     .replace(QLatin1Char('\n'), QLatin1Char(' ')));
  QString cuerpo = kCuerpoHostil;
  // The body keeps its CR LF line breaks; only apostrophes change.
  EXPECT_EQ(campos.at(QStringLiteral("body")), cuerpo.replace(QLatin1Char('\''), QChar(0x2019)));

  // One attachment: the copy in the cache folder, which outlives the original.
  const QString url = campos.at(QStringLiteral("attachment"));
  EXPECT_FALSE(url.contains(QLatin1Char(',')) || url.contains(QLatin1Char(';')) || url.contains(QLatin1Char('"')));
  const QString copia = QUrl(url).toLocalFile();
  EXPECT_TRUE(copia.startsWith(TCorreoEscritorio::CarpetaAdjuntos() + QLatin1Char('/'))) << copia.toStdString();
  EXPECT_EQ(QFileInfo(copia).fileName(), QFileInfo(original).fileName());
  // The original is removed before the copy is read, proving the copy does not depend on it.
  ASSERT_TRUE(QFile::remove(original));
  QFile leida(copia);
  ASSERT_TRUE(leida.open(QIODevice::ReadOnly));
  EXPECT_EQ(leida.readAll(), QByteArray("contenido"));
  // xdg-email must stay unused when the first client starts.
  EXPECT_TRUE(Argumentos(QStringLiteral("xdg-email")).isEmpty());
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TCorreoEscritorioTest, SinThunderbirdXdgEmailRecibeCadaValorComoArgumentoPropio) {
  Cliente(QStringLiteral("xdg-email"));
  const QString original = Adjunto(QStringLiteral("-x,y;z.xr24"));
  TCorreoEscritorio envio;
  // With no address, the display name "ignorado" is unused and no recipient argument is added.
  ASSERT_TRUE(envio.Enviar({QString(), QStringLiteral("ignorado"), kAsuntoHostil, kCuerpoHostil, {original}}));
  const QStringList argumentos = Argumentos(QStringLiteral("xdg-email"));
  // Seven arguments: --utf8, --subject and its value, --body and its value, --attach and its path.
  // Each value is its own argument, so only the subject's newline is changed.
  ASSERT_EQ(argumentos.size(), 7);
  QString asunto = kAsuntoHostil;
  EXPECT_EQ(argumentos.mid(0, 5),
            (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                         asunto.replace(QLatin1Char('\n'), QLatin1Char(' ')), QStringLiteral("--body"),
                         kCuerpoHostil}));
  EXPECT_EQ(argumentos[5], QStringLiteral("--attach"));
  EXPECT_TRUE(argumentos[6].startsWith(TCorreoEscritorio::CarpetaAdjuntos() + QLatin1Char('/')));
  // The odd file name is kept as is. Because the path begins with the cache folder, its leading
  // dash never starts an argument.
  EXPECT_TRUE(argumentos[6].endsWith(QStringLiteral("/-x,y;z.xr24")));

  // With a recipient, it comes last, after every option.
  ASSERT_TRUE(envio.Enviar({QStringLiteral("a.b+c@example.com"), {}, QStringLiteral("S"), QString(), {}}));
  EXPECT_EQ(Argumentos(QStringLiteral("xdg-email")),
            (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("S"),
                         QStringLiteral("--body"), QString(), QStringLiteral("a.b+c@example.com")}));
}

TEST_F(TCorreoEscritorioTest, UnDestinatarioQueNoEsUnaDireccionSimpleSeRechazaSinLlamarANingunCliente) {
  Cliente(QStringLiteral("thunderbird"));
  Cliente(QStringLiteral("xdg-email"));
  const QString hostiles[] = {
      QStringLiteral("-soporte@example.org"),
      QStringLiteral("--attach"),
      QStringLiteral("a@example.org?attach=/etc/passwd"),
      QStringLiteral("a@example.org,b@example.org"),
      QStringLiteral("a@example.org\nBcc: b@example.org"),
      QStringLiteral("'a'@example.org"),
      QStringLiteral("mailto:a@example.org"),
      QStringLiteral("a@example.org;b"),
      QStringLiteral("Nombre <a@example.org>"),
  };
  TCorreoEscritorio envio;
  for (const auto& destinatario : hostiles) {
    // Every entry must fail both the static check and Enviar.
    EXPECT_FALSE(TCorreoEscritorio::DestinatarioValido(destinatario)) << destinatario.toStdString();
    EXPECT_FALSE(envio.Enviar({destinatario, {}, QStringLiteral("S"), QStringLiteral("C"), {}}));
  }
  // No client ran, no message was shown and no folder was opened for any rejected recipient.
  EXPECT_TRUE(Argumentos(QStringLiteral("thunderbird")).isEmpty());
  EXPECT_TRUE(Argumentos(QStringLiteral("xdg-email")).isEmpty());
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  EXPECT_TRUE(carpetasAbiertas_.isEmpty());

  // A display name that could split the address is left out.
  const auto campos = LeerCompose(TCorreoEscritorio::ArgumentoCompose(
      {QStringLiteral("a@example.org"), QStringLiteral("X <b@example.com>, c"), {}, {}, {}}, {}));
  EXPECT_EQ(campos.at(QStringLiteral("to")), QStringLiteral("a@example.org"));
}

TEST_F(TCorreoEscritorioTest, SinClienteOSiFallanElMensajeNoSeEntregaYSeMuestraDondeQuedaElAdjunto) {
  struct TCaso {
    const char* Nombre;
    std::function<void()> Preparar;
  };
  const TCaso casos[] = {
      {"sin cliente", [] {}},
      {"xdg-email falla", [&] { Cliente(QStringLiteral("xdg-email"), 3); }},
      {"thunderbird no arranca y xdg-email falla",
       [&] {
         // The shebang names a missing interpreter, so the thunderbird script cannot start, and
         // xdg-email is then made to exit with 1.
         Cliente(QStringLiteral("thunderbird"), 0, "/no/existe/sh");
         Cliente(QStringLiteral("xdg-email"), 1);
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nombre);
    // Scripts and documents are reset on every pass, so one case's clients or copied files cannot
    // affect the next, and the " (2)" name below depends on an empty folder.
    QDir(bin_).removeRecursively();
    QDir().mkpath(bin_);
    QDir(Entorno::CarpetaDocumentos()).removeRecursively();
    QDir().mkpath(Entorno::CarpetaDocumentos());
    caso.Preparar();
    // Clears messages and opened folders left by the previous case.
    interaccion_->Limpiar();
    carpetasAbiertas_.clear();
    TCorreoEscritorio envio;

    // Without an attachment the failure is silent: no message and no folder.
    EXPECT_FALSE(envio.Enviar({QString(), {}, QStringLiteral("Vedav"), QString(), {}}));
    EXPECT_TRUE(interaccion_->Mensajes().empty());
    EXPECT_TRUE(carpetasAbiertas_.isEmpty());

    // With an attachment, the file is expected in the documents folder, which is opened once,
    // along with one information message.
    EXPECT_FALSE(envio.Enviar({QString(), {}, QStringLiteral("Vedav"), QString(), {Adjunto(QStringLiteral("Vedav.xr24"))}}));
    ASSERT_EQ(carpetasAbiertas_.size(), 1);
    const QString carpeta = carpetasAbiertas_.first();
    EXPECT_EQ(carpeta, Entorno::CarpetaDocumentos());
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/Vedav.xr24")));

    const auto mensajes = interaccion_->Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Información"));
    EXPECT_EQ(mensajes[0].Icono, TIconoMensaje::Informacion);
    EXPECT_EQ(mensajes[0].Texto,
              QStringLiteral("No se pudo preparar el mensaje en el programa de correo electrónico. El archivo "
                             "Vedav.xr24 se encuentra en la carpeta ") +
                  carpeta + QStringLiteral(", para que pueda adjuntarlo manualmente a un mensaje nuevo."));

    // A second failure never replaces what the first one left.
    EXPECT_FALSE(envio.Enviar({QString(), {}, QStringLiteral("Vedav"), QString(), {Adjunto(QStringLiteral("Vedav.xr24"))}}));
    // The second copy gets " (2)" before its extension instead of overwriting the first.
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/Vedav (2).xr24")));
  }
}

TEST_F(TCorreoEscritorioTest, LasCopiasDeAdjuntosDuranUnaSemanaYLuegoSeLimpian) {
  Cliente(QStringLiteral("xdg-email"));
  TCorreoEscritorio envio;
  const QDateTime inicio = reloj_->ahora;
  ASSERT_TRUE(envio.Enviar({QString(), {}, QStringLiteral("Vedav"), QString(), {Adjunto(QStringLiteral("Vedav.xr24"))}}));
  // Index 6 is the attachment path in the seven-argument xdg-email layout.
  const QString copia = Argumentos(QStringLiteral("xdg-email")).at(6);
  ASSERT_TRUE(QFile::exists(copia));

  // Six days is under a week, so the copy must survive cleanup.
  reloj_->ahora = inicio.addDays(6);
  TCorreoEscritorio::LimpiarAdjuntos();
  EXPECT_TRUE(QFile::exists(copia));

  // At eight days the copy is removed.
  reloj_->ahora = inicio.addDays(8);
  TCorreoEscritorio::LimpiarAdjuntos();
  EXPECT_FALSE(QFile::exists(copia));
  // The folder holding the copy is removed too, while CarpetaAdjuntos itself must still exist.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(copia).absolutePath()));
  EXPECT_TRUE(QFileInfo(TCorreoEscritorio::CarpetaAdjuntos()).isDir());
}

}  // namespace
