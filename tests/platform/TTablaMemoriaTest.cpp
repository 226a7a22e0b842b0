/*
 * Exercises TTablaMemoria, an in-memory dataset, through a fixture table of id, name and amount
 * that is bound to a TFuenteDatos and opened. The tests cover moving and the start and end marks,
 * Localizar and BuscarValor, the edit, insert, post and cancel states, event order, held-back
 * notifications, version modes and nested transactions, master-detail links, and teardown in
 * either order. The fixture's Agregar inserts, sets id and name and posts, so Importe stays null
 * unless a test sets it.
 */
#include <gtest/gtest.h>

#include "TEnlaceMaestro.h"
#include "TFuenteDatos.h"
#include "TTablaMemoria.h"

namespace {

// A table of people: id, name, amount.
class TTablaMemoriaTest : public ::testing::Test {
 protected:
  // Fields have to be added before Abrir; the first test shows that AgregarCampo on an open table
  // throws.
  void SetUp() override {
    tabla_.FijarNombre(QStringLiteral("tblPersonas"));
    // The field references returned by AgregarCampo are kept as pointers and used for the whole
    // test.
    id_ = &tabla_.AgregarCampo(QStringLiteral("id"), TTipoDato::Entero);
    nombre_ = &tabla_.AgregarCampo(QStringLiteral("Nombre"), TTipoDato::Cadena, 20);
    importe_ = &tabla_.AgregarCampo(QStringLiteral("Importe"), TTipoDato::Moneda);
    fuente_.FijarConjuntoDatos(&tabla_);
    tabla_.Abrir();
  }

  void Agregar(int id, const QString& nombre) {
    tabla_.Agregar();
    id_->FijarValor(id);
    nombre_->FijarValor(nombre);
    tabla_.Guardar();
  }

  // Names of every visible row, in order, without moving.
  QStringList Nombres() const {
    QStringList nombres;
    // Column 1 is Nombre. ValorEnFila reads by row index, so this never moves the current row.
    for (int i = 0; i < tabla_.CantidadRegistros(); ++i) nombres << tabla_.ValorEnFila(i, 1).toString();
    return nombres;
  }

