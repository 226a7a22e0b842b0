// Translation of the program's dialect: what is rewritten, and that string
// literals, quoted names and comments are left alone.
#include <gtest/gtest.h>

#include "TTraductorSQL.h"

namespace {

struct TCasoTraduccion {
  const char* Texto;
  const char* Esperado;  // translated statements joined by " | "
  const char* Parametros;
  bool Atomico;
};

void PrintTo(const TCasoTraduccion& caso, std::ostream* salida) { *salida << caso.Texto; }

class TTraductorSQLTest : public ::testing::TestWithParam<TCasoTraduccion> {};

TEST_P(TTraductorSQLTest, Traduce) {
  const TCasoTraduccion& caso = GetParam();
  const TTextoTraducido t = TTraductorSQL::Traducir(QString::fromUtf8(caso.Texto));
  QStringList sentencias;
  for (const TSentenciaTraducida& s : t.Sentencias) sentencias.append(QString::fromUtf8(s.Sql).trimmed());
  EXPECT_EQ(sentencias.join(QStringLiteral(" | ")).toStdString(), caso.Esperado);
  EXPECT_EQ(t.Parametros.join(QLatin1Char(',')).toStdString(), caso.Parametros);
  EXPECT_EQ(t.Atomico, caso.Atomico);
}

INSTANTIATE_TEST_SUITE_P(
    Dialecto, TTraductorSQLTest,
    ::testing::Values(
        // TOP n, also after DISTINCT, inside a subquery, and before ORDER BY.
        TCasoTraduccion{"SELECT TOP 1 LastAutoInc as LastAutoIncField FROM Investigadores;",
                        "SELECT  ?1 as LastAutoIncField FROM Investigadores LIMIT 1", "", false},
        TCasoTraduccion{"select distinct top 5 a from t order by a", "select distinct  a from t order by a LIMIT 5", "",
                        false},
        TCasoTraduccion{"SELECT a FROM t WHERE b IN (SELECT TOP 2 b FROM u) AND c = 1",
                        "SELECT a FROM t WHERE b IN (SELECT  b FROM u LIMIT 2) AND c = 1", "", false},
        // Parameters: one per distinct name (any case), numbered per statement.
        TCasoTraduccion{"DELETE FROM A WHERE id = :id; DELETE FROM B WHERE id = :ID OR x = :Otro",
                        "DELETE FROM A WHERE id = ?1 | DELETE FROM B WHERE id = ?1 OR x = ?2", "id,Otro", true},
        // IDENTITY after VALUES of an INSERT only; Boolean literals.
        TCasoTraduccion{"INSERT INTO P (a, b, c) VALUES (:A, IDENTITY, True); SELECT identity FROM t WHERE f = false",
                        "INSERT INTO P (a, b, c) VALUES (?1, ?2, 1) | SELECT identity FROM t WHERE f = 0", "A", true},
        // Nothing inside literals, quoted names or comments is touched; a ";"
        // there does not split; comments become a blank.
        TCasoTraduccion{"SELECT 'TOP 1 ; :x IDENTITY True', \"True\", [a;b] FROM t -- ; :y\n WHERE c = 'it''s :z' /* ; */",
                        "SELECT 'TOP 1 ; :x IDENTITY True', \"True\", [a;b] FROM t  \n WHERE c = 'it''s :z'", "", false},
        // Qualified names stay as written; a name after "." is never a literal.
        TCasoTraduccion{"SELECT T.True, SIS_40.TiposPublicacion.TipoPublicacion FROM SIS_40.TiposPublicacion T",
                        "SELECT T.True, SIS_40.TiposPublicacion.TipoPublicacion FROM SIS_40.TiposPublicacion T", "", false},
        // Empty statements are dropped; transaction control is never wrapped.
        TCasoTraduccion{" ; ;INSERT INTO t VALUES (1);; -- fin\n", "INSERT INTO t VALUES (1)", "", false},
        TCasoTraduccion{"BEGIN; INSERT INTO t VALUES (1); COMMIT", "BEGIN | INSERT INTO t VALUES (1) | COMMIT", "", false},
        TCasoTraduccion{"SELECT 1; SELECT 2", "SELECT 1 | SELECT 2", "", false}));

TEST(TTraductorSQL, ClasificaLasSentencias) {
  const TTextoTraducido t = TTraductorSQL::Traducir(
      QStringLiteral("SELECT 1; insert into t values (1); UPDATE t SET a = 1; delete from t; BEGIN; CREATE TABLE x (a)"));
  std::vector<TClaseSentencia> clases;
  for (const TSentenciaTraducida& s : t.Sentencias) clases.push_back(s.Clase);
  EXPECT_EQ(clases, (std::vector<TClaseSentencia>{TClaseSentencia::Consulta, TClaseSentencia::Insercion,
                                                  TClaseSentencia::Modificacion, TClaseSentencia::Modificacion,
                                                  TClaseSentencia::Control, TClaseSentencia::Otra}));
}

}  // namespace
