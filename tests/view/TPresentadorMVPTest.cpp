/*
 * Tests how TPresentadorMVP::Crear, FijarVista and FijarModelo wire together a model (a
 * TSujetoDelegado with nothing added) and a screen view that counts refreshes and presenter
 * assignments. Crear attaches the view to the model as an observer and tells the view its
 * presenter. Giving the same view again does nothing, and a different view takes over as the
 * observer. A null view detaches without clearing the old view's presenter. A model set later is
 * stored without attaching anything. Crear refuses, with EConversionInterfaz, both the plain base
 * presenter and a view that is not a screen view.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "IComponentePresentadorMVP.h"
#include "IVistaFormulario.h"
#include "TComponentePresentadorMVP.h"
#include "TSujeto.h"

namespace {

// A model: just a subject of its own.
class TModelo : public TSujetoDelegado {};

// A screen view that counts refreshes and keeps its presenter weakly.
class TVista : public IVistaFormulario, public IObservador {
 public:
  // Counts Actualizar calls made through the model's notifications.
  int actualizaciones = 0;
  // Counts FijarPresentador calls, so a test can show that a repeated view is not told again.
  int presentadoAveces = 0;
  // Held weakly: the view does not own its presenter, and lock() returns null once the presenter
  // is gone.
  std::weak_ptr<IComponentePresentadorMVP> presentador;
  void Actualizar(IInterfaz*) override { ++actualizaciones; }
  std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const override { return presentador.lock(); }
  void FijarPresentador(std::shared_ptr<IComponentePresentadorMVP> p) override {
    ++presentadoAveces;
    presentador = p;
  }
};

class TPresentadorFormulario : public TComponentePresentadorMVP {
 protected:
  // The protected constructor keeps the static_assert below true, so instances come only from
  // Crear.
  TPresentadorFormulario() = default;
};

// Only Crear makes presenters: a constructor has no counted reference to give
// its view.
static_assert(!std::is_default_constructible_v<TPresentadorMVP>);
static_assert(!std::is_default_constructible_v<TPresentadorFormulario>);

// A null observer list counts as zero observers.
int Observadores(const std::shared_ptr<TModelo>& modelo) {
  const auto lista = modelo->ObtenerObservadores();
  return lista ? int(lista->size()) : 0;
}

TEST(TPresentadorMVPTest, CreatingAttachesTheViewAndTellsItsPresenter) {
  auto modelo = std::make_shared<TModelo>();
  auto vista = std::make_shared<TVista>();
  auto presentador = TPresentadorMVP::Crear<TPresentadorFormulario>(modelo, vista);
  EXPECT_EQ(presentador->ObtenerModelo(), modelo);
  EXPECT_EQ(presentador->ObtenerVista(), vista);
  EXPECT_EQ(vista->ObtenerPresentador(), presentador);
  EXPECT_EQ(Observadores(modelo), 1);
  modelo->Notificar();
  EXPECT_EQ(vista->actualizaciones, 1);
}

// Setting the view it already has leaves the presenter count at 1 and the observer count at 1.
TEST(TPresentadorMVPTest, TheSameViewAgainChangesNothing) {
  auto modelo = std::make_shared<TModelo>();
  auto vista = std::make_shared<TVista>();
  auto presentador = TPresentadorMVP::Crear<TPresentadorFormulario>(modelo, vista);
  presentador->FijarVista(vista);
  EXPECT_EQ(vista->presentadoAveces, 1);
  EXPECT_EQ(Observadores(modelo), 1);
}

TEST(TPresentadorMVPTest, AnotherViewReplacesTheOldOneAsObserver) {
  auto modelo = std::make_shared<TModelo>();
  auto vieja = std::make_shared<TVista>(), nueva = std::make_shared<TVista>();
  auto presentador = TPresentadorMVP::Crear<TPresentadorFormulario>(modelo, vieja);
  presentador->FijarVista(nueva);
  modelo->Notificar();
  EXPECT_EQ(vieja->actualizaciones, 0);
  EXPECT_EQ(nueva->actualizaciones, 1);
  EXPECT_EQ(nueva->ObtenerPresentador(), presentador);
}

TEST(TPresentadorMVPTest, NoViewDetachesAndLeavesTheOldViewItsPresenter) {
  auto modelo = std::make_shared<TModelo>();
  auto vista = std::make_shared<TVista>();
  auto presentador = TPresentadorMVP::Crear<TPresentadorFormulario>(modelo, vista);
  // Detaching empties the model's observer list, but the old view still reports this presenter.
  presentador->FijarVista(nullptr);
  EXPECT_EQ(presentador->ObtenerVista(), nullptr);
  EXPECT_EQ(Observadores(modelo), 0);
  EXPECT_EQ(vista->ObtenerPresentador(), presentador);
  EXPECT_EQ(vista->presentadoAveces, 1);
}

TEST(TPresentadorMVPTest, AViewAlreadyObservingIsRefreshedOncePerNotification) {
  auto modelo = std::make_shared<TModelo>();
  auto vista = std::make_shared<TVista>();
  // The view observes the model before Crear runs. It is not added a second time, so one
  // notification gives exactly one refresh.
  modelo->Adjuntar(vista);
  auto presentador = TPresentadorMVP::Crear<TPresentadorFormulario>(modelo, vista);
  EXPECT_EQ(Observadores(modelo), 1);
  modelo->Notificar();
  EXPECT_EQ(vista->actualizaciones, 1);
}

TEST(TPresentadorMVPTest, WithoutAModelTheViewIsOnlyToldItsPresenter) {
  auto vista = std::make_shared<TVista>();
  auto presentador = TPresentadorMVP::Crear<TPresentadorFormulario>(nullptr, vista);
  EXPECT_EQ(vista->ObtenerPresentador(), presentador);
  // The model set afterwards is only stored: nothing is attached at this level.
  auto modelo = std::make_shared<TModelo>();
  presentador->FijarModelo(modelo);
  EXPECT_EQ(Observadores(modelo), 0);
}

TEST(TPresentadorMVPTest, GivingAViewToAPresenterThatIsNotAFormPresenterIsAnInterfaceError) {
  auto modelo = std::make_shared<TModelo>();
  // Crear without a template argument makes the base presenter, which cannot take a screen view.
  EXPECT_THROW(TPresentadorMVP::Crear(modelo, std::make_shared<TVista>()), EConversionInterfaz);
  // A view that is not a screen view is refused too.
  EXPECT_THROW(TPresentadorMVP::Crear<TPresentadorFormulario>(modelo, std::make_shared<TModelo>()),
               EConversionInterfaz);
}

}  // namespace
