#pragma once

#include <string>

namespace vellomar {

class Button;
class GameObject;
class Image;
class Reward;
class Text;

// Small steps the shop's rows and popup share.

// "x{0}": an amount or a price as the shop shows it.
std::string TimesLabel(int value);
// Sets the label only when its text changes, so a refresh formats and stores nothing new.
void SetLabel(Text* label, const std::string& text);
void SetShown(GameObject* object, bool shown);
// Shows and enables (or hides) the button's object.
void SetButton(Button* button, bool shown, bool enabled);
// The item's picture from the scene's atlas; an image without a sprite keeps its colour.
void ShowSkin(Image* image, const Reward& item);

}  // namespace vellomar
