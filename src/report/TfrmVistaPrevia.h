// The report's preview window: the current page at a chosen zoom, thumbnails
// of every page, page turning, find with the match highlighted, printing
// through the system print dialog, page setup, and export to PDF, HTML, an
// Excel workbook, an OpenDocument text and e-mail. It lays the report out itself once shown, telling its progress in
// the status bar, where "Cancelar" stops the layout and keeps the pages done.
// Every modal dialog and message goes through the interaction service.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <exception>

#include "TDocumentoReporte.h"
#include "TExportadores.h"
#include "TExportadoresOficina.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TLienzoPagina;

enum class TZoomVista { PaginaCompleta, AnchoPagina, Porcentaje };

class TfrmVistaPrevia : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmVistaPrevia(TReporte& reporte, QWidget* padre = nullptr);
  ~TfrmVistaPrevia() override;

  // Shows the window modally through the interaction service; a failure of
  // the layout closes it and is thrown again here (EReporte).
  void Mostrar();
  // Lays the report out (again); throws EReporte.
  void Preparar();
  void Cancelar() { cancelado_ = true; }
  bool Preparando() const { return preparando_; }

  const TDocumentoReporte& Documento() const { return documento_; }
  int Pagina() const { return pagina_; }  // from 0
  void FijarPagina(int pagina);
  void FijarZoom(TZoomVista modo, double porcentaje = 100);
  double Escala() const;  // screen pixels per report unit

  // Finds the next line holding `texto` (without regard to case), from the
  // one after the last match; goes to its page and highlights it.
  bool Buscar(const QString& texto);
  struct TCoincidencia {
    int Pagina = -1, Elemento = -1, Inicio = 0, Largo = 0;
  };
  const TCoincidencia& Coincidencia() const { return coincidencia_; }

  // Export by file dialog (format "pdf", "html", "xlsx" or "odt"); false when
  // cancelled or failed.
  bool Exportar(const QString& formato);
  // Where the e-mail export hands its PDF; without it the choice is disabled.
  void FijarEnvioCorreo(TEnvioCorreo enviar);
  bool ExportarCorreo();
  void ImprimirConDialogo();
  void ConfigurarPagina();

  QString TextoEstado() const;
  QListWidget* Miniaturas() const { return miniaturas_; }

 protected:
  void showEvent(QShowEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void reject() override;

 private:
  void CrearControles();
  void Actualizar();
  void CrearMiniaturas();
  void Estado(const QString& texto);

  TReporte& reporte_;
  TDocumentoReporte documento_;
  int pagina_ = 0;
  TZoomVista zoom_ = TZoomVista::AnchoPagina;
  double porcentaje_ = 100;
  TCoincidencia coincidencia_;
  QString buscado_;
  TEnvioCorreo envioCorreo_;
  bool preparando_ = false;
  bool preparado_ = false;
  bool cancelado_ = false;
  bool cerrarPendiente_ = false;
  std::exception_ptr error_;

  QPointer<TLienzoPagina> lienzo_;
  QPointer<QScrollArea> desplazamiento_;
  QPointer<QListWidget> miniaturas_;
  QPointer<QComboBox> cbZoom_;
  QPointer<QLineEdit> edtBuscar_;
  QPointer<QLabel> lblPagina_;
  QPointer<QLabel> lblEstado_;
  QPointer<QPushButton> btnCancelar_;
  QPointer<QWidget> barra_;
  QPointer<QAction> acCorreo_;
};
