/*
 * Checks how asset names become files: which folder is taken as the root, which names are
 * accepted, and how configs, sprites and sounds are found from there. The root is shared by the
 * whole process, so tests that change it hold a RootGuard and put their files in a TempFolder. The
 * guard is declared after the folder, which restores the old root before the folder is deleted.
 */
#include "platform/assets/assets.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellomar {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  // The process id keeps concurrent runs apart and the counter keeps folders within one run apart:
  // process 4242 gets vellomar_assets_4242_0, then vellomar_assets_4242_1.
  TempFolder()
      : _path(fs::temp_directory_path() /
              ("vellomar_assets_" + std::to_string(::getpid()) + "_" + std::to_string(_counter++))) {
    fs::create_directories(_path);
  }
  ~TempFolder() { fs::remove_all(_path); }
  const fs::path& path() const { return _path; }

 private:
  static inline int _counter = 0;
  fs::path _path;
};

// Must be constructed before the first SetRoot, since it remembers the root found at that moment.
// Its destructor also runs when an ASSERT leaves the test early.
class RootGuard {
 public:
  RootGuard() : _previous(Assets::Root()) {}
  ~RootGuard() { Assets::SetRoot(_previous); }

 private:
  fs::path _previous;
};

TEST(Assets, FindRootPrefersOptionThenInstalledThenSource) {
  TempFolder temp;
  const fs::path option = temp.path() / "mine";
  const fs::path executable = temp.path() / "bin" / "vellomar";
  const fs::path installed = temp.path() / "share" / "vellomar";

  // Nothing installed: the source tree.
  EXPECT_EQ(Assets::FindRoot(std::nullopt, executable), Assets::SourceFolder());
  // Each candidate is created only after the lookup without it, so every step shows the new one
  // winning over those that already exist.
  fs::create_directories(installed);
  EXPECT_EQ(Assets::FindRoot(std::nullopt, executable), installed.lexically_normal());
  fs::create_directories(option);
  EXPECT_EQ(Assets::FindRoot(option, executable), option);
  // A named folder that does not exist is refused rather than replaced by another.
  EXPECT_EQ(Assets::FindRoot(temp.path() / "missing", executable), std::nullopt);
}

TEST(Assets, NamesNeverLeaveTheirFolder) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Refusing dots rules out both parent folders and file extensions; a slash is accepted only
  // between two non-empty parts.
  const Case cases[] = {{"GlobalConfig", true}, {"levels/W1_L01", true}, {"ball-ruby_2", true}, {"", false},
                        {"../secret", false},   {"/etc/passwd", false},  {"a//b", false},       {"a/", false},
                        {"a.b", false},         {"a b", false}};
  for (const Case& c : cases) EXPECT_EQ(Assets::IsValidName(c.name), c.valid) << c.name;
}

TEST(Assets, ConfigAndSpritesResolveUnderTheRoot) {
  TempFolder temp;
  RootGuard guard;
  fs::create_directories(temp.path() / "config" / "levels");
  fs::create_directories(temp.path() / "sprites");
  std::ofstream(temp.path() / "config" / "levels" / "One.json") << R"({"Value": 7})";
  std::ofstream(temp.path() / "sprites" / "ball.png") << "png";
  Assets::SetRoot(temp.path());

  const JsonDocument document = Assets::LoadConfig("levels/One");
  EXPECT_EQ(document.displayName(), "assets/config/levels/One.json");
  EXPECT_EQ(document.Root().Member("Value").Int(), 7);
  EXPECT_TRUE(document.Ok());
  EXPECT_TRUE(Assets::ConfigExists("levels/One"));
  EXPECT_FALSE(Assets::ConfigExists("levels/Two"));

  EXPECT_EQ(Assets::SpriteFile("ball"), temp.path() / "sprites" / "ball.png");
  EXPECT_EQ(Assets::SpriteFile("paddle"), std::nullopt);
  EXPECT_EQ(Assets::SoundFile("ball"), std::nullopt);

  // Followed as a path, this would reach the One.json written above, so the error must come from
  // the name check and not from an absent file.
  const JsonDocument invalid = Assets::LoadConfig("../config/levels/One");
  ASSERT_FALSE(invalid.Ok());
  EXPECT_NE(invalid.Error()->Text().find("invalid asset name"), std::string::npos);
}

// Sounds are made at build time into the build tree; a root that carries its own (an installed
// program, a given folder) is used first, and the source tree never holds any.
TEST(Assets, SoundsComeFromTheRootElseFromTheBuildTree) {
  TempFolder temp;
  RootGuard guard;
  const fs::path generated = Assets::GeneratedFolder() / "sounds" / "click.wav";
  ASSERT_TRUE(fs::is_regular_file(generated)) << generated;

  Assets::SetRoot(Assets::SourceFolder());
  EXPECT_EQ(Assets::SoundFile("click"), generated);

  Assets::SetRoot(temp.path());
  EXPECT_EQ(Assets::SoundFile("click"), generated);
  fs::create_directories(temp.path() / "sounds");
  std::ofstream(temp.path() / "sounds" / "click.wav") << "wav";
  EXPECT_EQ(Assets::SoundFile("click"), temp.path() / "sounds" / "click.wav");

  EXPECT_EQ(Assets::SoundFile("no_such_sound"), std::nullopt);
  // Here too the path would lead to an existing file, the click.wav just written, yet the name is
  // refused.
  EXPECT_EQ(Assets::SoundFile("../sounds/click"), std::nullopt);
}

}  // namespace
}  // namespace vellomar
