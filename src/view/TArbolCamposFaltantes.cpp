/*
 * Finds the required database fields of a form definition and reports which of them are still
 * empty, record by record. Buscar loads each point and subpoint into the presenter, and Recolectar
 * turns the required members of the loaded group into entries in lista_. Informe and Vacios read
 * that list afterwards, so Buscar must run first. Informe calls Preparar, which loads each group
 * once and takes the action-line rules of its entries, then InformarRegistro checks the fields of
 * each record with Cumple. Every rule and field lookup goes through the group and datasets the
 * presenter holds at that moment.
 */
#include "TArbolCamposFaltantes.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <set>

#include "FControlador.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TFuenteDatos.h"
#include "TPanelContenedor.h"
#include "TipoComponente.h"
#include "edfDBFunciones.h"

namespace {

// Lets pending paint and timer events run during long scans while keeping user input out of the
// event loop.
void Procesar() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Registrar(const QString& texto) {
  // Logging goes through the controller, so nothing is written when no controller exists.
  if (TControlador::Existe()) cfRegistrar(texto);
}

// The group loaded in the presenter now (the first member of its model).
PCompuesto Grupo(const IComponentePresentadorMVP& presentador) {
  // Null when the model is not a compound point or has no members, and when its first member is
  // not compound.
  auto raiz = Soporta<IItemPuntoCompuesto>(presentador.ObtenerModelo());
  if (!raiz || raiz->CantidadMiembros() == 0) return nullptr;
  return Soporta<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0));
}

bool Vacio(const TCampo& campo) { return campo.EsNulo() || campo.ComoTexto().isEmpty(); }

// A dataset that cannot be opened counts as closed instead of letting the exception out; Activo is
// read again since Abrir may return without activating it.
bool Abierto(TConjuntoDatos& datos) {
  if (datos.Activo()) return true;
  try {
    datos.Abrir();
  } catch (const std::exception&) {
    return false;
  }
  return datos.Activo();
}

// A point's name for the report: Nombre, or Titulo when Nombre is empty.
QString NombrePunto(const IPunto& punto) {
  return punto.ObtenerNombre().isEmpty() ? punto.ObtenerTitulo() : punto.ObtenerNombre();
}

// Leaves the dataset's cursor where it was found.
class TPosicion {
 public:
  // Record numbers of 0 or less are not restored; the destructor swallows every exception so
  // unwinding never throws.
  explicit TPosicion(TConjuntoDatos& datos) : datos_(datos), numero_(datos.NumeroRegistro()) {}
  ~TPosicion() {
    try {
      if (numero_ > 0 && datos_.Activo()) datos_.FijarNumeroRegistro(numero_);
    } catch (...) {
    }
  }

 private:
  TConjuntoDatos& datos_;
  int numero_;
};

}  // namespace

TArbolCamposFaltantes::TArbolCamposFaltantes(std::shared_ptr<IComponentePresentadorMVP> presentador)
    : presentador_(std::move(presentador)) {}

PCampoFaltante TArbolCamposFaltantes::ObtenerEntrada(int i) const {
  if (i < 0 || i >= Cantidad()) throw EIndiceLista(i);
  return lista_[size_t(i)];
}

void TArbolCamposFaltantes::FijarEntrada(int i, PCampoFaltante entrada) {
  if (i < 0 || i >= Cantidad()) throw EIndiceLista(i);
  lista_[size_t(i)] = std::move(entrada);
}

// Looks in the presenter's datasets first, then in its data modules, which Buscar replaces with
// the modules it is given; a blank table name finds nothing.
TConjuntoDatos* TArbolCamposFaltantes::Conjunto(const QString& tabla) const {
  if (tabla.trimmed().isEmpty()) return nullptr;
  TFuenteDatos* fuente = BuscarFuenteDatos(presentador_->ObtenerConjuntosDatos(), tabla);
  if (!fuente) fuente = qobject_cast<TFuenteDatos*>(BuscarComponente(presentador_->ObtenerModulosDatos(), tabla));
  return fuente ? fuente->ConjuntoDatos() : nullptr;
}

