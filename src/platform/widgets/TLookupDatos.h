// Data-aware lookup combo box: its entries are the rows of a list data
// source, shown by the list field (CampoLista) and identified by the key
// field (CampoClave). The bound field holds a key; the control shows the
// list text of the row with that key and writes the chosen row's key at once.
// The entries are read again whenever the list source reports a change of
// its rows. A key that is in no row shows no choice.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <vector>

#include "TControlDatos.h"

class TLookupDatos : public QComboBox, public TControlDatos {
  Q_OBJECT

 public:
  explicit TLookupDatos(QWidget* padre = nullptr);
  ~TLookupDatos() override;

  QVariant Valor() const override;  // the chosen key, or NULL
  void FijarValor(const QVariant& clave) override;
  QString Texto() const override { return currentText(); }

  TFuenteDatos* FuenteLista() const { return fuenteLista_; }
  void FijarFuenteLista(TFuenteDatos* fuente);
  QString CampoClave() const { return campoClave_; }
  void FijarCampoClave(const QString& nombre);
  QString CampoLista() const { return campoLista_; }
  void FijarCampoLista(const QString& nombre);
  int FilasDesplegables() const { return maxVisibleItems(); }
  void FijarFilasDesplegables(int filas) { setMaxVisibleItems(filas); }
  // The list text of a key, "" when no row has it.
  QString TextoDeClave(const QVariant& clave) const;

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;
  void showPopup() override;

 private:
  void LeerLista();
  int IndiceDeClave(const QVariant& clave) const;
  void Elegido(int indice);

  QPointer<TFuenteDatos> fuenteLista_;
  QMetaObject::Connection conexionLista_;
  QString campoClave_;
  QString campoLista_;
  std::vector<QVariant> claves_;  // key of each entry
  QVariant mostrada_;             // the key shown, kept across list reloads
};
