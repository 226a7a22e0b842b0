/*
 * Provides the fixture for the form tests. SetUp adds an activity, connects, and writes the
 * definition from Definicion to prueba.edf. It then builds a window, a form view over it and a
 * presenter that uses the fixture's data module, and opens that definition. Tests call Abrir to
 * show the form and load its tables, and use Contenedor, Teclear and Esperar to reach controls,
 * type and wait. TearDown undoes SetUp in reverse order.
 */
#include "TFormularioPrueba.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

#include "IPropiedadesHojas.h"
#include "TItemPuntoCompuesto.h"
#include "TPanelContenedor.h"

// Builds a definition with two points. The visible one, over ndsActividadesInvestigacion, has a
// title, edits, a date, an option group, a check box and a grid of linked projects. The hidden one
// holds the required project edit of ndsVinculacionOtrosProyectos.
QString TFormularioPrueba::Definicion() {
  const QString t = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
  // The lines are joined with CRLF, the same separator the option lists use inside their Items
  // attributes.
  return QStringList{
      QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
      QStringLiteral("<Vedav Nombre=\"Prueba\" Resumen=\"Prueba\" Titulo=\"Prueba\" Detalle=\"Prueba\">"),
      QStringLiteral("<Punto Nombre=\"1\" Resumen=\"Uno\" Titulo=\"Actividad\" Detalle=\"Uno\" Visible=\"1\">"),
      QStringLiteral("<Item Nombre=\"titulo\" Tipo=\"0\" Ancho=\"300\" Alto=\"17\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" Titulo=\"Datos de la actividad\">"),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"actividad\" Tipo=\"1\" Ancho=\"300\" Alto=\"21\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" %1 Campo=\"Actividad\" Requerido=\"3\" Articulo=\"0\" "
                     "Descripcion=\"denominación\">")
          .arg(t),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"objetivos\" Tipo=\"1\" Ancho=\"300\" Alto=\"60\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" AnclaDerecha=\"1\" %1 Campo=\"Objetivos\">")
          .arg(t),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"inicio\" Tipo=\"2\" Ancho=\"120\" Alto=\"21\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" %1 Campo=\"FechaInicio\">")
          .arg(t),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"tipo\" Tipo=\"4\" Ancho=\"300\" Alto=\"40\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" %1 Campo=\"idTiposInstitucionFinanciadora\" "
                     "Items=\"Pública&#13;&#10;Privada&#13;&#10;Ninguna\" Valores=\"1&#13;&#10;2&#13;&#10;3\" "
                     "Columnas=\"3\" Acciones=\"A:2|5\">")
          .arg(t),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"director\" Tipo=\"1\" Ancho=\"200\" Alto=\"21\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" %1 Campo=\"DirectorApellido\" EventoID=\"260\">")
          .arg(t),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"nombre\" Tipo=\"1\" Ancho=\"200\" Alto=\"21\" Margen=\"10\" Alineacion=\"0\" "
                     "Visible=\"1\" %1 Campo=\"DirectorNombre\" EventoID=\"7\">")
          .arg(t),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"casilla\" Tipo=\"3\" Ancho=\"200\" Alto=\"17\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" Descripcion=\"Sin director\" Acciones=\"A:1|7\">"),
      QStringLiteral("</Item>"),
      QStringLiteral("<Item Nombre=\"vinculos\" Tipo=\"10\" Ancho=\"385\" Alto=\"100\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" AnclaDerecha=\"1\" Tabla=\"ndsVinculacionOtrosProyectos\" "
                     "Campos=\"Proyecto\" Titulos=\"Proyecto\" Medidas=\"200\" Punto=\"1\" "
                     "TablaABM=\"ndsVinculacionOtrosProyectos\" BotonAgregar=\"1\" BotonModificar=\"1\" "
                     "BotonEliminar=\"1\" Transaccion=\"0\" Edicion=\"0\">"),
      QStringLiteral("</Item>"),
      QStringLiteral("</Punto>"),
      QStringLiteral("<Punto Nombre=\"2\" Resumen=\"Dos\" Titulo=\"proyecto vinculado\" Detalle=\"Dos\" Visible=\"0\">"),
      QStringLiteral("<Item Nombre=\"proyecto\" Tipo=\"1\" Ancho=\"250\" Alto=\"21\" Margen=\"10\" Alineacion=\"1\" "
                     "Visible=\"1\" Tabla=\"ndsVinculacionOtrosProyectos\" Campo=\"Proyecto\" Requerido=\"1\" "
                     "Articulo=\"1\" Descripcion=\"proyecto\">"),
      QStringLiteral("</Item>"),
      QStringLiteral("</Punto>"),
      QStringLiteral("</Vedav>"),
  }
      .join(QStringLiteral("\r\n"));
}

void TFormularioPrueba::SetUp() {
  TFichaModuloPrueba::SetUp();
  // actividad_ keeps the id of this activity, the row that tests read back after typing.
  actividad_ = NuevaActividad(QStringLiteral("Actividad uno"));
  Conectar();
  QFile archivo(Ruta() + QStringLiteral("prueba.edf"));
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write(Definicion().toLatin1());
  archivo.close();
  ventana_ = std::make_unique<QWidget>();
  ventana_->resize(700, 600);
  vista_ = std::make_shared<TVistaFormulario>(ventana_.get());
  presentador_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), vista_);
  // The presenter is given the fixture's data module before the definition is opened on the next
  // line.
  presentador_->ObtenerModulosDatos() = {modulo_.get()};
  presentador_->AbrirDefinicion(archivo.fileName());
}

void TFormularioPrueba::Abrir() {
  ventana_->show();
  ventana_->activateWindow();
  // Waits until the window is the active one, so that focus changes in tests act inside it; after
  // three seconds Esperar gives up and opening goes on anyway.
  Esperar([&] { return QApplication::activeWindow() == ventana_.get(); });
  presentador_->PrepararTablas();
  presentador_->AbrirTablas();
  presentador_->CargarPunto(-1, -1);
}

void TFormularioPrueba::TearDown() {
  // The presenter is released first, then the objects are dropped in reverse order of creation,
  // before the base fixture tears down the module.
  if (presentador_) presentador_->Liberar();
  presentador_.reset();
  vista_.reset();
  ventana_.reset();
  TFichaModuloPrueba::TearDown();
}

TPanelContenedor* TFormularioPrueba::Contenedor(const QString& nombre) const {
  // Searches the view's containers in order and returns the first whose component has properties
  // with the given name; returns nullptr when none matches.
  for (TPanelContenedor* c : vista_->ObtenerContenedores())
    if (auto p = Soporta<IItemPuntoPropiedades>(c->Componente()); p && p->ObtenerNombre() == nombre) return c;
  return nullptr;
}

void TFormularioPrueba::Teclear(QWidget* control, const QString& texto) {
  // Each character becomes a press and a release with key code 0 and the character as text, sent
  // straight to control rather than to the focused widget.
  for (QChar letra : texto) {
    QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
    QCoreApplication::sendEvent(control, &pulsar);
    QKeyEvent soltar(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letra));
    QCoreApplication::sendEvent(control, &soltar);
  }
}

bool TFormularioPrueba::Esperar(const std::function<bool()>& condicion) {
  QElapsedTimer reloj;
  reloj.start();
  // The condition is checked before each round, so one that is already true returns at once
  // without processing events. Otherwise events are processed for up to 20 ms per round until more
  // than 3000 ms have passed.
  while (!condicion()) {
    if (reloj.elapsed() > 3000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
