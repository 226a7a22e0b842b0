/*
 * Checks the item lines of an EDF definition and appends an error or warning for each problem to
 * the caller's vector. `TComprobador::Ejecutar` first reads every item line into a
 * `TComponenteLeido`, reporting values it cannot read and leaving them out. It then gathers all
 * EventoIDs, because action lines may name any component's event. Each component's bindings, list
 * lengths, point references, action lines and name are checked next. Last come the conditions of
 * every point and subpoint.
 */
#include "ComprobacionesEDF.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "PropiedadesEDF.h"
#include "TAtributosEDF.h"
#include "VerificadorEDF.h"

namespace {

using PropiedadesEDF::TTipoValor;

// One item line, its values read one by one: a value that cannot be read is
// reported and left out, so the checks after it see it as absent.
struct TComponenteLeido {
  // A zero-based line index. Messages that quote another line add one to it.
  int Linea = 0;
  int Tipo = 0;
  QString Elemento;
  // Holds only the values that passed `Valor`, so a rejected value looks absent to every later
  // check.
  QHash<QString, QString> Valores;   // unescaped
  // The value each attribute of the type reads as when it is not written, filled for all of them.
  QHash<QString, QString> Ausentes;  // as an absent attribute reads

  bool Tiene(const QString& nombre) const { return Valores.contains(nombre); }
  QString Texto(const QString& nombre) const { return Valores.value(nombre); }
  // An absent or non-numeric value gives 0.
  int Entero(const QString& nombre) const { return Valores.value(nombre).toInt(); }
  // A written value counts only if it is exactly "1", so "yes" reads as false. An unwritten one
  // falls back to the type's default.
  bool Booleano(const QString& nombre) const {
    return Valores.contains(nombre) ? Valores.value(nombre) == u"1" : Ausentes.value(nombre) == u"1";
  }
  QStringList Lista(const QString& nombre) const { return ValorEDF::DividirLista(Valores.value(nombre)); }
};

class TComprobador {
 public:
  TComprobador(IArchivoEDF& archivo, std::vector<TObservacionEDF>& observaciones)
      : archivo_(archivo), obs_(observaciones) {}

  void Ejecutar() {
    const QStringList& lineas = archivo_.ObtenerLineas();
    for (int i : RevisionEDF::LineasItem(archivo_)) Leer(lineas[i], i);
    // Components without an EventoID add 0 to the set. This is why action lines also reject 0
    // explicitly.
    for (const auto& c : componentes_) eventos_.insert(c.Entero(QStringLiteral("EventoID")));
    QHash<QString, int> nombres;
    for (const auto& c : componentes_) {
      Enlaces(c);
      Listas(c);
      Puntos(c);
      Acciones(c);
      const QString nombre = c.Texto(QStringLiteral("Nombre"));
      if (nombre.isEmpty()) continue;
      // Names are compared case-sensitively. The first component to carry a name keeps it, and
      // each later one is reported against that line.
      if (nombres.contains(nombre))
        Error(c, QStringLiteral("Nombre"),
              QStringLiteral("el nombre «%1» ya lo lleva el componente de la línea %2").arg(nombre).arg(nombres[nombre] + 1),
              QStringLiteral("cada componente lleva un nombre propio"));
      else
        nombres.insert(nombre, c.Linea);
    }
    for (int p = 0; p < archivo_.CantidadPuntos(); ++p) {
      const PPunto punto = archivo_.ObtenerPunto(p);
      Condicion(*punto);
      for (int s = 0; s < punto->CantidadSubpuntos(); ++s) Condicion(*punto->ObtenerSubpunto(s));
    }
  }

 private:
  void Agregar(int linea, const QString& elemento, const QString& atributo, const QString& problema,
               const QString& permitido, bool error) {
    obs_.push_back({linea, elemento, atributo, problema, permitido, error});
  }
  void Error(const TComponenteLeido& c, const QString& atributo, const QString& problema, const QString& permitido) {
    Agregar(c.Linea, c.Elemento, atributo, problema, permitido, true);
  }
  void Advertencia(const TComponenteLeido& c, const QString& atributo, const QString& problema,
                   const QString& permitido) {
    Agregar(c.Linea, c.Elemento, atributo, problema, permitido, false);
  }

  // --- Values -------------------------------------------------------------------------

