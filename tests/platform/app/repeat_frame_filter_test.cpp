#include "platform/app/repeat_frame_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sprite_atlas.h"

namespace vellomar {
namespace {

// The window's renderer as the filter sees it: what reached it, call by call.
class CallLog final : public Renderer {
 public:
  int Width() const override { return width; }
  int Height() const override { return 200; }
  bool Draws() const override { return true; }
  void BeginFrame(const Color&) override { calls.push_back("begin"); }
  void DrawSprite(const Sprite& sprite, Vec2 center, Vec2, float, const Color&) override {
    calls.push_back("sprite " + std::to_string(sprite.id) + "@" + std::to_string(sprite.x) + "," +
                    std::to_string(sprite.width) + " at " + std::to_string(static_cast<int>(center.x)));
  }
  void FillRect(Vec2, Vec2, const Color&) override { calls.push_back("rect"); }
  void DrawLine(Vec2, Vec2, float, const Color&) override { calls.push_back("line"); }
  void DrawText(std::string_view text, Vec2, float, const Color&, TextAlign) override {
    calls.push_back("text " + std::string(text));
  }
  Vec2 MeasureText(std::string_view, float) override { return {}; }
  void EndFrame() override {
    calls.push_back("end");
    ++frames;
  }
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }

  std::vector<std::string> calls;
  int frames = 0;
  int width = 100;
};

class RepeatFrameFilterTest : public ::testing::Test {
 public:
  // The menu's frame: a sprite, a sliced part of it, a panel, a line and two labels.
  void MenuFrame(const std::string& label = "Play", float spriteX = 50.f, Color clear = Color::Black()) {
    filter.BeginFrame(clear);
    filter.DrawSprite(sprite, {spriteX, 40.f}, {10.f, 10.f}, 0.f, Color::White());
    Sprite part = sprite;
    part.x += 2;
    part.width -= 4;
    filter.DrawSprite(part, {20.f, 40.f}, {6.f, 10.f}, 0.f, Color::White());
    filter.FillRect({0.f, 0.f}, {30.f, 30.f}, Color{0.f, 0.f, 1.f, 0.5f});
    filter.DrawLine({0.f, 0.f}, {9.f, 9.f}, 2.f, Color::White());
    filter.DrawText(label, {5.f, 5.f}, 24.f, Color::White(), TextAlign::Center);
    filter.DrawText("Shop", {5.f, 50.f}, 24.f, Color::White(), TextAlign::Left);
    filter.EndFrame();
  }

  SpriteAtlas atlas{256};
  const Sprite sprite =
      atlas.AddGenerated("button", 16, 8, [](int, int, int, int) { return Color::White(); });
  CallLog window;
  RepeatFrameFilter filter{window, atlas};
};

TEST_F(RepeatFrameFilterTest, ARepeatedFrameIsNotDrawnAgainAndADrawnOneReachesTheWindowCallByCall) {
  MenuFrame();
  ASSERT_TRUE(filter.presentedLastFrame());
  const std::vector<std::string> expected = {
      "begin",
      "sprite " + std::to_string(sprite.id) + "@" + std::to_string(sprite.x) + ",16 at 50",
      "sprite " + std::to_string(sprite.id) + "@" + std::to_string(sprite.x + 2) + ",12 at 20",
      "rect",
      "line",
      "text Play",
      "text Shop",
      "end"};
  EXPECT_EQ(window.calls, expected);
  for (int i = 0; i < 30; ++i) MenuFrame();
  EXPECT_FALSE(filter.presentedLastFrame());
  EXPECT_EQ(window.frames, 1);
  EXPECT_EQ(filter.framesSkipped(), 30);
}

TEST_F(RepeatFrameFilterTest, AnyChangeOfTheFrameOrOfWhatItIsDrawnFromIsDrawn) {
  struct Case {
    const char* what;
    void (*change)(RepeatFrameFilterTest&);
  };
  const Case cases[] = {
      {"a label's text", [](RepeatFrameFilterTest& t) { t.MenuFrame("Plays"); }},
      {"a sprite moved", [](RepeatFrameFilterTest& t) { t.MenuFrame("Play", 51.f); }},
      {"the clear colour", [](RepeatFrameFilterTest& t) { t.MenuFrame("Play", 50.f, Color::White()); }},
      {"the window's size",
       [](RepeatFrameFilterTest& t) {
         t.window.width = 120;
         t.MenuFrame();
       }},
      {"the atlas's pixels",
       [](RepeatFrameFilterTest& t) {
         t.atlas.AddGenerated("button", 16, 8, [](int, int, int, int) { return Color::Black(); });
         t.MenuFrame();
       }},
      {"the screen spoiled",
       [](RepeatFrameFilterTest& t) {
         t.filter.Invalidate();
         t.MenuFrame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFrame();  // back to the menu as it was (drawn when the case before changed it)
    MenuFrame();
    ASSERT_FALSE(filter.presentedLastFrame());
    const int before = window.frames;
    c.change(*this);
    EXPECT_TRUE(filter.presentedLastFrame());
    EXPECT_EQ(window.frames, before + 1);
    window.width = 100;
  }
}

}  // namespace
}  // namespace vellomar
