#include "game/scene/demo_canvas.h"

#include <string>

#include "framework/core/log.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/state_preview.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_safe_area.h"
#include "ui_states/ui_state_asset.h"
#include "ui_states/ui_state_button_listeners.h"

namespace vellomar {
namespace {

// Plays the click sound when the button on its object is clicked.
class DemoClickSound final : public Cloneable<DemoClickSound> {
 public:
  AudioSource* sound = nullptr;

  void Awake() override {
    if (auto* button = gameObject().GetComponent<Button>())
      button->onClick.Register<&DemoClickSound::Play>(*this);
  }
  void OnDestroy() override {
    if (auto* button = gameObject().GetComponent<Button>())
      button->onClick.Unregister<&DemoClickSound::Play>(*this);
  }
  void RemapReferences(const CloneContext& context) override { context.Remap(sound); }

 private:
  void Play() {
    if (sound != nullptr) sound->Play();
  }
};

RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Element(Scene& scene, const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
  GameObject& object = scene.CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetSizeDelta(size);
  RectOf(object).SetAnchoredPosition(position);
  return object;
}

// A label filling its parent.
Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text, int size) {
  GameObject& object = scene.CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  RectOf(object).SetSizeDelta({0.f, 0.f});
  Text& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

// A panel shown while `state` is on.
GameObject& Panel(Scene& scene, const std::string& name, Transform& parent, const std::string& title,
                  Color tint, const UIStateAsset& state) {
  // A strip over the lower part of the screen, so the demo's world stays in view.
  GameObject& panel = Element(scene, name, parent, {0.f, 0.f}, {900.f, 420.f});
  RectOf(panel).SetAnchors({0.5f, 0.f}, {0.5f, 0.f});  // hangs on the safe bottom edge, whatever the screen
  RectOf(panel).SetAnchoredPosition({0.f, 300.f});
  panel.AddComponent<Image>().SetColor(tint);
  panel.AddComponent<UIPanel>().ActiveStates = {state};
  GameObject& heading = Element(scene, "Heading", panel.transform(), {0.f, 110.f}, {860.f, 120.f});
  Label(scene, "Title", heading.transform(), title, 64);
  return panel;
}

// A button that switches the UI state `opens` on, with the click sound.
void SwitchButton(Scene& scene, const std::string& name, GameObject& panel, const std::string& caption,
                  const UIStateAsset& opens, AudioSource& click) {
  GameObject& object = Element(scene, name, panel.transform(), {0.f, -80.f}, {480.f, 150.f});
  object.AddComponent<Image>().SetColor({0.95f, 0.75f, 0.25f, 1.f});
  object.AddComponent<Button>();
  object.AddComponent<UIActiveStateButtonListener>().State = opens;
  object.AddComponent<DemoClickSound>().sound = &click;
  Label(scene, "Label", object.transform(), caption, 56).SetColor({0.1f, 0.1f, 0.15f, 1.f});
}

}  // namespace

void BuildDemoCanvas(Scene& scene) {
  // Composed inactive: the UI canvas registers the panels when it wakes, so they must exist.
  GameObject& canvasObject = scene.CreateObjectWith<RectTransform>("Canvas");
  canvasObject.SetActive(false);
  canvasObject.AddComponent<Canvas>();
  Transform& canvas = canvasObject.transform();

  GameObject& soundObject = scene.CreateObject("ClickSound", &canvas);
  AudioSource& click = soundObject.AddComponent<AudioSource>();
  // Sounds are made at build time, outside the asset root of a run from the source tree.
  if (const auto file = Assets::SoundFile("click"))
    click.SetClip(AudioClip::Load(*file));
  else
    Log::Error("Sound click was not found");

  // The panels live in the part of the screen clear of notches and rounded corners.
  GameObject& safeArea = scene.CreateObjectWith<RectTransform>("SafeArea", &canvas);
  RectOf(safeArea).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  RectOf(safeArea).SetSizeDelta({0.f, 0.f});
  safeArea.AddComponent<UISafeArea>();

  const UIStateAsset stateA{"DemoA"};
  const UIStateAsset stateB{"DemoB"};
  Transform& area = safeArea.transform();
  GameObject& panelA = Panel(scene, "PanelA", area, "Panel A", {0.12f, 0.2f, 0.45f, 0.85f}, stateA);
  GameObject& panelB = Panel(scene, "PanelB", area, "Panel B", {0.35f, 0.15f, 0.4f, 0.85f}, stateB);
  SwitchButton(scene, "ShowPanelB", panelA, "Next", stateB, click);
  SwitchButton(scene, "ShowPanelA", panelB, "Back", stateA, click);

  // The two panels replace each other: one layer; A shows first.
  auto& states = canvasObject.AddComponent<UICanvas>();
  states.CanvasRoot = &canvas;
  states.LayeredStates = {StatePreview{"Demo", 0, {stateA, stateB}}};
  states.ActiveStates = {stateA};
  canvasObject.SetActive(true);
}

}  // namespace vellomar
