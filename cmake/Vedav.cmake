# vedav_subsystem(<folder> DEPS <targets...>)
# Builds the static library vedav_<folder> from every source in the folder, so
# adding a class is adding its pair of files.
function(vedav_subsystem nombre)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB fuentes CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER fuentes EXCLUDE REGEX "/main\\.cpp$")
  if(NOT fuentes)
    set(vacio ${CMAKE_CURRENT_BINARY_DIR}/vacio_${nombre}.cpp)
    file(WRITE ${vacio} "// The ${nombre} subsystem has no sources yet.\n")
    set(fuentes ${vacio})
  endif()
  add_library(vedav_${nombre} STATIC ${fuentes})
  target_include_directories(vedav_${nombre} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(vedav_${nombre} PUBLIC ${ARG_DEPS})
  # Qt Widgets only where the library itself is built on them.
  if("Qt6::Widgets" IN_LIST ARG_DEPS OR "vedav_widgets" IN_LIST ARG_DEPS)
    vedav_precompilados(WIDGETS vedav_${nombre})
  else()
    vedav_precompilados(NUCLEO vedav_${nombre})
  endif()
endfunction()

# vedav_test(<folder> DEPS <targets...>)
# One GoogleTest executable per test folder, run headless under CTest.
function(vedav_test nombre)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT fuentes)
    return()
  endif()
  add_executable(test_${nombre} ${fuentes})
  target_link_libraries(test_${nombre} PRIVATE vedav_test_support ${ARG_DEPS})
  vedav_precompilados(PRUEBAS test_${nombre})
  gtest_discover_tests(test_${nombre}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()

# vedav_moc_del_proyecto()
# moc follows every include it can find only to learn macros, which for a
# widget class means parsing most of Qt's headers again for each class (most of
# a fresh build's moc time). No class of ours takes a moc keyword from a macro
# outside the checkout, so every target that runs moc gets a wrapper that passes
# it the checkout's own include folders only. The generated code is the same
# except that it no longer includes the Qt header of a type named in a signal
# (QTextCursor for a text box); our headers include what they name, and a type
# left incomplete would stop the compile, never change its result. Call it
# after every target is defined.
function(vedav_moc_del_proyecto)
  set(envoltorio ${CMAKE_BINARY_DIR}/moc_proyecto.sh)
  get_target_property(moc Qt6::moc LOCATION)
  file(WRITE ${envoltorio} "#!/bin/sh
# Runs moc with the include folders outside the checkout and the build left out.
for argumento do
  shift
  case \"$argumento\" in
    \"-I${CMAKE_SOURCE_DIR}/\"* | \"-I${CMAKE_BINARY_DIR}/\"*) set -- \"$@\" \"$argumento\" ;;
    -I*) ;;
    *) set -- \"$@\" \"$argumento\" ;;
  esac
done
exec \"${moc}\" \"$@\"
")
  file(CHMOD ${envoltorio} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(carpetas ${CMAKE_SOURCE_DIR})
  while(carpetas)
    list(POP_FRONT carpetas carpeta)
    get_property(subcarpetas DIRECTORY ${carpeta} PROPERTY SUBDIRECTORIES)
    list(APPEND carpetas ${subcarpetas})
    get_property(objetivos DIRECTORY ${carpeta} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(objetivo IN LISTS objetivos)
      get_target_property(automoc ${objetivo} AUTOMOC)
      if(automoc)
        set_property(TARGET ${objetivo} PROPERTY AUTOMOC_EXECUTABLE ${envoltorio})
      endif()
    endforeach()
  endwhile()
endfunction()
