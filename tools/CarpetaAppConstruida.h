#pragma once

// The application folder the build stages, for a tool run from the build tree.
// It lives in a source generated into the build folder, not in the tools'
// compile lines, so their sources compile the same in every clone and the
// compiler cache reuses them.
const char* CarpetaAppConstruida();
