// Consolidation of many record files into one output for the programme's
// coordinator: every activity and grid row of every record, the files read
// with their missing information, and the files that could not be read.
//
// Records are read in parallel (ConsolidacionLector: straight from the
// archive into memory, the file never changed) and written in one order, the
// order of the inputs (a folder's files sorted by their path), so the output
// is the same whatever the thread timing. A bad file is listed in
// "Problemas" with its reason and skipped. The same record handed in twice
// (same SHA-256, or the same activity keys, names and directors) is listed
// once as a duplicate of the first and not consolidated again.
//
// The output goes to a temporary name beside the destination and is renamed
// over it only when complete; a failure or a cancellation leaves nothing.
#pragma once

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "ConsolidacionTipos.h"

struct TOpcionesConsolidacion {
  QStringList entradas;   // record files (any extension) and folders (searched recursively)
  QString destino;        // .xlsx, .csv (a folder of CSV files), .sqlite, or a PostgreSQL connection
  QString definicion;     // the form definition
  QString aplicacion;     // the application folder (lookup databases)
  QStringList extensiones{QStringLiteral("qlv06")};  // of the files looked for in folders
  bool requeridos = true; // the missing-information report of every record
  int hilos = 0;          // readers; 0: one per core
  // Into a PostgreSQL server only (ConsolidacionPostgres.h):
  QString esquema{QStringLiteral("vedav")};
  int conexiones = 0;     // files loaded at once, each on its own connection; 0: one per core
  bool recargar = false;  // replace the rows of files already loaded instead of skipping them
};

struct TProgresoConsolidacion {
  int hechas = 0;
  int total = 0;
  double porSegundo = 0;
  double segundosRestantes = -1;  // -1 while unknown
  QString archivo;                // the file just done
  QString problema;               // its problem, when it was skipped

  // "Fichas 12 de 200 · 35,2 por segundo · faltan 0:05", in the user's locale.
  QString Texto() const;
};

// Figures of the consolidated records, for the summary.
struct TEstadisticaConsolidacion {
  std::map<QString, int> actividadesPorAnio;         // by start year ("Sin fecha")
  std::map<QString, int> actividadesPorInstitucion;  // by type of funding institution
  std::map<QString, int> productosPorAnio;           // products by request date
  std::map<QString, int> publicacionesPorAnio;
  int actividades = 0;
  int investigadores = 0;
  // Per file read: its name and the missing-information lines.
  std::vector<std::pair<QString, QStringList>> faltantes;
};

struct TResultadoConsolidacion {
  int encontradas = 0;
  int consolidadas = 0;
  int duplicadas = 0;
  int yaCargadas = 0;    // in the server from an earlier run, skipped
  int reemplazadas = 0;  // older versions of a record moved to the server's history
  std::vector<std::pair<QString, QString>> problemas;  // file, reason
  std::vector<std::pair<QString, QString>> duplicados; // file, the file it repeats
  TEstadisticaConsolidacion estadistica;
  bool cancelada = false;
  QString destino;  // what was written (the CSV folder for .csv)
};

class TConsolidacion {
 public:
  // Called after every file in output order (first for each input that does
  // not exist); false cancels.
  using TAlProgreso = std::function<bool(const TProgresoConsolidacion&)>;

  // Throws EControlador for a destination of another kind, a definition that
  // cannot be read, or an output that cannot be written (nothing is left).
  static TResultadoConsolidacion Ejecutar(const TOpcionesConsolidacion& opciones, const TAlProgreso& alProgreso = {});

  // The record files the inputs name, in output order, each with the name
  // shown for it; inputs that do not exist come back in `faltan`.
  static std::vector<std::pair<QString, QString>> Buscar(const TOpcionesConsolidacion& opciones, QStringList& faltan);

  // Lists the inputs that do not exist as problems, telling each to
  // `alProgreso`; false when it cancels (`resultado.cancelada` is set).
  static bool InformarFaltantes(const QStringList& faltan, int total, TResultadoConsolidacion& resultado,
                                const TAlProgreso& alProgreso);

  // The output kind of a destination: "xlsx", "csv", "sqlite", "postgresql"
  // (a connection string or URI), or empty.
  static QString Formato(const QString& destino);
  // Where a .csv destination's files go.
  static QString CarpetaCsv(const QString& destino);
};
