// Fixture of the record-file tool's report command: runs it over the test's
// application folder and reads back what it wrote (PDF text with positions,
// the sheet of an .xlsx, the text of an .odt).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <vector>

#include "ReporteFicha.h"
#include "TAdminPrueba.h"

class TReporteFichaPrueba : public TAdminPrueba {
 protected:
  struct TResultado {
    int codigo;
    QString errores;
  };
  TResultado Correr(const QStringList& argumentos) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarReporteFicha(
        QStringList{QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("reporte")} + argumentos, s, e);
    return {codigo, errores};
  }
  // The program's definition as installed (Windows-1252).
  QString DefinicionPrograma() { return InstalarDefinicionPrograma(QStringLiteral("Definicion.edf")); }

  static QByteArray Salida(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
  }
  static QString TextoPdf(const QString& pdf) {
    return QString::fromUtf8(Salida(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
  }

  // A word of a PDF page as pdftotext places it, in points.
  struct TPalabra {
    int Pagina = 0;
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    QString Texto;
  };
  struct TPaginaPdf {
    double Ancho = 0, Alto = 0;
  };
  static std::vector<TPalabra> Palabras(const QString& pdf, std::vector<TPaginaPdf>* paginas = nullptr) {
    std::vector<TPalabra> palabras;
    QXmlStreamReader xml(Salida(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    int pagina = -1;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const auto a = xml.attributes();
      if (xml.name() == u"page") {
        ++pagina;
        if (paginas) paginas->push_back({a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble()});
      } else if (xml.name() == u"word") {
        TPalabra p{pagina, a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble(), a.value(QLatin1String("xMax")).toDouble(),
                   a.value(QLatin1String("yMax")).toDouble(), {}};
        p.Texto = xml.readElementText().normalized(QString::NormalizationForm_KC);  // ligatures as letters
        palabras.push_back(p);
      }
    }
    return palabras;
  }

  // The rows of the first sheet of an .xlsx, each a list of cell texts.
  static std::vector<QStringList> FilasXlsx(const QString& xlsx) {
    QStringList compartidos;
    QXmlStreamReader sst(Salida(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")}));
    while (!sst.atEnd())
      if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == u"t") compartidos << sst.readElementText();
    std::vector<QStringList> filas;
    QXmlStreamReader hoja(Salida(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")}));
    while (!hoja.atEnd()) {
      if (hoja.readNext() != QXmlStreamReader::StartElement) continue;
      if (hoja.name() == u"row") filas.emplace_back();
      if (hoja.name() == u"v" && !filas.empty()) filas.back() << compartidos.value(hoja.readElementText().toInt());
    }
    return filas;
  }
};
