// Queries: typed values in and out, several statements in one text, the
// generated keys of IDENTITY and LastAutoInc, TOP, and what a failure leaves.
#include "EErrorBaseDatos.h"
#include "TFichaMotor.h"

namespace {

// Adds nothing to TFichaMotor; the tests use the base_ and servidor_ members it provides.
class TConsultaMotorTest : public TFichaMotor {};

// One case of the round-trip check: the SQL column type, the value written, and the field kind and
// size the query must report when reading it back.
struct TCasoValor {
  const char* Tipo;  // declared column type
  QVariant Valor;
  TTipoCampo Campo;
  // Declared length: 35 for VARCHAR(35), 0 for types without one.
  int Tamano;
};

TEST_F(TConsultaMotorTest, CadaTipoVuelveTalCualYNullSigueNull) {
  // Values at the edges: the lowest 32-bit integer, and text with quotes and a semicolon. Currency
  // appears at both ends of its range and at its smallest unit. Also 0.1, which has no exact
  // binary form, a leap day with milliseconds, and false.
  const std::vector<TCasoValor> casos{
      {"INTEGER", QVariant(qlonglong(-2147483648LL)), TTipoCampo::Entero, 0},
      {"VARCHAR(35)", QVariant(QStringLiteral("Peña; 'x' \"y\"")), TTipoCampo::Cadena, 35},
      {"CURRENCY", QVariant::fromValue(*TImporte::DesdeTexto(QStringLiteral("99999999999.9999"))), TTipoCampo::Moneda, 0},
      {"CURRENCY", QVariant::fromValue(TImporte::DesdeEntero(-100000000000)), TTipoCampo::Moneda, 0},
      {"MONEY", QVariant::fromValue(*TImporte::DesdeTexto(QStringLiteral("-0.0001"))), TTipoCampo::Moneda, 0},
      {"FLOAT", QVariant(0.1), TTipoCampo::Flotante, 0},
      {"DATE", QVariant(QDate(1999, 12, 31)), TTipoCampo::Fecha, 0},
      {"DATETIME", QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 7))), TTipoCampo::FechaHora, 0},
      {"BOOLEAN", QVariant(false), TTipoCampo::Booleano, 0},
  };
  // Each case recreates table V, writes row 1 with the value and row 2 with a null, then reads
  // both back in order.
  for (const TCasoValor& caso : casos) {
    SCOPED_TRACE(caso.Tipo);
    // %1 is filled with the declared type text, and that text alone decides the field kind the
    // query reports.
    base_.EjecutarGuion(QStringLiteral("DROP TABLE IF EXISTS V; CREATE TABLE V (n INTEGER, v %1)").arg(QLatin1String(caso.Tipo)));
    Ejecutar(QStringLiteral("INSERT INTO V (n, v) VALUES (1, :v); INSERT INTO V (n, v) VALUES (2, :nulo)"),
             {{QStringLiteral("v"), caso.Valor}, {QStringLiteral("nulo"), QVariant()}});
    TConsultaMotor consulta(&base_);
    consulta.FijarSQL(QStringLiteral("SELECT v FROM V ORDER BY n"));
    consulta.Abrir();
    EXPECT_EQ(consulta.Campo(0).Tipo, caso.Campo);
    EXPECT_EQ(consulta.Campo(0).Tamano, caso.Tamano);
    EXPECT_EQ(consulta.Valor(0), caso.Valor);
    // The value must be not only equal but of the same QVariant type, so an integer cannot come
    // back as a double or a currency as text.
    EXPECT_EQ(consulta.Valor(0).metaType(), caso.Valor.metaType());
    consulta.Siguiente();
    ASSERT_FALSE(consulta.Eof());
    EXPECT_TRUE(consulta.EsNulo(0));
    // A null reads as an invalid QVariant, not as zero or an empty value of the column's kind.
    EXPECT_FALSE(consulta.Valor(0).isValid());
    consulta.Siguiente();
    EXPECT_TRUE(consulta.Eof());
  }
}

