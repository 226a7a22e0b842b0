// Crash tests: the record-file operations run in a child process (vedav-ficha)
// that is killed outright at points spread over its run. After every kill the
// record file is either as it was or as it would have been, the system record
// opens with its data, and the next run succeeds. In CI a handful of points
// per operation are tried; VEDAV_CAIDAS_TODAS=1 tries every point.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "FControlador.h"
#include "HerramientaFicha.h"
#include "OperacionesFicha.h"
#include "RutasPrueba.h"
#include "TCompresorZip.h"
#include "TFichaModuloPrueba.h"

namespace {

class CaidasFichaTest : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    Conectar();
    for (int i = 0; i < 5; ++i) {
      const qint64 actividad = NuevaActividad(QStringLiteral("Actividad %1").arg(i));
      NuevoInvestigador(actividad, QStringLiteral("Investigador %1").arg(i), true);
    }
    modulo_->Desconectar();
    sistema_ = Verificar({QStringLiteral("--sistema")});
    ASSERT_FALSE(sistema_.isEmpty());
  }

  // The tool's "verificar" listing, or empty when the record does not open.
  QString Verificar(const QStringList& ficha) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    QStringList argumentos{QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("verificar")};
    return EjecutarHerramientaFicha(argumentos + ficha, s, e) == 0 ? salida : QString();
  }

  static QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
  }

  // Runs the tool in a child process that dies at point `punto` (-1: never,
  // and it reports how many points it passed). True when it ended by itself.
  bool Correr(const QStringList& orden, int punto, int* puntos = nullptr) {
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("VEDAV_CAIDA_EN"), QString::number(punto));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hijo.setProcessEnvironment(entorno);
    hijo.start(QString::fromUtf8(HerramientaFichaPrueba()), QStringList{QStringLiteral("--aplicacion"), Ruta()} + orden);
    EXPECT_TRUE(hijo.waitForFinished(120000));
    if (puntos) {
      const auto encontrado =
          QRegularExpression(QStringLiteral("puntos de caída: (\\d+)")).match(QString::fromUtf8(hijo.readAllStandardError()));
      *puntos = encontrado.hasMatch() ? encontrado.captured(1).toInt() : 0;
    }
    return hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0;
  }

  // After a kill, the next start of the program removes what the killed run
  // left; afterwards nothing of the program's own is beside the file or in
  // "Temporales".
  void ComprobarSinRestos(const QString& destino) {
    LimpiarRestosFichas({QFileInfo(destino).absolutePath()});
    QStringList restos;
    for (const QString& nombre : QDir(QFileInfo(destino).absolutePath()).entryList(QDir::Files | QDir::Hidden))
      if (TCompresorZip::EsTemporal(nombre)) restos << nombre;
    restos << QDir(Ruta() + QStringLiteral("Temporales"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(restos.isEmpty()) << restos.join(QLatin1Char(' ')).toStdString();
  }

  // The points to try: every one, or about eight spread over the run.
  static QList<int> Puntos(int total) {
    QList<int> puntos;
    const bool todas = qEnvironmentVariableIntValue("VEDAV_CAIDAS_TODAS") == 1;
    const int paso = todas ? 1 : std::max(1, total / 8);
    for (int p = 1; p <= total; p += paso) puntos << p;
    if (!puntos.contains(total)) puntos << total;
    return puntos;
  }

  // Kills the operation at each point and checks the invariants: the file is
  // the old one or the new one, never a broken one (and always the old one
  // when a whole run leaves it as it was); the system record opens as it was;
  // the same operation then succeeds. Returns how many points a run passes.
  int Probar(const QStringList& orden, const QString& destino, const QByteArray& original) {
    const auto reponer = [&] {
      QFile::remove(destino);
      QFile archivo(destino);
      ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
      archivo.write(original);
    };
    reponer();
    int total = 0;
    EXPECT_TRUE(Correr(orden, -1, &total));
    EXPECT_GT(total, 3);
    const QString esperado = Verificar({destino});
    EXPECT_FALSE(esperado.isEmpty());
    const bool intacto = Leer(destino) == original;
    if (HasFailure()) return 0;

    for (int punto : Puntos(total)) {
      SCOPED_TRACE(QStringLiteral("punto %1 de %2").arg(punto).arg(total).toStdString());
      reponer();
      const bool termino = Correr(orden, punto);
      EXPECT_FALSE(termino);
      const QByteArray ahora = Leer(destino);
      if (intacto) {
        EXPECT_EQ(ahora, original);
      } else if (ahora != original) {
        EXPECT_EQ(Verificar({destino}), esperado) << "archivo roto";
      }
      EXPECT_EQ(Verificar({QStringLiteral("--sistema")}), sistema_);
      ComprobarSinRestos(destino);
      // The next start of the operation finishes normally.
      EXPECT_TRUE(Correr(orden, 0));
      EXPECT_EQ(Verificar({destino}), esperado);
    }
    return total;
  }

  QString sistema_;
};

TEST_F(CaidasFichaTest, GenerarSobreUnaFichaExistente) {
  const QString destino = Ruta() + QStringLiteral("Destino.qlv06");
  // The blank record's archive stands for an older record file being replaced.
  QFile::copy(QDir(Ruta()).filePath(QStringLiteral("AddFiles.RudoZuzez")), destino);
  const QByteArray original = Leer(destino);
  ASSERT_FALSE(original.isEmpty());
  Probar({QStringLiteral("generar"), QStringLiteral("--sistema"), destino}, destino, original);
}

// A record just generated (and so optimised) has nothing to compact, and its
// file stays as it was; one with free pages is compacted and written again, through every
// point of the archive's rewrite, which the first never reaches.
TEST_F(CaidasFichaTest, OptimizarUnaFicha) {
  const QString sinLibres = Ruta() + QStringLiteral("Informe.parcial.qlv06");
  ASSERT_TRUE(Correr({QStringLiteral("generar"), QStringLiteral("--sistema"), sinLibres}, 0));
  // As saving an opened record whose rows were deleted writes it: its tables as they are.
  Conectar();
  DejarPaginasLibres();
  modulo_->Desconectar();
  const QString conLibres = Ruta() + QStringLiteral("Con libres.qlv06");
  cfComprimir(FichaSistema() + QStringLiteral("/*.nx1"), conLibres);

  int puntos[2] = {};
  const QString archivos[2] = {sinLibres, conLibres};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(archivos[i].toStdString());
    const QByteArray original = Leer(archivos[i]);
    puntos[i] = Probar({QStringLiteral("optimizar"), archivos[i]}, archivos[i], original);
    EXPECT_EQ(Leer(archivos[i]) == original, i == 0);
  }
  EXPECT_GT(puntos[1], puntos[0]);
}

