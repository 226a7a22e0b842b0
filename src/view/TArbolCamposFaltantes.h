// TArbolCamposFaltantes: the required fields of a form definition and the
// report of what is still missing in a record.
//
// Buscar loads every point and subpoint of the definition, one at a time,
// into a presenter of its own (without a view) and keeps one entry per
// required database field (a component with Requerido 1 bound to a table;
// an add/modify/delete grid gives one entry per field of its Campos).
// Informe walks the records of a table and, per record, writes one line per
// required field that is empty:
//   "<point> - Completar <article phrase>."            fields shown on the form
//   "<Point> (Detalle 4): Completar <article phrase>."  fields of detail rows
// under the heading "!Vedav <record>" and, once before everything a call
// added, "!!<header Titulo> - <header Detalle>".
//
// A field does not count while another component's action lines switch it
// off for the value that component holds (Cuenta).
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "IComponentePresentadorMVP.h"
#include "TCampoFaltante.h"
#include "TModuloDatos.h"
#include "TiposFormulario.h"

using TListaCamposFaltantes = std::vector<PCampoFaltante>;

class IArbolCamposFaltantes : public virtual IInterfaz {
 public:
  using TAlInformar = std::function<void(int valor, QStringList& lineas)>;
  using TAlFiltrarPunto = std::function<void(TedfPuntoInformacion punto, TedfPuntoInformacion otro, bool& incluir)>;

  virtual TAlInformar ObtenerAlInformar() const = 0;
  virtual void FijarAlInformar(TAlInformar evento) = 0;
  virtual int Cantidad() const = 0;
  virtual const TListaCamposFaltantes& Lista() const = 0;
  virtual TAlFiltrarPunto ObtenerAlFiltrarPunto() const = 0;
  virtual void FijarAlFiltrarPunto(TAlFiltrarPunto evento) = 0;
  // Throws EIndiceLista outside the list.
  virtual PCampoFaltante ObtenerEntrada(int i) const = 0;
  virtual void FijarEntrada(int i, PCampoFaltante entrada) = 0;
  virtual int ObtenerValor() const = 0;
  virtual void FijarValor(int valor) = 0;
  virtual std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const = 0;
  // The requesting presenter gives the definition's file name to the entries.
  virtual void Buscar(IComponentePresentadorMVP& solicitante, const TListaModulos& modulos) = 0;
  // Appends the report of the records of `tabla` (a data-source name) to lineas.
  virtual void Informe(QStringList& lineas, const QString& tabla, const TListaModulos& modulos) = 0;
};
using PArbolCamposFaltantes = std::shared_ptr<IArbolCamposFaltantes>;

class TArbolCamposFaltantes : public virtual IArbolCamposFaltantes {
 public:
  explicit TArbolCamposFaltantes(std::shared_ptr<IComponentePresentadorMVP> presentador);

  TAlInformar ObtenerAlInformar() const override { return alInformar_; }
  void FijarAlInformar(TAlInformar evento) override { alInformar_ = std::move(evento); }
  int Cantidad() const override { return int(lista_.size()); }
  const TListaCamposFaltantes& Lista() const override { return lista_; }
  TAlFiltrarPunto ObtenerAlFiltrarPunto() const override { return alFiltrarPunto_; }
  void FijarAlFiltrarPunto(TAlFiltrarPunto evento) override { alFiltrarPunto_ = std::move(evento); }
  PCampoFaltante ObtenerEntrada(int i) const override;
  void FijarEntrada(int i, PCampoFaltante entrada) override;
  int ObtenerValor() const override { return valor_; }
  void FijarValor(int valor) override { valor_ = valor; }
  std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const override { return presentador_; }
  void Buscar(IComponentePresentadorMVP& solicitante, const TListaModulos& modulos) override;
  void Informe(QStringList& lineas, const QString& tabla, const TListaModulos& modulos) override;

  // Whether the entry's field counts, by the action lines of the members of
  // the group loaded in the presenter now.
  bool Cuenta(const ICampoFaltante& campo) const { return Cumple(Reglas(campo)); }
  // The entries whose field is empty in the current record of its dataset,
  // as the form presenter highlights them.
  TListaRequeridos Vacios() const;

  // "1 al 3, 5" as the report writes it into "(Detalle%s)": " 4" for one
  // record, "s 1 al 3, 5" for more (record numbers ascending).
  static QString Registros(const std::vector<int>& numeros);

 private:
  // One action line that can switch an entry off: the kind of the member that
  // holds it, the member's field, its option values and every value read up
  // to that line. The field's value is read when the rule is applied.
  struct TReglaAccion {
    int tipo = 0;
    const TCampo* campo = nullptr;
    QStringList valores;
    std::set<int> leidos;
  };
  using TReglas = std::vector<TReglaAccion>;
  // An entry ready for the report: its rules taken once from the group it is
  // judged in, so records are checked without loading any point again.
  struct TEntradaInforme {
    TConjuntoDatos* conjunto = nullptr;
    TCampo* campo = nullptr;
    bool detalle = false;
    QString nombre;
    QString frase;
    TReglas reglas;
  };

  TReglas Reglas(const ICampoFaltante& faltante) const;
  static bool Cumple(const TReglas& reglas);
  std::vector<TEntradaInforme> Preparar();
  void Recolectar(int punto, int subpunto, const QString& archivo);
  void InformarRegistro(QStringList& lineas, int registro, TConjuntoDatos* datos, const QStringList* camposNavegador,
                        const std::vector<TEntradaInforme>& entradas);
  TConjuntoDatos* Conjunto(const QString& tabla) const;
  void Cargar(int punto, int subpunto);

  std::shared_ptr<IComponentePresentadorMVP> presentador_;
  TListaCamposFaltantes lista_;
  TAlInformar alInformar_;
  TAlFiltrarPunto alFiltrarPunto_;
  int valor_ = 0;
};
