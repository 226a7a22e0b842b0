// The report's script: after-data procedures that replace a memo's text by a
// caption chosen from a field's value, followed by the closing "begin" /
// "end." block. Exactly two procedure bodies are understood:
//
//   procedure NOnAfterData(Sender: TfrxComponent);
//   begin
//   if <Datos."Campo"> then TfrxMemoView(Sender).Text:= 'A' else TfrxMemoView(Sender).Text:= 'B';
//
//   end;
//
//   procedure NOnAfterData(Sender: TfrxComponent);
//   begin
//   case <Datos."Campo"> of
//   1: TfrxMemoView(Sender).Text:= 'A';
//   end;
//   end;
//
// Anything else is an EReporte naming the line. Captions are read between the
// fixed text around them, so a caption holding a quote reads as written.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class TGuionReporte {
 public:
  // Reads a script; throws EReporte on any text it does not understand.
  explicit TGuionReporte(const QString& texto);

  // Reads a field of a data source by name: <Datos."Campo">.
  using TLectorCampo = std::function<QVariant(const QString& datos, const QString& campo)>;
  // Runs a procedure: the text the memo gets, or none when no branch applies.
  // Throws EReporte for an unknown procedure.
  std::optional<QString> Ejecutar(const QString& procedimiento, const TLectorCampo& leer) const;

  bool Existe(const QString& procedimiento) const;
  int CantidadProcedimientos() const { return int(procedimientos_.size()); }

 private:
  struct TRama {
    QString Valor;
    QString Texto;
  };
  struct TProcedimiento {
    bool EsCaso = false;
    QString Datos, Campo;
    QString SiVerdadero, SiFalso;  // if form
    std::vector<TRama> Ramas;      // case form
  };
  std::map<QString, TProcedimiento> procedimientos_;  // by lower-cased name
};
