# The Debian package, built by CPack from the normal build's install rules:
#   cmake --build build --target paquete      (or: cd build && cpack -G DEB)
# gives build/vedav_<version>_<arch>.deb. Its Depends are computed from the
# shared libraries (dpkg-shlibdeps), plus what is loaded at run time: Qt's
# platform plugins and Spanish translations, xdg-utils for mail and files, and
# libpq, loaded when a consolidation into a PostgreSQL server needs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vedav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ORVALEN")
set(CPACK_PACKAGE_CONTACT "Área de Sistemas de ORVALEN <sistemas@orvalen.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "registro de actividades de investigación para la acreditación")
# The extended description (CPack puts the summary above it and indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vedav es un programa de escritorio con el que un docente universitario
registra las actividades de investigación de su posgrado para la
acreditación: directores, financiamiento, investigadores, productos y
publicaciones. La ficha completa se entrega como archivo o por correo
electrónico. Incluye las herramientas de línea de órdenes vedav-ficha y
vedav-edf.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, xdg-utils, libpq5")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/paquete/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Installed into a staging DESTDIR with the prefix /usr, so that what the
# install rules write (the desktop entry's command, /etc/xdg) names the
# installed places.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

add_custom_target(paquete
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  USES_TERMINAL
  VERBATIM)
add_dependencies(paquete Vedav vedav-ficha vedav-edf vedav_escritorio vedav_bases_datos vedav_ayuda
                 vedav_definicion_formulario)
