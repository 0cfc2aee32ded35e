#include "platform/app/replay_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_directory.h"

namespace vellomar {
namespace {

ReplayInput Input(ReplayInputKind kind) {
  ReplayInput input;
  input.kind = kind;
  return input;
}

constexpr std::string_view kHeader =
    "vellomar-replay 1\nseed 7\nclock 1766559021000000 3600\noption --level 1-1\nsteps fixed\n";

TEST(ReplayFileTest, EveryKindOfInputReadsBackAsWritten) {
  std::vector<ReplayInput> inputs;
  ReplayInput mouse = Input(ReplayInputKind::MouseDown);
  mouse.x = 270.f;
  mouse.y = -3.f;
  inputs.push_back(mouse);
  mouse.kind = ReplayInputKind::MouseMove;
  inputs.push_back(mouse);
  mouse.kind = ReplayInputKind::MouseUp;
  inputs.push_back(mouse);
  for (const auto kind :
       {ReplayInputKind::FingerDown, ReplayInputKind::FingerMove, ReplayInputKind::FingerUp}) {
    ReplayInput finger = Input(kind);
    finger.id = -4611686018427387904LL;  // SDL's finger ids are any 64-bit value
    finger.x = 0.1f + 0.2f;              // floats must come back to the same bits
    finger.y = 1.f / 3.f;
    inputs.push_back(finger);
  }
  ReplayInput key = Input(ReplayInputKind::KeyDown);
  key.code = 1073741903;  // the right arrow
  key.modifiers = 3;
  key.repeat = true;
  inputs.push_back(key);
  key.kind = ReplayInputKind::KeyUp;
  key.repeat = false;
  inputs.push_back(key);
  for (int change = 0; change < 5; ++change) {
    ReplayInput window = Input(ReplayInputKind::Window);
    window.code = change;
    inputs.push_back(window);
  }
  inputs.push_back(Input(ReplayInputKind::Quit));
  ReplayInput pad = Input(ReplayInputKind::PadDown);
  pad.code = 14;
  pad.id = 3;
  inputs.push_back(pad);
  pad.kind = ReplayInputKind::PadUp;
  inputs.push_back(pad);
  ReplayInput stick = Input(ReplayInputKind::PadStick);
  stick.x = -0.70710677f;
  stick.y = 1e-7f;
  stick.id = -1;
  inputs.push_back(stick);
  ReplayInput script = Input(ReplayInputKind::Script);
  script.text = "click \"Canvas/Play Button\"  # two blanks kept";
  inputs.push_back(script);

  std::string text(kHeader);
  for (size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].frame = static_cast<int64_t>(i / 2);
    text += "@" + std::to_string(inputs[i].frame) + " " + FormatReplayInput(inputs[i]) + "\n";
  }
  text += "end 40\n";
  const ParsedReplay parsed = ParseReplay(text, "run.replay");
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_EQ(parsed.replay->inputs, inputs);
  EXPECT_EQ(parsed.replay->seed, 7u);
  EXPECT_EQ(parsed.replay->clockStartMicroseconds, 1766559021000000);
  EXPECT_EQ(parsed.replay->utcOffsetSeconds, 3600);
  EXPECT_EQ(parsed.replay->options, (std::vector<std::string>{"--level", "1-1"}));
  EXPECT_EQ(parsed.replay->frames, 40);
}

TEST(ReplayFileTest, RecordedStepsRepeatAndAddUpToTheFrames) {
  const ParsedReplay parsed = ParseReplay(
      "vellomar-replay 1\nseed 0\nclock 0 0\nsteps recorded\nstep 0.016666668 3\n@3 quit\nstep 0.0021\nend "
      "4\n",
      "w.replay");
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_FALSE(parsed.replay->fixedSteps);
  EXPECT_EQ(parsed.replay->steps, (std::vector<float>{1.f / 60.f, 1.f / 60.f, 1.f / 60.f, 0.0021f}));
}

TEST(ReplayFileTest, ABrokenOrCutReplayIsRefusedNamingTheLine) {
  const std::string header(kHeader);
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", "x.replay: the replay is empty"},
      {"vellomar-replay 2\n", "x.replay:1: not a replay of this game"},
      {"#!/bin/sh\n", "x.replay:1: not a replay of this game"},
      {header + "@0 script click Play\n", "x.replay:6: the replay has no \"end\" line"},
      {header + "@0 script click Pl", "x.replay:6: the last line has no line end"},
      {header + "@0 mouse down 10\nend 5\n", "x.replay:6: malformed \"mouse down\" input"},
      {header + "@0 mouse down 10 20 30\nend 5\n", "x.replay:6: malformed \"mouse down\" input"},
      {header + "@0 teleport 1 2\nend 5\n", "x.replay:6: unknown input \"teleport\""},
      {header + "@x key down 1 0 0\nend 5\n", "x.replay:6: malformed frame \"@x\""},
      {header + "@4 quit\n@2 quit\nend 5\n", "x.replay:7: frame 2 comes after frame 4"},
      {header + "@9 quit\nend 5\n", "x.replay:7: an input at frame 9 is past the end"},
      {header + "@1 window shut\nend 5\n", "x.replay:6: malformed \"window\" input"},
      {header + "@1 key down 1 0 2\nend 5\n", "x.replay:6: malformed \"key down\" input"},
      {header + "@1 script\nend 5\n", "x.replay:6: malformed \"script\" input"},
      {header + "end 5\n@1 quit\n", "x.replay:7: lines after \"end\""},
      {header + "end -1\n", "x.replay:6: \"end FRAMES\" wants a whole number"},
      {"vellomar-replay 1\nseed 0\nclock 0 0\noption --data-dir /tmp\n",
       "x.replay:4: option \"--data-dir\" is not replayed"},
      {"vellomar-replay 1\nseed 0\nclock 0 0\nsteps fixed\nstep 0.1\n",
       "x.replay:5: unexpected line \"step 0.1\""},
      {"vellomar-replay 1\nseed 0\nclock 0 0\nsteps recorded\nstep 0.1 2\nend 3\n",
       "x.replay:6: 2 time steps for 3 frames"},
      {"vellomar-replay 1\nseed 0\nclock 0 0\nsteps recorded\nstep nan\n",
       "x.replay:5: \"step SECONDS [COUNT]\""},
      {"vellomar-replay 1\nseed -1\n", "x.replay:2: \"seed N\" wants a whole number"},
      {"vellomar-replay 1\nseed 1\nend 0\n",
       "x.replay:3: the replay lacks its \"seed\", \"clock\" or \"steps\" line"},
  };
  for (const Case& c : cases) {
    const ParsedReplay parsed = ParseReplay(c.text, "x.replay");
    EXPECT_FALSE(parsed.replay) << c.text;
    EXPECT_EQ(parsed.error.substr(0, c.expected.size()), c.expected) << parsed.error;
  }
}

TEST(ReplayFileTest, OnlyABoundedRegularFileIsRead) {
  TempDirectory folder;
  EXPECT_EQ(LoadReplay(folder.path()).error, folder.path().string() + ": the replay is not a regular file");
  EXPECT_EQ(LoadReplay("/dev/zero").error, "/dev/zero: the replay is not a regular file");
  EXPECT_EQ(LoadReplay(folder / "none").error, (folder / "none").string() + ": the replay does not exist");
  {
    std::ofstream big(folder / "big.replay", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(ReplayFile::kMaxBytes));
    big.put('\n');
  }
  EXPECT_NE(LoadReplay(folder / "big.replay").error.find("more than the limit"), std::string::npos);
  {
    std::ofstream good(folder / "good.replay", std::ios::binary);
    good << kHeader << "end 0\n";
  }
  EXPECT_TRUE(LoadReplay(folder / "good.replay").replay);
}

}  // namespace
}  // namespace vellomar