  void Leer(const QString& texto, int linea) {
    // When an attribute is written twice, the first occurrence wins.
    const auto leida = LineaElementoEDF::Leer(texto, u"<Item");
    TComponenteLeido c;
    c.Linea = linea;
    c.Elemento = RevisionEDF::NombreComponente(texto);
    QHash<QString, QString> crudos;
    for (const auto& a : leida.Atributos)
      if (!crudos.contains(a.Nombre)) crudos.insert(a.Nombre, a.Crudo);
    try {
      // A component whose Tipo cannot be read is dropped after this error, so none of the later
      // checks run for it.
      c.Tipo = ValorEDF::Entero(ValorEDF::Desescapar(crudos.value(QStringLiteral("Tipo"))));
    } catch (const EValorEDF&) {
      Error(c, QStringLiteral("Tipo"), QStringLiteral("«%1» no es un número").arg(crudos.value(QStringLiteral("Tipo"))),
            QStringLiteral("tipos de 0 a 10 y de 12 a 18"));
      return;
    }
    const auto atributos = PropiedadesEDF::AtributosTipo(c.Tipo);
    // A type with no known attributes is not stored at all.
    if (atributos.empty()) return;  // reported with what the reader drops
    // The size warnings look at whether the raw attribute is present, before any value is decoded.
    for (const QString& medida : {QStringLiteral("Ancho"), QStringLiteral("Alto")})
      if (!crudos.contains(medida))
        Advertencia(c, medida, QStringLiteral("falta: se lee 0 y el control no se ve"),
                    QStringLiteral("la medida en píxeles, por ejemplo %1=\"%2\"").arg(medida, medida == u"Ancho" ? QStringLiteral("200") : QStringLiteral("21")));
    for (const auto& a : atributos) {
      c.Ausentes.insert(a.Nombre, a.Ausente);
      // Tipo was already read above, so it is not decoded again.
      if (!crudos.contains(a.Nombre) || a.Nombre == u"Tipo") continue;
      const QString crudo = crudos.value(a.Nombre);
      QString valor;
      try {
        valor = ValorEDF::Desescapar(crudo);
      } catch (const EValorEDF&) {
        Error(c, a.Nombre, QStringLiteral("«%1» tiene una secuencia &# sin cerrar o un código mayor que 255").arg(crudo),
              QStringLiteral("&# se sigue de un número de 0 a 255 y de ;"));
        continue;
      }
      // A value that `Valor` rejects is skipped, so later checks see the attribute as absent.
      if (!Valor(c, a.Nombre, a.Tipo, valor)) continue;
      c.Valores.insert(a.Nombre, valor);
    }
    componentes_.push_back(std::move(c));
  }

  // Whether the value can be read; reports it when not, or when it is read
  // but not as the author likely means.
  bool Valor(const TComponenteLeido& c, const QString& nombre, TTipoValor tipo, const QString& valor) {
    // Boolean values are always kept. Anything other than "0" or "1" only draws a warning, since
    // it reads as 0.
    if (tipo == TTipoValor::Booleano) {
      if (valor != u"0" && valor != u"1")
        Advertencia(c, nombre, QStringLiteral("«%1» se lee como 0 (no)").arg(valor),
                    QStringLiteral("valores 1 (sí) o 0 (no)"));
      return true;
    }
    // Types other than integer and byte are kept unchecked.
    if (tipo != TTipoValor::Entero && tipo != TTipoValor::Byte) return true;
    int n = 0;
    try {
      n = ValorEDF::Entero(valor);
    } catch (const EValorEDF&) {
      Error(c, nombre, QStringLiteral("«%1» no es un número entero").arg(valor),
            tipo == TTipoValor::Byte ? QStringLiteral("un número de 0 a 255") : QStringLiteral("un número entero"));
      return false;
    }
    // Byte values outside 0 to 255 are an error, and the value is dropped.
    if (tipo == TTipoValor::Byte && (n < 0 || n > 255)) {
      Error(c, nombre, QStringLiteral("%1 está fuera de 0 a 255").arg(n), QStringLiteral("un número de 0 a 255"));
      return false;
    }
    Rango(c, nombre, n);
    return true;
  }

