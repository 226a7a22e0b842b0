// Where this checkout and its build are. The paths are compiled in one small
// generated source (RutasPrueba.cpp in the build folder), so that every other
// source compiles to the same object in any clone and the compiler cache
// serves a fresh checkout what an earlier one compiled.
#pragma once

const char* RaizFuentesPrueba();       // the checkout's root
const char* CarpetaAppPrueba();        // the application folder the build stages
const char* HerramientaFichaPrueba();  // the built vedav-ficha
const char* ProgramaPrueba();          // the built program
