// The program shows dates, month names and numbers in Spanish whatever the
// system's language; a Spanish system keeps its own country.
#pragma once

// Makes Spanish (Argentina) the default locale when the default is not
// Spanish already. Called at start-up and wherever a form is built.
void AsegurarLocalEspanol();