// A null QString and an invalid QDate bind as SQL NULL, like an empty QVariant, while an empty
// non-null string stays ''. The four conditions together yield 1, returned as qlonglong.
TEST_F(TConsultaMotorTest, CadenaNulaYFechaInvalidaSeGuardanComoNull) {
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT :a IS NULL AND :b IS NULL AND :c IS NULL AND :d = ''"),
                     {{QStringLiteral("a"), QString()},
                      {QStringLiteral("b"), QDate()},
                      {QStringLiteral("c"), QVariant()},
                      {QStringLiteral("d"), QStringLiteral("")}}),
            QVariant(qlonglong(1)));
}

// Currency is kept as the amount in units, so any SQLite tool shows it as
// written, and whatever a script or a tool stores there reads as units.
TEST_F(TConsultaMotorTest, LaMonedaSeGuardaEnUnidadesYSeLeeExactaDeCualquierEscritura) {
  // 1500.25 written as TImporte is stored as a real holding the amount itself, which typeof and
  // the concatenation show as "real 1500.25".
  Ejecutar(QStringLiteral("INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado) VALUES (1, :m)"),
           {{QStringLiteral("m"), QVariant::fromValue(*TImporte::DesdeTexto(QStringLiteral("1500.25")))}});
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT typeof(MontoFinanciado) || ' ' || MontoFinanciado "
                                    "FROM ActividadesInvestigacion")),
            QVariant(QStringLiteral("real 1500.25")));
  // Four other ways of writing: an integer literal, a bound double, quoted text and a negative
  // literal. Each must read back as the exact TImporte of its text.
  Ejecutar(QStringLiteral("INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado) VALUES (2, 1500); "
                          "INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado) VALUES (3, :f); "
                          "INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado) VALUES (4, '7.25'); "
                          "INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado) VALUES (5, -1.15)"),
           {{QStringLiteral("f"), 1.15}});
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(QStringLiteral("SELECT MontoFinanciado FROM ActividadesInvestigacion ORDER BY idActividades"));
  consulta.Abrir();
  // These follow idActividades 1 to 5, so "1.15" is the bound double and "-1.15" the literal.
  for (const char* esperado : {"1500.25", "1500", "1.15", "7.25", "-1.15"}) {
    ASSERT_FALSE(consulta.Eof()) << esperado;
    EXPECT_EQ(consulta.Valor(0), QVariant::fromValue(*TImporte::DesdeTexto(QString::fromLatin1(esperado))))
        << esperado;
    consulta.Siguiente();
  }
}

// IDENTITY takes the key generated by the earlier INSERT in the same text. LastAutoInc takes the
// key of the last INSERT, whatever table follows FROM.
TEST_F(TConsultaMotorTest, IdentityYLastAutoIncEnUnTextoDeDosInserciones) {
  // Make the two tables' keys differ, so a mix-up shows.
  Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('a'); INSERT INTO Actividades (Actividad) VALUES ('b')"));
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(QStringLiteral(
      "INSERT INTO Actividades (Actividad, idTipoActividad) VALUES (:Actividad, 1);\n"
      "INSERT INTO ActividadesInvestigacion (idActividades, DirectorApellido) VALUES (IDENTITY, :Apellido);\n"
      "SELECT TOP 1 LastAutoInc as LastAutoIncField FROM Actividades;"));
  // Parameter names ignore case: "actividad" binds :Actividad.
  consulta.FijarParametro(QStringLiteral("actividad"), QStringLiteral("c"));
  consulta.FijarParametro(QStringLiteral("Apellido"), QStringLiteral("Pérez"));
  consulta.Abrir();
  // Counts the rows changed by the two INSERTs, not the rows the SELECT returns.
  EXPECT_EQ(consulta.FilasAfectadas(), 2);
  ASSERT_FALSE(consulta.Eof());
  EXPECT_EQ(consulta.Campo(0).Nombre, QStringLiteral("LastAutoIncField"));
  EXPECT_EQ(consulta.Campo(0).Tipo, TTipoCampo::Entero);
  EXPECT_EQ(consulta.Entero(0), 1);  // the second row's key, not the first's (3)
  consulta.Siguiente();
  EXPECT_TRUE(consulta.Eof());
  consulta.Cerrar();
  // IDENTITY resolved to 3, the Actividades key from the first statement.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT idActividades FROM ActividadesInvestigacion WHERE DirectorApellido = 'Pérez'")),
            QVariant(qlonglong(3)));

  // Run again with the same prepared text: the keys are those of this run.
  consulta.Abrir();
  // Second run: Actividades gets 4, which IDENTITY copies into the new ActividadesInvestigacion
  // row, whose own key read by LastAutoInc is 2.
  EXPECT_EQ(consulta.Entero(0), 2);
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT MAX(idActividades) FROM ActividadesInvestigacion")), QVariant(qlonglong(4)));

  // A text without an INSERT has no generated key.
  EXPECT_FALSE(Ejecutar(QStringLiteral("SELECT TOP 1 LastAutoInc as LastAutoIncField FROM Actividades")).isValid());
}