void TArbolCamposFaltantes::Cargar(int punto, int subpunto) { presentador_->CargarPunto(punto, subpunto); }

void TArbolCamposFaltantes::Buscar(IComponentePresentadorMVP& solicitante, const TListaModulos& modulos) {
  struct TModo {
    // Design mode is on for the whole scan and set back to false on any exit, an exception
    // included.
    TModo() { ModoDiseno = true; }
    ~TModo() { ModoDiseno = false; }
  } modo;
  lista_.clear();
  presentador_->ObtenerModulosDatos() = modulos;
  const QString archivo = solicitante.ObtenerArchivoEDF()->ObtenerArchivo();
  // Every point is included unless the filter callback clears the flag; the second argument is
  // always {-1, -1}.
  auto incluir = [&](int punto, int subpunto) {
    bool si = true;
    if (alFiltrarPunto_) alFiltrarPunto_({punto, subpunto}, {-1, -1}, si);
    return si;
  };
  // Loading a point re-reads the outline in this mode: points are fetched again each time.
  for (int i = 0; i < presentador_->CantidadPuntos(); ++i) {
    // The point itself is taken with subpoint -1, then each of its subpoints.
    if (incluir(i, -1)) {
      Cargar(i, -1);
      Recolectar(i, -1, archivo);
    }
    for (int j = 0; j < presentador_->ObtenerPunto(i)->CantidadSubpuntos(); ++j)
      if (incluir(i, j)) {
        Cargar(i, j);
        Recolectar(i, j, archivo);
      }
  }
}

void TArbolCamposFaltantes::Recolectar(int punto, int subpunto, const QString& archivo) {
  const PCompuesto grupo = Grupo(*presentador_);
  // Nothing is collected when no group is loaded.
  if (!grupo) return;
  for (const PComponente& miembro : TListaComponentes(grupo->ObtenerMiembros())) {
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(miembro);
    // Only members bound to a non-blank table with Requerido exactly 1 give entries.
    if (!hoja || hoja->ObtenerTabla().trimmed().isEmpty() || hoja->ObtenerRequerido() != 1) continue;
    Procesar();
    QStringList campos{hoja->ObtenerCampo()};
    const bool esGrilla = Soporta<IGrillaABMCompuesto>(miembro) != nullptr;
    if (esGrilla) {
      auto grilla = Soporta<IHojaGrillaPropiedades>(miembro);
      // A grid's entries come from its Campos lines instead of its single field; without them the
      // grid gives none.
      campos = grilla && grilla->ObtenerCampos() ? grilla->ObtenerCampos()->Lineas() : QStringList();
    }
    TConjuntoDatos* datos = Conjunto(hoja->ObtenerTabla());
    auto propiedades = Soporta<IItemPuntoPropiedades>(miembro);
    for (const QString& nombre : campos) {
      TCampo* campo = datos ? datos->BuscarCampo(nombre) : nullptr;
      if (!campo) {
        // Nothing can be said about a field that is not there: it is left out of the report.
        Registrar(QStringLiteral("TArbolCamposFaltantes.Buscar: No se encontró el campo %1 de la tabla %2 (%3, línea %4)")
                      .arg(nombre, hoja->ObtenerTabla(), propiedades ? propiedades->ObtenerNombre() : QString())
                      .arg(miembro->ObtenerLinea()));
        continue;
      }
      auto entrada = std::make_shared<TCampoFaltante>();
      entrada->FijarPunto(punto);
      entrada->FijarSubPunto(subpunto);
      entrada->FijarLinea(miembro->ObtenerLinea());
      entrada->FijarEventoID(hoja->ObtenerEventoID());
      entrada->FijarDescripcion(hoja->ObtenerDescripcion());
      entrada->FijarPlural(hoja->ObtenerPlural());
      entrada->FijarArticulo(hoja->ObtenerArticulo() ? 1 : 0);
      entrada->FijarArchivo(archivo);
      entrada->FijarCampo(campo);
      entrada->FijarGrilla(esGrilla);
      // Each entry keeps the field through its dataset and name (FijarCampo), not through the
      // pointer itself.
      lista_.push_back(std::move(entrada));
    }
  }
}

