/*
 * Exercises TnxMemQuery against the fixture's database through three linked queries: actividades_
 * as the master, and participantes_ and libros_ as its details. The tests cover opening, reloading
 * details when the master key changes, and posting inserts, edits and deletes, including the
 * read-back of each posted row. They also cover cascading deletes, rollback when a write fails,
 * entries in the error file, and default values for new rows. Each test builds its rows with the
 * fixture's NuevaActividad, NuevoInvestigador and NuevaPublicacion. It then checks both the
 * in-memory rows and the tables, using Ejecutar and Filas. Queries made with CrearConsulta get the
 * name nxq plus the given name, and a data source named nds plus that name, which the tests look
 * up.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "EErrorBaseDatos.h"
#include "TConsultaMotor.h"
#include "TErroresBD.h"
#include "TFichaDatos.h"
#include "TRegionPrueba.h"

namespace {

using TnxMemQueryTest = TFichaDatos;

// Field names here are plain ASCII, so Latin-1 conversion is enough; the value is read from the
// current row.
QString Texto(TConjuntoDatos& conjunto, const char* campo) {
  return conjunto.CampoPorNombre(QString::fromLatin1(campo)).ComoTexto();
}

qint64 Entero(TConjuntoDatos& conjunto, const char* campo) {
  return conjunto.CampoPorNombre(QString::fromLatin1(campo)).ComoEntero();
}

// FijarValor throws EConjuntoDatos unless the dataset is in edit or insert state, so callers must
// call Editar or Agregar first.
void Fijar(TConjuntoDatos& conjunto, const char* campo, const QVariant& valor) {
  conjunto.CampoPorNombre(QString::fromLatin1(campo)).FijarValor(valor);
}

// Apellidos of the participants' rows in order, without moving.
QStringList Apellidos(TConjuntoDatos& conjunto) {
  QStringList apellidos;
  // Reading by row number and field index through ValorEnFila leaves the cursor where it is;
  // moving it would change the current row the tests check afterwards.
  const int campo = conjunto.CampoPorNombre(QStringLiteral("Apellido")).Indice();
  for (int i = 0; i < conjunto.CantidadRegistros(); ++i) apellidos << conjunto.ValorEnFila(i, campo).toString();
  return apellidos;
}

// The Docencia activity has type 2, while the select keeps only type 1 (the type a posted activity
// gets), so two rows load; ordering by Actividad puts Alfa first even though it was inserted
// second.
TEST_F(TnxMemQueryTest, AbrirCargaLasFilasDelSelectConLaBusquedaEnSIS40SinDispararLosEventos) {
  NuevaActividad(QStringLiteral("Beta"));
  NuevaActividad(QStringLiteral("Alfa"));
  Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad, idTipoActividad) VALUES ('Docencia', 2);"
                          "INSERT INTO ActividadesInvestigacion (idActividades) VALUES (IDENTITY);"));
  // One counter is shared by all three handlers, so any single call during Abrir makes it
  // non-zero.
  int eventos = 0;
  actividades_->AntesDeGuardar = [&eventos](TConjuntoDatos&) { ++eventos; };
  actividades_->AlNuevoRegistro = [&eventos](TConjuntoDatos&) { ++eventos; };
  actividades_->DespuesDeInsertar = [&eventos](TConjuntoDatos&) { ++eventos; };

  actividades_->Abrir();

  EXPECT_EQ(eventos, 0);
  // Abrir silences these events while it loads and must reinstate them; a later insert would
  // otherwise post without them.
  EXPECT_TRUE(actividades_->AntesDeGuardar && actividades_->DespuesDeInsertar);  // handlers put back
  EXPECT_EQ(actividades_->Ocupado(), 0);
  EXPECT_EQ(actividades_->CantidadRegistros(), 2);
  // NumeroRegistro counts from 1.
  EXPECT_EQ(actividades_->NumeroRegistro(), 1);
  EXPECT_EQ(Texto(*actividades_, "Actividad"), QStringLiteral("Alfa"));
  // Lookup and amount values come from what NuevaActividad wrote; 12345678 ten-thousandths is
  // 1234.5678.
  EXPECT_EQ(Texto(*actividades_, "TipoInstitucionFinanciadora"), QStringLiteral("Universidad"));
  EXPECT_EQ(actividades_->CampoPorNombre(QStringLiteral("MontoFinanciado")).ComoMoneda(),
            TImporte::DesdeDiezmilesimos(12345678));
  EXPECT_EQ(Entero(*actividades_, "idCarreras"), 7);
  EXPECT_TRUE(actividades_->CampoPorNombre(QStringLiteral("FechaInicio")).EsNulo());
  ASSERT_NE(actividades_->ConsultaInterna(), nullptr);
  EXPECT_EQ(actividades_->ConsultaInterna()->ObtenerNombre(),
            QStringLiteral("nxqActividadesInvestigacion_ConsultaInterna"));
  // The internal query only carries the rows in: once they are copied into memory it is closed
  // again.
  EXPECT_FALSE(actividades_->ConsultaInterna()->Activa());
  EXPECT_TRUE(actividades_->ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("SIS_40.TiposInstitucion")));
  EXPECT_FALSE(actividades_->ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("SIS_MODELO")));
}

TEST_F(TnxMemQueryTest, UnaClaveMaestraNulaSeEnviaComoCeroYNoCargaFilas) {
  // No activity exists, so actividades_ opens empty and its key is NULL; this orphan row must not
  // show up as a participant.
  Ejecutar(QStringLiteral("INSERT INTO Investigadores (Apellido, Participacion) VALUES ('Sin actividad', 'Docente')"));
  actividades_->Abrir();
  participantes_->Abrir();
  EXPECT_TRUE(participantes_->EstaVacio());
  // The NULL master key is bound as 0, which no row's key matches, so nothing loads.
  EXPECT_EQ(participantes_->ConsultaInterna()->ObtenerParametro(QStringLiteral("idActividadesInvestigacion")),
            QVariant(0));
  EXPECT_TRUE(participantes_->DetailFields().isEmpty());  // equal to MasterFields: cleared on opening
}

TEST_F(TnxMemQueryTest, LosDetallesSoloSeRecarganCuandoLaClaveMaestraCambiaYNoEsCero) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  const qint64 b = NuevaActividad(QStringLiteral("B"));
  NuevoInvestigador(a, QStringLiteral("Uno"));
  NuevoInvestigador(a, QStringLiteral("Dos"));
  NuevoInvestigador(b, QStringLiteral("Tres"));
  actividades_->Abrir();
  participantes_->Abrir();
  EXPECT_EQ(Apellidos(*participantes_), (QStringList{"Uno", "Dos"}));
  // Opening records the key whose rows it loaded: a later move to another
  // key reloads, whatever was shown before the query was closed.
  EXPECT_EQ(participantes_->UltimaClaveMaestra(), a);

  // Moving to B changes the master key from a to b, so the participants reload.
  actividades_->Siguiente();
  EXPECT_EQ(Apellidos(*participantes_), QStringList{"Tres"});
  EXPECT_EQ(participantes_->UltimaClaveMaestra(), b);

  // Cuatro is written straight to the table; it only shows if the participants reload, which makes
  // it a probe for reloads.
  NuevoInvestigador(b, QStringLiteral("Cuatro"));
  // Editing and cancelling keeps key b, so no reload happens and Cuatro stays hidden.
  actividades_->Editar();
  actividades_->Cancelar();  // the same key again
  EXPECT_EQ(Apellidos(*participantes_), QStringList{"Tres"});
  // A new master row has a NULL key; the details keep showing Tres instead of reloading with key
  // 0.
  actividades_->Agregar();  // a new master row has no key yet
  EXPECT_EQ(Apellidos(*participantes_), QStringList{"Tres"});
  // The books' query was never opened, and inserting into the master does not open it.
  EXPECT_TRUE(libros_->EstaVacio());
  actividades_->Cancelar();
  EXPECT_EQ(participantes_->UltimaClaveMaestra(), b);

  // Going back to a reloads Uno and Dos. Going to b reloads again and now finds Cuatro, which
  // shows the earlier steps skipped the reload.
  actividades_->Primero();
  EXPECT_EQ(Apellidos(*participantes_), (QStringList{"Uno", "Dos"}));
  actividades_->Ultimo();
  EXPECT_EQ(Apellidos(*participantes_), (QStringList{"Tres", "Cuatro"}));
}

TEST_F(TnxMemQueryTest, PublicarUnParticipanteNuevoInsertaYLoReleePorLaClaveGenerada) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  NuevoInvestigador(a, QStringLiteral("Existente"));
  actividades_->Abrir();
  participantes_->Abrir();
  participantes_->Agregar();
  // Agregar fills defaults: Participacion by the query's own rule, the master key a copied in, and
  // the identity field left NULL until the insert gives it a value.
  EXPECT_EQ(Texto(*participantes_, "Participacion"), QStringLiteral("Docente"));
  EXPECT_EQ(Entero(*participantes_, "idActividadesInvestigacion"), a);
  EXPECT_TRUE(participantes_->CampoPorNombre(QStringLiteral("idInvestigadores")).EsNulo());
  Fijar(*participantes_, "Apellido", QStringLiteral("Gómez"));

  // Guardar runs the insert, reads the new row back by its generated key, and commits.
  participantes_->Guardar();

  EXPECT_EQ(participantes_->Estado(), TEstadoConjunto::Navegacion);
  const qint64 clave = Ejecutar(QStringLiteral("SELECT idInvestigadores FROM Investigadores WHERE Apellido = 'Gómez'"))
                           .toLongLong();
  EXPECT_GT(clave, 0);
  // The read-back copies the generated key into the in-memory row.
  EXPECT_EQ(Entero(*participantes_, "idInvestigadores"), clave);
  EXPECT_EQ(participantes_->UltimaClaveGenerada(), 0);  // used by the read-back
  // The existing row plus the new one gives two rows for activity a.
  EXPECT_EQ(Filas(QStringLiteral("Investigadores"), QStringLiteral("idActividadesInvestigacion = %1").arg(a)), 2);
  EXPECT_EQ(participantes_->Ocupado(), 0);
  EXPECT_FALSE(base_.EnTransaccion());
  // After the read-back, the internal query holds the main select again: the read-back text has no
  // IS NOT NULL because TextoRelectura drops the main condition.
  EXPECT_TRUE(participantes_->ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("IS NOT NULL")));
  EXPECT_TRUE(LineasErrores().isEmpty());
}

// TextoRelectura cuts the select at its top-level WHERE, or at ORDER BY if it has no WHERE. It
// keeps the text before the cut, joins and line break included, and appends " WHERE (campo =
// :campo)" with the bare field name. A WHERE inside a parenthesised subquery is not a cut point
// (third case). With no WHERE at all the clause is simply appended (fourth case).
TEST_F(TnxMemQueryTest, LaRelecturaQuitaElOrdenYLaCondicionPrincipal) {
  struct TCaso {
    QString select;
    QString campo;
    QString esperado;
  };
  const TCaso casos[] = {
      {QStringLiteral("SELECT A.x FROM A\nLEFT OUTER JOIN B ON (A.y=B.y)\nWHERE (A.idTipoActividad = 1)\n"
                      "ORDER BY Actividad"),
       QStringLiteral("idA"), QStringLiteral("SELECT A.x FROM A\nLEFT OUTER JOIN B ON (A.y=B.y)\n WHERE (idA = :idA)")},
      {QStringLiteral("SELECT I.x FROM I\nWHERE (I.k = :k) AND (I.p IS NOT NULL)"), QStringLiteral("id"),
       QStringLiteral("SELECT I.x FROM I\n WHERE (id = :id)")},
      {QStringLiteral("SELECT x FROM (SELECT x FROM T WHERE y = 1) S\nWHERE z = 2\nORDER BY\n  x"),
       QStringLiteral("x"), QStringLiteral("SELECT x FROM (SELECT x FROM T WHERE y = 1) S\n WHERE (x = :x)")},
      {QStringLiteral("SELECT x FROM T"), QStringLiteral("x"), QStringLiteral("SELECT x FROM T WHERE (x = :x)")},
  };
  // The select is streamed so that a failing case names itself.
  for (const auto& caso : casos)
    EXPECT_EQ(TnxMemQuery::TextoRelectura(caso.select, caso.campo), caso.esperado) << caso.select.toStdString();
}

TEST_F(TnxMemQueryTest, UnaActividadNuevaSeRelePorLaClaveDelUltimoInsertYTraeElTextoBuscado) {
  actividades_->Abrir();
  actividades_->Agregar();
  Fijar(*actividades_, "Actividad", QStringLiteral("Nueva"));
  // Key 5 is used again at read-back time: the looked-up text TipoInstitucionFinanciadora is only
  // filled by the read-back.
  Fijar(*actividades_, "idTiposInstitucionFinanciadora", 5);
  // Typed text uses a decimal comma: "1500,25" is stored as 15002500 ten-thousandths, that is
  // 1500.25.
  Fijar(*actividades_, "MontoFinanciado", QStringLiteral("1500,25"));
  // The insert is a list of statements, one for Actividades and one for ActividadesInvestigacion;
  // the new row is read back by the key of the last insert.
  actividades_->Guardar();

  const qint64 clave = Ejecutar(QStringLiteral("SELECT MAX(idActividadesInvestigacion) FROM ActividadesInvestigacion"))
                           .toLongLong();
  EXPECT_EQ(Entero(*actividades_, "idActividadesInvestigacion"), clave);
  EXPECT_EQ(Texto(*actividades_, "TipoInstitucionFinanciadora"), QStringLiteral("Empresa privada"));
  EXPECT_EQ(Entero(*actividades_, "idActividades"),
            Ejecutar(QStringLiteral("SELECT idActividades FROM Actividades")).toLongLong());
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT MontoFinanciado FROM ActividadesInvestigacion")).value<TImporte>(),
            TImporte::DesdeDiezmilesimos(15002500));
  // The insert sets type 1, the type the select filters on, so the posted row belongs in this
  // dataset.
  EXPECT_EQ(Filas(QStringLiteral("Actividades"), QStringLiteral("idTipoActividad = 1")), 1);
  // Once posted, the internal query is back on the main select with its ORDER BY.
  EXPECT_TRUE(actividades_->ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("ORDER BY Actividad")));

  // The edit goes through the key the read-back loaded.
  actividades_->Editar();
  Fijar(*actividades_, "Actividad", QStringLiteral("Renombrada"));
  actividades_->Guardar();
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Actividad FROM Actividades")), QStringLiteral("Renombrada"));
}

TEST_F(TnxMemQueryTest, LosParametrosOLDUsanLaClaveCargadaAunqueSeHayaEditado) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  const qint64 p = NuevoInvestigador(a, QStringLiteral("Antes"));
  actividades_->Abrir();
  participantes_->Abrir();
  participantes_->Editar();
  // The key is changed in memory, but the update finds its row by the key as loaded (the OLD
  // value), so row p is the one updated.
  Fijar(*participantes_, "idInvestigadores", 999);
  Fijar(*participantes_, "Apellido", QStringLiteral("Después"));
  participantes_->Guardar();
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Apellido FROM Investigadores WHERE idInvestigadores = :p"),
                     {{QStringLiteral("p"), p}}),
            QStringLiteral("Después"));
  // No row takes key 999: the update only changes the other columns.
  EXPECT_EQ(Filas(QStringLiteral("Investigadores"), QStringLiteral("idInvestigadores = 999")), 0);
}

TEST_F(TnxMemQueryTest, BorrarUnaActividadBorraAntesLosDetallesConSusPropiasSentencias) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  const qint64 b = NuevaActividad(QStringLiteral("B"));
  NuevoInvestigador(a, QStringLiteral("Uno"));
  NuevoInvestigador(a, QStringLiteral("Dos"));
  NuevaPublicacion(a, 3, QStringLiteral("Libro"));
  NuevoInvestigador(b, QStringLiteral("Otro"));
  actividades_->Abrir();
  // libros_ is closed on purpose: the cascade must open it to reach the publications, then close
  // it again.
  participantes_->Abrir();  // the books' query stays closed
  const QString deA = QStringLiteral("idActividadesInvestigacion = %1").arg(a);
  qint64 participantesAlBorrar = -1, librosAlBorrar = -1, actividadesAlBorrar = -1;
  // The handler runs after the cascade but before the master's own delete. It records what the
  // tables hold at that moment: no details of a, but both activities still present.
  actividades_->AntesDeEliminar = [&](TConjuntoDatos&) {
    participantesAlBorrar = Filas(QStringLiteral("Investigadores"), deA);
    librosAlBorrar = Filas(QStringLiteral("Publicaciones"));
    actividadesAlBorrar = Filas(QStringLiteral("Actividades"));
  };

  actividades_->Eliminar();

  EXPECT_EQ(participantesAlBorrar, 0);
  EXPECT_EQ(librosAlBorrar, 0);
  EXPECT_EQ(actividadesAlBorrar, 2);
  // Deleting through the books' statements also leaves PublicacionesProductosFichas empty.
  EXPECT_EQ(Filas(QStringLiteral("PublicacionesProductosFichas")), 0);
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 1);
  EXPECT_EQ(Filas(QStringLiteral("ActividadesInvestigacion")), 1);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
  EXPECT_FALSE(libros_->Activo());  // put back as it was
  // After the master row is gone, the cursor rests on B and its participant reloads.
  EXPECT_EQ(Apellidos(*participantes_), QStringList{"Otro"});
}

TEST_F(TnxMemQueryTest, UnErrorAlVaciarUnDetalleNoDetieneLaCascadaNiElBorrado) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  NuevoInvestigador(a, QStringLiteral("Uno"));
  NuevaPublicacion(a, 3, QStringLiteral("Libro"));
  // The participants' delete now points at a missing table, so every participant delete fails.
  participantes_->FijarSQLDelete(QStringLiteral("DELETE FROM NoExiste WHERE id = :idInvestigadores;"));
  actividades_->Abrir();
  participantes_->Abrir();
  libros_->Abrir();
  // The failed participant delete is passed over: the publications and the activity are still
  // deleted, and only the participant row survives.
  actividades_->Eliminar();
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 0);
  EXPECT_EQ(Filas(QStringLiteral("Publicaciones")), 0);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
  EXPECT_EQ(participantes_->Ocupado(), 0);
}

TEST_F(TnxMemQueryTest, UnaEscrituraFallidaDeshaceSuTransaccionYDejaLaFilaComoEstaba) {
  // Guardar runs every statement of this list for an insert; the broken copy changes only the last
  // one, so the first one succeeds before the failure.
  const QStringList insercion = actividades_->SQLInsert();
  QStringList rota = insercion;
  rota.last().replace(QStringLiteral(":idTiposInstitucionFinanciadora)"), QStringLiteral(":x, NoHay)"));
  actividades_->FijarSQLInsert(rota);
  actividades_->Abrir();
  actividades_->Agregar();
  Fijar(*actividades_, "Actividad", QStringLiteral("X"));
  // The failure rolls back the statement that had already succeeded: Actividades stays empty, the
  // row stays in insert state with its typed value, and no transaction is left open.
  EXPECT_THROW(actividades_->Guardar(), EErrorBaseDatos);
  EXPECT_EQ(actividades_->Estado(), TEstadoConjunto::Insercion);
  EXPECT_EQ(Texto(*actividades_, "Actividad"), QStringLiteral("X"));
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 0);
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(actividades_->Ocupado(), 0);

  // Restoring the insert lets the same pending row post.
  actividades_->FijarSQLInsert(insercion);
  actividades_->Guardar();
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 1);

  // A read-back that fails aborts the post as well.
  actividades_->FijarIdentityField(QStringLiteral("NoHay"));
  actividades_->Editar();
  Fijar(*actividades_, "Actividad", QStringLiteral("Y"));
  // The read-back failure rolls the update back too: the table still holds X and the row stays in
  // edit state.
  EXPECT_THROW(actividades_->Guardar(), EErrorBaseDatos);
  EXPECT_EQ(actividades_->Estado(), TEstadoConjunto::Edicion);
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Actividad FROM Actividades")), QStringLiteral("X"));
  EXPECT_EQ(actividades_->Ocupado(), 0);
}

TEST_F(TnxMemQueryTest, UnDetalleEditadoSinGuardarSeGuardaCuandoElMaestroPasaAOtraFila) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  NuevaActividad(QStringLiteral("B"));
  NuevoInvestigador(a, QStringLiteral("Uno"));
  actividades_->Abrir();
  participantes_->Abrir();
  ASSERT_EQ(Entero(*actividades_, "idActividadesInvestigacion"), a);
  ASSERT_EQ(Apellidos(*participantes_), QStringList{"Uno"});
  // The edit is left pending; moving the master must post it before the details reload.
  participantes_->Editar();
  Fijar(*participantes_, "Apellido", QStringLiteral("Editado"));

  actividades_->Siguiente();

  EXPECT_NE(Entero(*actividades_, "idActividadesInvestigacion"), a);
  EXPECT_EQ(participantes_->Estado(), TEstadoConjunto::Navegacion);
  EXPECT_TRUE(participantes_->EstaVacio());
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Apellido FROM Investigadores")), QStringLiteral("Editado"));
  actividades_->Primero();
  EXPECT_EQ(Apellidos(*participantes_), QStringList{"Editado"});
}

// The third line of each entry of the error file: the query and its message.
QStringList Mensajes(const QStringList& lineas) {
  QStringList mensajes;
  for (qsizetype i = 2; i < lineas.size(); i += 5) mensajes << lineas[i];
  return mensajes;
}

// Every logged message ends with this sentence.
const QString kPersiste = QStringLiteral(" Si el problema persiste, contáctese con el administrador.");

TEST_F(TnxMemQueryTest, UnaModificacionSinFilaEnLaBaseEsUnaPublicacionFallida) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  actividades_->Abrir();
  // The rows are removed outside the dataset, so the in-memory row still shows activity a.
  Ejecutar(QStringLiteral("DELETE FROM ActividadesInvestigacion; DELETE FROM Actividades"));  // behind its back
  actividades_->Editar();
  Fijar(*actividades_, "Actividad", QStringLiteral("B"));
  // An update that changes no row counts as a failure: it throws, is logged under the update
  // statement's name, and leaves the row in edit state.
  EXPECT_THROW(actividades_->Guardar(), EErrorBaseDatos);
  EXPECT_EQ(actividades_->Estado(), TEstadoConjunto::Edicion);
  EXPECT_EQ(Texto(*actividades_, "Actividad"), QStringLiteral("B"));
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 0);
  EXPECT_EQ(actividades_->Ocupado(), 0);
  EXPECT_EQ(Mensajes(LineasErrores()),
            QStringList{"nxqActividadesInvestigacion: nxqActividadesInvestigacion_QModificar (ExecSQL): Ninguna "
                        "fila de la base de datos coincide con la modificación." + kPersiste});
  EXPECT_EQ(Entero(*actividades_, "idActividadesInvestigacion"), a);
}

TEST_F(TnxMemQueryTest, UnaInsercionCuyaRelecturaNoDaUnaSolaFilaEsUnaPublicacionFallida) {
  NuevaActividad(QStringLiteral("A"));
  NuevaActividad(QStringLiteral("B"));
  // The read-back must return exactly one row; each case breaks that in one direction.
  struct TCaso {
    const char* select;
    const char* encontro;
  } casos[] = {
      // The new row has no activity: the join finds nothing.
      {"SELECT i.idInvestigadores, i.Apellido FROM Investigadores i\n"
       "JOIN Actividades a ON a.idActividades = i.idActividadesInvestigacion",
       "no encontró ninguna fila"},
      // Every activity repeats the new row.
      {"SELECT i.idInvestigadores, i.Apellido FROM Investigadores i, Actividades a", "encontró más de una fila"},
  };
  int caso = 0;
  // The error file grows across cases, so case n finds its message at index n - 1.
  for (const auto& [select, encontro] : casos) {
    SCOPED_TRACE(select);
    // ++caso numbers the queries from 1, giving nxqPrueba1 and nxqPrueba2 in the expected
    // messages.
    TnxMemQuery& prueba = CrearConsulta(QStringLiteral("Prueba%1").arg(++caso));
    prueba.FijarSQL(QString::fromUtf8(select));
    // Activity 99 does not exist, so the join of the first case finds nothing; the cross join of
    // the second repeats the row once per activity, twice here.
    prueba.FijarSQLInsert(QStringLiteral("INSERT INTO Investigadores\n(Apellido, idActividadesInvestigacion) "
                                         "VALUES (:Apellido, 99);"));
    prueba.FijarIdentityField(QStringLiteral("idInvestigadores"));
    prueba.AgregarCampo(QStringLiteral("idInvestigadores"), TTipoDato::Entero);
    prueba.AgregarCampo(QStringLiteral("Apellido"), TTipoDato::Cadena, 35);
    prueba.Abrir();
    prueba.Agregar();
    Fijar(prueba, "Apellido", QStringLiteral("Nuevo"));
    EXPECT_THROW(prueba.Guardar(), EErrorBaseDatos);
    EXPECT_EQ(prueba.Estado(), TEstadoConjunto::Insercion);
    EXPECT_FALSE(base_.EnTransaccion());
    // The insert was rolled back along with the failed read-back.
    EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 0);
    EXPECT_EQ(Mensajes(LineasErrores()).value(caso - 1),
              QStringLiteral("nxqPrueba%1: nxqPrueba%1_ConsultaInterna: La relectura de la fila agregada "
                             "%2.")
                      .arg(caso)
                      .arg(QString::fromUtf8(encontro)) +
                  kPersiste);
    // The row is left in insert state, so it is cancelled before the next query is built.
    prueba.Cancelar();
  }
}

// Unlike an update that matches nothing, a delete that matches nothing does not throw: the row
// goes from memory and an entry is logged.
TEST_F(TnxMemQueryTest, UnBorradoSinFilaEnLaBaseSeHaceEnMemoriaYSeAnota) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  NuevoInvestigador(a, QStringLiteral("Uno"));
  NuevoInvestigador(a, QStringLiteral("Dos"));
  actividades_->Abrir();
  participantes_->Abrir();
  Ejecutar(QStringLiteral("DELETE FROM Investigadores WHERE Apellido = 'Uno'"));  // behind its back
  ASSERT_EQ(Texto(*participantes_, "Apellido"), QStringLiteral("Uno"));
  participantes_->Eliminar();
  EXPECT_EQ(Apellidos(*participantes_), QStringList{"Dos"});
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(Mensajes(LineasErrores()),
            QStringList{"nxqInvestigadoresParticipantesCarrera: nxqInvestigadoresParticipantesCarrera_QEliminar "
                        "(ExecSQL): Ninguna fila de la base de datos coincide con la eliminación." + kPersiste});
}

TEST_F(TnxMemQueryTest, BorrarUnaFilaMaestraDeClaveCeroONulaNoBorraDetalles) {
  // Key 0 stands for a row of no activity; deleting master rows whose key is 0 or NULL must not
  // reach it.
  NuevoInvestigador(0, QStringLiteral("Ajeno"));  // a row of no activity, or of another record
  TnxMemQuery& maestro = CrearConsulta(QStringLiteral("Maestro"));
  // The master has two rows: key 0 first, then NULL.
  maestro.FijarSQL(QStringLiteral("SELECT 0 AS idActividadesInvestigacion UNION ALL SELECT NULL"));
  maestro.AgregarCampo(QStringLiteral("idActividadesInvestigacion"), TTipoDato::Entero);
  TnxMemQuery& detalle = CrearConsulta(QStringLiteral("Detalle"));
  detalle.FijarSQL(QStringLiteral("SELECT idInvestigadores, idActividadesInvestigacion, Apellido FROM Investigadores\n"
                                  "WHERE idActividadesInvestigacion = :idActividadesInvestigacion"));
  detalle.FijarSQLDelete(QStringLiteral("DELETE FROM Investigadores WHERE idInvestigadores = :idInvestigadores"));
  detalle.AgregarCampo(QStringLiteral("idInvestigadores"), TTipoDato::Entero);
  detalle.AgregarCampo(QStringLiteral("idActividadesInvestigacion"), TTipoDato::Entero);
  detalle.AgregarCampo(QStringLiteral("Apellido"), TTipoDato::Cadena, 35);
  detalle.FijarFuenteMaestra(moduloDatos_.findChild<TFuenteDatos*>(QStringLiteral("ndsMaestro")));
  detalle.FijarMasterFields(QStringLiteral("idActividadesInvestigacion"));
  maestro.Abrir();
  ASSERT_EQ(maestro.CantidadRegistros(), 2);
  // Each Eliminar removes the current row and leaves the cursor on the next one, so two calls
  // empty the master.
  maestro.Eliminar();  // key 0
  maestro.Eliminar();  // key NULL
  EXPECT_TRUE(maestro.EstaVacio());
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
  // Deleting master rows with no usable key does not even open the detail.
  EXPECT_FALSE(detalle.Activo());
}

TEST_F(TnxMemQueryTest, LosTextosDelMotorSeLeenEnFormaCAunqueElUsuarioEscribaEnCastellano) {
  const TRegionPrueba region(TRegionPrueba::Argentina());
  TnxMemQuery& prueba = CrearConsulta(QStringLiteral("Prueba"));
  // The engine returns the amounts as C-format text.
  prueba.FijarSQL(QStringLiteral("SELECT '1.500' AS Monto, '2.5' AS Real"));
  prueba.AgregarCampo(QStringLiteral("Monto"), TTipoDato::Moneda);
  prueba.AgregarCampo(QStringLiteral("Real"), TTipoDato::Flotante);
  prueba.Abrir();
  // Engine text is parsed in C format: '1.500' is 1.5, that is 15000 ten-thousandths, even under
  // the Spanish region.
  EXPECT_EQ(prueba.CampoPorNombre(QStringLiteral("Monto")).ComoMoneda(), TImporte::DesdeDiezmilesimos(15000));
  EXPECT_DOUBLE_EQ(prueba.CampoPorNombre(QStringLiteral("Real")).ComoFlotante(), 2.5);
  // What the user types is read with the Spanish settings.
  prueba.Editar();
  // Typed text follows the region: there the dot groups thousands, so the same '1.500' is 1500.
  prueba.CampoPorNombre(QStringLiteral("Monto")).FijarComoTexto(QStringLiteral("1.500"));
  EXPECT_EQ(prueba.CampoPorNombre(QStringLiteral("Monto")).ComoMoneda(), TImporte::DesdeEntero(1500));
  prueba.Cancelar();
}

TEST_F(TnxMemQueryTest, DeshacerLasTransaccionesDevuelveLaBaseYLasFilasEnMemoria) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  for (const char* apellido : {"Uno", "Dos", "Tres"}) NuevoInvestigador(a, QString::fromLatin1(apellido));
  actividades_->Abrir();
  participantes_->Abrir();
  // The database transaction and the in-memory transaction are separate, and each must be started
  // and undone on its own.
  base_.IniciarTransaccion();
  participantes_->IniciarTransaccion();
  EXPECT_THROW(Fijar(*participantes_, "Apellido", QStringLiteral("x")), EConjuntoDatos);  // not editing
  participantes_->Editar();
  Fijar(*participantes_, "Apellido", QStringLiteral("Editado"));
  participantes_->Guardar();
  participantes_->Ultimo();
  // The cursor is on Tres after Ultimo, so Tres is deleted; the new row Nuevo then goes at the
  // end.
  participantes_->Eliminar();
  participantes_->Agregar();
  Fijar(*participantes_, "Apellido", QStringLiteral("Nuevo"));
  participantes_->Guardar();
  EXPECT_EQ(Apellidos(*participantes_), (QStringList{"Editado", "Dos", "Nuevo"}));

  // Rolling back the database alone would leave memory showing the edited rows;
  // CancelarTransaccion brings back the rows as they were when the transaction started.
  base_.DeshacerTransaccion();
  participantes_->CancelarTransaccion();

  EXPECT_EQ(Apellidos(*participantes_), (QStringList{"Uno", "Dos", "Tres"}));
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT GROUP_CONCAT(Apellido) FROM Investigadores")),
            QStringLiteral("Uno,Dos,Tres"));
}

TEST_F(TnxMemQueryTest, UnaFilaNuevaRecibeValoresPorTipoYNombreAntesQueLosDelDuenoYLaClaveMaestra) {
  // A fixed clock makes the year-based defaults predictable.
  reloj_->ahora = QDateTime(QDate(2007, 3, 4), QTime(9, 15, 0));
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  TnxMemQuery& prueba = CrearConsulta(QStringLiteral("Prueba"));
  prueba.FijarSQL(QStringLiteral("SELECT idInvestigadores, Apellido FROM Investigadores\nWHERE idActividadesInvestigacion = :idActividadesInvestigacion"));
  prueba.FijarFuenteMaestra(ndsActividades_);
  prueba.FijarMasterFields(QStringLiteral("idActividadesInvestigacion"));
  using T = TTipoDato;
  // Each entry gives name, type, size and the value expected right after Agregar. A four-character
  // Cadena named AnioPublicacion and an Entero named AnioNumero get the clock's year, while a
  // two-character anioCorto gets nothing. EnteroCorto starts at 0 and Logico at false.
  const std::tuple<const char*, T, int, QVariant> campos[] = {
      {"idInvestigadores", T::Entero, 0, QVariant()},
      {"idActividadesInvestigacion", T::Entero, 0, a},
      {"Apellido", T::Cadena, 35, QVariant()},
      {"AnioPublicacion", T::Cadena, 4, QStringLiteral("2007")},
      {"anioCorto", T::Cadena, 2, QVariant()},
      {"PaisInstitucion", T::Cadena, 40, QStringLiteral("Argentina")},
      // Amounts and dates stay NULL until given.
      {"Monto", T::Moneda, 0, QVariant()},
      {"Cantidad", T::Flotante, 0, QVariant()},
      {"Orden", T::EnteroCorto, 0, 0},
      {"AnioNumero", T::Entero, 0, 2007},
      {"Protegido", T::Logico, 0, false},
      {"FechaSolicitud", T::Fecha, 0, QVariant()},
      {"Momento", T::FechaHora, 0, QVariant()},
  };
  for (const auto& [nombre, tipo, tamano, esperado] : campos) prueba.AgregarCampo(QString::fromLatin1(nombre), tipo, tamano);
  QVariant vistoPorElDueno;
  // The handler runs after the defaults are set, so it already sees PaisInstitucion; its write to
  // the master key is then overwritten by the master's key a.
  prueba.AlNuevoRegistro = [&vistoPorElDueno](TConjuntoDatos& c) {
    vistoPorElDueno = c.CampoPorNombre(QStringLiteral("PaisInstitucion")).Valor();
    c.CampoPorNombre(QStringLiteral("idActividadesInvestigacion")).FijarValor(77);  // the master key wins
  };
  actividades_->Abrir();
  prueba.Abrir();
  prueba.Agregar();
  for (const auto& [nombre, tipo, tamano, esperado] : campos) {
    const QVariant valor = prueba.CampoPorNombre(QString::fromLatin1(nombre)).Valor();
    if (tipo == T::Moneda && esperado.isValid())
      EXPECT_EQ(valor.value<TImporte>(), esperado.value<TImporte>()) << nombre;
    else
      EXPECT_EQ(valor, esperado) << nombre;
  }
  EXPECT_EQ(vistoPorElDueno, QStringLiteral("Argentina"));

  libros_->Abrir();
  libros_->Agregar();  // linked through idFicha: the table's own link copies the key
  EXPECT_EQ(Entero(*libros_, "idFicha"), a);
  // The year default applies to the books' query too.
  EXPECT_EQ(Texto(*libros_, "AnioPublicacion"), QStringLiteral("2007"));
}

TEST_F(TnxMemQueryTest, ElArchivoDeErroresRegistraLaTablaAdivinadaQueNoExiste) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  QStringList insercion = participantes_->SQLInsert();
  // A quoted table name makes the guessed-table lookup fail; that failure is only logged, and the
  // insert still runs.
  insercion[0] = QStringLiteral("INSERT INTO \"Investigadores\"");
  participantes_->FijarSQLInsert(insercion);
  actividades_->Abrir();
  participantes_->Abrir();
  participantes_->Agregar();
  Fijar(*participantes_, "Apellido", QStringLiteral("Gómez"));
  participantes_->Guardar();  // the entry is written and the insert goes on

  EXPECT_EQ(Filas(QStringLiteral("Investigadores"), QStringLiteral("idActividadesInvestigacion = %1").arg(a)), 1);
  // An entry is framed by 33 dashes; its timestamp is the system locale's short date plus the
  // fixture's clock time.
  const QString guiones(33, QLatin1Char('-'));
  EXPECT_EQ(LineasErrores(),
            (QStringList{guiones,
                         QLocale::system().toString(QDate(2026, 12, 13), QLocale::ShortFormat) +
                             QStringLiteral(" 10:30:00"),
                         QStringLiteral("nxqInvestigadoresParticipantesCarrera: "
                                        "nxqInvestigadoresParticipantesCarrera_QAgregar (ExecSQL): No se encontró "
                                        "la tabla adivinada \"\"Investigadores\"\". Si el problema persiste, "
                                        "contáctese con el administrador."),
                         guiones, QString()}));
}

TEST_F(TnxMemQueryTest, ElArchivoDeErroresSeVaciaAlPasarLas512LineasYNuncaDetieneLaConsulta) {
  // Overwriting the error file with a given number of lines sets up the size check made before
  // each write.
  auto escribirLineas = [](int cantidad) {
    QFile archivo(ErroresBD::Ruta());
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    for (int i = 0; i < cantidad; ++i) archivo.write("linea\n");
  };
  // At 512 lines the file is kept: 512 plus a 5-line entry gives 517.
  escribirLineas(512);
  ErroresBD::Agregar(QStringLiteral("nxqX"), QStringLiteral("uno"));
  EXPECT_EQ(LineasErrores().size(), 517);
  // At 513 lines the file is emptied before the entry is written, leaving only that entry's 5
  // lines.
  escribirLineas(513);
  ErroresBD::Agregar(QStringLiteral("nxqX"), QStringLiteral("dos"));
  EXPECT_EQ(LineasErrores().size(), 5);
  EXPECT_EQ(LineasErrores().at(2),
            QStringLiteral("nxqX: dos Si el problema persiste, contáctese con el administrador."));

  // A master source without a dataset: written down, and the opening fails.
  TFuenteDatos vacia;
  participantes_->FijarFuenteMaestra(&vacia);
  // A master source with no dataset makes Abrir throw, log its message as the second entry (index
  // 7), and leave the query closed and not busy.
  EXPECT_THROW(participantes_->Abrir(), EConjuntoDatos);
  EXPECT_FALSE(participantes_->Activo());
  EXPECT_EQ(participantes_->Ocupado(), 0);
  EXPECT_EQ(LineasErrores().at(7), QStringLiteral("nxqInvestigadoresParticipantesCarrera: La fuente de datos "
                                                  "Maestra no tiene asignado un objeto DataSet. Si el problema "
                                                  "persiste, contáctese con el administrador."));

  // An error file that cannot be written loses the entry, nothing else.
  ErroresBD::FijarCarpeta(Ruta() + QStringLiteral("no/existe"));
  EXPECT_THROW(participantes_->Abrir(), EConjuntoDatos);
  EXPECT_FALSE(QFile::exists(ErroresBD::Ruta()));
  // vacia is a local that is destroyed when the test ends, so the query must stop pointing at it.
  participantes_->FijarFuenteMaestra(nullptr);
}

TEST_F(TnxMemQueryTest, VaciarUnaConsultaCerradaBorraCadaFilaEnLaBaseYLaDejaCerrada) {
  const qint64 a = NuevaActividad(QStringLiteral("A"));
  NuevoInvestigador(a, QStringLiteral("Uno"));
  NuevoInvestigador(a, QStringLiteral("Dos"));
  NuevoInvestigador(NuevaActividad(QStringLiteral("B")), QStringLiteral("Otro"));
  actividades_->Abrir();
  // The participants were never opened. VaciarConsulta opens them for the master's current
  // activity A, deletes each row through the delete statement, and closes them again, so only B's
  // participant remains.
  participantes_->VaciarConsulta();
  EXPECT_FALSE(participantes_->Activo());
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
}

}  // namespace