// TOP n limits the rows, and True, False, true and false are accepted so that = TRUE and = false
// match. A Boolean column reads back as bool.
TEST_F(TConsultaMotorTest, TopNullYBooleanos) {
  Ejecutar(QStringLiteral(
      "INSERT INTO Productos (Producto, Protegido, Titular) VALUES ('b', True, NULL);"
      "INSERT INTO Productos (Producto, Protegido, Titular) VALUES ('a', False, 'T');"
      "INSERT INTO Productos (Producto, Protegido, Titular) VALUES ('c', true, 'U')"));
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT TOP 1 Producto FROM Productos ORDER BY Producto")), QStringLiteral("a"));
  // 'b' and 'c' are protected, so TOP 2 inside COUNT gives 2.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP 2 Producto FROM Productos WHERE Protegido = TRUE)")),
            QVariant(qlonglong(2)));
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Producto FROM Productos WHERE Titular IS NULL")), QStringLiteral("b"));
  // Only 'a' has a Titular and is not protected.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT COUNT(*) FROM Productos WHERE Titular IS NOT NULL AND Protegido = false")),
            QVariant(qlonglong(1)));
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Protegido FROM Productos WHERE Producto = 'c'")), QVariant(true));
}

// With several statements, the fields and rows are those of the last SELECT. Earlier SELECTs and
// trailing non-SELECT statements still run.
TEST_F(TConsultaMotorTest, VariasSentenciasDevuelvenLaUltimaConsulta) {
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(QStringLiteral(
      "SELECT 1 AS Primera; INSERT INTO Actividades (Actividad) VALUES (:a); SELECT Actividad, idActividades FROM Actividades; "
      "UPDATE Actividades SET Objetivos = :a"));
  // "A" binds :a in both statements where it appears, and the semicolon inside the value does not
  // split the text.
  consulta.FijarParametro(QStringLiteral("A"), QStringLiteral("x;y"));
  consulta.Abrir();
  ASSERT_EQ(consulta.NumeroCampos(), 2);
  EXPECT_EQ(consulta.Campo(0).Nombre, QStringLiteral("Actividad"));
  EXPECT_EQ(consulta.Texto(0), QStringLiteral("x;y"));
  // Fields are found by name whatever the case.
  EXPECT_EQ(consulta.Valor(QStringLiteral("IDACTIVIDADES")), QVariant(qlonglong(1)));
  consulta.Cerrar();
  // The trailing UPDATE ran, with the same bound value.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Objetivos FROM Actividades")), QStringLiteral("x;y"));

  // A text without SELECT opens with no fields and no rows.
  consulta.FijarSQL(QStringLiteral("UPDATE Actividades SET Objetivos = NULL"));
  consulta.Abrir();
  EXPECT_TRUE(consulta.Activa());
  EXPECT_EQ(consulta.NumeroCampos(), 0);
  EXPECT_TRUE(consulta.Eof());
  // Actividades held one row, so the UPDATE reports 1 row affected.
  EXPECT_EQ(consulta.FilasAfectadas(), 1);
}

