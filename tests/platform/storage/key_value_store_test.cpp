/*
 * Holds the memory store and the SQLite store to one contract, so code written against
 * KeyValueStore can use either. The fixture builds a new store for each case from the factory in
 * its parameter. Two ways of reading are compared: the Read calls return a status of found,
 * missing or failed, while the Get calls turn missing and failed into the caller's default and log
 * an error for a value of the wrong kind. A last test covers the failures that the memory store
 * can be told to produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/sqlite_store.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// Both stores keep the same promises; each case runs against each of them.
struct StoreKind {
  const char* name;
  // Takes the test's folder because the SQLite store needs a place for its file; the memory store
  // ignores it.
  std::function<std::unique_ptr<KeyValueStore>(const TempDirectory&)> make;
  friend void PrintTo(const StoreKind& c, std::ostream* out) { *out << c.name; }
};

const StoreKind kStores[] = {
    {"Memory", [](const TempDirectory&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const TempDirectory& dir) -> std::unique_ptr<KeyValueStore> {
       return SqliteStore::Open(dir / SqliteStore::kFileName).store;
     }},
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    _store = GetParam().make(_dir);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use _store
    // without checking it.
    ASSERT_NE(_store, nullptr);
  }
  // Declared before _store so that it is destroyed after it: the database is closed while its
  // folder still exists.
  TempDirectory _dir;
  std::unique_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreContract, MissingKeysGiveTheDefaultWithoutComplaint) {
  LogCapture log;
  EXPECT_EQ(_store->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(_store->GetInt("absent", -7), -7);
  EXPECT_EQ(_store->ReadString("absent").status, StoreRead<std::string>::Status::Missing);
  EXPECT_FALSE(_store->Has("absent").value);
  // A missing key is an ordinary outcome and must not be logged, unlike a value of the wrong kind.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_P(KeyValueStoreContract, ValuesOfEveryKindReadBackAsTheyWereStored) {
  // The blob's length of 7 is given explicitly, because a string built from the literal alone
  // would stop at its leading zero byte.
  const StoredValue kinds[] = {
      std::monostate{}, int64_t{-42}, 2.5, std::string("EAUYBSAB"), StoredBlob{std::string("\0\x01 blob", 7)},
      std::string()};
  // Keys follow the index, so k1 is the integer, k2 the real, k3 the text and k4 the blob that the
  // checks below ask for by name.
  for (std::size_t i = 0; i < std::size(kinds); ++i)
    ASSERT_TRUE(_store->SetValue("k" + std::to_string(i), kinds[i]));
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const StoreRead<StoredValue> read = _store->ReadValue("k" + std::to_string(i));
    // This holds for k0 and k5 too: a stored monostate or an empty text is found, not missing.
    ASSERT_TRUE(read.found()) << i;
    EXPECT_TRUE(read.value == kinds[i]) << i;
  }
  EXPECT_EQ(_store->ReadValue("absent").status, StoreRead<StoredValue>::Status::Missing);
  EXPECT_EQ(_store->ReadString("k3").value, "EAUYBSAB");
  EXPECT_EQ(_store->ReadInt("k1").value, -42);
  EXPECT_TRUE(_store->ReadString("k4").failed()) << "a blob is not a text";
  EXPECT_TRUE(_store->ReadInt("k2").failed()) << "a real is not an integer";
  // Values written by the typed calls read back as their kind.
  ASSERT_TRUE(_store->SetString("typed", "x"));
  EXPECT_TRUE(_store->ReadValue("typed").value == StoredValue(std::string("x")));
}

TEST_P(KeyValueStoreContract, ValuesComeBackAsWrittenAndReplaceEachOther) {
  struct TextCase {
    const char* key;
    std::string value;
  };
  const TextCase texts[] = {
      {"plain", "EAUYBSAB"},
      {"empty", ""},
      {"quotes", "'); DROP TABLE kv; --"},
      {"unicode", "Portugu\xc3\xaas"},
      {"embedded zero", std::string("a\0b", 3)},
  };
  for (const TextCase& text : texts) {
    ASSERT_TRUE(_store->SetString(text.key, text.value)) << text.key;
    EXPECT_EQ(_store->GetString(text.key, "default"), text.value) << text.key;
    EXPECT_TRUE(_store->Has(text.key).value) << text.key;
  }
  // The two limits of int64_t show that numbers don't pass through a narrower type or a double on
  // the way.
  const int64_t integers[] = {0, -1, 1, INT64_MAX, INT64_MIN};
  for (const int64_t value : integers) {
    ASSERT_TRUE(_store->SetInt("number", value));
    // The default 42 is not among the stored numbers, so a failed read can't pass for a correct
    // one.
    EXPECT_EQ(_store->GetInt("number", 42), value);
  }
  ASSERT_TRUE(_store->SetString("plain", "second"));
  EXPECT_EQ(_store->GetString("plain"), "second");
  // The table survived the text that looks like SQL.
  EXPECT_EQ(_store->GetString("quotes"), "'); DROP TABLE kv; --");
}

TEST_P(KeyValueStoreContract, AKeyOfTheOtherKindGivesTheDefaultAndAnError) {
  ASSERT_TRUE(_store->SetInt("count", 3));
  ASSERT_TRUE(_store->SetString("name", "text"));
  LogCapture log;
  // No conversion takes place: the number 3 is not returned as the text "3".
  EXPECT_EQ(_store->GetString("count", "none"), "none");
  EXPECT_EQ(_store->GetInt("name", 9), 9);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(_store->ReadInt("name").failed());
  // Writing the other kind replaces the value.
  ASSERT_TRUE(_store->SetString("count", "three"));
  EXPECT_EQ(_store->GetString("count"), "three");
}

TEST_P(KeyValueStoreContract, DeleteRemovesOnlyThatKey) {
  ASSERT_TRUE(_store->SetString("a", "1"));
  ASSERT_TRUE(_store->SetInt("b", 2));
  ASSERT_TRUE(_store->Delete("a"));
  EXPECT_FALSE(_store->Has("a").value);
  EXPECT_EQ(_store->GetString("a", "gone"), "gone");
  EXPECT_EQ(_store->GetInt("b"), 2);
  // Deleting a key that doesn't exist counts as success, so callers need not check for it first.
  EXPECT_TRUE(_store->Delete("never there"));
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreContract, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryStore, ReportsTheFailuresItIsToldTo) {
  MemoryStore store;
  ASSERT_TRUE(store.SetString("kept", "value"));
  store.FailWrites("disk full");
  const StoreResult write = store.SetString("kept", "other");
  EXPECT_FALSE(write);
  EXPECT_EQ(write.error, "disk full");
  // FailWrites covers deletion as well as setting.
  EXPECT_FALSE(store.Delete("kept"));
  store.FailReads("unreadable");
  EXPECT_TRUE(store.ReadString("kept").failed());
  store.FailReads(std::nullopt);
  // Lifting the read failure shows that the refused write and deletion left the old value in
  // place.
  EXPECT_EQ(store.GetString("kept"), "value");
}

}  // namespace
}  // namespace vellomar