TArbolCamposFaltantes::TReglas TArbolCamposFaltantes::Reglas(const ICampoFaltante& faltante) const {
  TReglas reglas;
  const PCompuesto grupo = Grupo(*presentador_);
  if (!grupo) return reglas;
  std::set<int> claves;
  // Event numbers above 255 are folded into 0..255 by subtracting 0, 255, 510 and 765 and keeping
  // the results in range: event 300 gives {45}, event 510 gives {0, 255}, event 1100 gives
  // nothing.
  for (int resta = 0; resta <= 765; resta += 255) {
    const int clave = faltante.ObtenerEventoID() - resta;
    if (clave >= 0 && clave <= 255) claves.insert(clave);
  }
  std::set<int> valores;  // every value read so far, over all members
  for (const PComponente& miembro : grupo->ObtenerMiembros()) {
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(miembro);
    const PListaTextos acciones = hoja ? hoja->ObtenerAcciones() : nullptr;
    // Members without actions, or whose first action line is empty, give no rules.
    if (!acciones || acciones->Vacia() || acciones->Linea(0).isEmpty()) continue;
    for (const TLineaAccion& linea : LeerAcciones(acciones->Lineas())) {
      // The value is added before the line is tested, so a rule's snapshot includes its own line's
      // value; negative values are never kept.
      if (linea.Valor >= 0) valores.insert(linea.Valor);
      if (std::none_of(linea.Eventos.begin(), linea.Eventos.end(), [&](int e) { return claves.count(e) > 0; }))
        continue;
      TConjuntoDatos* datos = Conjunto(hoja->ObtenerTabla());
      // A rule needs the member's field in an open dataset; otherwise the line is passed over,
      // though its value stays in valores.
      if (!datos || !Abierto(*datos)) continue;
      const TCampo* campo = datos->BuscarCampo(hoja->ObtenerCampo());
      if (!campo) continue;
      TReglaAccion regla;
      regla.tipo = TipoComponente(miembro);
      regla.campo = campo;
      regla.leidos = valores;
      // Only kinds 4 and 9 take the option values that Cumple matches the field's text against.
      if (regla.tipo == 4 || regla.tipo == 9)
        if (auto opciones = Soporta<IHojaListaOpcionesPropiedades>(miembro); opciones && opciones->ObtenerValores())
          regla.valores = opciones->ObtenerValores()->Lineas();
      reglas.push_back(std::move(regla));
    }
  }
  return reglas;
}

