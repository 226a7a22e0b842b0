// The printed record of the program's own form filled with hostile values
// (names of 150 characters, memos of 40 lines, 300 grid rows, an amount of
// 12 digits), at every font size from small to very large: read back from the
// PDF's word positions, no two words overlap, every word lies on its page,
// every value prints whole, nothing is cut with "…", and the rows keep the
// form's order.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "TReporteFichaPrueba.h"

namespace {

class ReporteFichaDisposicionTest : public TReporteFichaPrueba {
 protected:
  // Words made of a prefix and a number, `cuantas` of them.
  static QString Palabras(const char* prefijo, int cuantas, const QString& separador = QStringLiteral(" ")) {
    QStringList p;
    for (int i = 1; i <= cuantas; ++i) p << QStringLiteral("%1%2").arg(QString::fromUtf8(prefijo)).arg(i);
    return p.join(separador);
  }

  // Words of the document in reading order: page, then line, then left edge.
  static QStringList EnOrden(std::vector<TPalabra> palabras) {
    std::stable_sort(palabras.begin(), palabras.end(), [](const TPalabra& a, const TPalabra& b) {
      if (a.Pagina != b.Pagina) return a.Pagina < b.Pagina;
      if (std::abs(a.Y0 - b.Y0) > 2) return a.Y0 < b.Y0;
      return a.X0 < b.X0;
    });
    QStringList textos;
    for (const TPalabra& p : palabras) textos << p.Texto;
    return textos;
  }

