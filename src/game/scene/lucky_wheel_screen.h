#pragma once

namespace vellomar {

class Transform;
class UILuckyWheel;
class UIStateAsset;

// The lucky wheel, a popup shown while `state` is on: a disc of `slotCount` slots (each with
// its picture and "X" amount) under a fixed pointer at the top, the free spins left, the spin
// button "BtnSpin" and a close button "BtnCloseLuckyWheel". The disc ("WheelRoot/Disc") turns
// clockwise to the drawn slot in kSpinSeconds; the turn's end grants the reward. Built
// inactive under `parent`.
UILuckyWheel& BuildLuckyWheelScreen(Transform& parent, const UIStateAsset& state, int slotCount);

namespace LuckyWheelLayout {
inline constexpr float kSpinSeconds = 4.5f;
inline constexpr int kFullTurns = 5;
// The disc's rotation that puts slot `slot` of `slotCount` under the pointer at the top.
float RestingRotation(int slot, int slotCount);
}  // namespace LuckyWheelLayout

}  // namespace vellomar