// The last SELECT is read in full before the statements after it run. The DELETE and INSERT have
// taken effect, yet the rows read are the three from before.
TEST_F(TConsultaMotorTest, LaUltimaConsultaSeLeeEnteraAntesDeLasSentenciasQueLaSiguen) {
  for (const char* actividad : {"A", "B", "C"})
    Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES (:a)"), {{QStringLiteral("a"), actividad}});
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(QStringLiteral("SELECT idActividades, Actividad FROM Actividades ORDER BY Actividad; "
                                   "DELETE FROM Actividades; INSERT INTO Actividades (Actividad) VALUES ('D')"));
  consulta.Abrir();
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 1);  // the later statements have run
  ASSERT_EQ(consulta.NumeroCampos(), 2);
  EXPECT_EQ(consulta.Campo(0).Tipo, TTipoCampo::Entero);
  QStringList leidas;
  for (; !consulta.Eof(); consulta.Siguiente())
    leidas << QStringLiteral("%1:%2").arg(consulta.Entero(0)).arg(consulta.Valor(1).toString());
  // Keys 1 to 3 come from the loop above, ordered by Actividad.
  EXPECT_EQ(leidas, (QStringList{"1:A", "2:B", "3:C"}));
  // Past Eof, Valor returns a null QVariant rather than raising.
  EXPECT_TRUE(consulta.Valor(1).isNull());  // past the end
  consulta.Cerrar();
  // Every statement has finished, so none stays running on the connection.
  EXPECT_EQ(base_.NumeroSentenciasEnCurso(), 0);
}

TEST_F(TConsultaMotorTest, UnTextoQueFallaNoDejaNadaAMedias) {
  // The second INSERT fails on the duplicate key: the first is undone too, and
  // no statement is left part-way.
  Ejecutar(QStringLiteral("INSERT INTO Actividades (idActividades, Actividad) VALUES (5, 'previa')"));
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(QStringLiteral(
      "INSERT INTO ActividadesInvestigacion (idActividades) VALUES (5); "
      "INSERT INTO Actividades (idActividades, Actividad) VALUES (:clave, 'duplicada'); SELECT 1"));
  // Key 5 already belongs to 'previa', so the second INSERT breaks the key.
  consulta.FijarParametro(QStringLiteral("clave"), 5);
  EXPECT_EQ(CodigoDeError([&] { consulta.Abrir(); }), EErrorBaseDatos::ClaveDuplicada);
  // After the failure the query is inactive, and no statement or cursor remains.
  EXPECT_FALSE(consulta.Activa());
  EXPECT_EQ(base_.NumeroSentenciasEnCurso(), 0);
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 0);
  // The first INSERT was undone along with the failing one, and no transaction stays open on
  // base_.
  EXPECT_EQ(Filas(QStringLiteral("ActividadesInvestigacion")), 0);
  EXPECT_FALSE(base_.EnTransaccion());

  // The same query runs again once the value is fixed.
  consulta.FijarParametro(QStringLiteral("clave"), 6);
  consulta.Abrir();
  EXPECT_EQ(consulta.Entero(0), 1);
}

