// Named texts of one SQL file: markers, kept line layout, dropped tails.
#include <gtest/gtest.h>

#include "EErrorBaseDatos.h"
#include "TGuionSecciones.h"

namespace {

TEST(TGuionSecciones, CadaMarcaAbreUnTextoQueConservaSusLineas) {
  // Mixed CRLF and LF endings both come out as LF. Text before the first marker is dropped, blank
  // lines inside a text are kept, trailing blank or whitespace-only lines are cut, and a marker
  // with nothing under it still yields an empty text.
  const auto textos = GuionSecciones::Leer(QStringLiteral(
      "-- comentario del archivo\r\n-- @a.select\r\nSELECT x\r\n  FROM t\r\n\r\n-- @b.insert\n"
      "INSERT INTO t\n\n  VALUES (1);\n   \n-- @vacio\n"));
  EXPECT_EQ(textos.size(), 3);
  EXPECT_EQ(textos.value(QStringLiteral("a.select")), QStringLiteral("SELECT x\n  FROM t"));
  EXPECT_EQ(textos.value(QStringLiteral("b.insert")), QStringLiteral("INSERT INTO t\n\n  VALUES (1);"));
  EXPECT_EQ(textos.value(QStringLiteral("vacio")), QString());
  // A missing file raises EErrorBaseDatos instead of giving no texts.
  EXPECT_THROW(GuionSecciones::LeerArchivo(QStringLiteral("/no/existe.sql")), EErrorBaseDatos);
}

}  // namespace
