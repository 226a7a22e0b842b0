/*
 * Checks TGuionReporte, which parses the event-procedure script stored with a report and runs a
 * named procedure to choose a memo's text from a field value. The tests accept two statement
 * forms, an if/then/else and a case with numbered branches, each testing one field reference and
 * followed by a closing begin/end. block. Ejecutar takes a procedure name, matched regardless of
 * case, and a reader callback that receives the dataset and field names and returns the value. It
 * returns the chosen text, or no value when no branch applies. Any other text makes the
 * constructor throw EReporte with a message naming the line.
 */
#include <gtest/gtest.h>

#include "EReporte.h"
#include "TGuionReporte.h"

namespace {

// Lines end in CRLF. The caption 'L'ínea' holds a bare quote inside its quotes, which is expected
// to be read as written rather than as the end of the string.
const QString ProcedimientoSi = QStringLiteral(
    "procedure Control13OnAfterData(Sender: TfrxComponent);\r\n"
    "begin\r\n"
    "if <Actividad.\"Activo\"> then TfrxMemoView(Sender).Text:= 'L'ínea' else TfrxMemoView(Sender).Text:= 'Ninguna';\r\n"
    "\r\n"
    "end;\r\n");
const QString ProcedimientoCaso = QStringLiteral(
    "procedure Control160OnAfterData(Sender: TfrxComponent);\r\n"
    "begin\r\n"
    "case <Actividad.\"idTipo\"> of\r\n"
    "1: TfrxMemoView(Sender).Text:= 'Proyecto';\r\n"
    "2: TfrxMemoView(Sender).Text:= 'Tesis: 'doctoral'';\r\n"
    "end;\r\n"
    "end;\r\n");
// The closing block every script needs; on its own it holds zero procedures.
const QString Final = QStringLiteral("begin\r\nend.");

}  // namespace

TEST(TGuionReporteTest, LasDosFormasEligenElTextoPorElValorDelCampo) {
  // The later procedure stands first, as the generator writes them; captions
  // holding quotes read as written.
  const TGuionReporte guion(ProcedimientoCaso + ProcedimientoSi + Final);
  EXPECT_EQ(guion.CantidadProcedimientos(), 2);
  QVariant valor;
  QString datosLeidos, campoLeido;
  // Records which dataset and field the script asked for, and returns whatever valor holds at call
  // time.
  const auto leer = [&](const QString& d, const QString& c) {
    datosLeidos = d;
    campoLeido = c;
    return valor;
  };
  valor = true;
  EXPECT_EQ(guion.Ejecutar(QStringLiteral("Control13OnAfterData"), leer), QStringLiteral("L'ínea"));
  EXPECT_EQ(datosLeidos, QStringLiteral("Actividad"));
  EXPECT_EQ(campoLeido, QStringLiteral("Activo"));
  valor = false;
  EXPECT_EQ(guion.Ejecutar(QStringLiteral("control13onafterdata"), leer), QStringLiteral("Ninguna"));
  valor = QVariant();  // an empty field counts as false
  EXPECT_EQ(guion.Ejecutar(QStringLiteral("Control13OnAfterData"), leer), QStringLiteral("Ninguna"));

  valor = 2;
  EXPECT_EQ(guion.Ejecutar(QStringLiteral("Control160OnAfterData"), leer), QStringLiteral("Tesis: 'doctoral'"));
  EXPECT_EQ(campoLeido, QStringLiteral("idTipo"));
  // The string "1" still selects branch 1, so the case value is compared after conversion, not by
  // its type.
  valor = QStringLiteral("1");
  EXPECT_EQ(guion.Ejecutar(QStringLiteral("Control160OnAfterData"), leer), QStringLiteral("Proyecto"));
  valor = 7;  // no branch: the memo keeps its text
  EXPECT_FALSE(guion.Ejecutar(QStringLiteral("Control160OnAfterData"), leer).has_value());

  // A procedure name that the script does not define is an error, not an empty result.
  EXPECT_THROW(guion.Ejecutar(QStringLiteral("Otro"), leer), EReporte);
  EXPECT_EQ(TGuionReporte(Final).CantidadProcedimientos(), 0);
}

TEST(TGuionReporteTest, CualquierOtroTextoEsUnErrorQueNombraLaLinea) {
  const struct {
    const char* Nombre;
    QString Texto;
    int Linea;
  } casos[] = {
      {"vacío", QString(), 1},
      {"sin bloque final", ProcedimientoSi, 6},
      {"después de end.", Final + QStringLiteral("\r\nx := 1;"), 3},
      {"sentencia desconocida", QStringLiteral("procedure P(Sender: TfrxComponent);\r\nbegin\r\nShowMessage('x');\r\nend;\r\n") + Final, 3},
      {"if sin else", QStringLiteral("procedure P(Sender: TfrxComponent);\r\nbegin\r\nif <A.\"B\"> then TfrxMemoView(Sender).Text:= 'x';\r\nend;\r\n") + Final, 3},
      {"case sin referencia", QStringLiteral("procedure P(Sender: TfrxComponent);\r\nbegin\r\ncase B of\r\nend;\r\nend;\r\n") + Final, 3},
      {"rama rota", QStringLiteral("procedure P(Sender: TfrxComponent);\r\nbegin\r\ncase <A.\"B\"> of\r\n1 TfrxMemoView(Sender).Text:= 'x';\r\nend;\r\nend;\r\n") + Final, 4},
      {"nombre repetido", ProcedimientoSi + ProcedimientoSi + Final, 6},
      {"sin end del procedimiento", QStringLiteral("procedure P(Sender: TfrxComponent);\r\nbegin\r\ncase <A.\"B\"> of\r\n"), 4},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nombre);
    try {
      TGuionReporte guion(caso.Texto);
      ADD_FAILURE() << "no error";
    } catch (const EReporte& e) {
      // Only the message prefix with the line number is checked.
      EXPECT_TRUE(e.Mensaje().startsWith(QStringLiteral("Guión del reporte, línea %1:").arg(caso.Linea)))
          << e.Mensaje().toStdString();
    }
  }
}