  TTablaMemoria tabla_;
  TFuenteDatos fuente_;
  TCampo* id_ = nullptr;
  TCampo* nombre_ = nullptr;
  TCampo* importe_ = nullptr;
};

TEST_F(TTablaMemoriaTest, UnaTablaVaciaEstaAlInicioYAlFinYNoSePuedeEliminar) {
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_TRUE(tabla_.EstaVacio());
  EXPECT_TRUE(tabla_.EnInicio());
  EXPECT_TRUE(tabla_.EnFin());
  EXPECT_EQ(tabla_.NumeroRegistro(), 0);
  EXPECT_TRUE(id_->EsNulo());
  EXPECT_THROW(tabla_.Eliminar(), EConjuntoDatos);
  // With no edit or insert started, setting a field throws.
  EXPECT_THROW(id_->FijarValor(1), EConjuntoDatos);
  EXPECT_THROW(tabla_.AgregarCampo(QStringLiteral("x"), TTipoDato::Entero), EConjuntoDatos);
  tabla_.Cerrar();
  // Once the table is closed, even navigation throws.
  EXPECT_THROW(tabla_.Primero(), EConjuntoDatos);
}

TEST_F(TTablaMemoriaTest, LasMarcasDeInicioYFinSiguenLosMovimientos) {
  // Row numbers start at 1: after three posts the rows are P1, P2 and P3.
  for (int i = 1; i <= 3; ++i) Agregar(i, QStringLiteral("P%1").arg(i));
  tabla_.Primero();
  EXPECT_TRUE(tabla_.EnInicio());
  EXPECT_FALSE(tabla_.EnFin());
  QStringList recorridos;
  // EnFin is set only by a Siguiente from the last row, so all three names are read and the cursor
  // stays on row 3.
  while (!tabla_.EnFin()) {
    recorridos << nombre_->ComoTexto();
    tabla_.Siguiente();
  }
  EXPECT_EQ(recorridos, (QStringList{"P1", "P2", "P3"}));
  EXPECT_EQ(tabla_.NumeroRegistro(), 3);
  // From row 3 only two rows can be moved back. MoverPor returns the distance actually moved, -2,
  // and sets EnInicio.
  EXPECT_EQ(tabla_.MoverPor(-5), -2);
  EXPECT_TRUE(tabla_.EnInicio());
  tabla_.Siguiente();
  EXPECT_FALSE(tabla_.EnInicio());
  tabla_.Ultimo();
  EXPECT_TRUE(tabla_.EnFin());
  // FijarNumeroRegistro counts from 1, so 2 lands on id 2.
  tabla_.FijarNumeroRegistro(2);
  EXPECT_EQ(id_->ComoEntero(), 2);
  EXPECT_EQ(tabla_.CantidadRegistros(), 3);
}

TEST_F(TTablaMemoriaTest, LocalizarCompareValoresConvertidosAlTipoDelCampo) {
  Agregar(1, QStringLiteral("Pérez"));
  Agregar(2, QStringLiteral("Gómez"));
  Agregar(3, QStringLiteral("Gomara"));
  // The field name is matched regardless of case ("ID" finds "id"), and the text "2" is converted
  // to the integer field's type.
  EXPECT_TRUE(tabla_.Localizar({QStringLiteral("ID")}, {QStringLiteral("2")}));
  EXPECT_EQ(nombre_->ComoTexto(), QStringLiteral("Gómez"));
  // By default names are compared exactly, so "gómez" does not match "Gómez".
  EXPECT_FALSE(tabla_.Localizar({QStringLiteral("Nombre")}, {QStringLiteral("gómez")}));
  EXPECT_EQ(tabla_.NumeroRegistro(), 2);  // no move on failure
  // The two flags let "GOMA" find "Gomara", so case is ignored and a leading part is enough;
  // "Gómez" differs at its accented letter.
  EXPECT_TRUE(tabla_.Localizar({QStringLiteral("Nombre")}, {QStringLiteral("GOMA")}, {true, true}));
  EXPECT_EQ(id_->ComoEntero(), 3);
  // Text that cannot convert to the field's type finds nothing instead of throwing.
  EXPECT_FALSE(tabla_.Localizar({QStringLiteral("id")}, {QStringLiteral("no es número")}));
  // An invalid QVariant matches the null Importe, and the search by id and Importe lands on id 1.
  EXPECT_TRUE(tabla_.Localizar({QStringLiteral("id"), QStringLiteral("Importe")}, {1, QVariant()}));
  EXPECT_EQ(tabla_.BuscarValor({QStringLiteral("id")}, {3}, QStringLiteral("Nombre")), QStringLiteral("Gomara"));
  EXPECT_FALSE(tabla_.BuscarValor({QStringLiteral("id")}, {9}, QStringLiteral("Nombre")).isValid());
  // BuscarValor found id 3 but left the cursor on row 1, where the previous Localizar put it.
  EXPECT_EQ(tabla_.NumeroRegistro(), 1);
  // An unknown field name throws instead of failing quietly.
  EXPECT_THROW(tabla_.Localizar({QStringLiteral("falta")}, {1}), EConjuntoDatos);
}

TEST_F(TTablaMemoriaTest, EditarGuardarYCancelarConservanElValorAnterior) {
  Agregar(1, QStringLiteral("Ana"));
  // Right after a post, the previous value equals the posted one.
  EXPECT_EQ(nombre_->ValorAnterior(), QStringLiteral("Ana"));
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Eva"));
  EXPECT_TRUE(tabla_.Modificado());
  EXPECT_EQ(nombre_->ValorAnterior(), QStringLiteral("Ana"));
  tabla_.Cancelar();
  EXPECT_EQ(nombre_->ComoTexto(), QStringLiteral("Ana"));

  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Eva"));
  tabla_.Guardar();
  EXPECT_EQ(nombre_->ComoTexto(), QStringLiteral("Eva"));
  EXPECT_EQ(nombre_->ValorAnterior(), QStringLiteral("Eva"));  // only the last version is kept

  tabla_.FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Isa"));
  tabla_.Guardar();
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Ola"));
  tabla_.Guardar();
  // In TodasDesdePuntoControl, the previous value stays at "Eva" through two posts, until
  // PuntoControl makes the current values the new baseline.
  EXPECT_EQ(nombre_->ValorAnterior(), QStringLiteral("Eva"));
  tabla_.PuntoControl();
  EXPECT_EQ(nombre_->ValorAnterior(), QStringLiteral("Ola"));
}

TEST_F(TTablaMemoriaTest, MoverseGuardaUnaEdicionModificadaYDescartaUnaFilaNuevaIntacta) {
  Agregar(1, QStringLiteral("Ana"));
  Agregar(2, QStringLiteral("Luz"));
  tabla_.Primero();
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Eva"));
  // Moving off a modified edit posts it before the move.
  tabla_.Siguiente();
  EXPECT_EQ(Nombres(), (QStringList{"Eva", "Luz"}));

  tabla_.AlNuevoRegistro = [this](TConjuntoDatos&) { importe_->FijarValor(5); };
  tabla_.Agregar();
  // Values set in AlNuevoRegistro leave the row unmodified, so the Primero below drops it and the
  // count stays 2.
  EXPECT_FALSE(tabla_.Modificado());  // defaults do not count as changes
  EXPECT_EQ(importe_->ComoMoneda(), TImporte::DesdeEntero(5));
  tabla_.Primero();
  EXPECT_EQ(tabla_.CantidadRegistros(), 2);

  tabla_.Insertar();  // before the current (first) row
  nombre_->FijarValor(QStringLiteral("Cid"));
  // While it is inserted before the first row, the new row sits at index 0; after the post it is
  // row 1 and the old rows shift down one.
  EXPECT_EQ(tabla_.NumeroRegistro(), 0);
  EXPECT_EQ(tabla_.FilaInsercion(), 0);
  tabla_.Guardar();
  EXPECT_EQ(Nombres(), (QStringList{"Cid", "Eva", "Luz"}));
  EXPECT_EQ(tabla_.NumeroRegistro(), 1);
}

TEST_F(TTablaMemoriaTest, EditarSobreUnaTablaVaciaInsertaYEliminarUnaFilaNuevaLaCancela) {
  // Editar on an empty table starts an insertion instead.
  tabla_.Editar();
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Insercion);
  EXPECT_FALSE(tabla_.EstaVacio());
  // Eliminar on a new row that has not been posted cancels it, and the table is empty again.
  tabla_.Eliminar();
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_TRUE(tabla_.EstaVacio());

