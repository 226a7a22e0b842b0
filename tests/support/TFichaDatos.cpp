/*
 * Builds the three record queries from the module's own definitions in SetUp. The activities query
 * comes first, since the other two take its data source as master. The error file goes into the
 * application folder until TearDown clears it.
 */
#include "TFichaDatos.h"

#include <QFile>

#include "TDefinicionConsultaFicha.h"
#include "TErroresBD.h"

void TFichaDatos::SetUp() {
  TFichaMotor::SetUp();
  ErroresBD::FijarCarpeta(Ruta());
  // The module's own definitions, so that these tests run the real texts.
  actividades_ = &CrearConsultaFicha(DefinicionConsultaFicha(QStringLiteral("ActividadesInvestigacion")), moduloDatos_,
                                     &base_, nullptr);
  // Found by name among the module's children; null when no child has that name.
  ndsActividades_ = moduloDatos_.findChild<TFuenteDatos*>(QStringLiteral("ndsActividadesInvestigacion"));
  participantes_ = &CrearConsultaFicha(DefinicionConsultaFicha(QStringLiteral("InvestigadoresParticipantesCarrera")),
                                       moduloDatos_, &base_, ndsActividades_);
  // New participant rows start as "Docente", like the default of NuevoInvestigador.
  participantes_->AlNuevoRegistro = [](TConjuntoDatos& c) {
    c.CampoPorNombre(QStringLiteral("Participacion")).FijarValor(QStringLiteral("Docente"));
  };
  libros_ = &CrearConsultaFicha(DefinicionConsultaFicha(QStringLiteral("PublicacionesLibrosAI")), moduloDatos_, &base_,
                                ndsActividades_);
}

void TFichaDatos::TearDown() {
  ErroresBD::FijarCarpeta(QString());
  TFichaMotor::TearDown();
}

TnxMemQuery& TFichaDatos::CrearConsulta(const QString& nombre) {
  auto* consulta = new TnxMemQuery(&moduloDatos_);  // owned by the module object
  consulta->FijarNombre(QStringLiteral("nxq") + nombre);
  consulta->FijarDatabase(&base_);
  auto* fuente = new TFuenteDatos(&moduloDatos_);
  fuente->FijarNombre(QStringLiteral("nds") + nombre);
  fuente->FijarEdicionAutomatica(false);
  fuente->FijarConjuntoDatos(consulta);
  return *consulta;
}

QStringList TFichaDatos::LineasErrores() {
  QFile archivo(ErroresBD::Ruta());
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  QString texto = QString::fromUtf8(archivo.readAll());
  // The final newline is dropped so the list has no empty last line; an empty file still gives one
  // empty string.
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  return texto.split(QLatin1Char('\n'));
}
