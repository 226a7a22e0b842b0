// The in-memory table: rows kept in memory, each with its current values and
// its values as loaded (the values at the last checkpoint, or at insertion),
// in-memory transactions, emptying, and the master link's filter: while the
// link is active only the rows whose detail fields equal the master's values
// are visible, and a new row takes those values.
//
// Closing a table drops its rows and any open transaction.
#pragma once

#include "TConjuntoDatos.h"

enum class TModoVersiones {
  SoloUltima,              // a post makes the posted values the values as loaded
  TodasDesdePuntoControl,  // values as loaded are kept until PuntoControl
};

class TTablaMemoria : public TConjuntoDatos {
  Q_OBJECT

 public:
  explicit TTablaMemoria(QObject* padre = nullptr);
  ~TTablaMemoria() override;

  TModoVersiones ModoVersiones() const { return modo_; }
  void FijarModoVersiones(TModoVersiones modo) { modo_ = modo; }
  // Every row's values as loaded become its current values.
  void PuntoControl();

  // Removes every row (an unposted edit is cancelled). Does nothing on a
  // closed table. Inside a transaction, rolling back brings the rows back.
  void Vaciar();
  // Applies the master filter again from the master's current values and
  // makes the first visible row current.
  void ReconstruirIndices();
  // Rows stored, visible or not.
  int CantidadFilasAlmacenadas() const { return int(filas_.size()); }

  // In-memory transactions, which may nest. Starting one needs the mode
  // TodasDesdePuntoControl (EConjuntoDatos otherwise) and does nothing on a
  // closed table. Rolling back cancels an unposted edit and puts every row
  // back exactly as it was when the transaction started, values as loaded
  // included; committing keeps the rows. Both do nothing without an open
  // transaction.
  void IniciarTransaccion();
  void ConfirmarTransaccion();
  void CancelarTransaccion();
  int NivelTransaccion() const { return int(transacciones_.size()); }

 protected:
  void AbrirAlmacen() override;
  void CerrarAlmacen() override;
  int FilasVisibles() const override { return filtrada_ ? int(vista_.size()) : int(filas_.size()); }
  const std::vector<QVariant>& ValoresFila(int fila) const override { return filas_[Almacen(fila)].valores; }
  const std::vector<QVariant>& OriginalesFila(int fila) const override { return filas_[Almacen(fila)].originales; }
  void GuardarFila(int fila, const std::vector<QVariant>& valores) override;
  int InsertarFila(int antesDe, const std::vector<QVariant>& valores) override;
  void EliminarFila(int fila) override;
  // Copies the master's values into the detail fields (link active), applies
  // the fields' default values, then raises AlNuevoRegistro.
  void HacerNuevoRegistro() override;
  // Applies the master filter again (link active, or filter to be lifted).
  void CambioMaestro() override;

 private:
  struct TRegistro {
    std::vector<QVariant> valores;
    std::vector<QVariant> originales;
  };

  std::size_t Almacen(int fila) const { return filtrada_ ? std::size_t(vista_[std::size_t(fila)]) : std::size_t(fila); }
  // Rebuilds the visible rows from the link; returns the visible index of
  // stored row `almacen` (-1 when hidden or none given).
  int Filtrar(int almacen = -1);

  std::vector<TRegistro> filas_;
  std::vector<int> vista_;  // stored indexes of the visible rows while filtered
  bool filtrada_ = false;
  TModoVersiones modo_ = TModoVersiones::SoloUltima;
  std::vector<std::vector<TRegistro>> transacciones_;  // rows at each transaction's start
};