  Agregar(1, QStringLiteral("Ana"));
  Agregar(2, QStringLiteral("Luz"));
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Sin guardar"));
  // The last Agregar leaves the cursor on Luz, so this deletes Luz even with a change typed into
  // it, and the cursor falls back to Ana at row 1.
  tabla_.Eliminar();
  EXPECT_EQ(Nombres(), QStringList{"Ana"});
  EXPECT_EQ(tabla_.NumeroRegistro(), 1);
}

TEST_F(TTablaMemoriaTest, LosEventosLleganEnOrdenYUnErrorAntesDeGuardarDejaLaEdicion) {
  QStringList orden;
  // Each call makes a handler that appends its own name, so the list records the order in which
  // the events fire.
  auto anotar = [&orden](const char* nombre) { return [&orden, nombre](TConjuntoDatos&) { orden << nombre; }; };
  tabla_.AntesDeInsertar = anotar("AntesDeInsertar");
  tabla_.AlNuevoRegistro = anotar("AlNuevoRegistro");
  tabla_.DespuesDeInsertar = anotar("DespuesDeInsertar");
  tabla_.AntesDeGuardar = anotar("AntesDeGuardar");
  tabla_.DespuesDeGuardar = anotar("DespuesDeGuardar");
  tabla_.AntesDeEliminar = anotar("AntesDeEliminar");
  tabla_.DespuesDeEliminar = anotar("DespuesDeEliminar");
  tabla_.DespuesDeDesplazar = anotar("DespuesDeDesplazar");
  Agregar(1, QStringLiteral("Ana"));
  tabla_.Eliminar();
  // Agregar fires the insert events and then a move event; Guardar fires its pair; Eliminar fires
  // its pair and then moves again.
  EXPECT_EQ(orden, (QStringList{"AntesDeInsertar", "AlNuevoRegistro", "DespuesDeInsertar", "DespuesDeDesplazar",
                                "AntesDeGuardar", "DespuesDeGuardar", "AntesDeEliminar", "DespuesDeEliminar",
                                "DespuesDeDesplazar"}));

  tabla_.AntesDeGuardar = [](TConjuntoDatos&) { throw EConjuntoDatos(QStringLiteral("rechazado")); };
  tabla_.Agregar();
  nombre_->FijarValor(QStringLiteral("Ana"));
  // An error in AntesDeGuardar leaves the insertion open with its values, and nothing is stored.
  EXPECT_THROW(tabla_.Guardar(), EConjuntoDatos);
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Insercion);
  EXPECT_EQ(nombre_->ComoTexto(), QStringLiteral("Ana"));
  EXPECT_EQ(tabla_.CantidadRegistros(), 0);

  tabla_.AntesDeGuardar = nullptr;
  tabla_.Guardar();
  tabla_.AntesDeEliminar = [](TConjuntoDatos&) { throw EConjuntoDatos(QStringLiteral("rechazado")); };
  EXPECT_THROW(tabla_.Eliminar(), EConjuntoDatos);
  // An error in AntesDeEliminar keeps the row.
  EXPECT_EQ(tabla_.CantidadRegistros(), 1);
}

