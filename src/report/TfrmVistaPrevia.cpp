/*
 * Shows a laid-out report in a preview dialog with page navigation, zoom, thumbnails, search,
 * export, email and printing. Showing the dialog schedules the layout on a zero-delay timer.
 * Preparar then runs TMaquetador with a progress callback that pumps events, so Cancel and closing
 * still work mid-layout. Actualizar keeps the page label, thumbnail selection and canvas in step
 * with pagina_. TLienzoPagina reads the document, page, scale and match from the dialog on every
 * call. An exception from the deferred layout is stored in error_ and rethrown by Mostrar once the
 * dialog has closed.
 */
#include "TfrmVistaPrevia.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "EReporte.h"
#include "TMaquetador.h"
#include "TServicioInteraccion.h"

// The current page at the window's zoom, with the find match highlighted.
class TLienzoPagina : public QWidget {
 public:
  explicit TLienzoPagina(TfrmVistaPrevia& vista) : QWidget(nullptr), vista_(vista) {}

  // Sizes the canvas to the scaled page plus an 8-pixel border on each side. For example, a
  // 793.7-unit page at scale 1.0 becomes 793 + 16 = 809 pixels wide. With no pages it shrinks to
  // 1×1.
  void Ajustar() {
    const auto& paginas = vista_.Documento().Paginas;
    if (paginas.empty()) {
      resize(1, 1);
      return;
    }
    // Relies on pagina_ being in range, which FijarPagina's clamp and Preparar's reset to 0 keep
    // true.
    const TPaginaReporte& p = paginas[std::size_t(vista_.Pagina())];
    setFixedSize(int(p.Ancho * vista_.Escala()) + 2 * Borde, int(p.Alto * vista_.Escala()) + 2 * Borde);
    update();
  }
  // Returns an empty rectangle unless the match is on the shown page; a Pagina below 0 means there
  // is no match. The highlight's horizontal span comes from the text offsets at the match's start
  // and end, scaled and shifted by the border.
  QRect RectanguloCoincidencia() const {
    const auto& c = vista_.Coincidencia();
    if (c.Pagina != vista_.Pagina() || c.Pagina < 0) return {};
    const auto& e = vista_.Documento().Paginas[std::size_t(c.Pagina)].Elementos[std::size_t(c.Elemento)];
    // std::get holds here because Buscar records only elements that are TTextoPagina.
    const auto& t = std::get<TTextoPagina>(e);
    const double x0 = t.Izquierda + MetricasReporte::Desplazamiento(t, c.Inicio);
    const double x1 = t.Izquierda + MetricasReporte::Desplazamiento(t, c.Inicio + c.Largo);
    const double s = vista_.Escala();
    return QRectF(Borde + x0 * s, Borde + t.Arriba * s, (x1 - x0) * s, t.Alto * s).toAlignedRect();
  }

  static constexpr int Borde = 8;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    const auto& paginas = vista_.Documento().Paginas;
    if (paginas.empty()) return;
    const TPaginaReporte& pagina = paginas[std::size_t(vista_.Pagina())];
    const double s = vista_.Escala();
    p.fillRect(QRectF(Borde, Borde, pagina.Ancho * s, pagina.Alto * s), Qt::white);
    // The highlight is painted before the page content so the text draws over the yellow.
    if (const QRect r = RectanguloCoincidencia(); !r.isNull()) p.fillRect(r, QColor(255, 230, 0));
    // After the translation PintarPagina works from the page origin, scaling by s itself.
    p.translate(Borde, Borde);
    PintarPagina(p, pagina, s);
  }

 private:
  TfrmVistaPrevia& vista_;
};

