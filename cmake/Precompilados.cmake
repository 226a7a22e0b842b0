# Precompiled headers. Most of a source's compile time is parsing the same
# standard, Qt and GoogleTest headers again, so three sets are compiled once
# per build folder and shared by every target of their kind:
#   NUCLEO   the standard library and Qt Core: the Core-only libraries (no Qt
#            Gui or Widgets header may reach them, through here or otherwise);
#   WIDGETS  NUCLEO and the Qt Gui / Widgets classes most sources use;
#   PRUEBAS  WIDGETS and GoogleTest, for the tests.
# Each set belongs to a small object library that only carries it; the targets
# reuse its compiled header (REUSE_FROM). GCC takes a precompiled header only
# when every macro defined for it is defined the same way for the source (the
# source may define more, if the set never names them), so each owner links
# only the Qt modules that every target of its kind links too. A mismatch is a
# -Winvalid-pch warning, an error under VEDAV_WERROR.
#
# The compiler cache keeps the compiled headers and the sources that use them
# (scripts/common.sh sets the sloppiness ccache needs for them), so a fresh
# clone reuses both.

set(VEDAV_PCH_NUCLEO
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <stdexcept> <string> <utility>
  <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale>
  <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTemporaryDir>
  <QTextStream> <QTimer> <QVariant>)
set(VEDAV_PCH_WIDGETS ${VEDAV_PCH_NUCLEO}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QHBoxLayout> <QHeaderView>
  <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPushButton> <QScrollArea>
  <QScrollBar> <QTableView> <QToolButton> <QVBoxLayout> <QWidget>)
set(VEDAV_PCH_PRUEBAS ${VEDAV_PCH_WIDGETS} <gtest/gtest.h>)

# vedav_pch_propietario(<NUCLEO|WIDGETS|PRUEBAS> <targets linked...>)
# The object library vedav_pch_<kind> that compiles the set.
function(vedav_pch_propietario tipo)
  string(TOLOWER ${tipo} nombre)
  set(fuente ${CMAKE_CURRENT_BINARY_DIR}/pch_${nombre}.cpp)
  file(WRITE ${fuente} "// Only carries the precompiled headers of its kind.\n")
  add_library(vedav_pch_${nombre} OBJECT ${fuente})
  set_target_properties(vedav_pch_${nombre} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(vedav_pch_${nombre} PRIVATE ${ARGN})
  target_precompile_headers(vedav_pch_${nombre} PRIVATE ${VEDAV_PCH_${tipo}})
endfunction()

# vedav_precompilados(<NUCLEO|WIDGETS|PRUEBAS> <targets...>)
function(vedav_precompilados tipo)
  string(TOLOWER ${tipo} nombre)
  foreach(objetivo IN LISTS ARGN)
    target_precompile_headers(${objetivo} REUSE_FROM vedav_pch_${nombre})
  endforeach()
endfunction()
