/*
 * Builds the backdrop, cards and buttons of the match screens from plain square pictures. Depth
 * comes from a darker copy of the colour that shows as a strip under the lighter face.
 */
#include "game/scene/match_screens_style.h"

#include "game/scene/screen_builder.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace vellomar::MatchScreensStyle {

using namespace ScreenBuilder;

namespace {
constexpr float kLip = 12.f;
Color Darker(Color color) { return {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a}; }
}  // namespace

Image& Backdrop(Transform& parent) {
  GameObject& object = Stretch("Backdrop", parent);
  return Picture(object, "square", kBackdrop);
}

Transform& Card(Transform& parent, Vec2 position, Vec2 size) {
  // The edge is made before the card, has the same size and sits kLip lower, so only its bottom 12
  // units show.
  GameObject& edge = Element("CardEdge", parent, position + Vec2{0.f, -kLip}, size);
  Picture(edge, "square", Darker(kCard)).SetRaycastTarget(false);
  GameObject& card = Element("Card", parent, position, size);
  Picture(card, "square", kCard);
  return card.transform();
}

Button& CaptionButton(const char* name, Transform& parent, Vec2 position, Vec2 size, Color face,
                      const char* key) {
  // The button's own picture is the lip; its face sits on it and takes the state colours, so
  // hiding the button hides both.
  Button& button = FaceButton(name, parent, position, size, Darker(face));
  GameObject& faceObject = Stretch("Face", button.transform());
  // The face is 12 units shorter than the button and raised by 6, so the tops meet and the lip
  // shows below. At height 150 the face is 138 high and spans -63 to 75.
  RectOf(faceObject).SetSizeDelta({0.f, -kLip});
  RectOf(faceObject).SetAnchoredPosition({0.f, kLip / 2.f});
  Image& faceImage = Picture(faceObject, "square", face);
  faceImage.SetRaycastTarget(false);
  button.SetTargetGraphic(&faceImage);
  LocalizedLabel("Label", faceObject.transform(), key, kButtonTextSize, Color::White());
  return button;
}

}  // namespace vellomar::MatchScreensStyle