// Maps failures to codes. Missing tables, also through an unknown alias, give TablaInexistente,
// and duplicates on a primary key or a unique index give ClaveDuplicada. Anything else gives
// BaseMotor plus an offset of its own.
TEST_F(TConsultaMotorTest, CodigosDeError) {
  TConsultaMotor consulta(&base_);
  // Each call replaces the SQL, opens the query and returns the code CodigoDeError catches.
  const auto codigo = [&](const QString& sql) {
    return CodigoDeError([&] {
      consulta.FijarSQL(sql);
      consulta.Abrir();
    });
  };
  EXPECT_EQ(codigo(QStringLiteral("SELECT * FROM NoExiste")), EErrorBaseDatos::TablaInexistente);
  EXPECT_EQ(codigo(QStringLiteral("INSERT INTO NoExiste (a) VALUES (1)")), EErrorBaseDatos::TablaInexistente);
  EXPECT_EQ(codigo(QStringLiteral("SELECT * FROM SIS_MODELO.TiposPublicacion")), EErrorBaseDatos::TablaInexistente);
  EXPECT_EQ(codigo(QStringLiteral("INSERT INTO Actividades (idActividades) VALUES (1); INSERT INTO Actividades (idActividades) VALUES (1)")),
            EErrorBaseDatos::ClaveDuplicada);
  base_.EjecutarGuion(QStringLiteral("CREATE TABLE U (a INTEGER, b VARCHAR(5)); CREATE UNIQUE INDEX U_b ON U (b)"));
  EXPECT_EQ(codigo(QStringLiteral("INSERT INTO U (a, b) VALUES (1, 'x'); INSERT INTO U (a, b) VALUES (2, 'x')")),
            EErrorBaseDatos::ClaveDuplicada);
  // Other failures carry a code of their own, above the recognised ones.
  EXPECT_EQ(codigo(QStringLiteral("SELEC 1")), EErrorBaseDatos::BaseMotor + 1);
  // Writing to a lookup table through its alias fails with a code of its own.
  EXPECT_EQ(codigo(QStringLiteral("INSERT INTO SIS_40.TiposPublicacion VALUES (9, 'x')")), EErrorBaseDatos::BaseMotor + 8);
  // Binding a name that does not appear in the SQL is refused at once, without opening.
  EXPECT_EQ(CodigoDeError([&] { consulta.FijarParametro(QStringLiteral("NoExiste"), 1); }),
            EErrorBaseDatos::ParametroDesconocido);
  // None of these failures leaves a statement or cursor behind.
  EXPECT_EQ(base_.NumeroSentenciasEnCurso(), 0);
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 0);
}

// The server counts open cursors and the database counts running statements. Reaching Eof ends the
// statement but keeps the cursor until Cerrar or destruction.
TEST_F(TConsultaMotorTest, CursoresAbiertosVuelvenACero) {
  Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad) VALUES ('a'); INSERT INTO Actividades (Actividad) VALUES ('b')"));
  auto primera = std::make_unique<TConsultaMotor>(&base_);
  TConsultaMotor segunda(&base_);
  primera->FijarSQL(QStringLiteral("SELECT Actividad FROM Actividades"));
  segunda.FijarSQL(QStringLiteral("SELECT Actividad FROM Actividades"));
  primera->Abrir();
  segunda.Abrir();
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 2);
  EXPECT_EQ(base_.NumeroSentenciasEnCurso(), 2);
  // With two rows, the second Siguiente moves past the last.
  segunda.Siguiente();
  segunda.Siguiente();  // past the last row: the cursor stays open but holds nothing
  EXPECT_TRUE(segunda.Eof());
  EXPECT_EQ(base_.NumeroSentenciasEnCurso(), 1);
  segunda.Cerrar();
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 1);
  // Destroying a query closes it and releases its cursor.
  primera.reset();
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 0);
  EXPECT_EQ(base_.NumeroSentenciasEnCurso(), 0);

  // Closing the database closes its queries; they open again once it is open.
  segunda.Abrir();
  // Closing the database deactivates its queries, and they cannot open again until the database
  // does.
  base_.Cerrar();
  EXPECT_FALSE(segunda.Activa());
  EXPECT_EQ(servidor_.NumeroCursoresAbiertos(), 0);
  EXPECT_EQ(CodigoDeError([&] { segunda.Abrir(); }), EErrorBaseDatos::EstadoInvalido);
  base_.Abrir();
  segunda.Abrir();
  // Reopened after the database, the query reads from its first row again.
  EXPECT_EQ(segunda.Texto(0), QStringLiteral("a"));
}

}  // namespace
