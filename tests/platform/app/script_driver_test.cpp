/*
 * Scripts written as text are run by a ScriptDriver against a real UI scene, and the checks look
 * at the result, the failure text, the frame count and what happened to buttons, labels, sounds
 * and pointer handlers. Splitting a line into words is checked on its own, without a scene. Within
 * one test the driver and the scene are shared by successive runs, so clicks, a playing sound or
 * an added command carry over from one script to the next. A failing command yields "name:line:
 * command: reason", where the line counts from 1 and includes comment lines.
 */
#include "platform/app/script_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

struct LineCase {
  const char* text;
  std::vector<std::string> words;  // empty: no command
  bool malformed;
};

const LineCase kLines[] = {
    {"frames 10", {"frames", "10"}, false},
    {"   click   Menu/Play  ", {"click", "Menu/Play"}, false},
    {"expect text Title \"Level 1 - 5\"", {"expect", "text", "Title", "Level 1 - 5"}, false},
    {"expect text Title \"say \\\"hi\\\" \\\\ bye\"",
     {"expect", "text", "Title", "say \"hi\" \\ bye"},
     false},
    {"expect text Title \"\"", {"expect", "text", "Title", ""}, false},
    {"# a comment", {}, false},
    {"", {}, false},
    {"expect text Title \"open", {}, true},
};

TEST(ScriptLineTest, LinesSplitIntoWords) {
  for (const LineCase& c : kLines) {
    const ParsedScriptLine parsed = ParseScriptLine(c.text, "t.script", 7);
    EXPECT_EQ(!parsed.error.empty(), c.malformed) << c.text;
    // This branch covers two different results: a line with nothing to run, which has no error,
    // and an unclosed quote, which has one. Neither may leave a command behind.
    if (c.words.empty()) {
      EXPECT_FALSE(parsed.command.has_value()) << c.text;
    } else {
      ASSERT_TRUE(parsed.command.has_value()) << c.text;
      EXPECT_EQ(parsed.command->words, c.words) << c.text;
      EXPECT_EQ(parsed.command->line, 7);
    }
  }
}

// The real scene, canvas and event system, driven by scripts given as text.
class ScriptDriverTest : public ::testing::Test {
 protected:
  ScriptResult Run(const std::string& text) {
    // The context is built anew for each run but refers to the same scene and loop, so objects a
    // test made or changed earlier stay visible to later scripts.
    ScriptContext context{_ui.scene, _ui.loop};
    return _driver.RunText(text, "test.script", context);
  }
  // Counts the clicks of a button by registering on it.
  int* CountClicks(Button& button) {
    // Each count has its own allocation because the handler keeps a bare pointer to it. Growing
    // the vector moves the unique_ptrs, not the ints, so counters handed out earlier stay valid.
    _counters.push_back(std::make_unique<int>(0));
    int* counter = _counters.back().get();
    button.onClick.Register(Handler<>::Lambda([counter] { ++*counter; }));
    return counter;
  }

  // Declared first, so it exists before the scene and the driver are built and is destroyed after
  // them.
  LogCapture _log;
  UiTestScene _ui;
  ScriptDriver _driver;
  std::vector<std::unique_ptr<int>> _counters;
};

// A button can be named by its path or by its name alone: "Menu/Play" and "Play" reach the same
// one, hence two clicks on Play and one on Quit.
TEST_F(ScriptDriverTest, ClickPressesTheButtonThroughTheEventSystem) {
  GameObject& menu = _ui.Element("Menu", {0.f, 0.f}, {800.f, 800.f});
  int* play = CountClicks(_ui.MakeButton("Play", {0.f, 200.f}, {300.f, 100.f}, &menu.transform()));
  int* quit = CountClicks(_ui.MakeButton("Quit", {0.f, -200.f}, {300.f, 100.f}, &menu.transform()));
  EXPECT_TRUE(Run("click Menu/Play\nclick Play\nclick Quit\n").ok);
  EXPECT_EQ(*play, 2);
  EXPECT_EQ(*quit, 1);
}

struct ClickFailure {
  const char* name;
  const char* script;
  const char* reason;
};