  // Where the words of `valor` occur in order from `desde` (not necessarily
  // next to each other: a label beside a wrapped value interleaves); -1
  // when some word is missing.
  static qsizetype Buscar(const QStringList& texto, const QString& valor, qsizetype desde = 0) {
    const QStringList palabras = valor.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    qsizetype inicio = -1;
    for (const QString& p : palabras) {
      desde = texto.indexOf(p, desde);
      if (desde < 0) return -1;
      if (inicio < 0) inicio = desde;
      ++desde;
    }
    return inicio;
  }
};

TEST_F(ReporteFichaDisposicionTest, HostileValuesNeverPrintOverEachOtherAtAnyFontSize) {
  const QString nombre = Palabras("Denominación", 11).left(150);
  const QString objetivos = Palabras("Objetivo", 40, QStringLiteral("\n"));
  const QString otra = Palabras("Información", 40, QStringLiteral("\n")) + QLatin1Char(' ') + Palabras("Nota", 120);
  const QString agencia = Palabras("Agencia", 12).left(100);
  const QString institucion = Palabras("Institución", 9).left(100);
  Conectar();
  const qint64 actividad = NuevaActividad(nombre);
  Ejecutar(QStringLiteral("UPDATE Actividades SET Objetivos = :o, OtraInformacion = :i, FechaInicio = '2005-03-01';"
                          "UPDATE ActividadesInvestigacion SET DirectorApellido = :d, DirectorNombre = :n, "
                          "AgenciaEvaluadora = :a, InstitucionFinanciadora = :f, MontoFinanciado = 123456789012;"),
           {{QStringLiteral("o"), objetivos},
            {QStringLiteral("i"), otra},
            {QStringLiteral("d"), Palabras("Apellido", 4).left(35)},
            {QStringLiteral("n"), Palabras("Nombre", 5).left(40)},
            {QStringLiteral("a"), agencia},
            {QStringLiteral("f"), institucion}});
  for (int i = 1; i <= 300; ++i) NuevoInvestigador(actividad, QStringLiteral("Investigador%1").arg(i));
  NuevaPublicacion(actividad, 3, Palabras("Libro", 8));
  modulo_->Desconectar();
  const QString definicion = DefinicionPrograma();

  // The labels of the form in their order, and the values that must print whole.
  const QStringList etiquetas = {"Denominación de la actividad", "Objetivos", "Fecha de inicio", "Apellido",
                                 "Agencia evaluadora", "Institución financiadora", "Monto financiado",
                                 "Otra información relevante", "Investigadores participantes de la carrera",
                                 "Otros investigadores", "Vinculación con otros proyectos", "Libros"};
  const QStringList valores = {nombre, objetivos, agencia, institucion, otra, Palabras("Libro", 8)};

  for (const int tamano : {8, 12, 14, 18, 24}) {
    SCOPED_TRACE(tamano);
    const QString pdf = Ruta() + QStringLiteral("hostil%1.pdf").arg(tamano);
    const auto r = Correr({QStringLiteral("--tamano"), QString::number(tamano), QStringLiteral("--definicion"),
                           definicion, QStringLiteral("--sistema"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    std::vector<TPaginaPdf> paginas;
    const std::vector<TPalabra> palabras = TReporteFichaPrueba::Palabras(pdf, &paginas);
    ASSERT_FALSE(palabras.empty());
    if (tamano == 12) {
      for (const TPaginaPdf& p : paginas) EXPECT_LT(p.Ancho, p.Alto) << "landscape page";
    }

    int solapes = 0;
    for (std::size_t i = 0; i < palabras.size() && solapes < 5; ++i) {
      const TPalabra& a = palabras[i];
      const TPaginaPdf& pagina = paginas[std::size_t(a.Pagina)];
      EXPECT_TRUE(a.X0 >= 0 && a.X1 <= pagina.Ancho + 0.5 && a.Y0 >= 0 && a.Y1 <= pagina.Alto + 0.5)
          << a.Texto.toStdString() << " off its page";
      for (std::size_t j = i + 1; j < palabras.size() && palabras[j].Pagina == a.Pagina; ++j) {
        const TPalabra& b = palabras[j];
        const double ancho = std::min(a.X1, b.X1) - std::max(a.X0, b.X0);
        const double alto = std::min(a.Y1, b.Y1) - std::max(a.Y0, b.Y0);
        // Glyph boxes of neighbouring lines may touch; text over text covers much more.
        if (ancho > 0.5 && alto > 0.25 * std::min(a.Y1 - a.Y0, b.Y1 - b.Y0)) {
          ADD_FAILURE() << "\"" << a.Texto.toStdString() << "\" over \"" << b.Texto.toStdString() << "\" on page "
                        << a.Pagina + 1;
          ++solapes;
        }
      }
    }

    const QStringList texto = EnOrden(palabras);
    EXPECT_FALSE(texto.join(QLatin1Char(' ')).contains(QChar(0x2026))) << "a value was cut";
    for (const QString& valor : valores) EXPECT_GE(Buscar(texto, valor), 0) << valor.toStdString();
    for (int i = 1; i <= 300; ++i) EXPECT_TRUE(texto.contains(QStringLiteral("Investigador%1").arg(i))) << i;
    // A value wider than its column is never cut inside a word.
    EXPECT_EQ(texto.count(QStringLiteral("Docente")), 300);
    QString cifras = texto.join(QString());
    cifras.remove(QRegularExpression(QStringLiteral("[.,]")));
    EXPECT_TRUE(cifras.contains(QStringLiteral("12345678901200"))) << "the amount";
    qsizetype desde = 0;
    for (const QString& etiqueta : etiquetas) {
      const qsizetype pos = Buscar(texto, etiqueta, desde);
      EXPECT_GE(pos, desde) << etiqueta.toStdString() << " out of order";
      if (pos >= 0) desde = pos + 1;
    }
    // With VEDAV_CAPTURA_REPORTES set to a folder, the PDFs are kept there to be looked at.
    if (const QString carpeta = qEnvironmentVariable("VEDAV_CAPTURA_REPORTES"); !carpeta.isEmpty())
      QFile::copy(pdf, carpeta + QStringLiteral("/hostil%1.pdf").arg(tamano));
  }
}

}  // namespace