  // The values the program gives a meaning to.
  void Rango(const TComponenteLeido& c, const QString& nombre, int n) {
    if (nombre == u"Alineacion" && n > 2)
      Advertencia(c, nombre, QStringLiteral("%1 no es una ubicación").arg(n),
                  QStringLiteral("1 debajo del anterior, 0 a su derecha, 2 ubicación especial"));
    else if (nombre == u"Requerido" && n != 0 && n != 1 && n != 3)
      Advertencia(c, nombre, QStringLiteral("%1 se trata como 0 (opcional)").arg(n),
                  QStringLiteral("0 opcional, 1 requerido, 3 obligatorio al salir del control"));
    else if (nombre == u"BotonTipo" && n > 4)
      Advertencia(c, nombre, QStringLiteral("%1 se trata como 0 (botón simple)").arg(n),
                  QStringLiteral("0 simple, 1 agregar, 2 modificar, 3 eliminar, 4 ayuda rápida"));
    else if ((nombre == u"Ancho" || nombre == u"Alto" || nombre == u"Margen" || nombre == u"FuenteSize") && n < 0)
      Advertencia(c, nombre, QStringLiteral("%1 es negativo").arg(n), QStringLiteral("0 o más píxeles (puntos)"));
  }

  // --- Bindings -----------------------------------------------------------------------

  static QString Fuentes() {
    QStringList nombres;
    for (const auto& f : FuentesFicha()) nombres << f.Nombre;
    return nombres.join(QStringLiteral(", "));
  }

  // The data source named by the attribute; reports an empty or unknown one.
  const TFuenteFicha* Fuente(const TComponenteLeido& c, const QString& atributo, bool obligatoria) {
    const QString nombre = c.Texto(atributo);
    if (nombre.isEmpty()) {
      if (obligatoria)
        Error(c, atributo, QStringLiteral("vacío: el control no queda enlazado a ningún dato"),
              QStringLiteral("el nombre de una fuente de datos de la ficha, como ndsActividadesInvestigacion (vea la "
                             "guía de definiciones)"));
      return nullptr;
    }
    if (const TFuenteFicha* f = BuscarFuenteFicha(nombre)) return f;
    QStringList nombres;
    for (const auto& f : FuentesFicha()) nombres << f.Nombre;
    const QString parecida = RevisionEDF::Parecido(nombre, nombres);
    Error(c, atributo, QStringLiteral("«%1» no es una fuente de datos de la ficha: el control queda sin enlazar").arg(nombre),
          parecida.isEmpty() ? QStringLiteral("fuentes: %1").arg(Fuentes()) : QStringLiteral("¿quiso decir %1?").arg(parecida));
    return nullptr;
  }

  // `fuente` must not be null. Field names match case-insensitively, and a mismatch suggests the
  // closest field or lists them all.
  void CampoDe(const TComponenteLeido& c, const TFuenteFicha* fuente, const QString& atributo, const QString& campo,
               bool obligatorio) {
    if (campo.isEmpty()) {
      if (obligatorio)
        Error(c, atributo, QStringLiteral("vacío: el control no queda enlazado a ningún dato"),
              QStringLiteral("un campo de %1: %2").arg(fuente->Nombre, fuente->Campos.join(QStringLiteral(", "))));
      return;
    }
    for (const QString& f : fuente->Campos)
      if (f.compare(campo, Qt::CaseInsensitive) == 0) return;
    const QString parecido = RevisionEDF::Parecido(campo, fuente->Campos);
    Error(c, atributo, QStringLiteral("«%1» no es un campo de %2").arg(campo, fuente->Nombre),
          parecido.isEmpty() ? QStringLiteral("campos: %1").arg(fuente->Campos.join(QStringLiteral(", ")))
                             : QStringLiteral("¿quiso decir %1?").arg(parecido));
  }

  // Without a resolved source, nothing is checked, so an unknown table yields one error rather
  // than one per field.
  void Campo(const TComponenteLeido& c, const TFuenteFicha* fuente, const QString& atributo, bool obligatorio) {
    if (fuente) CampoDe(c, fuente, atributo, c.Texto(atributo), obligatorio);
  }

  // Empty entries in the list are skipped, and no list entry is ever required.
  void CamposLista(const TComponenteLeido& c, const TFuenteFicha* fuente, const QString& atributo) {
    if (!fuente) return;
    for (const QString& campo : c.Lista(atributo))
      if (!campo.isEmpty()) CampoDe(c, fuente, atributo, campo, false);
  }