TEST_F(TTablaMemoriaTest, LaFuenteAnunciaCambiosSalvoConLosControlesDeshabilitados) {
  std::vector<TCampo*> datos;
  int estado = 0;
  int actualizar = 0;
  // Connections made with a context object end when it is destroyed, here before the captured
  // counters go out of scope.
  QObject contexto;  // the connections end with the test's counters
  QObject::connect(&fuente_, &TFuenteDatos::DatosCambiados, &contexto,
                   [&](TCampo* campo) { datos.push_back(campo); });
  QObject::connect(&fuente_, &TFuenteDatos::EstadoCambiado, &contexto, [&] { ++estado; });
  QObject::connect(&fuente_, &TFuenteDatos::ActualizarDatos, &contexto, [&] { ++actualizar; });
  // The null entries are the whole-record notifications for the insert and the post; the other two
  // entries name the field that changed.
  Agregar(1, QStringLiteral("Ana"));
  // Insert, two field changes, post.
  EXPECT_EQ(datos, (std::vector<TCampo*>{nullptr, id_, nombre_, nullptr}));
  // The two state changes are into Insercion and back to Navegacion.
  EXPECT_EQ(estado, 2);
  EXPECT_EQ(actualizar, 1);

  datos.clear();
  estado = 0;
  tabla_.DeshabilitarControles();
  // Disabling nests: two calls need two HabilitarControles before notifications resume.
  tabla_.DeshabilitarControles();
  Agregar(2, QStringLiteral("Luz"));
  tabla_.HabilitarControles();
  EXPECT_TRUE(tabla_.ControlesDeshabilitados());
  EXPECT_EQ(datos.size() + std::size_t(estado), 0u);
  tabla_.HabilitarControles();
  EXPECT_FALSE(tabla_.ControlesDeshabilitados());
  // Reaching zero sends one DatosCambiados and one EstadoCambiado in place of everything held
  // back.
  EXPECT_EQ(datos.size(), 1u);
  EXPECT_EQ(estado, 1);
  // The count stays at zero, so the next disable and enable pair fully re-enables, and it
  // announces nothing because no change happened in between.
  tabla_.HabilitarControles();  // never below zero
  tabla_.DeshabilitarControles();
  tabla_.HabilitarControles();  // nothing happened meanwhile
  EXPECT_EQ(datos.size(), 1u);
}

TEST_F(TTablaMemoriaTest, LaEdicionAutomaticaDeLaFuenteDecideSiUnControlPuedeEditar) {
  Agregar(1, QStringLiteral("Ana"));
  fuente_.FijarEdicionAutomatica(false);
  // With automatic editing off, the source refuses to start an edit and the table stays in
  // Navegacion.
  EXPECT_FALSE(fuente_.Editar());
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  fuente_.FijarEdicionAutomatica(true);
  EXPECT_TRUE(fuente_.Editar());
  EXPECT_EQ(fuente_.Estado(), TEstadoConjunto::Edicion);
}

TEST_F(TTablaMemoriaTest, LasTransaccionesSeRechazanFueraDelModoDeVersionesCompleto) {
  // In the default version mode transactions are refused. Confirming or cancelling with none open
  // is ignored.
  EXPECT_THROW(tabla_.IniciarTransaccion(), EConjuntoDatos);
  tabla_.ConfirmarTransaccion();  // nothing open: ignored
  tabla_.CancelarTransaccion();
  tabla_.Cerrar();
  tabla_.FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
  // On a closed table IniciarTransaccion does nothing, even in the full version mode, so the level
  // stays 0.
  tabla_.IniciarTransaccion();  // closed: ignored
  EXPECT_EQ(tabla_.NivelTransaccion(), 0);
}

