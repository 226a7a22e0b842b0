// The support report: the system state text and the mail that carries it,
// with the last log lines, to the maker's support mailbox.
//
// The two support addresses live in the settings store, section "Soporte":
// "Direccion" (the mailbox the report goes to) and "DireccionManual" (the one
// the failure box gives for writing by hand; "Direccion" when unset). The
// organisation that installs the program sets them once in the system-wide
// settings file (the package ships working ones); the user's store may
// override them. The program has no built-in address, so an unset or
// malformed one is empty: the mail then goes without
// a recipient and the failure box names none. No dialog shows or edits them.
#pragma once

#include <QString>

QString DireccionSoporte();
QString DireccionSoporteManual();

// The system state text: thirteen lines, each ending with CR LF (hyphen
// rules, the version, the year, the screen's size and pixels per inch, the
// cursors open in the record engine and whether the record database has an
// open transaction). When a value cannot be read, the text built so far is
// returned without the rest.
QString cfEstadoSistema();

// Hands the support mail (recipient "ORVALEN - Soporte Técnico" at
// DireccionSoporte(), subject "Soporte técnico", body: three CR LF, the state
// text, the last 20 log lines) to the mail client. When the mail interface
// fails, shows the "Información" box with DireccionSoporteManual() and stops
// silently (EAbortoSilencioso).
void EnviarInforme();
