// Alt+letter access to a built form. The labels of the form's fields (each
// made the buddy of its field when the form is named) and the form's buttons
// get mnemonic letters that never clash with the window's own: the menu
// bar's titles and every other shown mnemonic outside the form, read from the
// window as it is at that moment. Letters are unique among what is on the
// screen: the form is long, so only the labels and buttons in sight of the
// scroll box carry one, and they are dealt again whenever the form scrolls,
// is resized or is built again.
#pragma once

#include <QChar>
#include <QSet>
#include <QString>
#include <vector>

class QWidget;
class TVistaFormulario;

// The mnemonic letter of a text (lower case), or a null QChar: "&Ver" gives
// 'v', "A && B" none.
QChar LetraMnemonico(const QString& texto);

// The letters the window's menu bar and its shown labels and buttons outside
// `excepto` (and its descendants) already use.
QSet<QChar> MnemonicosDeVentana(const QWidget& ventana, const QWidget* excepto);

// The positions in `limpio` (a text whose "&&" stand for "&") that could
// bear its mnemonic, most wanted first: `preferida`, then the first letters
// of words, other letters, digits; one position per character, plain a-z and
// 0-9 only (what a keyboard types with Alt).
std::vector<qsizetype> CandidatosMnemonico(const QString& limpio, QChar preferida);

// Deals the letters for what is in sight once the event loop turns, and
// hooks the view's scroll bars, size and showing so that they are dealt
// again as those change (hooked once per view).
void AsignarMnemonicos(TVistaFormulario& vista);
