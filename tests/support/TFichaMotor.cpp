/*
 * Builds the engine layer. SetUp creates the two lookup databases and the record database from the
 * SQL scripts, then Conectar activates the server and session, registers the lookup aliases and
 * opens base_ on the record. Every row helper runs through Ejecutar, which goes to the virtual
 * BaseFicha, so in the module layer the rows land in the module's database. Each insert helper
 * ends its text with a SELECT of LastAutoInc, and Ejecutar returns that value as the new key.
 */
#include "TFichaMotor.h"

#include <QDir>

#include "RutasPrueba.h"
#include "TConsultaPrueba.h"
#include "TImporte.h"

void TFichaMotor::SetUp() {
  TEntornoPrueba::SetUp();
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("SIS_40"), Guion(QStringLiteral("SIS_40.sql")));
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("Gestión"), Guion(QStringLiteral("Gestion.sql")));
  TBaseDatos::CrearDesdeGuion(CarpetaFicha(), Guion(QStringLiteral("ficha.sql")));
  // The scripts come first, because Conectar opens a folder these calls have just filled.
  Conectar(CarpetaFicha());
}

QString TFichaMotor::CarpetaGuiones() {
  const QString raiz = RutaFuentes().isEmpty() ? QString::fromUtf8(RaizFuentesPrueba()) : RutaFuentes();
  return QDir(raiz).filePath(QStringLiteral("data/sql"));
}

QString TFichaMotor::Guion(const QString& nombre) { return QDir(CarpetaGuiones()).filePath(nombre); }

void TFichaMotor::Conectar(const QString& carpeta) {
  servidor_.Activar();
  sesion_.Activar();
  sesion_.AgregarAlias(QStringLiteral("SIS_40"), Ruta() + QStringLiteral("SIS_40"));
  sesion_.AgregarAlias(QStringLiteral("SIS_ORVALEN"), Ruta() + QStringLiteral("Gestión"));
  // Closing before FijarCarpeta lets a second call move base_ to another folder.
  base_.Cerrar();
  base_.FijarCarpeta(carpeta);
  base_.Abrir();
}

QVariant TFichaMotor::Ejecutar(const QString& sql, const QVariantMap& valores) {
  return prueba::Ejecutar(BaseFicha(), sql, valores);
}

qint64 TFichaMotor::Filas(const QString& tabla, const QString& condicion) {
  return prueba::Filas(BaseFicha(), tabla, condicion);
}

qint64 TFichaMotor::NuevaActividad(const QString& actividad) {
  // Activity type 1 and career 7 are fixed, as is the amount; only the activity's name comes from
  // the caller.
  return Ejecutar(QStringLiteral(
                      "INSERT INTO Actividades (Actividad, idTipoActividad, idCarreras) VALUES (:a, 1, 7);"
                      "INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado, "
                      "idTiposInstitucionFinanciadora) VALUES (IDENTITY, :m, 3);"
                      "SELECT TOP 1 LastAutoInc FROM ActividadesInvestigacion;"),
                  {{QStringLiteral("a"), actividad},
                   {QStringLiteral("m"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(12345678))}})
      .toLongLong();
}

void TFichaMotor::DejarPaginasLibres(int paginas) {
  // A fixed seed means every run writes the same filler.
  quint32 semilla = 7;
  // About ten such rows fill a page; freed pages are used again by the next
  // rows, so each try adds them all at once, twice as many as the last.
  for (int filas = 16 * paginas; filas < 1000 * paginas && BaseFicha().PaginasLibres() < paginas; filas *= 2) {
    QString guion;
    for (int i = 0; i < filas; ++i) {
      QString texto;
      // A linear congruential step picks each of the 400 letters, so the texts hardly repeat and
      // deflate poorly.
      for (int j = 0; j < 400; ++j) texto += QChar(u'a' + (semilla = semilla * 1103515245u + 12345u) % 26);
      guion += QStringLiteral("INSERT INTO Actividades (Actividad, idTipoActividad, idCarreras) VALUES ('Relleno %1', 1, 7);")
                   .arg(texto);
    }
    Ejecutar(guion);
    // The delete is what frees the pages; it removes only "Relleno" rows, so other rows stay.
    Ejecutar(QStringLiteral("DELETE FROM Actividades WHERE Actividad LIKE 'Relleno %'"));
  }
}

qint64 TFichaMotor::NuevoInvestigador(qint64 idActividadesInvestigacion, const QString& apellido, bool participante) {
  return Ejecutar(QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Participacion, "
                                 "idTiposTitulo) VALUES (:id, :a, :p, 4);"
                                 "SELECT TOP 1 LastAutoInc FROM Investigadores;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion},
                   {QStringLiteral("a"), apellido},
                   {QStringLiteral("p"), participante ? QVariant(QStringLiteral("Docente")) : QVariant()}})
      .toLongLong();
}

qint64 TFichaMotor::NuevaPublicacion(qint64 idActividadesInvestigacion, int tipo, const QString& titulo) {
  // Both this helper and NuevoProducto insert the link row first, with the activity as idFicha,
  // then the row that points to it through IDENTITY; the key they return is the link row's.
  return Ejecutar(QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, :id);"
                                 "INSERT INTO Publicaciones (idTipoPublicacion, Publicacion, "
                                 "IdPublicacionesProductosFichas) VALUES (:tipo, :t, IDENTITY);"
                                 "SELECT TOP 1 LastAutoInc FROM PublicacionesProductosFichas;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion},
                   {QStringLiteral("tipo"), tipo},
                   {QStringLiteral("t"), titulo}})
      .toLongLong();
}

qint64 TFichaMotor::NuevoProducto(qint64 idActividadesInvestigacion, bool protegido, const QString& producto) {
  return Ejecutar(QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, :id);"
                                 "INSERT INTO Productos (Producto, Protegido, IdPublicacionesProductosFichas) "
                                 "VALUES (:p, :protegido, IDENTITY);"
                                 "SELECT TOP 1 LastAutoInc FROM PublicacionesProductosFichas;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion},
                   {QStringLiteral("p"), producto},
                   {QStringLiteral("protegido"), protegido}})
      .toLongLong();
}