const ClickFailure kClickFailures[] = {
    {"missing", "click Nowhere", "no active object 'Nowhere'"},
    {"inactive", "click Hidden", "no active object 'Hidden'"},
    {"covered", "click Under", "'Under' is covered by 'Cover'"},
    {"disabled", "click Disabled", "'Disabled' is not interactable"},
    {"not_clickable", "click Plain", "'Plain' takes no clicks"},
};

class ScriptClickFailureTest : public ScriptDriverTest, public ::testing::WithParamInterface<ClickFailure> {};

// Each object is placed apart from the others, except that Cover (400 by 400) lies over Under (200
// by 200) at the same centre. Every script therefore has a single reason to fail, and the count on
// Under proves that a covered button gets no click at all.
TEST_P(ScriptClickFailureTest, ClickThatAFingerCouldNotMakeFailsTheRun) {
  _ui.MakeButton("Hidden", {300.f, 600.f}, {100.f, 100.f}).gameObject().SetActive(false);
  int* under = CountClicks(_ui.MakeButton("Under", {0.f, 0.f}, {200.f, 200.f}));
  _ui.Element("Cover", {0.f, 0.f}, {400.f, 400.f}).AddComponent<Image>();
  _ui.MakeButton("Disabled", {-300.f, 600.f}, {100.f, 100.f}).SetInteractable(false);
  _ui.Element("Plain", {300.f, -600.f}, {100.f, 100.f}).AddComponent<Image>();

  const ScriptResult result = Run(std::string("frames 1\n") + GetParam().script + "\nframes 1\n");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.exitCode(), 1);
  EXPECT_EQ(result.failure, std::string("test.script:2: ") + GetParam().script + ": " + GetParam().reason);
  EXPECT_TRUE(_log.Contains(LogLevel::Error, result.failure));
  EXPECT_EQ(*under, 0);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ScriptClickFailureTest, ::testing::ValuesIn(kClickFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptDriverTest, ExpectationsPassOrStopTheRunNamingTheLine) {
  Text& label = _ui.Element("Stage", {0.f, 0.f}, {400.f, 100.f}).AddComponent<Text>();
  label.SetText("1 - 5");
  _ui.Element("Popup", {0.f, 0.f}, {10.f, 10.f}).SetActive(false);

  struct Case {
    const char* line;
    const char* reason;  // empty: passes
  };
  // An inactive object is still found by expectations: Popup fails the text check for having no
  // label, not for being missing. That differs from click, which only accepts active objects. A
  // negative time is answered with the usage, while 1e12 is a readable number that is refused for
  // its size.
  const Case cases[] = {
      {"expect text Stage \"1 - 5\"", ""},
      {"expect text Stage \"1 - 6\"", "'Stage' shows \"1 - 5\""},
      {"expect text Popup x", "'Popup' has no text label"},
      {"expect active Stage", ""},
      {"expect inactive Popup", ""},
      {"expect active Popup", "'Popup' is inactive"},
      {"expect inactive Stage", "'Stage' is active"},
      {"expect active Missing", "no object 'Missing'"},
      {"expect colour Stage red", "unknown expectation \"colour\""},
      {"expect", "expect needs a kind"},
      {"fly away", "unknown command \"fly\""},
      {"frames many", "usage: frames N"},
      {"seconds -1", "usage: seconds S"},
      {"seconds 1e12", "more seconds than a run can take"},
  };
  for (const Case& c : cases) {
    const ScriptResult result = Run(std::string("# first line\n") + c.line + "\n");
    if (c.reason[0] == '\0') {
      EXPECT_TRUE(result.ok) << c.line << ": " << result.failure;
    } else {
      EXPECT_EQ(result.failure, std::string("test.script:2: ") + c.line + ": " + c.reason);
    }
  }
}