TfrmVistaPrevia::TfrmVistaPrevia(TReporte& reporte, QWidget* padre) : QDialog(padre), reporte_(reporte) {
  setObjectName(QStringLiteral("frmVistaPrevia"));
  setWindowTitle(QStringLiteral("Vista preliminar"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(1000, 760);
  CrearControles();
}

TfrmVistaPrevia::~TfrmVistaPrevia() = default;

void TfrmVistaPrevia::CrearControles() {
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(4, 4, 4, 4);

  barra_ = new QWidget(this);
  auto* fila = new QHBoxLayout(barra_);
  fila->setContentsMargins(0, 0, 0, 0);
  // Buttons are not auto-default, so Enter in the search box only runs returnPressed and presses
  // no toolbar button.
  const auto boton = [&](const QString& texto, auto accion) {
    auto* b = new QPushButton(texto, barra_);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, accion);
    fila->addWidget(b);
    return b;
  };
  boton(QStringLiteral("Imprimir…"), [this] { ImprimirConDialogo(); });
  boton(QStringLiteral("Configurar página…"), [this] { ConfigurarPagina(); });
  auto* exportar = new QToolButton(barra_);
  exportar->setText(QStringLiteral("Exportar"));
  exportar->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(exportar);
  for (const TFormatoExportacion& f : FormatosExportacion())
    menu->addAction(QString::fromUtf8(f.Accion), this, [this, ext = QLatin1String(f.Extension)] { Exportar(ext); });
  acCorreo_ = menu->addAction(QStringLiteral("Correo electrónico…"), this, [this] { ExportarCorreo(); });
  // Email stays disabled until FijarEnvioCorreo supplies a sender.
  acCorreo_->setEnabled(false);
  exportar->setMenu(menu);
  fila->addWidget(exportar);
  fila->addSpacing(12);

  cbZoom_ = new QComboBox(barra_);
  cbZoom_->addItems({QStringLiteral("Página completa"), QStringLiteral("Ancho de página"), QStringLiteral("50%"),
                     QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
  cbZoom_->setCurrentIndex(1);
  // Items 0 and 1 are the fit modes. Any other item is read by dropping its trailing '%', so
  // "150%" gives 150.
  connect(cbZoom_, &QComboBox::activated, this, [this](int i) {
    if (i == 0) FijarZoom(TZoomVista::PaginaCompleta);
    else if (i == 1) FijarZoom(TZoomVista::AnchoPagina);
    else FijarZoom(TZoomVista::Porcentaje, cbZoom_->itemText(i).chopped(1).toDouble());
  });
  fila->addWidget(cbZoom_);
  // The page buttons keep to their arrows, so the page label is never squeezed.
  boton(QStringLiteral("◀"), [this] { FijarPagina(pagina_ - 1); })->setFixedWidth(32);
  lblPagina_ = new QLabel(barra_);
  // Sized for "Página 999 de 999" so the label does not change width as pages change.
  lblPagina_->setMinimumWidth(lblPagina_->fontMetrics().horizontalAdvance(QStringLiteral("Página 999 de 999")) + 8);
  lblPagina_->setAlignment(Qt::AlignCenter);
  fila->addWidget(lblPagina_);
  boton(QStringLiteral("▶"), [this] { FijarPagina(pagina_ + 1); })->setFixedWidth(32);
  fila->addSpacing(12);
  edtBuscar_ = new QLineEdit(barra_);
  edtBuscar_->setPlaceholderText(QStringLiteral("Texto a buscar"));
  edtBuscar_->setClearButtonEnabled(true);
  connect(edtBuscar_, &QLineEdit::returnPressed, this, [this] { Buscar(edtBuscar_->text()); });
  fila->addWidget(edtBuscar_, 1);
  boton(QStringLiteral("Buscar"), [this] { Buscar(edtBuscar_->text()); });
  boton(QStringLiteral("Cerrar"), [this] { reject(); });
  principal->addWidget(barra_);

  auto* division = new QSplitter(Qt::Horizontal, this);
  miniaturas_ = new QListWidget(division);
  miniaturas_->setViewMode(QListView::IconMode);
  miniaturas_->setFlow(QListView::TopToBottom);
  miniaturas_->setWrapping(false);
  miniaturas_->setMovement(QListView::Static);
  miniaturas_->setIconSize(QSize(110, 150));
  miniaturas_->setSpacing(4);
  miniaturas_->setMinimumWidth(150);
  miniaturas_->setMaximumWidth(190);
  // Row −1 comes from clear() and is ignored. Skipping the current page avoids a loop when
  // Actualizar selects the row itself.
  connect(miniaturas_, &QListWidget::currentRowChanged, this, [this](int fila) {
    if (fila >= 0 && fila != pagina_) FijarPagina(fila);
  });
  desplazamiento_ = new QScrollArea(division);
  desplazamiento_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  desplazamiento_->setBackgroundRole(QPalette::Mid);
  lienzo_ = new TLienzoPagina(*this);
  desplazamiento_->setWidget(lienzo_);
  division->setStretchFactor(1, 1);
  division->setCollapsible(0, false);
  division->setSizes({170, 830});
  principal->addWidget(division, 1);

  auto* estado = new QHBoxLayout;
  lblEstado_ = new QLabel(this);
  estado->addWidget(lblEstado_, 1);
  btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar_->setAutoDefault(false);
  btnCancelar_->setVisible(false);
  connect(btnCancelar_, &QPushButton::clicked, this, [this] { Cancelar(); });
  estado->addWidget(btnCancelar_);
  principal->addLayout(estado);
}

void TfrmVistaPrevia::Estado(const QString& texto) { lblEstado_->setText(texto); }
QString TfrmVistaPrevia::TextoEstado() const { return lblEstado_->text(); }

// Runs the dialog modally. A failure of the deferred layout is rethrown here to the caller after
// the dialog closes; exchange also clears error_ for the next run.
void TfrmVistaPrevia::Mostrar() {
  error_ = nullptr;
  Interaccion().Dialogo(*this);
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TfrmVistaPrevia::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!preparado_ && !preparando_)
    QTimer::singleShot(0, this, [this] {
      if (preparado_ || preparando_) return;
      try {
        Preparar();
      } catch (...) {
        error_ = std::current_exception();
        // Closes the dialog so Mostrar can rethrow the stored exception.
        QDialog::reject();
      }
    });
}

// During layout, closing only sets the cancel flag and a pending close. Preparar performs the
// close after TMaquetador returns, because the maquetador and its callback live on Preparar's
// stack.
void TfrmVistaPrevia::reject() {
  if (preparando_) {
    cancelado_ = true;
    cerrarPendiente_ = true;
    return;
  }
  QDialog::reject();
}

void TfrmVistaPrevia::Preparar() {
  if (preparando_) return;
  preparando_ = true;
  cancelado_ = false;
  // The toolbar is disabled so print, page setup, export or search cannot start inside the events
  // pumped during layout.
  barra_->setEnabled(false);
  btnCancelar_->setVisible(true);
  Estado(QStringLiteral("Preparando el reporte…"));
  TMaquetador maquetador(reporte_);
  // Updates the status every 25 objects and pumps events so Cancel and close are handled.
  // Returning false once cancelado_ is set stops the layout.
  maquetador.FijarProgreso([this](int paginas, int objetos) {
    if (objetos % 25 == 0) Estado(QStringLiteral("Preparando el reporte: página %1…").arg(paginas));
    QCoreApplication::processEvents();
    return !cancelado_;
  });
  // Restores the controls on both paths, before a rethrow as well as after success.
  const auto terminar = [this] {
    preparando_ = false;
    barra_->setEnabled(true);
    btnCancelar_->setVisible(false);
  };
  try {
    documento_ = maquetador.Preparar();
  } catch (...) {
    terminar();
    Estado(QStringLiteral("El reporte no pudo prepararse."));
    throw;
  }
  terminar();
  preparado_ = true;
  // The page and match are reset because old indices may not exist in the new document.
  pagina_ = 0;
  coincidencia_ = {};
  const int n = int(documento_.Paginas.size());
  // Completo is false after a cancel, so the partial page count is labelled as cancelled.
  Estado(documento_.Completo ? QStringLiteral("%1 página(s)").arg(n)
                             : QStringLiteral("Preparación cancelada: %1 página(s)").arg(n));
  CrearMiniaturas();
  Actualizar();
  if (cerrarPendiente_) {
    cerrarPendiente_ = false;
    QDialog::reject();
  }
}

// Each thumbnail fits the page into the icon box, keeping its proportions. For example, a 793.7 ×
// 1122.5 page in 110 × 150 uses min(0.1386, 0.1336) = 0.1336 and gives a 106 × 150 image.
void TfrmVistaPrevia::CrearMiniaturas() {
  miniaturas_->clear();
  const QSize tamano = miniaturas_->iconSize();
  for (std::size_t i = 0; i < documento_.Paginas.size(); ++i) {
    const TPaginaReporte& p = documento_.Paginas[i];
    const double s = std::min(tamano.width() / p.Ancho, tamano.height() / p.Alto);
    QImage imagen(QSize(int(p.Ancho * s), int(p.Alto * s)), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    {
      QPainter pintor(&imagen);
      PintarPagina(pintor, p, s);
      pintor.setPen(Qt::gray);
      pintor.drawRect(imagen.rect().adjusted(0, 0, -1, -1));
    }
    miniaturas_->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(imagen)), QString::number(i + 1)));
  }
}

