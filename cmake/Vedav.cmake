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
  gtest_discover_tests(test_${nombre}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()
