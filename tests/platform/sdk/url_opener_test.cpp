/*
 * Tests which addresses may be opened and the two openers that apply that rule: one records
 * addresses in memory and in a file, the other starts a desktop program. A small shell script
 * takes the place of the real program and writes down its arguments, which shows exactly what was
 * passed. UrlOpener itself holds one opener for the whole process, so the test that uses it clears
 * it before and after.
 */
#include "platform/sdk/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/log.h"
#include "platform/sdk/xdg_url_opener.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(UrlOpenerTest, OnlyPlainWebAddressesAreOpenable) {
  struct Case {
    const char* address;
    bool openable;
  };
  constexpr Case kCases[] = {
      {"https://social.example.org/vellomar.game", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c&d=%20#e", true},
      {"https://example.org/a;b$(c)`d`", true},  // harmless: no shell ever reads it
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://a b", false},
      {" https://example.org", false},
      {"https://example.org/\n", false},
      {"https://example.org/\xC3\xA9", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(UrlOpenerTest, TheRecorderKeepsAcceptedAddressesInOrderWithoutLoggingThem) {
  TempDirectory data;
  LogCapture log;
  RecordingUrlOpener opener(data.path());
  EXPECT_TRUE(opener.OpenUrl("https://one.example.org/x?id=1"));
  EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(opener.OpenUrl("https://two.example.org"));
  ASSERT_EQ(opener.opened().size(), 2u);
  EXPECT_EQ(opener.opened()[0], "https://one.example.org/x?id=1");
  EXPECT_EQ(opener.opened()[1], "https://two.example.org");
  EXPECT_EQ(ReadFile(data / RecordingUrlOpener::kFileName),
            "https://one.example.org/x?id=1\nhttps://two.example.org\n");
  // Neither the accepted addresses nor the refused one may show up in the log.
  EXPECT_FALSE(log.Contains("example.org"));
  EXPECT_FALSE(log.Contains("/etc/passwd"));
}

TEST(UrlOpenerTest, TheSlotStartsWithARecorder) {
  // Installing null empties the slot; the next use puts a recorder there, so the result does not
  // depend on earlier tests.
  UrlOpener::Install(nullptr);
  EXPECT_TRUE(UrlOpener::Open("https://example.org"));
  auto* recorder = dynamic_cast<RecordingUrlOpener*>(&UrlOpener::Sdk());
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->opened().size(), 1u);
  UrlOpener::Install(nullptr);
}

// A stand-in for xdg-open that writes its arguments, one per line, where the test reads them.
std::filesystem::path FakeOpener(const TempDirectory& dir) {
  const auto script = dir / "fake-open";
  // Quoting "$@" keeps arguments whole, so an address split in two would show as two lines. The
  // stream must be closed before the script is started, since Linux won't execute a file that is
  // open for writing; as a temporary it closes at the end of the statement.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                        << (dir / "arguments").string() << "'\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(UrlOpenerTest, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
  TempDirectory dir;
  XdgUrlOpener opener(FakeOpener(dir).string());
  // The address has no spaces or control characters, so it counts as openable, yet a shell would
  // split it at the semicolon and run touch. ${IFS} supplies the space that the address itself
  // can't contain.
  const std::string address = "https://example.org/a;touch${IFS}" + (dir / "owned").string() + "&b=`id`$(id)";
  ASSERT_TRUE(opener.OpenUrl(address));
  // OpenUrl returns without waiting for the program, so the arguments file may not be complete
  // before this.
  opener.WaitForAll();
  EXPECT_EQ(ReadFile(dir / "arguments"), address + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "owned"));
  EXPECT_EQ(opener.running(), 0);
}

TEST(UrlOpenerTest, TheDesktopOpenerRefusesOtherSchemesAndReportsAMissingProgram) {
  TempDirectory dir;
  LogCapture log;
  XdgUrlOpener refusing(FakeOpener(dir).string());
  EXPECT_FALSE(refusing.OpenUrl("file:///etc/passwd"));
  // The refusal comes before a process is started, so the script leaves no arguments file.
  EXPECT_EQ(refusing.running(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "arguments"));

  XdgUrlOpener missing((dir / "no-such-program").string());
  // A program that can't be started makes OpenUrl itself return false.
  EXPECT_FALSE(missing.OpenUrl("https://example.org"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not start"));
}

}  // namespace
}  // namespace vellomar
