// The mail hand-off of this desktop: composes a message in the user's mail
// program, whose compose window shows it; the user edits and sends it there.
//
// 1. A Thunderbird-compatible client found on PATH ("thunderbird",
//    "betterbird", "icedove") is started with "-compose" and one argument
//    holding the fields.
// 2. Otherwise, or when it cannot be started, xdg-email with --subject,
//    --body, --attach and the recipient; a non-zero exit is a failure.
// 3. When neither exists or both fail, Enviar returns false. A message with
//    attachments then has the folder holding them opened
//    (Entorno::AbrirCarpeta) and an "Información" box tells the user where
//    they are, so they can be attached by hand.
//
// Attachments: the mail program reads a file after the hand-off returned, so
// each attachment is first copied into a folder of its own under
// CarpetaAdjuntos() and the copy is handed over; the caller may delete its own
// file at once. LimpiarAdjuntos (run at start-up) removes copies older than a
// week.
//
// Safety: programs are started with an argument list, never through a shell.
// No value can add or change a field or an attachment:
//   - the recipient must be a plain address (letters, digits, ".", "_", "+",
//     "-", one "@", not beginning with "-" or "."), otherwise the message is
//     refused; a display name is passed to Thunderbird only when it holds
//     letters, digits, blanks, ".", "_" and "-";
//   - NUL characters are dropped everywhere, and line breaks and other control
//     characters in the subject become blanks;
//   - in the -compose argument every value is enclosed in single quotes, so
//     the single quotes inside a subject or body are written as U+2019, and
//     attachments are file URLs with everything but letters, digits, "-", ".",
//     "_", "~" and "/" percent-encoded;
//   - for xdg-email each value is an argument of its own after its option,
//     and the recipient, checked as above, never begins with "-".
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "TEntorno.h"

class TCorreoEscritorio : public IEnvioCorreo {
 public:
  // How long xdg-email may run before the hand-off counts as done: some
  // clients keep it waiting while their compose window is open.
  static constexpr int kEsperaXdgEmailMs = 5000;
  static constexpr int kDiasAdjuntos = 7;

  bool Enviar(const TCorreo& correo) override;

  // Entorno::CarpetaCache() + "/Adjuntos".
  static QString CarpetaAdjuntos();
  // Removes the copies in CarpetaAdjuntos() last written more than a week
  // before Entorno::Reloj().Ahora(), and the folders left empty.
  static void LimpiarAdjuntos();

  // The value of the -compose argument for the message with the given
  // attachment paths; empty when the recipient is refused.
  static QString ArgumentoCompose(const TCorreo& correo, const QStringList& adjuntos);
  // The arguments of xdg-email; empty when the recipient is refused.
  static QStringList ArgumentosXdgEmail(const TCorreo& correo, const QStringList& adjuntos);
  // True for an empty recipient or a plain address as described above.
  static bool DestinatarioValido(const QString& destinatario);
};
