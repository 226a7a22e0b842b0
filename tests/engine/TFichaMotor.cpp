/*
 * Builds the lookup databases SIS_40 and Gestión and the record database from scripts under
 * data/sql, then connects the server, session and record database to the record folder. SetUp
 * creates all three databases before Conectar opens the record one. Ejecutar runs a text on base_,
 * and Filas counts a table's rows through it.
 */
#include "TFichaMotor.h"

#include "EErrorBaseDatos.h"

void TFichaMotor::SetUp() {
  TEntornoPrueba::SetUp();
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("SIS_40"), Guion(QStringLiteral("SIS_40.sql")));
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("Gestión"), Guion(QStringLiteral("Gestion.sql")));
  TBaseDatos::CrearDesdeGuion(CarpetaFicha(), Guion(QStringLiteral("ficha.sql")));
  Conectar(CarpetaFicha());
}

QString TFichaMotor::Guion(const QString& nombre) {
  // When RutaFuentes() is empty, the VEDAV_RAIZ_FUENTES root fixed at build time is used instead.
  const QString raiz = RutaFuentes().isEmpty() ? QStringLiteral(VEDAV_RAIZ_FUENTES) : RutaFuentes();
  return raiz + QStringLiteral("/data/sql/") + nombre;
}

void TFichaMotor::Conectar(const QString& carpeta) {
  servidor_.Activar();
  sesion_.Activar();
  // The aliases let texts name the lookup databases as SIS_40 and SIS_ORVALEN.
  sesion_.AgregarAlias(QStringLiteral("SIS_40"), Ruta() + QStringLiteral("SIS_40"));
  sesion_.AgregarAlias(QStringLiteral("SIS_ORVALEN"), Ruta() + QStringLiteral("Gestión"));
  // Closing first lets Conectar be called again to move an already open base_ to another folder.
  base_.Cerrar();
  base_.FijarCarpeta(carpeta);
  base_.Abrir();
}

QVariant TFichaMotor::Ejecutar(const QString& sql, const QVariantMap& valores) {
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(sql);
  for (auto v = valores.begin(); v != valores.end(); ++v) consulta.FijarParametro(v.key(), v.value());
  consulta.Abrir();
  // A text with no fields gives an invalid QVariant instead of reading field 0.
  return consulta.NumeroCampos() ? consulta.Valor(0) : QVariant();
}

qint64 TFichaMotor::Filas(const QString& tabla) {
  // The table name is joined unquoted, so it must be a plain name.
  return Ejecutar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong();
}
