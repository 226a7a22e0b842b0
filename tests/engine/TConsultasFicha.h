// The record's eleven queries as data for table-driven tests.
#pragma once

#include <QString>
#include <ostream>
#include <vector>

struct TConsultaFicha {
  const char* Nombre;
  QString Select;
  QString Insert;
  QString Update;
  QString Delete;
  const char* Campos;          // field names in order, separated by ", "
  const char* CampoIdentidad;  // key the posted row is read back by
  const char* CampoBusqueda;   // field looked up in a lookup database, or ""
  const char* ValorBusqueda;   // its expected text
};

const std::vector<TConsultaFicha>& ConsultasFicha();

// Names the test cases by query.
inline void PrintTo(const TConsultaFicha& consulta, std::ostream* salida) { *salida << consulta.Nombre; }
