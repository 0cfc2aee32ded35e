#include "platform/ui/back_key_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_test_scene.h"

namespace vellomar {
namespace {

// A screen with its back button and a popup over it with its close button.
class BackKeyButtonTest : public ::testing::Test {
 protected:
  BackKeyButtonTest() {
    _screenBack = &Make("ScreenBack", nullptr);
    _popup = &_ui.Element("Popup", {0.f, 0.f}, {800.f, 800.f});
    _popupClose = &Make("PopupClose", &_popup->transform());
    _ui.events->OnBack.Register(Handler<>::Lambda([this] { _pressed.push_back("OnBack"); }));
  }

  Button& Make(const std::string& name, Transform* parent) {
    Button& button = _ui.MakeButton(name, {0.f, -700.f}, {300.f, 150.f}, parent);
    button.gameObject().AddComponent<BackKeyButton>();
    button.onClick.Register(Handler<>::Lambda([this, name] { _pressed.push_back(name); }));
    return button;
  }
  void Back() { _ui.events->Key(NavigationKey::Cancel); }

  UiTestScene _ui;
  Button* _screenBack = nullptr;
  GameObject* _popup = nullptr;
  Button* _popupClose = nullptr;
  std::vector<std::string> _pressed;
};

TEST_F(BackKeyButtonTest, TheLatestActiveInteractableBackButtonIsPressed) {
  Back();  // the popup's close, activated last
  _popup->SetActive(false);
  Back();  // the screen's back
  _screenBack->SetInteractable(false);
  Back();  // none that can be pressed: the screens' hook
  _screenBack->SetInteractable(true);
  _popup->SetActive(true);  // shown again, it goes first again
  Back();
  EXPECT_EQ(_pressed, (std::vector<std::string>{"PopupClose", "ScreenBack", "OnBack", "PopupClose"}));
  EXPECT_TRUE(_ui.events->HandlesBack());
}

TEST(BackKeyButton, WithoutButtonsOrHookTheBackKeyIsNotHandled) {
  UiTestScene ui;
  EXPECT_FALSE(ui.events->HandlesBack());
  GameObject& close = ui.MakeButton("Close", {0.f, 0.f}, {200.f, 200.f}).gameObject();
  close.AddComponent<BackKeyButton>();
  EXPECT_TRUE(ui.events->HandlesBack());
  close.SetActive(false);
  EXPECT_FALSE(ui.events->HandlesBack());
}

}  // namespace
}  // namespace vellomar
