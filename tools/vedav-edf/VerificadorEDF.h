// The checks of vedav-edf verificar: everything in a definition that the
// program would read wrongly, drop, or later trip on, each finding with its
// line, its component or point, its attribute, what is wrong and what is
// allowed. Errors are what the program cannot show as written (an unbound
// control is one); warnings what it shows in a way the author may not mean.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "RevisionEDF.h"

// The record's data sources (ndsNOMBRE) and their fields, as the program
// builds its queries.
struct TFuenteFicha {
  QString Nombre;
  QStringList Campos;
};
const std::vector<TFuenteFicha>& FuentesFicha();
// The source named so, ignoring case; with conConsulta also by its query's
// name (nxqNOMBRE), as point conditions may name it. nullptr when none.
const TFuenteFicha* BuscarFuenteFicha(const QString& nombre, bool conConsulta = false);

struct TVerificacion {
  std::vector<TObservacionEDF> Observaciones;  // in line order
  bool Cargada = false;  // the program read and loaded every point
  int Puntos = 0, Subpuntos = 0, Componentes = 0;
  int Errores() const;
};

// Every finding about the definition in `bytes` (the file's content). `ruta`
// names the file in the program's own load messages. Runs the program's
// reader and loader too; their message boxes are collected, never shown, and
// reported only when the checks before them found no error.
TVerificacion VerificarDefinicion(const QByteArray& bytes, const QString& ruta);

// "RUTA:LÍNEA: componente NOMBRE: atributo ATRIBUTO: problema; permitido",
// with "advertencia: " after the line number for a warning.
QString FormatearObservacion(const QString& ruta, const TObservacionEDF& o);

// "6 cuadro de texto con título"; the number alone when it names no kind.
QString NombreTipo(int tipo);