// An empty rule list counts; the first rule that does not count decides false.
bool TArbolCamposFaltantes::Cumple(const TReglas& reglas) {
  for (const TReglaAccion& regla : reglas) {
    const TCampo& campo = *regla.campo;
    const std::set<int>& valores = regla.leidos;
    bool cuenta = true;
    switch (regla.tipo) {
      case 3:
      case 8:
        // Kinds 3 and 8: the field's boolean, as 1 or 0, must not be among the values read; with
        // {1} read, a true field does not count.
        cuenta = valores.count(campo.ComoLogico() ? 1 : 0) == 0;
        break;
      case 4:
      case 9: {
        auto posicion = [&](const QString& texto) {
          for (int k = 0; k < regla.valores.size(); ++k)
            if (regla.valores[k].compare(texto, Qt::CaseInsensitive) == 0) return k;
          return -1;
        };
        // A boolean field is matched as "True" or "False"; if neither is an option, the rule
        // counts.
        if (campo.Tipo() == TTipoDato::Logico) {
          const int k = posicion(campo.ComoLogico() ? QStringLiteral("True") : QStringLiteral("False"));
          if (k >= 0) cuenta = valores.count(k) == 0;
        } else {
          // A text that is not among the options gives -1, which is never in the values read, so
          // the field counts.
          cuenta = valores.count(posicion(campo.ComoTexto())) == 0;
        }
        break;
      }
      case 7:
      case 16:
        // Kinds 7 and 16: when 255 is the only value read, the field counts just for the integer
        // 1000; otherwise it counts only when its integer is among the values read.
        if (valores == std::set<int>{255})
          cuenta = campo.ComoEntero() == 1000;
        else
          cuenta = valores.count(int(campo.ComoEntero())) > 0;
        break;
      // Any other kind counts.
      default:
        break;
    }
    if (!cuenta) return false;
  }
  return true;
}

QString TArbolCamposFaltantes::Registros(const std::vector<int>& numeros) {
  QStringList partes;
  // Consecutive numbers become one run: [1, 2, 3, 5] gives the parts "1 al 3" and "5".
  for (size_t i = 0; i < numeros.size();) {
    size_t j = i;
    while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1) ++j;
    partes << (j > i ? QStringLiteral("%1 al %2").arg(numeros[i]).arg(numeros[j]) : QString::number(numeros[i]));
    i = j + 1;
  }
  // The parts are joined after a leading space, and an "s" is put first for a run or a second
  // part, so [4] gives " 4", [4, 6] "s 4, 6", [1, 2, 3, 5] "s 1 al 3, 5" and no numbers just " ".
  QString texto = QStringLiteral(" ");
  for (const QString& parte : partes) {
    if (texto == u" ") {
      texto += parte;
      if (texto.contains(u"al") && !texto.startsWith(u's')) texto.prepend(u's');
    } else {
      if (!texto.startsWith(u's')) texto.prepend(u's');
      texto += QStringLiteral(", ") + parte;
    }
  }
  return texto;
}

std::vector<TArbolCamposFaltantes::TEntradaInforme> TArbolCamposFaltantes::Preparar() {
  // The definition is opened and analyzed again only when the entry's file is not the one already
  // loaded.
  auto abrirArchivo = [&](const QString& archivo) {
    if (archivo == presentador_->ObtenerArchivoEDF()->ObtenerArchivo()) return;
    presentador_->AbrirDefinicion(archivo);
    presentador_->ObtenerArchivoEDF()->Analizar();
  };
  // A field shown on the form is judged with every shown point loaded; a
  // field of a detail form with its own point loaded. Each group is loaded
  // once, for all the entries judged in it.
  struct TGrupo {
    QString archivo;
    int punto;
    std::vector<size_t> entradas;
  };
  std::vector<TGrupo> grupos;
  // One slot per list entry; entries that are skipped keep a null field and InformarRegistro
  // passes over them.
  std::vector<TEntradaInforme> entradas(lista_.size());
  for (size_t k = 0; k < lista_.size(); ++k) {
    const ICampoFaltante& faltante = *lista_[k];
    // The entry's file is opened before its point is looked up, since the points read below belong
    // to the loaded definition.
    abrirArchivo(faltante.ObtenerArchivo());
    TConjuntoDatos* conjunto = faltante.ObtenerConjunto();
    TCampo* campo = faltante.ObtenerCampo();
    const int p = faltante.ObtenerPunto(), s = faltante.ObtenerSubPunto();
    if (!conjunto || !campo || p < 0 || p >= presentador_->CantidadPuntos() || !Abierto(*conjunto)) continue;
    const PPunto punto = presentador_->ObtenerPunto(p);
    TEntradaInforme& entrada = entradas[k];
    // A whole point that is hidden counts as a detail form; its name gets a capital first letter.
    entrada.detalle = s == -1 && !punto->ObtenerVisible();
    if (entrada.detalle) {
      entrada.nombre = NombrePunto(*punto);
      if (!entrada.nombre.isEmpty()) entrada.nombre[0] = entrada.nombre[0].toUpper();
    } else {
      // An entry whose subpoint no longer exists is left out.
      if (s >= punto->CantidadSubpuntos()) continue;
      entrada.nombre = NombrePunto(s >= 0 ? *punto->ObtenerSubpunto(s) : *punto);
    }
    entrada.conjunto = conjunto;
    entrada.campo = campo;
    entrada.frase = faltante.FraseArticulo();
    // Detail entries are judged with their own point loaded, others with -1; entries with the same
    // file and point to load share one group.
    const int cargar = entrada.detalle ? p : -1;
    auto grupo = std::find_if(grupos.begin(), grupos.end(), [&](const TGrupo& g) {
      return g.punto == cargar && g.archivo == faltante.ObtenerArchivo();
    });
    if (grupo == grupos.end()) grupo = grupos.insert(grupos.end(), TGrupo{faltante.ObtenerArchivo(), cargar, {}});
    grupo->entradas.push_back(k);
  }
  for (const TGrupo& grupo : grupos) {
    abrirArchivo(grupo.archivo);
    // Reglas reads the group loaded now, so each group's point is loaded before its entries' rules
    // are taken.
    Cargar(grupo.punto, -1);
    for (size_t k : grupo.entradas) entradas[k].reglas = Reglas(*lista_[k]);
  }
  return entradas;
}