  // Data types must name both a table and a field. Grid types must name a table but not a field.
  // Every other type may leave the table out, though a named one must still exist.
  void Enlaces(const TComponenteLeido& c) {
    static const QSet<int> datos = {1, 2, 3, 4, 6, 7, 8, 9, 16, 17};
    static const QSet<int> grillas = {5, 10, 12, 18};
    const bool conDatos = datos.contains(c.Tipo);
    const TFuenteFicha* tabla = Fuente(c, QStringLiteral("Tabla"), conDatos || grillas.contains(c.Tipo));
    Campo(c, tabla, QStringLiteral("Campo"), conDatos);
    switch (c.Tipo) {
      case 5:
      case 10:
      case 12:
        CamposLista(c, tabla, QStringLiteral("Campos"));
        if (c.Tipo == 10) {
          Campo(c, tabla, QStringLiteral("CampoABM"), false);
          for (const QString& nombre : c.Lista(QStringLiteral("TablaABM")))
            if (!nombre.isEmpty() && !BuscarFuenteFicha(nombre))
              Error(c, QStringLiteral("TablaABM"), QStringLiteral("«%1» no es una fuente de datos de la ficha").arg(nombre),
                    QStringLiteral("fuentes: %1").arg(Fuentes()));
        }
        break;
      case 16: {
        const TFuenteFicha* lista = Fuente(c, QStringLiteral("TablaLookup"), true);
        Campo(c, lista, QStringLiteral("CampoLookup"), true);
        Campo(c, lista, QStringLiteral("CampoClave"), true);
        break;
      }
      case 17: {
        // The selection source is required only when MostrarPunto is set. Its field is required
        // once that source resolves.
        const TFuenteFicha* seleccion = Fuente(c, QStringLiteral("TablaSeleccion"), c.Booleano(QStringLiteral("MostrarPunto")));
        Campo(c, seleccion, QStringLiteral("CampoSeleccion"), seleccion != nullptr);
        Campo(c, seleccion, QStringLiteral("CampoAsignar"), false);
        Campo(c, tabla, QStringLiteral("CampoOtro"), false);
        Campo(c, tabla, QStringLiteral("CampoClave"), false);
        break;
      }
      case 18:
        CamposLista(c, tabla, QStringLiteral("CamposABM"));
        break;
      default:
        break;
    }
  }

  // --- Lists --------------------------------------------------------------------------

  void Largo(const TComponenteLeido& c, const QString& atributo, qsizetype tiene, qsizetype pide, const QString& que,
             const QString& deQue, const QString& permitido) {
    // Fewer entries than needed is an error. More entries is only a warning, because the extra
    // ones are ignored. For example, 3 titles for 4 fields is an error, and 5 titles is a warning.
    if (tiene == pide) return;
    const QString problema = QStringLiteral("hay %1 %2 para %3 %4").arg(tiene).arg(que).arg(pide).arg(deQue);
    if (tiene < pide)
      Error(c, atributo, problema, permitido);
    else
      Advertencia(c, atributo, problema + QStringLiteral(": los de más no se usan"), permitido);
  }

