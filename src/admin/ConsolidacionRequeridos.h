// The missing-information report of a record: one line per required field
// still empty in each activity, under the headings "!!" and "!Vedav N", as
// the required-information panel and the record tool give it.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TdmFicha;

// Over a module connected to the record with its queries open. Throws what
// the definition or the record's tables throw.
QStringList InformeRequeridos(TdmFicha& modulo, const QString& definicion);

// The same report for record databases held in memory, one after another:
// each is written to a private temporary folder (never the application
// folder), opened there as the program opens a record, and reported. The
// definition is read and scanned once, for the first record; the record
// module is connected to each record in turn (its fields, which the scan
// keeps, live as long as the module). Needs the controller and the
// application folder, as every record does.
class TInformeRequeridosMemoria {
 public:
  explicit TInformeRequeridosMemoria(QString definicion);
  ~TInformeRequeridosMemoria();
  QStringList Informe(const QByteArray& base);

 private:
  struct TEstado;
  QString definicion_;
  QTemporaryDir carpeta_;
  std::unique_ptr<TEstado> estado_;
};

// How many lines of a report name missing information (headings left out).
int CantidadFaltantes(const QStringList& informe);