void TArbolCamposFaltantes::Informe(QStringList& lineas, const QString& tabla, const TListaModulos& modulos) {
  TConjuntoDatos* datos = nullptr;
  // Records are walked in the presenter's dataset for the table; the module's data source is
  // opened with its masters.
  if (TFuenteDatos* fuente = BuscarFuenteDatos(presentador_->ObtenerConjuntosDatos(), tabla))
    datos = fuente->ConjuntoDatos();
  AbrirConMaestros(qobject_cast<TFuenteDatos*>(BuscarComponente(modulos, tabla)));
  // Marks where this call's lines start, for the header inserted at the end.
  const qsizetype inicio = lineas.size();
  // The record's navigator heads each record with the values of its fields.
  std::optional<QStringList> camposNavegador;
  // Point 0 is loaded to read the navigator before Preparar loads other groups; no optional value
  // means no navigator, and an empty list means a navigator without fields.
  if (presentador_->CantidadPuntos() > 0) {
    Cargar(0, -1);
    if (const PCompuesto grupo = Grupo(*presentador_); grupo && grupo->CantidadMiembros() > 0)
      if (auto abm = Soporta<INavegadorABMPropiedades>(grupo->ObtenerMiembro(0)))
        camposNavegador = abm->ObtenerCamposABM() ? abm->ObtenerCamposABM()->Lineas() : QStringList();
  }
  const std::vector<TEntradaInforme> entradas = Preparar();
  if (datos && Abierto(*datos)) {
    TPosicion posicion(*datos);
    datos->Primero();
    // Records are numbered from 1, and the state callback hears of each one with fcoCargarTabla.
    for (int registro = 1; !datos->EnFin(); ++registro) {
      if (auto estado = presentador_->ObtenerAlCambiarEstado()) estado({-1, -1}, fcoCargarTabla);
      Procesar();
      InformarRegistro(lineas, registro, datos, camposNavegador ? &*camposNavegador : nullptr, entradas);
      datos->Siguiente();
    }
  } else {
    // Without a usable dataset the entries are checked once, with no record heading.
    InformarRegistro(lineas, -1, nullptr, nullptr, entradas);
  }
  Procesar();
  // The header goes in only when the call added at least one line.
  if (lineas.size() > inicio) {
    const auto ficha = presentador_->ObtenerFicha();
    lineas.insert(inicio, QStringLiteral("!!") + ficha->ObtenerTitulo() + QStringLiteral(" - ") + ficha->ObtenerDetalle());
  }
}

