// A steady canvas frame allocates nothing: the screens put hundreds of nodes on the canvas, drawn
// every frame. This test program counts every allocation made through operator new while a
// counting scope is open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every form that pairs with the plain deletes below (the nothrow ones serve std::stable_sort's
// buffer), so no memory from one allocator is handed to another's free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace vellomar {
namespace {

// The allocations made while it lives.
class AllocationCount {
 public:
  AllocationCount() : _start(allocations.load()) { counting = true; }
  ~AllocationCount() { counting = false; }
  long Made() const { return allocations.load() - _start; }

 private:
  long _start;
};

// Draws nothing but counts what it is asked to draw, without allocating.
class CountingRenderer final : public Renderer {
 public:
  int rects = 0;
  int texts = 0;

  int Width() const override { return 1080; }
  int Height() const override { return 1920; }
  bool Draws() const override { return true; }
  void BeginFrame(const Color&) override {}
  void DrawSprite(const Sprite&, Vec2, Vec2, float, const Color&) override { ++rects; }
  void FillRect(Vec2, Vec2, const Color&) override { ++rects; }
  void DrawLine(Vec2, Vec2, float, const Color&) override {}
  void DrawText(std::string_view, Vec2, float, const Color&, TextAlign) override { ++texts; }
  Vec2 MeasureText(std::string_view text, float pixelSize) override {
    return {pixelSize * 0.5f * static_cast<float>(text.size()), pixelSize};
  }
  void EndFrame() override {}
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
};

TEST(CanvasAllocationTest, TheCountingHookSeesAnAllocation) {
  const AllocationCount count;
  const auto made = std::make_unique<std::string>(100, 'x');
  EXPECT_GE(count.Made(), 1);
}

// Screens of panels holding rows of buttons with labels, some hidden, some graphics disabled:
// a whole frame with the canvas drawn, once warm, makes no allocation.
TEST(CanvasAllocationTest, ASteadyFrameOfABusyCanvasAllocatesNothing) {
  UiTestScene ui;
  CountingRenderer renderer;
  SpriteAtlas atlas(64);
  RenderSystem::Install(ui.scene, renderer, atlas);
  // The camera and the canvas join the render system when they are enabled.
  for (Component* joining : {static_cast<Component*>(ui.camera), static_cast<Component*>(ui.canvas)}) {
    joining->SetEnabled(false);
    joining->SetEnabled(true);
  }
  int shownImages = 0;
  int shownTexts = 0;
  for (int screen = 0; screen < 4; ++screen) {
    GameObject& panel = ui.Element("Panel" + std::to_string(screen), {0.f, 0.f}, {1000.f, 1800.f});
    panel.AddComponent<Image>();
    const bool shown = screen != 3;
    panel.SetActive(shown);
    shownImages += shown;
    for (int row = 0; row < 40; ++row) {
      Button& button =
          ui.MakeButton("Row" + std::to_string(row), {0.f, 850.f - 42.f * static_cast<float>(row)},
                        {900.f, 40.f}, &panel.transform());
      GameObject& label = ui.Element("Label", {0.f, 0.f}, {900.f, 40.f}, &button.transform());
      Text& text = label.AddComponent<Text>();
      text.SetText("A label long enough to live outside the string " + std::to_string(row));
      // A second graphic on the same node, switched off on every other row.
      Image& badge = label.AddComponent<Image>();
      badge.SetEnabled(row % 2 == 0);
      shownImages += shown ? 1 + (row % 2 == 0) : 0;
      shownTexts += shown;
    }
  }
  ui.RunFrames(3);

  renderer.rects = renderer.texts = 0;
  {
    const AllocationCount count;
    ui.RunFrames(10);
    EXPECT_EQ(count.Made(), 0);
  }
  // The frames drew the canvas: every shown graphic, ten times.
  EXPECT_EQ(renderer.rects, 10 * shownImages);
  EXPECT_EQ(renderer.texts, 10 * shownTexts);
  ui.scene.DestroyAll();
}

}  // namespace
}  // namespace vellomar
