#pragma once

namespace vellomar {

class Transform;
class UILevels;

// The level selection "LevelSelect", shown while UIStates::LevelSelect is on: a header with
// "BackButton" (to the menu) and the world's number, and a five by five grid ("Levels") of
// level buttons cloned from "LevelTemplate" and named "Level1" to "Level25", each with its
// number, three stars ("Stars/Star1".."Star3") and a lock shown while it is closed. Built
// inactive under `parent` (the canvas's full-screen layer).
UILevels& BuildLevelSelectScreen(Transform& parent);

}  // namespace vellomar