  void Listas(const TComponenteLeido& c) {
    switch (c.Tipo) {
      case 5:
      case 10: {
        const qsizetype campos = c.Lista(QStringLiteral("Campos")).size();
        Largo(c, QStringLiteral("Titulos"), c.Lista(QStringLiteral("Titulos")).size(), campos, QStringLiteral("títulos"),
              QStringLiteral("campos (Campos)"), QStringLiteral("un título por campo"));
        const QStringList medidas = c.Lista(QStringLiteral("Medidas"));
        Largo(c, QStringLiteral("Medidas"), medidas.size(), campos, QStringLiteral("medidas"),
              QStringLiteral("campos (Campos)"), QStringLiteral("una medida por campo"));
        for (const QString& m : medidas) {
          bool ok = false;
          // Each width is trimmed and must parse as a base-10 integer.
          m.trimmed().toInt(&ok, 10);
          if (!ok)
            Error(c, QStringLiteral("Medidas"), QStringLiteral("la medida «%1» no es un número entero").arg(m),
                  QStringLiteral("el ancho de cada columna en píxeles, una por línea"));
        }
        break;
      }
      case 4:
      case 9:
        Largo(c, QStringLiteral("Valores"), c.Lista(QStringLiteral("Valores")).size(),
              c.Lista(QStringLiteral("Items")).size(), QStringLiteral("valores"), QStringLiteral("opciones (Items)"),
              QStringLiteral("un valor por opción"));
        break;
      case 12: {
        // For example, 3 Columnas entries give nc = 4 and 2 Filas give nr = 2. With TituloColumnas
        // 1 and TituloFilas 1, that needs (2-1)×(4-1) = 3 Campos. Clamping keeps odd title counts
        // from making the product negative.
        const long long nc = c.Lista(QStringLiteral("Columnas")).size() + 1;
        const long long nr = c.Lista(QStringLiteral("Filas")).size();
        const long long tc = std::clamp<long long>(c.Entero(QStringLiteral("TituloColumnas")), 0, nc);
        const long long tf = std::clamp<long long>(c.Entero(QStringLiteral("TituloFilas")), 0, nr);
        Largo(c, QStringLiteral("Campos"), c.Lista(QStringLiteral("Campos")).size(), qsizetype((nr - tf) * (nc - tc)),
              QStringLiteral("campos"), QStringLiteral("celdas (según Columnas, Filas, TituloColumnas y TituloFilas)"),
              QStringLiteral("un campo por celda, fila por fila"));
        break;
      }
      case 18:
        // Descriptions are checked only when they are written and non-empty, and a mismatch is
        // only a warning.
        if (c.Tiene(QStringLiteral("DescripcionABM")) && !c.Texto(QStringLiteral("DescripcionABM")).isEmpty()) {
          const qsizetype campos = c.Lista(QStringLiteral("CamposABM")).size();
          const qsizetype descripciones = c.Lista(QStringLiteral("DescripcionABM")).size();
          if (descripciones != campos)
            Advertencia(c, QStringLiteral("DescripcionABM"),
                        QStringLiteral("hay %1 descripciones para %2 campos (CamposABM)").arg(descripciones).arg(campos),
                        QStringLiteral("una descripción por campo"));
        }
        break;
      default:
        break;
    }
  }

  // --- Point references ---------------------------------------------------------------

  void Puntos(const TComponenteLeido& c) {
    // These components open point `Punto` as a dialog: type 10, type 13 with BotonTipo 1 or 2, and
    // type 17 with MostrarPunto set.
    const bool usa = c.Tipo == 10 || (c.Tipo == 13 && (c.Entero(QStringLiteral("BotonTipo")) == 1 ||
                                                      c.Entero(QStringLiteral("BotonTipo")) == 2)) ||
                     (c.Tipo == 17 && c.Booleano(QStringLiteral("MostrarPunto")));
    if (!usa) return;
    const int n = c.Entero(QStringLiteral("Punto"));
    const int total = archivo_.CantidadPuntos();
    if (n < 0 || n >= total) {
      Error(c, QStringLiteral("Punto"), QStringLiteral("no hay punto %1: el diálogo no se puede abrir").arg(n),
            QStringLiteral("el número de un punto oculto, contando desde 0 (hay %1 puntos: 0 a %2)").arg(total).arg(total - 1));
      return;
    }
    const PPunto punto = archivo_.ObtenerPunto(n);
    // A referenced point that is also visible still works as a dialog, so this is only a warning.
    if (punto->ObtenerVisible())
      Advertencia(c, QStringLiteral("Punto"),
                  QStringLiteral("el punto %1 («%2») es visible: se muestra también en el formulario").arg(n).arg(punto->ObtenerTitulo()),
                  QStringLiteral("los puntos que se abren como diálogo llevan Visible=\"0\""));
  }

  // --- Action lines -------------------------------------------------------------------

