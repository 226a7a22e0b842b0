// Subjects, observers and the process-wide change counter.
#include "PruebaModelo.h"

using TSujetoTest = TModeloPrueba;

namespace {

// Builds a subject, with an optional owner that is passed on to observers when they are notified.
std::shared_ptr<TSujeto> Sujeto(IInterfaz* dueno = nullptr) { return std::make_shared<TSujeto>(dueno); }

}  // namespace

// A subject has no observer list until the first Adjuntar, which returns the observer's position.
// Attaching o again returns its existing index 0 and adds no second entry.
TEST_F(TSujetoTest, AdjuntarDosVecesDejaUnaEntradaYSepararLaUltimaSueltaLaLista) {
  auto s = Sujeto();
  auto o = std::make_shared<TObservadorPrueba>();
  auto otro = std::make_shared<TObservadorPrueba>();
  EXPECT_FALSE(s->ObtenerObservadores());
  EXPECT_EQ(s->Adjuntar(o), 0);
  EXPECT_EQ(s->Adjuntar(otro), 1);
  EXPECT_EQ(s->Adjuntar(o), 0);
  EXPECT_EQ(s->ObtenerObservadores()->size(), 2u);
  s->Separar(otro);
  // The list is kept so the test can compare it with the one the next Adjuntar creates.
  auto lista = s->ObtenerObservadores();
  // Separating the last observer drops the list entirely, rather than leaving it empty.
  s->Separar(o);
  EXPECT_FALSE(s->ObtenerObservadores());
  EXPECT_EQ(s->Adjuntar(o), 0);
  EXPECT_NE(s->ObtenerObservadores(), lista) << "a new list is created";
  // Only o is attached again, so only o is called.
  s->Notificar();
  EXPECT_EQ(o->Llamadas(), 1);
  EXPECT_EQ(otro->Llamadas(), 0);
}

// Change brackets nest through a counter. Only the TerminarCambios that brings it back to zero
// notifies, and it calls the observers in the order they were attached.
TEST_F(TSujetoTest, SoloAvisaElCierreQueDevuelveElContadorACeroYEnOrdenDeAlta) {
  auto dueno = Sujeto();  // any object stands for the owner
  IInterfaz* d = dueno.get();
  auto s = Sujeto(d);
  std::vector<int> orden;
  auto a = std::make_shared<TObservadorPrueba>();
  auto b = std::make_shared<TObservadorPrueba>();
  a->alActualizar = [&] { orden.push_back(1); };
  b->alActualizar = [&] { orden.push_back(2); };
  s->Adjuntar(a);
  s->Adjuntar(b);
  s->IniciarCambios();
  s->IniciarCambios();
  s->TerminarCambios();
  EXPECT_TRUE(orden.empty());
  s->TerminarCambios();
  EXPECT_EQ(orden, std::vector<int>({1, 2}));
  // Each observer receives the subject's owner, here d, once per update.
  EXPECT_EQ(a->duenos, std::vector<IInterfaz*>({d}));
}

// CambioGlobal is shared by every subject. Closing b leaves it at 1, so b notifies nobody. Only
// a's close, which brings it to 0, notifies, and then only a's own observer.
TEST_F(TSujetoTest, ElContadorEsComunATodosLosSujetos) {
  auto a = Sujeto(), b = Sujeto();
  auto oa = std::make_shared<TObservadorPrueba>(), ob = std::make_shared<TObservadorPrueba>();
  a->Adjuntar(oa);
  b->Adjuntar(ob);
  a->IniciarCambios();
  b->IniciarCambios();
  b->TerminarCambios();
  a->TerminarCambios();
  EXPECT_EQ(oa->Llamadas(), 1);
  EXPECT_EQ(ob->Llamadas(), 0);
}

// Each DescartarCambios lowers the counter by one (2 to 1 to 0) and never notifies, even when the
// count reaches zero.
TEST_F(TSujetoTest, DescartarCambiosBajaElContadorSinAvisar) {
  auto s = Sujeto();
  auto o = std::make_shared<TObservadorPrueba>();
  s->Adjuntar(o);
  s->IniciarCambios();
  s->IniciarCambios();
  s->DescartarCambios();
  EXPECT_EQ(CambioGlobal, 1);
  s->DescartarCambios();
  EXPECT_EQ(CambioGlobal, 0);
  EXPECT_EQ(o->Llamadas(), 0);
}

// Notificar converts each entry of the list to an observer. A plain subject placed in a shared
// list fails that conversion and throws EConversionInterfaz.
TEST_F(TSujetoTest, UnaListaCompartidaConAlgoQueNoObservaEsErrorDeInterfaz) {
  auto s = Sujeto();
  auto lista = std::make_shared<TListaObservadores>();
  lista->push_back(Sujeto());
  s->FijarObservadores(lista);
  EXPECT_THROW(s->Notificar(), EConversionInterfaz);
}

// TCambios opens a bracket when built and closes it when destroyed.
TEST_F(TSujetoTest, ElCorcheteSeCierraSinAvisarCuandoSaleUnaExcepcion) {
  auto s = Sujeto();
  auto o = std::make_shared<TObservadorPrueba>();
  s->Adjuntar(o);
  EXPECT_THROW(
      {
        TCambios cambios(*s);
        throw std::runtime_error("falla");
      },
      std::runtime_error);
  // When an exception unwinds the bracket, the counter returns to 0 without notifying.
  EXPECT_EQ(CambioGlobal, 0);
  EXPECT_EQ(o->Llamadas(), 0);
  { TCambios cambios(*s); }
  // A normal scope exit closes the bracket and notifies once.
  EXPECT_EQ(o->Llamadas(), 1);
}
