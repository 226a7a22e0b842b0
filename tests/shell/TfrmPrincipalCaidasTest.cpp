// kill -9 while typing: a scripted session on the main window (activities
// added and typed into the system record, a record file generated, opened,
// edited and saved, a second one generated) runs in a child process that kills
// itself outright at one point of its run: after each posted field, and at
// the points that generation, opening and saving pass inside their archive
// work. The child writes down each value as soon as it is posted (or saved
// into a file); after the kill the program's start-up clean-up runs and every
// value written down must be there, in the system record or the file, and
// both must open. In CI about a dozen points spread over the run are tried;
// VEDAV_CAIDAS_TODAS=1 tries every one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include "ControlesPrueba.h"
#include "FControlador.h"
#include "IComponentes.h"
#include "IPropiedadesHojas.h"
#include "ImportacionFicha.h"
#include "OperacionesFicha.h"
#include "PuntoCaida.h"
#include "TConsultaMotor.h"
#include "TEdicionDatos.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TVentanaPrueba.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"

namespace {

const char* const kCarpetaHijo = "VEDAV_SESION_CARPETA";

class TfrmPrincipalCaidasTest : public TVentanaPrueba {
 protected:
  void TearDown() override {
    ventana_.reset();
    TVentanaPrueba::TearDown();
  }

  QString Fichas() const { return Ruta() + QStringLiteral("fichas/"); }
  QString Diario() const { return Ruta() + QStringLiteral("diario.txt"); }

  // --- The child's session.