TEST_F(ScriptDriverTest, SoundExpectationsFollowTheSource) {
  GameObject& object = _ui.scene.CreateObject("Beep");
  AudioSource& source = object.AddComponent<AudioSource>();
  // 22050 samples on one channel at 22050 samples per second make exactly one second, which is why
  // waiting 1.1 seconds below is enough for the sound to end.
  source.SetClip(std::make_shared<const AudioClip>("beep", 22050, 1, std::vector<int16_t>(22050, 1000)));
  // Without an audio source an object is neither silent nor playing; the expectation has to fail
  // with a reason of its own.
  _ui.scene.CreateObject("Mute");
  EXPECT_TRUE(Run("expect silent Beep\n").ok);
  EXPECT_EQ(Run("expect playing Beep\n").failure, "test.script:1: expect playing Beep: 'Beep' is silent");
  source.Play();
  EXPECT_TRUE(Run("expect playing Beep\n").ok);
  EXPECT_EQ(Run("expect silent Beep\n").failure, "test.script:1: expect silent Beep: 'Beep' is playing");
  EXPECT_EQ(Run("expect playing Mute\n").failure,
            "test.script:1: expect playing Mute: 'Mute' has no audio source");
  EXPECT_TRUE(Run("seconds 1.1\nexpect silent Beep\n").ok);  // the one-second clip has ended
}

TEST_F(ScriptDriverTest, FailureOrQuitStopsTheScript) {
  // The frame count is global and not reset here, so only differences from this start are
  // compared.
  const int64_t start = Time::frameCount();
  EXPECT_FALSE(Run("frames 2\nbogus\nframes 5\n").ok);
  // Two frames ran before the unknown command, and the five after it did not. The next script adds
  // one frame before quit, making 3, and half a second adds 30, making 33. Unlike a failure, quit
  // leaves the result ok.
  EXPECT_EQ(Time::frameCount() - start, 2);
  EXPECT_TRUE(Run("frames 1\nquit\nframes 5\n").ok);
  EXPECT_EQ(Time::frameCount() - start, 3);
  EXPECT_TRUE(Run("seconds 0.5\n").ok);  // 30 steps of 1/60 s
  EXPECT_EQ(Time::frameCount() - start, 33);
}

TEST_F(ScriptDriverTest, AddedExpectationKindsAndCommandsRunFromTheTable) {
  int value = 3;
  // The handlers hold a reference to a local variable while the driver belongs to the fixture, so
  // they may only run before this test body returns.
  _driver.RegisterExpectation("value", "expect value N", [&value](const ScriptCommand& c, ScriptContext&) {
    // The word "expect" is not counted as an argument: in "expect value 3", argument 0 is "value"
    // and argument 1 is "3". The number is compared as text, so "03" would not match.
    if (c.argumentCount() != 2) return CommandOutcome::Fail("usage: expect value N");
    return std::to_string(value) == c.argument(1) ? CommandOutcome::Done()
                                                  : CommandOutcome::Fail("value is " + std::to_string(value));
  });
  _driver.RegisterCommand("bump", "bump", [&value](const ScriptCommand&, ScriptContext&) {
    ++value;
    return CommandOutcome::Done();
  });
  EXPECT_TRUE(Run("expect value 3\nbump\nexpect value 4\n").ok);
  EXPECT_EQ(Run("expect value 9\n").failure, "test.script:1: expect value 9: value is 4");
  EXPECT_TRUE(_driver.HasExpectation("value"));
  EXPECT_EQ(_driver.UsageOf("bump"), "bump");
}

// Writes down the drag events an input area takes.
class DragRecorder : public Cloneable<DragRecorder>,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
 public:
  std::vector<float> dragFractions;
  bool down = false;
  bool up = false;
  void OnPointerDown(const PointerEventData&) override { down = true; }
  // Dividing by the screen width gives the same 0 to 1 scale that the drag and move commands use,
  // so positions can be compared whatever the screen size.
  void OnDrag(const PointerEventData& e) override { dragFractions.push_back(e.position.x / Screen::width()); }
  void OnPointerUp(const PointerEventData&) override { up = true; }
};