void TArbolCamposFaltantes::InformarRegistro(QStringList& lineas, int registro, TConjuntoDatos* datos,
                                             const QStringList* camposNavegador,
                                             const std::vector<TEntradaInforme>& entradas) {
  QStringList propias;
  const qsizetype primera = lineas.size();
  // The callback gets valor_ and may add its own lines, which are sorted together with the field
  // lines.
  if (alInformar_) alInformar_(valor_, propias);
  for (const TEntradaInforme& entrada : entradas) {
    if (!entrada.campo) continue;
    TConjuntoDatos& conjunto = *entrada.conjunto;
    if (entrada.detalle) {
      // A field of a detail form: every row of its table is looked at.
      std::vector<int> numeros;
      {
        TPosicion posicion(conjunto);
        conjunto.Primero();
        // Detail rows are numbered from 1, and a row counts when its field is empty and its rules
        // hold; the cursor is put back when the block ends.
        for (int n = 1; !conjunto.EnFin(); ++n) {
          if (Vacio(*entrada.campo) && Cumple(entrada.reglas)) numeros.push_back(n);
          conjunto.Siguiente();
        }
      }
      const QString registros = Registros(numeros);
      // Registros gives a single space for no rows, so no line is written then.
      if (registros != u" ")
        propias << QStringLiteral("%1 (Detalle%2): Completar %3.").arg(entrada.nombre, registros, entrada.frase);
    } else if (Vacio(*entrada.campo) && Cumple(entrada.reglas)) {
      propias << QStringLiteral("%1 - Completar %2.").arg(entrada.nombre, entrada.frase);
    }
  }
  // Lines are ordered case-insensitively, keeping the order of equal ones.
  std::stable_sort(propias.begin(), propias.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  lineas << propias;
  // The heading goes before this record's lines only for a real record that produced some.
  if (registro != -1 && lineas.size() > primera) {
    QString encabezado = QStringLiteral("!Vedav %1").arg(registro);
    if (camposNavegador) {
      encabezado += QStringLiteral(": ");
      for (const QString& nombre : *camposNavegador) {
        const TCampo* campo = datos ? datos->BuscarCampo(nombre) : nullptr;
        // Each navigator value is preceded by a space, and a missing field gives just the space:
        // fields A and B with values 7 and x give "!Vedav 2:  7 x".
        encabezado += QLatin1Char(' ') + (campo ? campo->ComoTexto() : QString());
      }
    }
    lineas.insert(primera, encabezado);
  }
}

TListaRequeridos TArbolCamposFaltantes::Vacios() const {
  TListaRequeridos vacios;
  for (const PCampoFaltante& faltante : lista_) {
    TCampo* campo = faltante->ObtenerCampo();
    // Entries without a field, or whose dataset is closed or empty, are not reported.
    if (!campo || !campo->Conjunto().Activo() || campo->Conjunto().EstaVacio()) continue;
    const TConjuntoDatos& conjunto = campo->Conjunto();
    // Row -1 stands for the current record.
    if (Vacio(*campo)) vacios.push_back({faltante->ObtenerLinea(), conjunto.Nombre(), campo->Nombre(), -1});
    if (!faltante->ObtenerGrilla()) continue;
    // A grid's column: every row that lacks the value, for the grid to mark.
    for (int fila = 0; fila < conjunto.CantidadRegistros(); ++fila) {
      const QVariant valor = conjunto.ValorEnFila(fila, campo->Indice());
      if (!valor.isValid() || valor.isNull() || campo->Texto(valor).isEmpty())
        vacios.push_back({faltante->ObtenerLinea(), conjunto.Nombre(), campo->Nombre(), fila});
    }
  }
  return vacios;
}