  void Acciones(const TComponenteLeido& c) {
    // Each line has two leading characters, a number up to "|", then space-separated EventoIDs.
    // For "v:1|12 13" the bar is at index 3, so the value is mid(2, 1) = "1". A bar at index 2 or
    // earlier leaves `ok` false and is reported.
    const QString forma = QStringLiteral("dos caracteres, el valor (0 a 255), | y los EventoID separados por un espacio, "
                                         "por ejemplo «v:1|12 13»");
    for (const QString& linea : c.Lista(QStringLiteral("Acciones"))) {
      if (linea.isEmpty()) continue;
      const qsizetype barra = linea.indexOf(u'|');
      bool ok = false;
      const int valor = barra > 2 ? linea.mid(2, barra - 2).toInt(&ok, 10) : 0;
      if (barra < 0 || !ok) {
        Error(c, QStringLiteral("Acciones"), QStringLiteral("la línea «%1» no tiene la forma de una acción").arg(linea), forma);
        continue;
      }
      if (valor < 0 || valor > 255) {
        Error(c, QStringLiteral("Acciones"),
              QStringLiteral("en «%1» el valor %2 está fuera de 0 a 255: la línea no actúa").arg(linea).arg(valor), forma);
        continue;
      }
      for (const QString& texto : linea.mid(barra + 1).split(u' ', Qt::SkipEmptyParts)) {
        bool numero = false;
        long long n = texto.toLongLong(&numero, 10);
        if (!numero || n < 0) {
          Error(c, QStringLiteral("Acciones"), QStringLiteral("en «%1», «%2» no es un EventoID").arg(linea, texto), forma);
          continue;
        }
        while (n > 255) n -= 255;
        if (!eventos_.contains(int(n)) || n == 0)
          Error(c, QStringLiteral("Acciones"),
                QStringLiteral("en «%1», ningún componente lleva EventoID %2").arg(linea).arg(n),
                QStringLiteral("el EventoID (1 a 255) de los componentes que la opción activa o desactiva"));
      }
    }
  }

  // --- Point conditions ---------------------------------------------------------------

  void Condicion(const IPunto& punto) {
    // A condition with no "=" at all gets only a warning. Otherwise each line must have a "."
    // before its "=", as in "nds.campo=1". A line such as "a=b.c" is an error.
    const QString condicion = punto.ObtenerCondicion();
    if (condicion.isEmpty()) return;
    const QString elemento = QStringLiteral("punto %1").arg(punto.ObtenerNombre().isEmpty() ? punto.ObtenerTitulo()
                                                                                             : punto.ObtenerNombre());
    const QString forma = QStringLiteral("una línea por comparación: FUENTE.CAMPO=VALOR, por ejemplo "
                                         "«ndsActividadesInvestigacion.idCarreras=1»");
    auto agregar = [&](const QString& problema, bool error) {
      Agregar(punto.ObtenerLinea(), elemento, QStringLiteral("Condicion"), problema, forma, error);
    };
    if (!condicion.contains(u'=')) {
      agregar(QStringLiteral("«%1» no tiene =: la condición no se evalúa").arg(condicion), false);
      return;
    }
    for (const QString& linea : ValorEDF::DividirLista(condicion)) {
      const qsizetype punto1 = linea.indexOf(u'.'), igual = linea.indexOf(u'=');
      if (igual < 0 || punto1 < 0 || punto1 > igual) {
        agregar(QStringLiteral("«%1» no tiene la forma FUENTE.CAMPO=VALOR: la línea no se evalúa").arg(linea), true);
        continue;
      }
      const QString fuente = linea.left(punto1).trimmed();
      const QString campo = linea.mid(punto1 + 1, igual - punto1 - 1).trimmed();
      const TFuenteFicha* f = BuscarFuenteFicha(fuente, true);
      if (!f) {
        agregar(QStringLiteral("«%1» no es una fuente de datos de la ficha: la línea no se evalúa").arg(fuente), true);
        continue;
      }
      bool existe = false;
      // Field names are matched case-insensitively here too.
      for (const QString& c : f->Campos) existe = existe || c.compare(campo, Qt::CaseInsensitive) == 0;
      if (!existe)
        agregar(QStringLiteral("«%1» no es un campo de %2: la línea no se evalúa").arg(campo, f->Nombre), true);
    }
  }

  // Both references point at the caller's objects. `ComprobarComponentes` uses the checker only as
  // a temporary, within the caller's call.
  IArchivoEDF& archivo_;
  std::vector<TObservacionEDF>& obs_;
  std::vector<TComponenteLeido> componentes_;
  QSet<int> eventos_;
};

}  // namespace

// Appends to `observaciones` and never clears what it already holds.
void ComprobarComponentes(IArchivoEDF& archivo, std::vector<TObservacionEDF>& observaciones) {
  TComprobador(archivo, observaciones).Ejecutar();
}