TEST_F(TTablaMemoriaTest, DeshacerUnaTransaccionDevuelveLasFilasEditadasInsertadasYEliminadas) {
  tabla_.FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
  for (int i = 1; i <= 3; ++i) Agregar(i, QStringLiteral("P%1").arg(i));
  tabla_.FijarNumeroRegistro(2);
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Antes"));
  tabla_.Guardar();

  // The post of "Antes" above happened before the transaction, so it is the state a rollback
  // returns to.
  tabla_.IniciarTransaccion();
  tabla_.Editar();
  nombre_->FijarValor(QStringLiteral("Editada"));
  tabla_.Guardar();
  tabla_.Primero();
  tabla_.Eliminar();
  Agregar(4, QStringLiteral("Nueva"));
  // This raises the level to 2. ConfirmarTransaccion only merges the Vaciar into the outer level,
  // so cancelling the outer level still undoes it.
  tabla_.IniciarTransaccion();  // nested
  tabla_.Vaciar();
  EXPECT_TRUE(tabla_.EstaVacio());
  tabla_.ConfirmarTransaccion();
  tabla_.Agregar();
  nombre_->FijarValor(QStringLiteral("Pendiente"));
  EXPECT_EQ(tabla_.NivelTransaccion(), 1);
  // The outer cancel also drops the pending insertion and returns the table to Navegacion.
  tabla_.CancelarTransaccion();

  EXPECT_EQ(tabla_.NivelTransaccion(), 0);
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_EQ(Nombres(), (QStringList{"P1", "Antes", "P3"}));
  tabla_.FijarNumeroRegistro(2);
  // The rollback restores the previous values as well: P2 is row 2's value from before the version
  // mode was set.
  EXPECT_EQ(nombre_->ValorAnterior(), QStringLiteral("P2"));  // values as loaded come back too

  tabla_.IniciarTransaccion();
  tabla_.Eliminar();
  tabla_.ConfirmarTransaccion();
  // After the confirm the level is 0, so this cancel undoes nothing and the deletion stays.
  tabla_.CancelarTransaccion();  // nothing left to roll back
  EXPECT_EQ(Nombres(), (QStringList{"P1", "P3"}));
}

// A detail table that counts the master changes it is told about.
class TTablaDetalle : public TTablaMemoria {
 public:
  int cambios = 0;

 protected:
  // The base call is kept so that the filtering still happens after counting.
  void CambioMaestro() override {
    ++cambios;
    TTablaMemoria::CambioMaestro();
  }
};

TEST_F(TTablaMemoriaTest, ElEnlaceMaestroFiltraCopiaLaClaveYSePuedeSoltar) {
  Agregar(1, QStringLiteral("Ana"));
  Agregar(2, QStringLiteral("Luz"));
  TTablaDetalle detalle;
  detalle.AgregarCampo(QStringLiteral("idPersona"), TTipoDato::Entero);
  TCampo& texto = detalle.AgregarCampo(QStringLiteral("Texto"), TTipoDato::Cadena, 10);
  detalle.EnlaceMaestro().FijarFuente(&fuente_);
  detalle.EnlaceMaestro().FijarCamposMaestros(QStringLiteral("id"));
  detalle.EnlaceMaestro().FijarCamposDetalle(QStringLiteral("idPersona"));
  // Setting the link's source registers the detail in the master's ConjuntosDetalle.
  EXPECT_EQ(detalle.FuenteMaestra(), &fuente_);
  EXPECT_EQ(tabla_.ConjuntosDetalle(), std::vector<TConjuntoDatos*>{&detalle});
  detalle.Abrir();
  auto agregar = [&](const QString& valor) {
    detalle.Agregar();
    texto.FijarValor(valor);
    detalle.Guardar();
  };
  // A new detail row takes idPersona from the master's current row, which is Luz, the last row
  // added.
  agregar(QStringLiteral("de Luz"));  // the master is on Luz (id 2)
  EXPECT_EQ(detalle.CampoPorNombre(QStringLiteral("idPersona")).ComoEntero(), 2);
  tabla_.Primero();
  EXPECT_TRUE(detalle.EstaVacio());
  agregar(QStringLiteral("de Ana 1"));
  agregar(QStringLiteral("de Ana 2"));
  EXPECT_EQ(detalle.CantidadRegistros(), 2);

  const int cambios = detalle.cambios;
  // Once disconnected, master moves are neither reported nor filtered, so the detail keeps Ana's
  // two rows.
  detalle.EnlaceMaestro().Desconectar();
  tabla_.Ultimo();
  EXPECT_EQ(detalle.cambios, cambios);
  EXPECT_EQ(detalle.CantidadRegistros(), 2);  // still filtered on Ana
  // Reconnecting filters on the master's current row again, which is now Luz.
  detalle.EnlaceMaestro().Conectar();
  EXPECT_EQ(detalle.CantidadRegistros(), 1);
  EXPECT_EQ(texto.ComoTexto(), QStringLiteral("de Luz"));

  // Without detail fields the link only passes the master's changes on.
  detalle.EnlaceMaestro().FijarCamposDetalle(QString());
  tabla_.Primero();
  // With no detail fields all three stored rows show, and CambioMaestro still runs on each master
  // move.
  EXPECT_EQ(detalle.CantidadRegistros(), 3);
  EXPECT_GT(detalle.cambios, cambios);
  EXPECT_EQ(detalle.CantidadFilasAlmacenadas(), 3);
  // Linking tabla_ to its own source throws.
  EXPECT_THROW(tabla_.EnlaceMaestro().FijarFuente(&fuente_), EConjuntoDatos);
}

