// Small fixtures of the report tests: rows held in memory behind the report's
// data interface, and quick builders of bands and memos.
#pragma once

#include <QStringList>
#include <QVariantList>
#include <vector>

#include "EReporte.h"
#include "IDatosReporte.h"
#include "TReporte.h"

// Serves a fixed list of rows from memory: fila_ is a cursor that Primero resets and Siguiente
// advances until Fin, and a field name resolves to its column position ignoring case.
class TDatosPrueba : public IDatosReporte {
 public:
  TDatosPrueba(QString nombre, QStringList campos, std::vector<QVariantList> filas)
      : nombre_(std::move(nombre)), campos_(std::move(campos)), filas_(std::move(filas)) {}

  QString Nombre() const override { return nombre_; }
  void Primero() override { fila_ = 0; }
  void Siguiente() override { ++fila_; }
  bool Fin() const override { return fila_ >= int(filas_.size()); }
  // Terminar only counts its calls in the public terminados, so a test can check how often the
  // report closed this source.
  void Terminar() override { ++terminados; }
  bool TieneCampo(const QString& campo) const override { return campos_.contains(campo, Qt::CaseInsensitive); }
  TTipoCampoReporte TipoCampo(const QString& campo) const override {
    // The type comes from the first row's value. With no rows Indice is never reached, so even an
    // unknown field falls through to Texto.
    const QVariant v = filas_.empty() ? QVariant() : filas_[0].at(Indice(campo));
    if (v.typeId() == QMetaType::Double) return TTipoCampoReporte::Flotante;
    if (v.typeId() == QMetaType::Bool) return TTipoCampoReporte::Logico;
    if (v.typeId() == QMetaType::Int) return TTipoCampoReporte::Entero;
    return TTipoCampoReporte::Texto;
  }
  QVariant Valor(const QString& campo) const override {
    // Indice runs before the Fin check, so an unknown field throws EReporte even past the last
    // row; a known field past the end gives a null QVariant.
    const int i = Indice(campo);
    return Fin() ? QVariant() : filas_[std::size_t(fila_)].at(i);
  }
  int terminados = 0;

 private:
  // A linear scan that ignores case; when two names match, the first column wins.
  int Indice(const QString& campo) const {
    for (int i = 0; i < campos_.size(); ++i)
      if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
    throw EReporte(QStringLiteral("El campo \"%1\" no existe.").arg(campo));
  }
  QString nombre_;
  QStringList campos_;
  std::vector<QVariantList> filas_;
  int fila_ = 0;
};

// A fixed paper, so positions do not depend on the machine's printer.
inline void PapelA4(TReporte& r) {
  r.Papel = QPageSize(QPageSize::A4);
  r.Margenes = QMarginsF(10, 10, 10, 10);
}

inline TMemo& Memo(TBanda& banda, double x, double y, double w, double h, const QString& texto = {}) {
  TMemo& m = banda.Agregar<TMemo>();
  m.Izquierda = x;
  m.Arriba = y;
  m.Ancho = w;
  m.Alto = h;
  m.Texto = texto;
  // Each memo starts with a fixed 10-point serif font; a test that needs another size sets Fuente
  // afterwards.
  m.Fuente = QFont(QStringLiteral("DejaVu Serif"), 10);
  return m;
}
