// Puts the window layer's pieces behind the seams of the core layer: the real
// balloon hint for the controller and the hourglass cursor. Called once by the
// application object (and by the test main), before the controller exists.
// The interaction service is installed apart (InstalarInteraccionQt), since
// tests put a scripted one in its place.
#pragma once

void InstalarPlataformaQt();
// Installs the Qt interaction service: real message boxes and file dialogs.
void InstalarInteraccionQt();