TEST_F(CaidasFichaTest, ImportarEnLaFichaDelSistema) {
  // The record as it is now, to put back before every try.
  const QString respaldo = Ruta() + QStringLiteral("Respaldo.qlv06");
  ASSERT_TRUE(Correr({QStringLiteral("generar"), QStringLiteral("--sistema"), respaldo}, 0));
  const QString anterior = sistema_;
  // The file to import: the system record with one more activity.
  Conectar();
  NuevaActividad(QStringLiteral("Sólo en la ficha importada"));
  modulo_->Desconectar();
  const QString ficha = Ruta() + QStringLiteral("Importar.qlv06");
  ASSERT_TRUE(Correr({QStringLiteral("generar"), QStringLiteral("--sistema"), ficha}, 0));
  const QString nueva = Verificar({ficha});
  ASSERT_NE(nueva, anterior);

  int total = 0;
  const QStringList orden{QStringLiteral("importar"), ficha};
  const auto reponer = [&] {
    // The system record goes back to its state before the import.
    Correr({QStringLiteral("importar"), respaldo}, 0);
    ASSERT_EQ(Verificar({QStringLiteral("--sistema")}), anterior);
  };
  reponer();
  ASSERT_TRUE(Correr(orden, -1, &total));
  ASSERT_EQ(Verificar({QStringLiteral("--sistema")}), nueva);
  for (int punto : Puntos(total)) {
    SCOPED_TRACE(QStringLiteral("punto %1 de %2").arg(punto).arg(total).toStdString());
    reponer();
    EXPECT_FALSE(Correr(orden, punto));
    // The next start finds the old record or the new one, whole.
    const QString ahora = Verificar({QStringLiteral("--sistema")});
    EXPECT_TRUE(ahora == anterior || ahora == nueva) << ahora.toStdString();
    EXPECT_TRUE(QDir(Ruta()).entryList({QStringLiteral("Vedav del Sistema.*")}, QDir::AllEntries).isEmpty());
    ComprobarSinRestos(ficha);
    EXPECT_TRUE(Correr(orden, 0));
    EXPECT_EQ(Verificar({QStringLiteral("--sistema")}), nueva);
  }
}

}  // namespace