// With no pages, or before the scroll area exists, the percentage is used. The fit modes measure
// the viewport minus the borders and 2 more pixels, with a floor of 0.05. Page-width mode also
// subtracts the vertical scroll bar's width, so a bar appearing does not force horizontal
// scrolling.
double TfrmVistaPrevia::Escala() const {
  if (documento_.Paginas.empty() || !desplazamiento_) return porcentaje_ / 100;
  const TPaginaReporte& p = documento_.Paginas[std::size_t(pagina_)];
  const QSize vista = desplazamiento_->viewport()->size() - QSize(2 * TLienzoPagina::Borde + 2, 2 * TLienzoPagina::Borde + 2);
  switch (zoom_) {
    case TZoomVista::PaginaCompleta: return std::max(0.05, std::min(vista.width() / p.Ancho, vista.height() / p.Alto));
    case TZoomVista::AnchoPagina:
      return std::max(0.05, (vista.width() - desplazamiento_->verticalScrollBar()->sizeHint().width()) / p.Ancho);
    case TZoomVista::Porcentaje: break;
  }
  return porcentaje_ / 100;
}

// A percentage missing from the list is added and selected; for example, 125 adds "125%".
void TfrmVistaPrevia::FijarZoom(TZoomVista modo, double porcentaje) {
  zoom_ = modo;
  porcentaje_ = porcentaje;
  if (cbZoom_) {
    const QString texto = QStringLiteral("%1%").arg(porcentaje);
    if (modo == TZoomVista::Porcentaje && cbZoom_->findText(texto) < 0) cbZoom_->addItem(texto);
    cbZoom_->setCurrentIndex(modo == TZoomVista::PaginaCompleta ? 0
                             : modo == TZoomVista::AnchoPagina  ? 1
                                                                : cbZoom_->findText(texto));
  }
  Actualizar();
}