  // A value is in: "<where>|<activity>|<field>|<value>", where is "sistema"
  // or a file name under fichas/, the field one of the activity's (or empty
  // for the activity itself). Written before the next point, so a kill never
  // loses it; a later line for the same field of the same activity replaces it.
  void Anotar(const QString& donde, const QString& actividad, const QString& campo = {}, const QString& valor = {}) {
    const QStringList linea{donde, actividad, campo, valor};
    QFile diario(Diario());
    ASSERT_TRUE(diario.open(QIODevice::Append | QIODevice::Text));
    diario.write((linea.join(QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
    diario.close();
    anotados_ << linea;
  }
  // What the system record holds now goes with a generated file too.
  void AnotarCopia(const QString& archivo) {
    const QList<QStringList> anotados = anotados_;
    for (const QStringList& a : anotados)
      if (a[0] == QStringLiteral("sistema")) Anotar(archivo, a[1], a[2], a[3]);
  }

  QLineEdit* Cuadro(const QString& nombre) const {
    for (TPanelContenedor* c : ventana_->Administrador()->Edificador(0)->Vista()->ObtenerContenedores())
      if (auto p = Soporta<IItemPuntoPropiedades>(c->Componente()); p && p->ObtenerNombre() == nombre)
        if (auto* control = c->findChild<QLineEdit*>()) return control;
    return nullptr;
  }
  // Types into a box of the form and leaves it: the value is posted.
  void Escribir(const QString& cuadro, const QString& texto) {
    QLineEdit* control = Cuadro(cuadro);
    ASSERT_NE(control, nullptr) << cuadro.toStdString();
    ASSERT_TRUE(Enfocar(control)) << cuadro.toStdString();
    control->selectAll();
    Teclear(control, texto);
    control->clearFocus();
    QCoreApplication::processEvents();
  }

  void SesionDelHijo() {
    HabilitarPuntosCaida();
    // The points the fixture passed (staging the installation) are not the session's.
    std::fprintf(stderr, "inicio de la sesión: %d\n", PuntosCaidaPasados());
    // What the program does at start before connecting.
    RecuperarFichaSistema();
    LimpiarRestosFichas({Fichas()});
    QDir().mkpath(Fichas());
    modulo_->ConectarFichaSistema();
    modulo_->AbrirConsultas();
    interaccion_->ResponderDialogo(QStringLiteral("frmGenerarFicha"), TInteraccionGuion::MostrarHastaCerrar);
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QCoreApplication::processEvents();
    auto* navegador = ventana_->findChild<TPanelNavegador*>();
    ASSERT_NE(navegador, nullptr);

    const QString sistema = QStringLiteral("sistema");
    const QString campos[][2] = {{QStringLiteral("tCuadro7"), QStringLiteral("DirectorApellido")},
                                 {QStringLiteral("tCuadro8"), QStringLiteral("DirectorNombre")},
                                 {QStringLiteral("tCuadro9"), QStringLiteral("AgenciaEvaluadora")}};
    for (int a = 1; a <= 3; ++a) {
      const QString actividad = QStringLiteral("Actividad %1").arg(a);
      interaccion_->ResponderDialogo(QString::fromLatin1(TDialogoNuevaFicha::kNombre), [&](QDialog& d) {
        auto& dialogo = static_cast<TDialogoNuevaFicha&>(d);
        dialogo.show();
        Teclear(dialogo.Cuadros().at(0), actividad);
        dialogo.BotonAceptar()->click();
        return dialogo.result();
      });
      navegador->AgregarRegistroNavegador();
      Anotar(sistema, actividad);
      PuntoCaida();
      for (const auto& campo : campos) {
        const QString valor = QStringLiteral("%1 %2").arg(campo[1]).arg(a);
        Escribir(campo[0], valor);
        Anotar(sistema, actividad, campo[1], valor);
        PuntoCaida();
      }
    }

    // Generated, opened, edited and saved twice (the form shows the first
    // activity), closed.
    const QString primera = QStringLiteral("Actividad 1");
    const QString ficha = QStringLiteral("Ficha.qlv06");
    interaccion_->ResponderArchivo(Fichas() + ficha);
    ventana_->Generar();
    AnotarCopia(ficha);
    PuntoCaida();
    interaccion_->ResponderArchivo(Fichas() + ficha);
    ventana_->Abrir();
    ASSERT_EQ(ventana_->Modo(), TfrmPrincipal::kModoGenerada);
    for (int vez = 1; vez <= 2; ++vez) {
      const QString valor = QStringLiteral("Agencia editada %1").arg(vez);
      Escribir(QStringLiteral("tCuadro9"), valor);
      PuntoCaida();
      ventana_->GuardarFicha();
      Anotar(ficha, primera, QStringLiteral("AgenciaEvaluadora"), valor);
      PuntoCaida();
    }
    interaccion_->ResponderMensaje(mbNo);
    ventana_->CerrarFicha();

    // More typing in the system record, and a second file.
    Escribir(QStringLiteral("tCuadro7"), QStringLiteral("Apellido final"));
    Anotar(sistema, primera, QStringLiteral("DirectorApellido"), QStringLiteral("Apellido final"));
    PuntoCaida();
    interaccion_->ResponderArchivo(Fichas() + QStringLiteral("Ficha 2.qlv06"));
    ventana_->Generar();
    AnotarCopia(QStringLiteral("Ficha 2.qlv06"));
    PuntoCaida();
    ventana_.reset();
    modulo_->Desconectar();
  }

  // --- The parent.

  // Runs the child's session in this folder, to die at point `punto` (-1:
  // never, and it tells how many points it passed). True when it ended by itself.
  bool Correr(int punto, int* puntos = nullptr, int* inicio = nullptr) {
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("VEDAV_CAIDA_EN"), QString::number(punto));
    entorno.insert(QString::fromLatin1(kCarpetaHijo), Ruta());
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hijo.setProcessEnvironment(entorno);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=TfrmPrincipalCaidasTest.DISABLED_SesionDelHijo")});
    EXPECT_TRUE(hijo.waitForFinished(600000));
    const QString salida = QString::fromUtf8(hijo.readAllStandardOutput() + hijo.readAllStandardError());
    if (puntos) {
      const auto encontrado = QRegularExpression(QStringLiteral("puntos de caída: (\\d+)")).match(salida);
      *puntos = encontrado.hasMatch() ? encontrado.captured(1).toInt() : 0;
    }
    if (inicio) {
      const auto encontrado = QRegularExpression(QStringLiteral("inicio de la sesión: (\\d+)")).match(salida);
      *inicio = encontrado.hasMatch() ? encontrado.captured(1).toInt() : 0;
    }
    const bool termino = hijo.exitStatus() == QProcess::NormalExit;
    if (termino) {
      EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    }
    return termino;
  }

  // Whether a record holds what a line of the log says.
  static bool Tiene(TdmFicha& modulo, const QString& actividad, const QString& campo, const QString& valor) {
    TConsultaMotor consulta(&modulo.ndbFicha());
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE Actividad = :actividad");
    if (!campo.isEmpty())
      sql = QStringLiteral("SELECT COUNT(*) FROM ActividadesInvestigacion WHERE %1 = :valor AND idActividades IN "
                           "(SELECT idActividades FROM Actividades WHERE Actividad = :actividad)")
                .arg(campo);
    consulta.FijarSQL(sql);
    consulta.FijarParametro(QStringLiteral("actividad"), actividad);
    if (!campo.isEmpty()) consulta.FijarParametro(QStringLiteral("valor"), valor);
    consulta.Abrir();
    const bool tiene = consulta.Entero(0) == 1;
    consulta.Cerrar();
    return tiene;
  }

  // After a kill: the start-up clean-up, then every value written down is in
  // its record, and every record opens.
  void Comprobar() {
    RecuperarFichaSistema();
    LimpiarRestosFichas({Fichas()});
    // The last value of each field, by record.
    QMap<QString, QMap<QString, QStringList>> porDonde;
    QFile diario(Diario());
    if (diario.open(QIODevice::ReadOnly | QIODevice::Text))
      for (const QString& linea : QString::fromUtf8(diario.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList partes = linea.split(QLatin1Char('|'));
        porDonde[partes[0]][partes[1] + QLatin1Char('|') + partes[2]] = partes;
      }
    QStringList carpetas{QStringLiteral("sistema")};
    for (const QString& archivo : QDir(Fichas()).entryList({QStringLiteral("*.qlv06")}, QDir::Files)) carpetas << archivo;
    for (const QString& donde : porDonde.keys())
      if (!carpetas.contains(donde)) ADD_FAILURE() << "falta el archivo " << donde.toStdString();
    for (const QString& donde : carpetas) {
      SCOPED_TRACE(donde.toStdString());
      TdmFicha modulo;
      QString carpeta = FichaSistema();
      if (donde != QStringLiteral("sistema")) {
        carpeta = Ruta() + QStringLiteral("Temporales/comprobar");
        cfEliminar(carpeta, true);
        ASSERT_NO_THROW(cfDescomprimir(Fichas() + donde, carpeta));
      }
      ASSERT_NO_THROW({
        modulo.Conectar(carpeta);
        modulo.AbrirConsultas();
      });
      for (const QStringList& valor : porDonde.value(donde))
        EXPECT_TRUE(Tiene(modulo, valor[1], valor[2], valor[3])) << valor.join(QLatin1Char('|')).toStdString();
      modulo.Desconectar();
    }
  }

  // The free pages of a record folder, or of a record file unpacked.
  int PaginasLibresDe(const QString& ficha) {
    QString carpeta = ficha;
    if (QFileInfo(ficha).isFile()) {
      carpeta = Ruta() + QStringLiteral("Temporales/paginas");
      cfEliminar(carpeta, true);
      cfDescomprimir(ficha, carpeta);
    }
    TdmFicha modulo;
    modulo.Conectar(carpeta);
    const int libres = modulo.ndbFicha().PaginasLibres();
    modulo.Desconectar();
    return libres;
  }

  std::unique_ptr<TfrmPrincipal> ventana_;
  QList<QStringList> anotados_;
};

// The child: only when the parent starts it.
TEST_F(TfrmPrincipalCaidasTest, DISABLED_SesionDelHijo) {
  const QString carpeta = qEnvironmentVariable(kCarpetaHijo);
  ASSERT_FALSE(carpeta.isEmpty());
  Entorno::FijarRutaAplicacion(carpeta);
  SesionDelHijo();
}

TEST_F(TfrmPrincipalCaidasTest, MatarLaSesionEnCualquierPuntoNoPierdeLoPublicado) {
  InstalarDefinicionPrograma();
  // Rows deleted before the session: the system record has free pages, so
  // each generation's optimisation compacts and writes its file again.
  Conectar();
  DejarPaginasLibres(20);
  modulo_->Desconectar();
  const QString pristina = Ruta() + QStringLiteral("../pristina");
  cfComprimir(FichaSistema() + QStringLiteral("/*.nx1"), pristina + QStringLiteral(".qlv06"));
  const auto empezar = [&] {
    cfEliminar(Ruta() + QStringLiteral("Temporales"), true);
    cfEliminar(Fichas(), true);
    QFile::remove(Diario());
    cfEliminar(FichaSistema(), true);
    cfDescomprimir(pristina + QStringLiteral(".qlv06"), FichaSistema());
  };

  int total = 0, inicio = 0;
  empezar();
  ASSERT_TRUE(Correr(-1, &total, &inicio));
  Comprobar();
  EXPECT_GT(PaginasLibresDe(FichaSistema()), 0);
  EXPECT_EQ(PaginasLibresDe(Fichas() + QStringLiteral("Ficha 2.qlv06")), 0);
  const int enSesion = total - inicio;
  ASSERT_GE(enSesion, 20);
  std::vector<int> puntos;
  const bool todos = qEnvironmentVariableIntValue("VEDAV_CAIDAS_TODAS") == 1;
  const int muestra = 12;
  for (int i = 0; i < (todos ? enSesion : muestra); ++i)
    puntos.push_back(inicio + (todos ? i + 1 : 1 + i * (enSesion - 1) / (muestra - 1)));
  for (int punto : puntos) {
    SCOPED_TRACE(punto);
    empezar();
    EXPECT_FALSE(Correr(punto)) << "no murió en el punto " << punto;
    Comprobar();
    if (HasFailure()) return;
  }
  std::printf("%d puntos de %d probados\n", int(puntos.size()), enSesion);
}

}  // namespace
