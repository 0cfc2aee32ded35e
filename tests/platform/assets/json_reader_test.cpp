/*
 * Checks that mistakes in JSON are reported with the file, the field's path and the reason. A test
 * parses a text or reads a file into a document, walks its fields from the root, and then asks the
 * document whether it is still Ok. Reading a field does not hand back a failure: the error is kept
 * by the document, so the checks come after the reads.
 */
#include "platform/assets/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/temp_directory.h"

namespace vellomar {
namespace {

struct ReadCase {
  const char* name;
  const char* json;
  std::function<void(const JsonField&)> read;
  const char* expected;  // the error text, or "" for none

  // GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
  // of the raw bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class JsonReaderErrors : public testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderErrors, NamesFileFieldAndReason) {
  const ReadCase& c = GetParam();
  const JsonDocument document = JsonDocument::Parse(c.json, "assets/config/Test.json");
  c.read(document.Root());
  if (std::string(c.expected).empty()) {
    // The streamed text is evaluated only when the expectation fails, so Error() is not
    // dereferenced for a document without an error.
    EXPECT_TRUE(document.Ok()) << document.Error()->Text();
  } else {
    // Must be an ASSERT: the next line dereferences Error(), which needs an error to be there.
    ASSERT_FALSE(document.Ok());
    EXPECT_EQ(document.Error()->Text(), c.expected);
  }
}

// The last lambda turns each case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderErrors,
    testing::Values(
        ReadCase{"valid", R"({"A": {"B": [1, 2]}})",
                 [](const JsonField& r) { EXPECT_EQ(r.Member("A").Member("B").At(1).Int(), 2); }, ""},
        ReadCase{"missing", R"({"A": {}})", [](const JsonField& r) { r.Member("A").Member("B").Int(); },
                 "assets/config/Test.json: A.B: missing field"},
        ReadCase{"wrongType", R"({"A": [1, "two"]})", [](const JsonField& r) { r.Member("A").At(1).Int(); },
                 "assets/config/Test.json: A[1]: expected a whole number, found a text"},
        ReadCase{"fraction", R"({"N": 1.5})", [](const JsonField& r) { r.Member("N").Int(); },
                 "assets/config/Test.json: N: expected a whole number, found 1.5"},
        ReadCase{"notObject", R"({"A": 3})", [](const JsonField& r) { r.Member("A").Member("B").Int(); },
                 "assets/config/Test.json: A: expected an object, found a whole number"},
        ReadCase{"notArray", R"({"A": {}})", [](const JsonField& r) { r.Member("A").Size(); },
                 "assets/config/Test.json: A: expected an array, found an object"},
        ReadCase{"firstErrorWins", R"({})",
                 [](const JsonField& r) {
                   // Both fields are missing, but the expected text names only First: a later
                   // error does not replace the earlier one.
                   r.Member("First").Int();
                   r.Member("Second").Int();
                 },
                 "assets/config/Test.json: First: missing field"},
        ReadCase{"invalidJson", R"({"A": )", [](const JsonField& r) { r.Member("A").Int(); },
                 "assets/config/Test.json: not valid JSON"},
        ReadCase{"semantic", R"({"Pages": [["a"]]})",
                 [](const JsonField& r) { r.Member("Pages").At(0).At(0).Fail("unknown reward 'a'"); },
                 "assets/config/Test.json: Pages[0][0]: unknown reward 'a'"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(JsonReader, OptionalMembersFallBackWithoutError) {
  const JsonDocument document = JsonDocument::Parse(R"({"Set": true, "N": 4})", "x.json");
  const JsonField root = document.Root();
  EXPECT_TRUE(root.BoolOr("Set", false));
  EXPECT_FALSE(root.BoolOr("Unset", false));
  // N is present, so its 4 wins over the fallback 9; M is absent, so the next line gets the 9.
  EXPECT_EQ(root.IntOr("N", 9), 4);
  EXPECT_EQ(root.IntOr("M", 9), 9);
  EXPECT_TRUE(document.Ok());
}

TEST(JsonReader, WhatIsNoReadableFileOfASaneSizeIsAnErrorNamingIt) {
  TempDirectory dir;
  namespace fs = std::filesystem;
  fs::create_directory(dir / "folder.json");
  fs::create_symlink("/dev/zero", dir / "endless.json");  // read whole, it would never end
  std::ofstream(dir / "huge.json") << "{}";
  // Grows the two-byte file to one byte over the limit, 16777216 + 1 = 16777217, so it is the size
  // that gets it refused. The stream above was a temporary and has already closed the file.
  fs::resize_file(dir / "huge.json", JsonDocument::kMaxFileBytes + 1);
  const struct {
    fs::path file;
    const char* error;
  } cases[] = {
      {"/nonexistent/file.json", "x.json: file not found or not readable"},
      {dir / "folder.json", "x.json: the file is not a regular file"},
      {dir / "endless.json", "x.json: the file is not a regular file"},
      {dir / "huge.json", "x.json: the file is 16777217 bytes, more than the limit of 16777216"},
  };
  for (const auto& c : cases) {
    const JsonDocument document = JsonDocument::Read(c.file, "x.json");
    ASSERT_FALSE(document.Ok()) << c.file;
    EXPECT_EQ(document.Error()->Text(), c.error);
  }
}

TEST(JsonReader, FieldsSurviveMovingTheDocument) {
  JsonDocument first = JsonDocument::Parse(R"({"A": 1})", "a.json");
  JsonDocument moved = std::move(first);
  // B is missing, and the error must land in the document that now owns the content, not in the
  // one it was moved from.
  moved.Root().Member("B").Int();
  EXPECT_FALSE(moved.Ok());
}

}  // namespace
}  // namespace vellomar