TEST_F(TTablaMemoriaTest, UnEnlaceDeDosCamposOcultaLasFilasQueCoincidenEnUnoSolo) {
  Agregar(1, QStringLiteral("Ana"));
  Agregar(2, QStringLiteral("Luz"));
  TTablaMemoria detalle;
  TCampo& id = detalle.AgregarCampo(QStringLiteral("idPersona"), TTipoDato::Entero);
  TCampo& nombre = detalle.AgregarCampo(QStringLiteral("NombrePersona"), TTipoDato::Cadena, 20);
  TCampo& texto = detalle.AgregarCampo(QStringLiteral("Texto"), TTipoDato::Cadena, 10);
  detalle.EnlaceMaestro().FijarFuente(&fuente_);
  // Field lists are split on ';', and the space after it is tolerated.
  detalle.EnlaceMaestro().FijarCamposMaestros(QStringLiteral("id; Nombre"));
  detalle.EnlaceMaestro().FijarCamposDetalle(QStringLiteral("idPersona;NombrePersona"));
  detalle.Abrir();
  // The link is disconnected so that rows with any key can be stored without the filter applying.
  detalle.EnlaceMaestro().Desconectar();
  const std::tuple<int, const char*, const char*> filas[] = {
      {1, "Ana", "ambos"}, {1, "Luz", "solo id"}, {2, "Ana", "solo nombre"}};
  for (const auto& [i, n, t] : filas) {
    detalle.Agregar();
    id.FijarValor(i);
    nombre.FijarValor(QString::fromUtf8(n));
    texto.FijarValor(QString::fromUtf8(t));
    detalle.Guardar();
  }
  detalle.EnlaceMaestro().Conectar();
  // Only the row whose id and name both match Ana's is shown.
  tabla_.Primero();  // Ana, 1
  ASSERT_EQ(detalle.CantidadRegistros(), 1);
  EXPECT_EQ(texto.ComoTexto(), QStringLiteral("ambos"));
  tabla_.Ultimo();  // Luz, 2
  EXPECT_TRUE(detalle.EstaVacio());
  // On Luz no stored row matches both fields, so the detail is empty, and a new row copies both
  // master values.
  detalle.Agregar();  // a new row takes both values
  EXPECT_EQ(id.ComoEntero(), 2);
  EXPECT_EQ(nombre.ComoTexto(), QStringLiteral("Luz"));
  detalle.Cancelar();
}

TEST_F(TTablaMemoriaTest, FuentesYConjuntosSeOlvidanAlDestruirseEnCualquierOrden) {
  auto detalle = std::make_unique<TTablaMemoria>();
  auto fuente = std::make_unique<TFuenteDatos>();
  fuente->FijarConjuntoDatos(detalle.get());
  detalle->EnlaceMaestro().FijarFuente(&fuente_);
  EXPECT_EQ(tabla_.ConjuntosDetalle().size(), 1u);
  // Destroying the dataset clears the source's pointer to it and removes it from the master's
  // detail list.
  detalle.reset();
  EXPECT_EQ(fuente->ConjuntoDatos(), nullptr);
  EXPECT_TRUE(tabla_.ConjuntosDetalle().empty());
  auto otra = std::make_unique<TTablaMemoria>();
  otra->EnlaceMaestro().FijarFuente(fuente.get());
  // Destroying a master source clears FuenteMaestra in the datasets linked to it.
  fuente.reset();
  EXPECT_EQ(otra->FuenteMaestra(), nullptr);
}

}  // namespace
