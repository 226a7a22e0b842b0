/*
 * Tests for the TdmFicha data module (aliased C), run on the TFichaModuloPrueba fixture (aliased
 * TdmFichaTest). Most tests insert rows with the fixture helpers first, then call Conectar,
 * because the queries load their rows when they open. They then check the module's queries, the
 * tables through Filas and the log through TextosBitacora. Many tests loop over a table of cases
 * with SCOPED_TRACE, so a failure names the query it came from. Three local helpers read and write
 * fields by Latin-1 name, so the case tables can hold plain C strings.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "EConjuntoDatos.h"
#include "EErrorBaseDatos.h"
#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TDatosInstalacion.h"
#include "TFichaModuloPrueba.h"
#include "TFuenteDatos.h"
#include "TServidorMotor.h"
#include "TiposMotor.h"
#include "TSesion.h"
#include "TnxMemQuery.h"

namespace {

using TdmFichaTest = TFichaModuloPrueba;
using C = TdmFicha;

// Returns the field's value on the current record as text, so case tables can compare it with a
// literal.
QString Texto(TConjuntoDatos& conjunto, const char* campo) {
  return conjunto.CampoPorNombre(QString::fromLatin1(campo)).ComoTexto();
}

// Sets the field on the current record; every caller here first puts the set into an insert or
// edit state with Agregar or Editar.
void Fijar(TConjuntoDatos& conjunto, const char* campo, const QVariant& valor) {
  conjunto.CampoPorNombre(QString::fromLatin1(campo)).FijarValor(valor);
}

// Returns the raw QVariant so each caller can pick its own conversion (toLongLong, toInt, toDate).
QVariant Valor(TConjuntoDatos& conjunto, const char* campo) {
  return conjunto.CampoPorNombre(QString::fromLatin1(campo)).Valor();
}

TEST_F(TdmFichaTest, LosComponentesSeEncuentranPorNombreConSusEnlacesYSusTextos) {
  EXPECT_EQ(modulo_->Nombre(), QStringLiteral("dmFicha"));
  EXPECT_EQ(modulo_->nxsServidor().ObtenerNombreServidor(), QStringLiteral("INTERNO"));
  EXPECT_EQ(modulo_->nxsServidor().ObtenerExtensionTablas(), QStringLiteral("nx1"));
  EXPECT_EQ(modulo_->nxsServidor().ObtenerAlmacenTemporalMB(), 50);
  EXPECT_FALSE(modulo_->nxMotorSQL().ObtenerRegistroSentencias());
  EXPECT_EQ(modulo_->nxsSesion().ObtenerServidor(), &modulo_->nxsServidor());
  EXPECT_EQ(modulo_->ndbFicha().ObtenerSesion(), &modulo_->nxsSesion());
  // Asserted rather than expected, so a module with a different number of queries stops here
  // before the case table below is matched against it.
  ASSERT_EQ(modulo_->Consultas().size(), C::CantidadConsultas);

  // An empty detalle still means a master link, because the branch below tests the pointer, not
  // the text; nullptr alone marks a query with no master. An empty identidad marks the three
  // read-only lists.
  const struct {
    C::TConsulta consulta;
    const char* nombre;
    const char* detalle;  // nullptr: no master
    const char* identidad;
  } casos[] = {
      {C::ActividadesInvestigacion, "ActividadesInvestigacion", nullptr, "idActividadesInvestigacion"},
      {C::InvestigadoresParticipantesCarrera, "InvestigadoresParticipantesCarrera", "", "idInvestigadores"},
      {C::InvestigadoresNoParticipantesCarrera, "InvestigadoresNoParticipantesCarrera", "", "idInvestigadores"},
      {C::VinculacionOtrosProyectos, "VinculacionOtrosProyectos", "", "idVinculacionOtrosProyectos"},
      {C::ProductosProtegidosAI, "ProductosProtegidosAI", "idFicha", "idProductos"},
      {C::ProductosNoProtegidosAI, "ProductosNoProtegidosAI", "idFicha", "idProductos"},
      {C::PublicacionesTrabajosAI, "PublicacionesTrabajosAI", "idFicha", "idPublicaciones"},
      {C::PublicacionesRevistasSinArbitrajeAI, "PublicacionesRevistasSinArbitrajeAI", "idFicha", "idPublicaciones"},
      {C::PublicacionesRevistasConArbitrajeAI, "PublicacionesRevistasConArbitrajeAI", "idFicha", "idPublicaciones"},
      {C::PublicacionesLibrosAI, "PublicacionesLibrosAI", "idFicha", "idPublicaciones"},
      {C::PublicacionesLibrosCapAI, "PublicacionesLibrosCapAI", "idFicha", "idPublicaciones"},
      {C::TiposInstitucionFinanciadora, "TiposInstitucionFinanciadora", nullptr, ""},
      {C::TiposPublicacion, "TiposPublicacion", nullptr, ""},
      {C::TiposTitulo, "TiposTitulo", nullptr, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const QString nombre = QString::fromLatin1(caso.nombre);
    TnxMemQuery& consulta = modulo_->Consulta(caso.consulta);
    TFuenteDatos& fuente = modulo_->Fuente(caso.consulta);
    EXPECT_EQ(modulo_->BuscarComponente(QStringLiteral("nxq") + nombre), &consulta);
    // Sources are found under "NDS" plus the upper-cased name, while queries keep their case:
    // ActividadesInvestigacion gives nxqActividadesInvestigacion and NDSACTIVIDADESINVESTIGACION.
    EXPECT_EQ(modulo_->BuscarComponente(QStringLiteral("NDS") + nombre.toUpper()), &fuente);
    EXPECT_EQ(fuente.ConjuntoDatos(), &consulta);
    EXPECT_FALSE(fuente.EdicionAutomatica());
    EXPECT_FALSE(consulta.Activo());
    EXPECT_EQ(consulta.Database(), &modulo_->ndbFicha());
    EXPECT_EQ(consulta.Session(), &modulo_->nxsSesion());
    EXPECT_EQ(consulta.IdentityField(), QString::fromLatin1(caso.identidad));
    // Every detail must hang from the activities source on idActividadesInvestigacion; its own
    // detail field is either the cleared text or idFicha.
    if (caso.detalle) {
      EXPECT_EQ(consulta.FuenteMaestra(), &modulo_->ndsActividadesInvestigacion());
      EXPECT_EQ(consulta.MasterFields(), QStringLiteral("idActividadesInvestigacion"));
      EXPECT_EQ(consulta.DetailFields(), QString::fromLatin1(caso.detalle));  // equal to the master's: cleared
    } else {
      EXPECT_EQ(consulta.FuenteMaestra(), nullptr);
    }
    // The layout the query relies on.
    const QString select = consulta.SQL().join(QLatin1Char('\n'));
    // No semicolons, so the text reaches the engine as one statement.
    EXPECT_FALSE(select.contains(QLatin1Char(';')));
    // ORDER BY, when present, must open the last line of the text.
    EXPECT_TRUE(consulta.SQL().last().startsWith(QStringLiteral("ORDER BY")) ||
                !select.contains(QStringLiteral("ORDER BY")));
    const int where = select.lastIndexOf(QStringLiteral("WHERE"));
    // The last WHERE must begin a line. For example, "SELECT a\nFROM t\nWHERE b = :b" passes,
    // while "... FROM t WHERE b" fails.
    EXPECT_TRUE(where < 0 || select.at(where - 1) == QLatin1Char('\n'));
    if (!consulta.SQLInsert().isEmpty()) {
      // The first line of the insert text must be exactly "INSERT INTO" followed by a single table
      // name.
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^INSERT INTO \\w+$")).match(consulta.SQLInsert().first()).hasMatch());
    }
  }
}

// Every field has a column of the same name, in the same order, with the
// schema's type and width; every statement text is valid on the schema.
TEST_F(TdmFichaTest, LosCamposSiguenALasColumnasYLasSentenciasSonValidas) {
  // Connects the record database so that each text can be run on its own engine query, independent
  // of the module's queries.
  modulo_->ConectarFichaSistema();
  for (TnxMemQuery* consulta : modulo_->Consultas()) {
    SCOPED_TRACE(consulta->Nombre().toStdString());
    TConsultaMotor select(&modulo_->ndbFicha());
    // SIS_MODELO is swapped for SIS_40, the alias the opened queries end up using, as the SQL
    // checks in a later test show.
    select.FijarSQL(consulta->SQL().join(QLatin1Char('\n')).replace(QStringLiteral("SIS_MODELO"), QStringLiteral("SIS_40")));
    // Binding every parameter to 0 lets the select open even if it returns no rows; only its
    // column layout is compared.
    for (const QString& parametro : select.Parametros()) select.FijarParametro(parametro, 0);
    select.Abrir();
    // Asserted, so that index i below stays in range for both the engine columns and the query's
    // fields.
    ASSERT_EQ(select.NumeroCampos(), consulta->CantidadCampos());
    for (int i = 0; i < select.NumeroCampos(); ++i) {
      const TCampo& campo = consulta->Campo(i);
      EXPECT_EQ(select.Campo(i).Nombre, campo.Nombre());
      // TipoDatoDeMotor converts the engine column type into the field type, so the two can be
      // compared directly.
      EXPECT_EQ(TipoDatoDeMotor(select.Campo(i).Tipo), campo.Tipo()) << campo.Nombre().toStdString();
      EXPECT_EQ(select.Campo(i).Tamano, campo.Tamano()) << campo.Nombre().toStdString();
    }
    // The lookup lists have no insert, update or delete texts, so the loop skips them.
    for (const QStringList* texto : {&consulta->SQLInsert(), &consulta->SQLUpdate(), &consulta->SQLDelete()}) {
      if (texto->isEmpty()) continue;
      TConsultaMotor sentencia(&modulo_->ndbFicha());
      sentencia.FijarSQL(texto->join(QLatin1Char('\n')));
      // Preparar only compiles the statement, so checking each text writes nothing to the record.
      EXPECT_NO_THROW(sentencia.Preparar()) << texto->join(QLatin1Char('\n')).toStdString();
      for (const QString& parametro : sentencia.Parametros()) {
        // The OLD_ prefix is matched without regard to case and removed, so OLD_idProductos must
        // match a field named idProductos.
        const QString campo = parametro.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive) ? parametro.mid(4) : parametro;
        EXPECT_NE(consulta->BuscarCampo(campo), nullptr) << parametro.toStdString();
      }
    }
  }
}

TEST_F(TdmFichaTest, ConectarYAbrirEnUnaFichaEnBlancoRegistraCadaPaso) {
  Conectar();
  EXPECT_TRUE(modulo_->ndbFicha().Abierta());
  EXPECT_EQ(modulo_->ndbFicha().ObtenerCarpeta(), FichaSistema());
  EXPECT_EQ(modulo_->nxsSesion().CarpetaAlias(QStringLiteral("SIS_40")), Ruta() + QStringLiteral("SIS_40"));
  EXPECT_EQ(modulo_->nxsSesion().CarpetaAlias(QStringLiteral("SIS_ORVALEN")), Ruta() + QStringLiteral("Gestión"));
  // Expected tail of the log: two connection lines, then one opening line per query, in the order
  // Consultas() returns them.
  QStringList esperadas{QStringLiteral("dmFicha.Conectar: Activando el servidor interno"),
                        QStringLiteral("dmFicha.Conectar: Conectando a la ruta ") + FichaSistema()};
  for (TnxMemQuery* consulta : modulo_->Consultas()) {
    esperadas << QStringLiteral("dmFicha.AbrirConsultas: Abriendo la consulta ") + consulta->Nombre();
    EXPECT_TRUE(consulta->Activo());
    EXPECT_EQ(consulta->ModoVersiones(), TModoVersiones::TodasDesdePuntoControl);
  }
  // Only the tail is compared, because the fixture's setup may have logged entries earlier.
  EXPECT_EQ(TextosBitacora().mid(TextosBitacora().size() - esperadas.size()), esperadas);
  // Loops over the enumerators ActividadesInvestigacion through PublicacionesLibrosCapAI, taken as
  // integers; on a blank record every one of these queries must be empty, while the three lists
  // below hold rows from the lookup database.
  for (int i = C::ActividadesInvestigacion; i <= C::PublicacionesLibrosCapAI; ++i)
    EXPECT_TRUE(modulo_->Consulta(C::TConsulta(i)).EstaVacio()) << i;
  EXPECT_EQ(modulo_->Consulta(C::TiposInstitucionFinanciadora).CantidadRegistros(), 8);
  EXPECT_EQ(modulo_->Consulta(C::TiposPublicacion).CantidadRegistros(), 5);
  EXPECT_EQ(modulo_->Consulta(C::TiposTitulo).CantidadRegistros(), 4);
  // The current record of each opened list is its first row.
  EXPECT_EQ(Texto(modulo_->Consulta(C::TiposTitulo), "TipoTitulo"), QStringLiteral("Grado"));
}

TEST_F(TdmFichaTest, CadaConsultaCargaSusFilasConLosTextosDeLasListasDeConsulta) {
  // A second activity whose rows must not show through the details once the master sits on id.
  const qint64 otra = NuevaActividad(QStringLiteral("Otra"));
  const qint64 id = NuevaActividad(QStringLiteral("Actividad"));
  // The flag chooses the detail query: "Uno" and "Dos" appear among the participants (2 rows), and
  // "Tres" is the single non-participant.
  NuevoInvestigador(id, QStringLiteral("Uno"), true);
  NuevoInvestigador(id, QStringLiteral("Dos"), true);
  NuevoInvestigador(id, QStringLiteral("Tres"), false);
  NuevoInvestigador(otra, QStringLiteral("Ajeno"), true);
  Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) VALUES (:id, 'P')"),
           {{QStringLiteral("id"), id}});
  NuevoProducto(id, true, QStringLiteral("Patente"));
  NuevoProducto(id, false, QStringLiteral("Programa"));
  // One publication of each type from 1 to 5, named by type. Per the cases below, type 1 lands in
  // RevistasConArbitrajeAI and type 3 in LibrosAI.
  for (int tipo = 1; tipo <= 5; ++tipo) NuevaPublicacion(id, tipo, QStringLiteral("Tipo %1").arg(tipo));
  // Another type-3 book, belonging to the other activity, so LibrosAI must still show only one
  // row.
  NuevaPublicacion(otra, 3, QStringLiteral("Libro ajeno"));

  Conectar();
  TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
  ASSERT_EQ(actividades.CantidadRegistros(), 2);
  // Moving the master to id is what makes every detail show that activity's rows.
  ASSERT_TRUE(actividades.Localizar({QStringLiteral("idActividadesInvestigacion")}, {id}));
  EXPECT_EQ(Texto(actividades, "TipoInstitucionFinanciadora"), QStringLiteral("Universidad"));

  const struct {
    C::TConsulta consulta;
    int filas;
    const char* campo;
    const char* texto;
  } casos[] = {
      {C::InvestigadoresParticipantesCarrera, 2, "Apellido", "Uno"},
      {C::InvestigadoresNoParticipantesCarrera, 1, "TipoTitulo", "Doctorado"},
      {C::VinculacionOtrosProyectos, 1, "Proyecto", "P"},
      {C::ProductosProtegidosAI, 1, "Producto", "Patente"},
      {C::ProductosNoProtegidosAI, 1, "Producto", "Programa"},
      {C::PublicacionesRevistasConArbitrajeAI, 1, "Publicacion", "Tipo 1"},
      {C::PublicacionesRevistasSinArbitrajeAI, 1, "TipoPublicacion", "Revista sin arbitraje"},
      {C::PublicacionesLibrosAI, 1, "Publicacion", "Tipo 3"},
      {C::PublicacionesLibrosCapAI, 1, "TipoPublicacion", "Capítulo de libro"},
      {C::PublicacionesTrabajosAI, 1, "TipoPublicacion", "Trabajo presentado"},
  };
  for (const auto& caso : casos) {
    TnxMemQuery& consulta = modulo_->Consulta(caso.consulta);
    SCOPED_TRACE(consulta.Nombre().toStdString());
    EXPECT_EQ(consulta.CantidadRegistros(), caso.filas);
    EXPECT_EQ(Texto(consulta, caso.campo), QString::fromUtf8(caso.texto));
    // Every select naming the first lookup database ran against SIS_40.
    if (consulta.SQL().join(QLatin1Char(' ')).contains(QStringLiteral("SIS_MODELO"))) {
      EXPECT_TRUE(consulta.ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("SIS_40.TiposPublicacion")));
      EXPECT_FALSE(consulta.ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("SIS_MODELO")));
    }
  }
  // The master query reads its lookup text from SIS_40 as well.
  EXPECT_TRUE(actividades.ConsultaInterna()->ObtenerSQL().contains(QStringLiteral("SIS_40.TiposInstitucionFinanciadora")));
}

// Inserting, editing and deleting through each detail writes the record and
// reads the row back with its keys and looked-up texts.
TEST_F(TdmFichaTest, AgregarModificarYEliminarEnCadaDetalle) {
  // A single activity is the master for every case; each case leaves its detail empty again before
  // the next one starts.
  const qint64 id = NuevaActividad(QStringLiteral("Actividad"));
  Conectar();
  const struct {
    C::TConsulta consulta;
    const char* campo;   // text field written
    const char* tabla;   // table of that field
    const char* enlace;  // field that holds the activity's key
    const char* tipo;    // looked-up text read back, or nullptr
  } casos[] = {
      {C::InvestigadoresParticipantesCarrera, "Apellido", "Investigadores", "idActividadesInvestigacion", nullptr},
      {C::InvestigadoresNoParticipantesCarrera, "Apellido", "Investigadores", "idActividadesInvestigacion", nullptr},
      {C::VinculacionOtrosProyectos, "Proyecto", "VinculacionOtrosProyectos", "idActividadesInvestigacion", nullptr},
      {C::ProductosProtegidosAI, "Producto", "Productos", "idFicha", nullptr},
      {C::ProductosNoProtegidosAI, "Producto", "Productos", "idFicha", nullptr},
      {C::PublicacionesTrabajosAI, "Publicacion", "Publicaciones", "idFicha", "Trabajo presentado"},
      {C::PublicacionesRevistasSinArbitrajeAI, "Publicacion", "Publicaciones", "idFicha", "Revista sin arbitraje"},
      {C::PublicacionesRevistasConArbitrajeAI, "Publicacion", "Publicaciones", "idFicha", nullptr},
      {C::PublicacionesLibrosAI, "Publicacion", "Publicaciones", "idFicha", nullptr},
      {C::PublicacionesLibrosCapAI, "Publicacion", "Publicaciones", "idFicha", "Capítulo de libro"},
  };
  for (const auto& caso : casos) {
    TnxMemQuery& consulta = modulo_->Consulta(caso.consulta);
    SCOPED_TRACE(consulta.Nombre().toStdString());
    const QString tabla = QString::fromLatin1(caso.tabla);
    const QString campo = QString::fromLatin1(caso.campo);
    const QString clave = consulta.IdentityField();
    // The link-row count is taken per case, so each case is measured against its own baseline.
    const qint64 vinculos = Filas(QStringLiteral("PublicacionesProductosFichas"));

    // Agregar fills the link to the master, and Guardar writes the row and reads back its identity
    // and looked-up texts.
    consulta.Agregar();
    Fijar(consulta, caso.campo, QStringLiteral("Nuevo"));
    consulta.Guardar();
    // Asserted, because condicion below is built from this key.
    ASSERT_FALSE(consulta.CampoPorNombre(clave).EsNulo());
    const qint64 nuevo = consulta.CampoPorNombre(clave).ComoEntero();
    EXPECT_EQ(Valor(consulta, caso.enlace).toLongLong(), id);
    if (caso.tipo) {
      EXPECT_EQ(Texto(consulta, "TipoPublicacion"), QString::fromUtf8(caso.tipo));
    }
    // For example, "idProductos = 5", extended below with the text check.
    const QString condicion = QStringLiteral("%1 = %2").arg(clave).arg(nuevo);
    EXPECT_EQ(Filas(tabla, condicion + QStringLiteral(" AND %1 = 'Nuevo'").arg(campo)), 1);
    // Comparing with string_view compares the characters, not the pointer. Details linked by
    // idFicha must also add exactly one row to PublicacionesProductosFichas and carry idTiposFicha
    // 2.
    if (caso.enlace == std::string_view("idFicha")) {
      EXPECT_EQ(Filas(QStringLiteral("PublicacionesProductosFichas")), vinculos + 1);
      EXPECT_EQ(Valor(consulta, "idTiposFicha").toInt(), 2);
    }

    consulta.Editar();
    Fijar(consulta, caso.campo, QStringLiteral("Cambiado"));
    consulta.Guardar();
    EXPECT_EQ(Filas(tabla, condicion + QStringLiteral(" AND %1 = 'Cambiado'").arg(campo)), 1);

    // Deleting must remove both the row and its link row, bringing the count back to vinculos;
    // with its only row gone, the detail is empty.
    consulta.Eliminar();
    EXPECT_EQ(Filas(tabla, condicion), 0);
    EXPECT_EQ(Filas(QStringLiteral("PublicacionesProductosFichas")), vinculos);
    EXPECT_TRUE(consulta.EstaVacio());
  }
}

TEST_F(TdmFichaTest, AgregarModificarYEliminarUnaActividad) {
  Conectar();
  TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
  actividades.Agregar();
  Fijar(actividades, "Actividad", QStringLiteral("Nueva"));
  // Lookup key 7 must read back as "Institución extranjera" after saving.
  Fijar(actividades, "idTiposInstitucionFinanciadora", 7);
  // The amount is set through TImporte, so the save path of that column is exercised with a
  // non-null value.
  Fijar(actividades, "MontoFinanciado", QVariant::fromValue(TImporte::DesdeDiezmilesimos(15000)));
  actividades.Guardar();
  // A single save yields both keys: idActividadesInvestigacion and idActividades must both be
  // positive.
  const qint64 id = Valor(actividades, "idActividadesInvestigacion").toLongLong();
  ASSERT_GT(id, 0);
  EXPECT_GT(Valor(actividades, "idActividades").toLongLong(), 0);
  EXPECT_EQ(Texto(actividades, "TipoInstitucionFinanciadora"), QStringLiteral("Institución extranjera"));
  // The shared row in Actividades is written with idTipoActividad 1.
  EXPECT_EQ(Filas(QStringLiteral("Actividades"), QStringLiteral("idTipoActividad = 1 AND Actividad = 'Nueva'")), 1);

  actividades.Editar();
  Fijar(actividades, "Actividad", QStringLiteral("Cambiada"));
  Fijar(actividades, "DirectorApellido", QStringLiteral("Pérez"));
  // One save spreads the edit over two tables: Actividad goes to Actividades and DirectorApellido
  // goes to ActividadesInvestigacion.
  actividades.Guardar();
  EXPECT_EQ(Filas(QStringLiteral("Actividades"), QStringLiteral("Actividad = 'Cambiada'")), 1);
  EXPECT_EQ(Filas(QStringLiteral("ActividadesInvestigacion"), QStringLiteral("DirectorApellido = 'Pérez'")), 1);

  actividades.Eliminar();
  // Deleting removes the row from both tables.
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 0);
  EXPECT_EQ(Filas(QStringLiteral("ActividadesInvestigacion")), 0);
}

// Deleting an activity empties its details, link rows included, before the
// activity's own rows go.
TEST_F(TdmFichaTest, EliminarUnaActividadBorraPrimeroSusDetallesYVinculos) {
  // "B queda" is the activity that must survive, together with its own investigator and book.
  const qint64 otra = NuevaActividad(QStringLiteral("B queda"));
  const qint64 id = NuevaActividad(QStringLiteral("A se borra"));
  NuevoInvestigador(id, QStringLiteral("Uno"), true);
  NuevoInvestigador(id, QStringLiteral("Dos"), true);
  NuevaPublicacion(id, 3, QStringLiteral("Libro"));
  NuevoProducto(id, true, QStringLiteral("Patente"));
  NuevoInvestigador(otra, QStringLiteral("Ajeno"), true);
  NuevaPublicacion(otra, 3, QStringLiteral("Libro ajeno"));
  // Connected first: opening refuses a record with triggers of its own.
  Conectar();
  // The order of the deletions, as the database saw them (triggers go
  // straight to SQLite: the program's dialect splits texts at every ";").
  Ejecutar(QStringLiteral("CREATE TABLE _Borrados (n INTEGER PRIMARY KEY AUTOINCREMENT, tabla VARCHAR(40))"));
  for (const char* tabla : {"Actividades", "ActividadesInvestigacion", "Investigadores", "PublicacionesProductosFichas",
                            "Productos", "Publicaciones"}) {
    const QByteArray disparador = QStringLiteral("CREATE TRIGGER _Borrar%1 AFTER DELETE ON %1 BEGIN "
                                                 "INSERT INTO _Borrados (tabla) VALUES ('%1'); END")
                                      .arg(QString::fromLatin1(tabla))
                                      .toUtf8();
    // Each trigger is asserted, because the count of 8 below needs all six tables to be logged.
    ASSERT_EQ(sqlite3_exec(modulo_->ndbFicha().Conexion(), disparador.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
  // Guards that the current activity, the one deleted below, is the one that has the details.
  ASSERT_EQ(Texto(actividades, "Actividad"), QStringLiteral("A se borra"));
  // The books query is closed here; its book must still be deleted, and the query must stay closed
  // afterwards.
  modulo_->Consulta(C::PublicacionesLibrosAI).Cerrar();  // a closed detail is emptied too, and left closed

  actividades.Eliminar();

  QStringList orden;
  TConsultaMotor borrados(&modulo_->ndbFicha());
  borrados.FijarSQL(QStringLiteral("SELECT tabla FROM _Borrados ORDER BY n"));
  for (borrados.Abrir(); !borrados.Eof(); borrados.Siguiente()) orden << borrados.Texto(0);
  // Expected total: 2 Investigadores + 1 Publicaciones + 1 Productos + 2 link rows (one for the
  // book, one for the product) + Actividades + ActividadesInvestigacion = 8.
  ASSERT_GE(orden.size(), 8);
  // The activity's own two rows must be the last ones deleted.
  EXPECT_EQ(orden.mid(orden.size() - 2),
            (QStringList{QStringLiteral("Actividades"), QStringLiteral("ActividadesInvestigacion")}));
  EXPECT_EQ(orden.count(QStringLiteral("Investigadores")), 2);
  EXPECT_EQ(orden.count(QStringLiteral("Publicaciones")), 1);
  EXPECT_EQ(orden.count(QStringLiteral("Productos")), 1);
  EXPECT_EQ(orden.count(QStringLiteral("PublicacionesProductosFichas")), 2);
  EXPECT_EQ(orden.size(), 8);
  // What remains belongs to "B queda": 1 investigator, 1 publication, no products and one research
  // row.
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
  EXPECT_EQ(Filas(QStringLiteral("Publicaciones")), 1);
  EXPECT_EQ(Filas(QStringLiteral("Productos")), 0);
  EXPECT_EQ(Filas(QStringLiteral("PublicacionesProductosFichas"), QStringLiteral("idFicha = %1").arg(id)), 0);
  EXPECT_EQ(Filas(QStringLiteral("ActividadesInvestigacion")), 1);
  EXPECT_FALSE(modulo_->Consulta(C::PublicacionesLibrosAI).Activo());
  // After the deletion, the master moves to the remaining activity.
  EXPECT_EQ(Texto(actividades, "Actividad"), QStringLiteral("B queda"));
}

TEST_F(TdmFichaTest, LasFilasNuevasTraenSusValoresIniciales) {
  // The fixture's clock is fixed, so the date defaults compare against 2027-03-04 and the
  // publication year comes out as "2027".
  reloj_->ahora = QDateTime(QDate(2027, 3, 4), QTime(16, 45, 10));
  const qint64 id = NuevaActividad(QStringLiteral("Actividad"));
  Conectar();
  const QDate hoy(2027, 3, 4);

  TnxMemQuery& participantes = modulo_->Consulta(C::InvestigadoresParticipantesCarrera);
  participantes.Agregar();
  EXPECT_EQ(Texto(participantes, "Participacion"), QStringLiteral("Docente"));
  EXPECT_EQ(Valor(participantes, "idActividadesInvestigacion").toLongLong(), id);
  EXPECT_TRUE(participantes.CampoPorNombre(QStringLiteral("idInvestigadores")).EsNulo());
  // Cancelar drops each new row, so nothing is written and the next query starts without pending
  // changes.
  participantes.Cancelar();

  TnxMemQuery& otros = modulo_->Consulta(C::InvestigadoresNoParticipantesCarrera);
  otros.Agregar();
  // Non-participants start with lookup key 1 and a country, but no Participacion value.
  EXPECT_EQ(Valor(otros, "idTiposTitulo").toInt(), 1);
  EXPECT_EQ(Texto(otros, "PaisInstitucion"), QStringLiteral("Argentina"));
  EXPECT_TRUE(otros.CampoPorNombre(QStringLiteral("Participacion")).EsNulo());
  otros.Cancelar();

  TnxMemQuery& vinculos = modulo_->Consulta(C::VinculacionOtrosProyectos);
  vinculos.Agregar();
  EXPECT_EQ(Valor(vinculos, "FechaInicio").toDate(), hoy);
  vinculos.Cancelar();

  TnxMemQuery& protegidos = modulo_->Consulta(C::ProductosProtegidosAI);
  protegidos.Agregar();
  EXPECT_EQ(Valor(protegidos, "FechaOtorgamiento").toDate(), hoy);
  EXPECT_EQ(Valor(protegidos, "FechaSolicitud").toDate(), hoy);
  // The product's idFicha is filled from the master's key.
  EXPECT_EQ(Valor(protegidos, "idFicha").toLongLong(), id);
  EXPECT_FALSE(protegidos.CampoPorNombre(QStringLiteral("Protegido")).ComoLogico());
  protegidos.Cancelar();

  TnxMemQuery& trabajos = modulo_->Consulta(C::PublicacionesTrabajosAI);
  trabajos.Agregar();
  EXPECT_EQ(Texto(trabajos, "AnioPublicacion"), QStringLiteral("2027"));
  trabajos.Cancelar();
}

TEST_F(TdmFichaTest, LasListasDeConsultaNoSeModifican) {
  Conectar();
  // The three lists have no modifying texts, so each edit call must throw EConjuntoDatos and leave
  // the state and the row count unchanged.
  for (C::TConsulta lista : {C::TiposInstitucionFinanciadora, C::TiposPublicacion, C::TiposTitulo}) {
    TnxMemQuery& consulta = modulo_->Consulta(lista);
    SCOPED_TRACE(consulta.Nombre().toStdString());
    EXPECT_TRUE(consulta.SQLInsert().isEmpty() && consulta.SQLUpdate().isEmpty() && consulta.SQLDelete().isEmpty());
    const int filas = consulta.CantidadRegistros();
    EXPECT_THROW(consulta.Editar(), EConjuntoDatos);
    EXPECT_THROW(consulta.Agregar(), EConjuntoDatos);
    EXPECT_THROW(consulta.Eliminar(), EConjuntoDatos);
    EXPECT_EQ(consulta.Estado(), TEstadoConjunto::Navegacion);
    EXPECT_EQ(consulta.CantidadRegistros(), filas);
  }
}

TEST_F(TdmFichaTest, ObtenerTablasDejaFueraLasInternasYRestauraLaBase) {
  // Only Checksum2 and Zeta may come back: the exact name CHECKSUM and names starting with an
  // underscore are left out.
  Ejecutar(QStringLiteral("CREATE TABLE Zeta (a INTEGER); CREATE TABLE CHECKSUM (a INTEGER); "
                          "CREATE TABLE _x (a INTEGER); CREATE TABLE Checksum2 (a INTEGER)"));
  // The database is closed before the call, so afterwards it must be closed again.
  modulo_->ndbFicha().Cerrar();
  QStringList tablas{QStringLiteral("previa")};
  modulo_->ObtenerTablas(tablas);
  // The previous contents ("previa") are gone, and the names come back in alphabetical order.
  EXPECT_EQ(tablas, (QStringList{QStringLiteral("Actividades"), QStringLiteral("ActividadesInvestigacion"),
                                 QStringLiteral("Checksum2"), QStringLiteral("Investigadores"),
                                 QStringLiteral("Productos"), QStringLiteral("Publicaciones"),
                                 QStringLiteral("PublicacionesProductosFichas"),
                                 QStringLiteral("VinculacionOtrosProyectos"), QStringLiteral("Zeta")}));
  EXPECT_FALSE(modulo_->ndbFicha().Abierta());
  EXPECT_EQ(TextosBitacora().mid(TextosBitacora().size() - 2),
            (QStringList{QStringLiteral("dmFicha.ObtenerTablas: Obteniendo el listado de tablas"),
                         QStringLiteral("dmFicha.ObtenerTablas: Restaurando la base de datos a su estado anterior")}));

  // Called on an open database, ObtenerTablas leaves the database open and the queries active.
  Conectar();
  modulo_->ObtenerTablas(tablas);
  EXPECT_TRUE(modulo_->ndbFicha().Abierta());
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
}

TEST_F(TdmFichaTest, DesconectarDosVecesNoHaceDano) {
  Conectar();
  modulo_->Desconectar();
  EXPECT_FALSE(modulo_->nxsSesion().Activa());
  EXPECT_FALSE(modulo_->nxsServidor().Activo());
  EXPECT_FALSE(modulo_->ndbFicha().Abierta());
  EXPECT_FALSE(modulo_->nxsSesion().ExisteAlias(QStringLiteral("SIS_40")));
  EXPECT_FALSE(modulo_->nxsSesion().ExisteAlias(QStringLiteral("SIS_ORVALEN")));
  for (TnxMemQuery* consulta : modulo_->Consultas()) EXPECT_FALSE(consulta->Activo());
  // Queries are closed before the internal server is deactivated, as the log shows.
  EXPECT_EQ(TextosBitacora().mid(TextosBitacora().size() - 2),
            (QStringList{QStringLiteral("dmFicha.CerrarConsultas: Cerrando todas las consultas"),
                         QStringLiteral("dmFicha.Desconectar: Desactivando el servidor interno")}));
  // A second Desconectar on an already disconnected module must not throw.
  EXPECT_NO_THROW(modulo_->Desconectar());
  EXPECT_FALSE(modulo_->nxsSesion().Activa());

  // And connects again.
  Conectar();
  // Connecting again after two disconnections still opens the queries.
  EXPECT_TRUE(modulo_->Consulta(C::TiposTitulo).Activo());
}

TEST_F(TdmFichaTest, RestaurarTrasCapturarUnaBaseCerradaQuedaDesconectado) {
  modulo_->ndbFicha().FijarCarpeta(FichaSistema());
  // The captured state is the folder plus the fact that the database was closed.
  modulo_->CapturarEstadoActual();
  EXPECT_EQ(modulo_->CarpetaCapturada(), FichaSistema());
  EXPECT_FALSE(modulo_->AbiertaCapturada());
  modulo_->ConectarFichaSistema();
  // Both the connection and the folder are changed after capturing, so the restore must undo each
  // one.
  modulo_->ndbFicha().FijarCarpeta(Ruta() + QStringLiteral("otra"));

  modulo_->RestaurarEstadoCapturado();

  // Restoring a closed capture disconnects the module and puts back the captured folder.
  EXPECT_FALSE(modulo_->ndbFicha().Abierta());
  EXPECT_FALSE(modulo_->nxsSesion().Activa());
  EXPECT_EQ(modulo_->ndbFicha().ObtenerCarpeta(), FichaSistema());
  const QStringList bitacora = TextosBitacora();
  EXPECT_TRUE(bitacora.contains(
      QStringLiteral("dmFicha.CapturarEstadoActual: Capturando el estado actual de la base de datos")));
  EXPECT_EQ(bitacora.mid(bitacora.size() - 3),
            (QStringList{QStringLiteral("dmFicha.RestaurarEstadoCapturado: Restaurando el estado capturado anteriormente"),
                         QStringLiteral("dmFicha.CerrarConsultas: Cerrando todas las consultas"),
                         QStringLiteral("dmFicha.Desconectar: Desactivando el servidor interno")}));
}

TEST_F(TdmFichaTest, RestaurarTrasCapturarUnaBaseAbiertaReconectaYAbreLasConsultas) {
  NuevaActividad(QStringLiteral("Actividad"));
  Conectar();
  modulo_->CapturarEstadoActual();
  modulo_->Desconectar();
  // Restoring an open capture reconnects to the same folder, restores the aliases and reopens
  // every query, which reloads the one activity.
  modulo_->RestaurarEstadoCapturado();
  EXPECT_TRUE(modulo_->ndbFicha().Abierta());
  EXPECT_EQ(modulo_->ndbFicha().ObtenerCarpeta(), FichaSistema());
  EXPECT_TRUE(modulo_->nxsSesion().ExisteAlias(QStringLiteral("SIS_ORVALEN")));
  for (TnxMemQuery* consulta : modulo_->Consultas()) EXPECT_TRUE(consulta->Activo());
  EXPECT_EQ(modulo_->nxqActividadesInvestigacion().CantidadRegistros(), 1);
}

TEST_F(TdmFichaTest, UnaCarpetaQueNoSePuedeConectarPasaElErrorDelMotor) {
  try {
    // FAIL is reached only if Conectar returns without throwing.
    modulo_->Conectar(Ruta() + QStringLiteral("no existe"));
    FAIL() << "sin error";
  } catch (const EErrorBaseDatos& error) {
    // The engine's error code reaches the caller unchanged.
    EXPECT_EQ(error.ObtenerCodigo(), EErrorBaseDatos::CarpetaNoConectable);
  }
  // Nothing is logged after the failed connection attempt.
  EXPECT_EQ(TextosBitacora().last(), QStringLiteral("dmFicha.Conectar: Conectando a la ruta ") + Ruta() +
                                         QStringLiteral("no existe"));
}

// The temporary module of the optimisation owns its own engine objects.
TEST_F(TdmFichaTest, UnSegundoModuloNoTocaAlPrimero) {
  NuevaActividad(QStringLiteral("Del sistema"));
  Conectar();
  const QString copia = Ruta() + QStringLiteral("copia");
  // Builds a blank record in a separate folder from the same scripts.
  DatosInstalacion::CrearFichaEnBlanco(copia, CarpetaGuiones());
  {
    // A separate module with its own engine objects; it is destroyed at the end of this block.
    TdmFicha temporal;
    EXPECT_NE(&temporal.ndbFicha(), &modulo_->ndbFicha());
    EXPECT_NE(&temporal.nxsSesion(), &modulo_->nxsSesion());
    temporal.Conectar(copia);
    temporal.AbrirConsultas();
    EXPECT_TRUE(temporal.nxqActividadesInvestigacion().EstaVacio());
    // Disconnecting the second module must leave the first one's server, aliases, queries, edits
    // and lookups all working.
    temporal.Desconectar();
  }
  EXPECT_TRUE(modulo_->ndbFicha().Abierta());
  EXPECT_TRUE(modulo_->nxsServidor().Activo());
  EXPECT_TRUE(modulo_->nxsSesion().ExisteAlias(QStringLiteral("SIS_40")));
  EXPECT_EQ(modulo_->nxqActividadesInvestigacion().CantidadRegistros(), 1);
  modulo_->nxqActividadesInvestigacion().Editar();
  Fijar(modulo_->nxqActividadesInvestigacion(), "Actividad", QStringLiteral("Sigue"));
  modulo_->nxqActividadesInvestigacion().Guardar();
  EXPECT_EQ(Texto(modulo_->nxqActividadesInvestigacion(), "TipoInstitucionFinanciadora"), QStringLiteral("Universidad"));
}

TEST_F(TdmFichaTest, ElModuloDelProcesoEsUnoSolo) {
  // The fixture's modulo_ is not the process-wide instance, so none exists at the start.
  EXPECT_EQ(dmFicha(), nullptr);
  TdmFicha& modulo = TdmFicha::CrearInstancia();
  EXPECT_EQ(dmFicha(), &modulo);
  // The instance is a child of the QCoreApplication object.
  EXPECT_EQ(modulo.parent(), QCoreApplication::instance());
  // A second CrearInstancia while one exists throws std::logic_error.
  EXPECT_THROW(TdmFicha::CrearInstancia(), std::logic_error);
  // DestruirInstancia clears dmFicha(), so later tests start without an instance.
  TdmFicha::DestruirInstancia();
  EXPECT_EQ(dmFicha(), nullptr);
}

}  // namespace