TEST_F(ScriptDriverTest, DragMovesAPressedPointerStepByStep) {
  GameObject& area = _ui.Element("Input", {0.f, 0.f}, {1080.f, 1920.f});
  area.AddComponent<Image>();
  auto& recorder = area.AddComponent<DragRecorder>();
  const int64_t start = Time::frameCount();
  // Going from 0.1 to 0.6 in 5 steps moves 0.1 per frame, so the drags are seen at 0.2, 0.3, 0.4,
  // 0.5 and 0.6. The pressed point itself is not reported as a drag.
  ASSERT_TRUE(Run("drag 0.1 0.5 0.6 0.5 5\n").ok);
  EXPECT_TRUE(recorder.down);
  EXPECT_TRUE(recorder.up);
  EXPECT_EQ(Time::frameCount() - start, 5);
  ASSERT_EQ(recorder.dragFractions.size(), 5u);
  // The steps are computed in floating point, hence the small tolerance.
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(recorder.dragFractions[i], 0.1f + 0.1f * (i + 1), 1e-4f);

  recorder.dragFractions.clear();
  recorder.down = recorder.up = false;
  // The same gesture in separate commands. Releasing where the pointer already is adds no second
  // drag, so the single move to 0.7 is all that is recorded.
  ASSERT_TRUE(Run("press 0.2 0.5\nmove 0.7 0.5\nrelease 0.7 0.5\n").ok);
  EXPECT_TRUE(recorder.down);
  EXPECT_EQ(recorder.dragFractions, std::vector<float>{0.7f});
  EXPECT_TRUE(recorder.up);
}

TEST_F(ScriptDriverTest, KeysNavigateAndSubmit) {
  int* first = CountClicks(_ui.MakeButton("First", {0.f, 200.f}, {300.f, 100.f}));
  int* second = CountClicks(_ui.MakeButton("Second", {0.f, -200.f}, {300.f, 100.f}));
  // Tab selects First, down moves to Second and enter clicks it; up returns to First and space
  // clicks that. One click each shows that both keys submit and that the arrows moved the
  // selection.
  EXPECT_TRUE(Run("key tab\nkey down\nkey enter\nkey up\nkey space\n").ok);
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(*second, 1);
  EXPECT_EQ(Run("key f1\n").failure,
            "test.script:1: key f1: usage: key up|down|left|right|tab|shift-tab|enter|space|escape");
}

TEST_F(ScriptDriverTest, ScreenshotNeedsARunThatDraws) {
  EXPECT_EQ(Run("screenshot out.png\n").failure,
            "test.script:1: screenshot out.png: this run draws nothing, so it can take no screenshot");
}

// Only a readable regular file of bounded size is run; anything else fails naming the file,
// before a single command ran.
TEST_F(ScriptDriverTest, ScriptFilesThatAreNotBoundedRegularFilesAreRefused) {
  TempDirectory folder;
  // Binary mode keeps newlines as single bytes, so the file sizes below are exact.
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
  };
  // "echo x" and its newline take 7 bytes, and the rest is one long comment line, giving a file of
  // exactly the limit. That size is still accepted; one more "#" makes it too big.
  const std::string atLimit = "echo x\n" + std::string(ScriptDriver::kMaxScriptBytes - 7, '#');
  struct FileCase {
    std::filesystem::path file;
    const char* failure;  // empty: the script runs
  };
  // The device entry matters because /dev/zero never reaches an end: it has to be refused by its
  // type, before any attempt to read it whole.
  const FileCase cases[] = {
      {write("ok.script", "frames 1\nquit\n"), ""},
      {write("limit.script", atLimit), ""},
      {write("big.script", atLimit + "#"), "bytes, more than the limit of 1048576"},
      {folder.path(), "the script is not a regular file"},
      {"/dev/zero", "the script is not a regular file"},
      {folder / "missing.script", "the script does not exist"},
  };
  for (const FileCase& c : cases) {
    ScriptContext context{_ui.scene, _ui.loop};
    const ScriptResult result = _driver.RunFile(c.file, context);
    const std::string expected = c.failure;
    EXPECT_EQ(result.ok, expected.empty()) << c.file << ": " << result.failure;
    if (!expected.empty()) {
      // Searching backwards from position 0 can only match at the start, so this checks that the
      // message begins with the file's path.
      EXPECT_EQ(result.failure.rfind(c.file.string() + ": ", 0), 0u) << result.failure;
      EXPECT_NE(result.failure.find(expected), std::string::npos) << result.failure;
      EXPECT_EQ(result.exitCode(), 1);
    }
  }
}

}  // namespace
}  // namespace vellomar
