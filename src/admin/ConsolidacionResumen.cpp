/*
 * Builds the consolidation summary as a TReporte made only of title bands holding static memos,
 * then lays it out and exports it as PDF. Fila is the building block: each call adds one band
 * whose memos sit side by side, their widths fractions of the page's usable width. Titulo and
 * Tabla stack spacers, bold headings, a rule and count tables out of Fila calls.
 * ArmarResumenConsolidacion calls them in a fixed sequence, so the sections appear in the order of
 * the calls. EscribirResumenConsolidacion turns the report engine's errors into EControlador.
 */
#include "ConsolidacionResumen.h"

#include <QLocale>

#include "EReporte.h"
#include "FControlador.h"
#include "TExportadores.h"
#include "TMaquetador.h"
#include "TReporte.h"

namespace {

// Base height of every row band and memo; bands with Estirar and memos with AlturaReal grow past
// it when wrapped text needs more lines.
constexpr double kAltoLinea = 18;

// Counts and the average are formatted in this locale, e.g. 1234.5 with 'f' and 1 decimal gives
// "1.234,5".
QLocale Local() { return QLocale(QLocale::Spanish, QLocale::Argentina); }

// One band of static texts, one per column (widths as parts of the page).
// Numbers after the first column are right-aligned.
void Fila(TReporte& reporte, const QStringList& textos, const std::vector<double>& partes, bool negrita = false,
          double tamano = 10, const QColor& fondo = {}, bool numeros = true) {
  // Each text needs a matching fraction in partes, read by the same index.
  TBanda& banda = reporte.AgregarBanda(TTipoBanda::Titulo);
  banda.Alto = kAltoLinea;
  banda.Estirar = true;
  banda.PermitirPartir = true;
  // Widths accumulate: with parts {0.7, 0.3} and a usable width of 500, the memos start at 0 and
  // 350.
  double izquierda = 0;
  for (int i = 0; i < textos.size(); ++i) {
    TMemo& memo = banda.Agregar<TMemo>();
    memo.Texto = textos[i];
    memo.Izquierda = izquierda;
    memo.Ancho = reporte.AnchoUtil() * partes[size_t(i)];
    memo.Alto = kAltoLinea;
    memo.AjusteLinea = true;
    memo.Estiramiento = TEstiramiento::AlturaReal;
    memo.Fuente = QFont(QStringLiteral("DejaVu Sans"), int(tamano));
    memo.Fuente.setBold(negrita);
    memo.Fondo = fondo;
    // The first column always stays left-aligned; rows of text beside text pass numeros = false.
    if (i > 0 && numeros) memo.AlineacionH = TAlineacionH::Derecha;
    izquierda += memo.Ancho;
  }
}

// A blank band 10 high, the space before each section heading.
void Espacio(TReporte& reporte) {
  TBanda& banda = reporte.AgregarBanda(TTipoBanda::Titulo);
  banda.Alto = 10;
}

void Titulo(TReporte& reporte, const QString& texto) {
  Espacio(reporte);
  Fila(reporte, {texto}, {1.0}, true, 12);
  // A band 4 high holding a line as wide as the band, the rule under the heading.
  TBanda& banda = reporte.AgregarBanda(TTipoBanda::Titulo);
  banda.Alto = 4;
  TLinea& linea = banda.Agregar<TLinea>();
  linea.AnchoDeBanda = true;
  linea.Alto = 1;
}

// std::map visits keys in ascending order, so years come out sorted; an empty map still gives the
// header row and a "Total" of 0.
void Tabla(TReporte& reporte, const QString& titulo, const QString& columna, const std::map<QString, int>& cuentas) {
  Titulo(reporte, titulo);
  const QColor gris(0xE8, 0xEC, 0xF2);
  Fila(reporte, {columna, QStringLiteral("Cantidad")}, {0.7, 0.3}, true, 10, gris);
  int total = 0;
  for (const auto& [clave, cantidad] : cuentas) {
    Fila(reporte, {clave, Local().toString(cantidad)}, {0.7, 0.3});
    total += cantidad;
  }
  Fila(reporte, {QStringLiteral("Total"), Local().toString(total)}, {0.7, 0.3}, true);
}

}  // namespace

