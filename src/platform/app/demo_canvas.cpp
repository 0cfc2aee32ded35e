/*
 * Builds a small demo interface in code: a canvas with a click sound and two panels, one shown at
 * a time. Each panel has a heading and a button, and the DemoPanelSwitch on that button hides its
 * own panel and shows the other. Both panels are made before the switches are filled in, because
 * each switch points to both.
 */
#include "platform/app/demo_canvas.h"

#include <string>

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

namespace vellomar {
namespace {

// Shows `show` and hides `hide` when its button is clicked, with the click sound.
class DemoPanelSwitch final : public Cloneable<DemoPanelSwitch> {
 public:
  // None of these is owned. They are set after the component is added, and Switch skips those left
  // null.
  GameObject* show = nullptr;
  GameObject* hide = nullptr;
  AudioSource* clickSound = nullptr;

  void Awake() override {
    // The Button has to be on the object before this runs, or clicks are never heard; SwitchButton
    // adds it before the switch is attached.
    if (auto* button = gameObject().GetComponent<Button>())
      button->onClick.Register<&DemoPanelSwitch::Switch>(*this);
  }
  void OnDestroy() override {
    // Undoes Awake's registration, so the button doesn't keep calling a destroyed component.
    if (auto* button = gameObject().GetComponent<Button>())
      button->onClick.Unregister<&DemoPanelSwitch::Switch>(*this);
  }
  // A new reference field must be added here as well, or it is not passed through the context on
  // cloning.
  void RemapReferences(const CloneContext& context) override {
    context.Remap(show);
    context.Remap(hide);
    context.Remap(clickSound);
  }

 private:
  void Switch() {
    if (clickSound != nullptr) clickSound->Play();
    // In the demo this hides the panel holding the clicked button, so the rest of Switch runs
    // under an inactive parent.
    if (hide != nullptr) hide->SetActive(false);
    if (show != nullptr) show->SetActive(true);
  }
};

// The cast is unchecked: it holds only for objects made with CreateObjectWith<RectTransform>, as
// Element and Label make them.
RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Element(Scene& scene, const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
  GameObject& object = scene.CreateObjectWith<RectTransform>(name, &parent);
  Rect(object).SetSizeDelta(size);
  Rect(object).SetAnchoredPosition(position);
  return object;
}

// A label filling its parent.
Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text, int size) {
  GameObject& object = scene.CreateObjectWith<RectTransform>(name, &parent);
  Rect(object).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Rect(object).SetSizeDelta({0.f, 0.f});
  Text& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(TextAnchor::MiddleCenter);
  // Keeps the caption out of raycasts, so that a click on it is left to the button behind.
  label.SetRaycastTarget(false);
  return label;
}

GameObject& Panel(Scene& scene, const std::string& name, Transform& canvas, const std::string& title,
                  Color tint) {
  // A strip over the lower part of the screen, so the demo's world stays in view.
  GameObject& panel = Element(scene, name, canvas, {0.f, -640.f}, {900.f, 420.f});
  panel.AddComponent<Image>().SetColor(tint);
  GameObject& heading = Element(scene, "Heading", panel.transform(), {0.f, 110.f}, {860.f, 120.f});
  Label(scene, "Title", heading.transform(), title, 64);
  return panel;
}

Button& SwitchButton(Scene& scene, const std::string& name, GameObject& panel, const std::string& caption) {
  // If positions are taken at the centres, the button spans y from -155 to -5 and the heading from
  // 50 to 170, so they don't overlap.
  GameObject& object = Element(scene, name, panel.transform(), {0.f, -80.f}, {480.f, 150.f});
  object.AddComponent<Image>().SetColor({0.95f, 0.75f, 0.25f, 1.f});
  Button& button = object.AddComponent<Button>();
  Label(scene, "Label", object.transform(), caption, 56).SetColor({0.1f, 0.1f, 0.15f, 1.f});
  return button;
}

}  // namespace

void BuildDemoCanvas(Scene& scene, const std::filesystem::path& assetRoot) {
  GameObject& canvasObject = scene.CreateObjectWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  Transform& canvas = canvasObject.transform();

  // The sound hangs from the canvas and not from a panel, so hiding a panel doesn't switch off the
  // object that is playing.
  GameObject& soundObject = scene.CreateObject("ClickSound", &canvas);
  AudioSource& click = soundObject.AddComponent<AudioSource>();
  click.SetClip(AudioClip::Load(assetRoot / "sounds" / "click.wav"));

  GameObject& panelA = Panel(scene, "PanelA", canvas, "Panel A", {0.12f, 0.2f, 0.45f, 0.85f});
  GameObject& panelB = Panel(scene, "PanelB", canvas, "Panel B", {0.35f, 0.15f, 0.4f, 0.85f});
  auto& toB = SwitchButton(scene, "ShowPanelB", panelA, "Next").gameObject().AddComponent<DemoPanelSwitch>();
  toB.show = &panelB;
  toB.hide = &panelA;
  toB.clickSound = &click;
  auto& toA = SwitchButton(scene, "ShowPanelA", panelB, "Back").gameObject().AddComponent<DemoPanelSwitch>();
  toA.show = &panelA;
  toA.hide = &panelB;
  toA.clickSound = &click;
  // Done last, so Panel B's contents are built while it is active and the demo opens on Panel A.
  panelB.SetActive(false);
}

}  // namespace vellomar