// Clamps to the first or last page, and does nothing when there are no pages.
void TfrmVistaPrevia::FijarPagina(int pagina) {
  const int n = int(documento_.Paginas.size());
  if (n == 0) return;
  pagina_ = std::clamp(pagina, 0, n - 1);
  Actualizar();
}

// Selects the thumbnail only when it differs and exists, since thumbnails may not be built yet. It
// then scrolls the match into view with a 40-pixel margin.
void TfrmVistaPrevia::Actualizar() {
  if (!lienzo_ || !lblPagina_) return;
  const int n = int(documento_.Paginas.size());
  lblPagina_->setText(n ? QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(n) : QString());
  if (miniaturas_->currentRow() != pagina_ && pagina_ < miniaturas_->count()) miniaturas_->setCurrentRow(pagina_);
  lienzo_->Ajustar();
  if (const QRect r = lienzo_->RectanguloCoincidencia(); !r.isNull())
    desplazamiento_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 40, r.height() / 2 + 40);
}

void TfrmVistaPrevia::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  // Only the fit modes depend on the viewport size, so a fixed percentage needs no update.
  if (zoom_ != TZoomVista::Porcentaje) Actualizar();
}

// A different text, compared ignoring case, restarts from the current page. Only the first
// occurrence inside each element is found; repeating the search continues from the next element.
// Returns false and tells the user when nothing matches.
bool TfrmVistaPrevia::Buscar(const QString& texto) {
  if (texto.isEmpty() || documento_.Paginas.empty()) return false;
  if (texto.compare(buscado_, Qt::CaseInsensitive) != 0) coincidencia_ = {};
  buscado_ = texto;
  // Start after the last match, or at the current page; wrap around once.
  int pagina = coincidencia_.Pagina >= 0 ? coincidencia_.Pagina : pagina_;
  int elemento = coincidencia_.Pagina >= 0 ? coincidencia_.Elemento + 1 : 0;
  const int n = int(documento_.Paginas.size());
  // n + 1 passes revisit the start page, so elements before the last match there are checked too.
  // With n = 3 starting at page 1, element 5, it visits page 1 from 5, then 2, 0, and 1 from 0.
  for (int vuelta = 0; vuelta <= n; ++vuelta) {
    const auto& elementos = documento_.Paginas[std::size_t(pagina)].Elementos;
    for (; elemento < int(elementos.size()); ++elemento) {
      const auto* t = std::get_if<TTextoPagina>(&elementos[std::size_t(elemento)]);
      if (!t) continue;
      const int pos = int(t->Texto.indexOf(texto, 0, Qt::CaseInsensitive));
      if (pos < 0) continue;
      coincidencia_ = {pagina, elemento, pos, int(texto.size())};
      pagina_ = pagina;
      Actualizar();
      return true;
    }
    pagina = (pagina + 1) % n;
    elemento = 0;
  }
  coincidencia_ = {};
  Actualizar();
  MostrarInformacion(QStringLiteral("No se encontró el texto \"%1\".").arg(texto));
  return false;
}