void ArmarResumenConsolidacion(const TResultadoConsolidacion& r, TReporte& reporte) {
  reporte.Papel = QPageSize(QPageSize::A4);
  reporte.Margenes = QMarginsF(18, 15, 18, 15);
  const TEstadisticaConsolidacion& e = r.estadistica;
  Fila(reporte, {QStringLiteral("Consolidación de fichas")}, {1.0}, true, 16);
  Fila(reporte,
       {QStringLiteral("Fichas encontradas: %1 · consolidadas: %2 · duplicadas: %3 · omitidas: %4")
            .arg(r.encontradas)
            .arg(r.consolidadas)
            .arg(r.duplicadas)
            .arg(r.problemas.size())},
       {1.0});
  Tabla(reporte, QStringLiteral("Actividades por año de inicio"), QStringLiteral("Año"), e.actividadesPorAnio);
  Tabla(reporte, QStringLiteral("Actividades por tipo de institución financiadora"), QStringLiteral("Tipo"),
        e.actividadesPorInstitucion);
  Titulo(reporte, QStringLiteral("Investigadores por actividad"));
  const QLocale local = Local();
  // The average is guarded against zero activities: 0 activities gives "0,0", and 7 researchers
  // over 2 activities gives "3,5".
  Fila(reporte,
       {QStringLiteral("Investigadores: %1 en %2 actividades; promedio por actividad: %3")
            .arg(local.toString(e.investigadores), local.toString(e.actividades),
                 local.toString(e.actividades ? double(e.investigadores) / e.actividades : 0.0, 'f', 1))},
       {1.0});
  Tabla(reporte, QStringLiteral("Productos por año de solicitud"), QStringLiteral("Año"), e.productosPorAnio);
  Tabla(reporte, QStringLiteral("Publicaciones por año"), QStringLiteral("Año"), e.publicacionesPorAnio);
  Titulo(reporte, QStringLiteral("Información faltante por ficha"));
  for (const auto& [archivo, lineas] : e.faltantes) {
    // The report's headings: "!!" the form's, "!Vedav N" each activity's;
    // each activity goes on a row of its own, its missing fields beside it.
    std::vector<std::pair<QString, QStringList>> actividades;
    int cantidad = 0;
    for (const QString& l : lineas) {
      if (l.startsWith(QStringLiteral("!!"))) continue;
      // section(u' ', 1) keeps everything after the first space: "!Vedav 3" gives "Actividad 3",
      // and "!Vedav 3:  a  b" gives "Actividad 3: a b" once simplified.
      if (l.startsWith(u'!')) {
        // "!Vedav N" or "!Vedav N:  <the navigator's fields>".
        actividades.emplace_back(QStringLiteral("Actividad ") + l.section(u' ', 1).simplified(), QStringList());
      } else {
        // Lines that come before any activity heading are gathered under a row with an empty name.
        if (actividades.empty()) actividades.emplace_back(QString(), QStringList());
        actividades.back().second << l;
        ++cantidad;
      }
    }
    // cantidad counts only lines not starting with '!': 0 reads "Completa", 1 uses the singular,
    // and anything more reads "N datos faltantes".
    Fila(reporte,
         {archivo, cantidad == 0   ? QStringLiteral("Completa")
                   : cantidad == 1 ? QStringLiteral("1 dato faltante")
                                   : QStringLiteral("%1 datos faltantes").arg(cantidad)},
         {0.7, 0.3}, true);
    // The missing fields go in one memo, one per line; line wrapping and real height let the row
    // grow to fit them.
    for (const auto& [actividad, faltan] : actividades)
      Fila(reporte, {actividad, faltan.join(u'\n')}, {0.4, 0.6}, false, 9, {}, false);
  }
  // The omitted-files and duplicate sections appear only when there is something to list.
  if (!r.problemas.empty()) {
    Titulo(reporte, QStringLiteral("Archivos omitidos"));
    for (const auto& [archivo, motivo] : r.problemas) Fila(reporte, {archivo, motivo}, {0.4, 0.6}, false, 10, {}, false);
  }
  if (!r.duplicados.empty()) {
    Titulo(reporte, QStringLiteral("Fichas duplicadas"));
    for (const auto& [archivo, original] : r.duplicados)
      Fila(reporte, {archivo, QStringLiteral("Duplicada de %1").arg(original)}, {0.4, 0.6}, false, 10, {}, false);
  }
}

void EscribirResumenConsolidacion(const TResultadoConsolidacion& resultado, const QString& ruta) {
  TReporte reporte;
  ArmarResumenConsolidacion(resultado, reporte);
  try {
    const TDocumentoReporte documento = TMaquetador(reporte).Preparar();
    ExportarPdf(documento, ruta, QStringLiteral("Consolidación de fichas"));
  } catch (const EReporte& e) {
    // Callers only have to catch EControlador; the engine's message is passed on unchanged.
    throw EControlador(e.Mensaje());
  }
}