bool TfrmVistaPrevia::Exportar(const QString& formato) {
  // The format is found by extension through a dummy path "x." plus the extension. An empty path
  // from the file dialog means the user cancelled.
  const TFormatoExportacion* elegido = FormatoDeRuta(QStringLiteral("x.") + formato);
  if (!elegido) return false;
  TDialogoArchivo dialogo;
  dialogo.Titulo = QStringLiteral("Exportar el reporte");
  dialogo.Filtros = {QString::fromUtf8(elegido->Filtro)};
  dialogo.ExtensionPorDefecto = QLatin1String(elegido->Extension);
  QString ruta = Interaccion().ArchivoGuardar(dialogo);
  if (ruta.isEmpty()) return false;
  // The format chosen holds whatever extension was typed.
  if (FormatoDeRuta(ruta) != elegido) ruta += QLatin1Char('.') + dialogo.ExtensionPorDefecto;
  try {
    ExportarPorExtension(documento_, ruta, windowTitle());
  } catch (const EReporte& e) {
    MostrarError(e.Mensaje());
    return false;
  }
  Estado(QStringLiteral("Reporte exportado a %1").arg(QDir::toNativeSeparators(ruta)));
  return true;
}

void TfrmVistaPrevia::FijarEnvioCorreo(TEnvioCorreo enviar) {
  envioCorreo_ = std::move(enviar);
  acCorreo_->setEnabled(bool(envioCorreo_));
}

// Exports into a fixed subfolder of the temp location, creating it if needed. The leading :: calls
// the free function rather than this member.
bool TfrmVistaPrevia::ExportarCorreo() {
  if (!envioCorreo_) return false;
  const QString carpeta = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Vedav-reporte"));
  QDir().mkpath(carpeta);
  try {
    ::ExportarCorreo(documento_, carpeta, QStringLiteral("Reporte"), envioCorreo_);
  } catch (const std::exception& e) {
    MostrarError(QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

void TfrmVistaPrevia::ImprimirConDialogo() {
  if (documento_.Paginas.empty()) return;
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageLayout(reporte_.Disposicion());
  QPrintDialog dialogo(&impresora, this);
  dialogo.setObjectName(QStringLiteral("dlgImprimir"));
  dialogo.setMinMax(1, int(documento_.Paginas.size()));
  if (Interaccion().Dialogo(dialogo) != QDialog::Accepted) return;
  // The from and to pages are passed only when the user picked a page range; otherwise both are 0.
  const bool rango = impresora.printRange() == QPrinter::PageRange;
  try {
    ImprimirDocumento(documento_, impresora, rango ? impresora.fromPage() : 0, rango ? impresora.toPage() : 0);
  } catch (const EReporte& e) {
    MostrarError(e.Mensaje());
  }
}

// The accepted layout is written back into the report. The report is then laid out again, since
// the paper and margins change the pagination.
void TfrmVistaPrevia::ConfigurarPagina() {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageLayout(reporte_.Disposicion());
  QPageSetupDialog dialogo(&impresora, this);
  dialogo.setObjectName(QStringLiteral("dlgConfigurarPagina"));
  if (Interaccion().Dialogo(dialogo) != QDialog::Accepted) return;
  reporte_.FijarDisposicion(impresora.pageLayout());
  try {
    Preparar();
  } catch (const EReporte& e) {
    MostrarError(e.Mensaje());
  }
}
