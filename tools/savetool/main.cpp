// vellomar-save: the player's save as readable JSON, and back.
//   vellomar-save show [--data-dir DIR]           prints the save of the data folder
//   vellomar-save write [--data-dir DIR] FILE|-   stores the save given as JSON (- reads stdin)
// Exit codes: 0 done, 1 the data folder or its save could not be used, 2 bad arguments or JSON
// that does not fit the save schema.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/save_codec.h"
#include "game/data/save_copies.h"
#include "game/data/save_json.h"
#include "game/data/save_service.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/sqlite_store.h"

namespace vellomar {
namespace {

// Where `write` keeps the save it replaces (".2", ".3", ... after the first), so no edit ever
// loses progress; the game never reads these keys.
constexpr std::string_view kReplacedKey = "PLAYER_KEY.before-vellomar-save";

constexpr int kDone = 0;
constexpr int kUnusable = 1;
constexpr int kRefused = 2;

// Goes to standard output when help is asked for and to standard error after a bad command line.
constexpr const char* kUsage =
    "usage: vellomar-save show [--data-dir DIR]\n"
    "       vellomar-save write [--data-dir DIR] FILE|-\n"
    "\n"
    "show   prints the save of the data folder as JSON: every field of the save schema under its\n"
    "       name; world, level and language indices count from 0 as the save stores them; times\n"
    "       in the schema's units; \"unknownFields\" holds fields this build does not know\n"
    "       (their bytes, Base64). A folder without a save prints the fresh save.\n"
    "write  stores the save given as such JSON (\"-\" reads it from standard input); missing\n"
    "       fields are zero. JSON that does not fit the schema is refused, naming the field.\n"
    "       The save it replaces is kept under \"PLAYER_KEY.before-vellomar-save\" (then .2, .3, ...).\n"
    "\n"
    "The data folder is --data-dir DIR, else $VELLOMAR_DATA_DIR, else $XDG_DATA_HOME/vellomar,\n"
    "else ~/.local/share/vellomar. Exit codes: 0 done, 1 the folder or its save could not be\n"
    "used, 2 bad arguments or JSON that does not fit the schema.\n";

// Hands the code back so that callers can report and return in one statement. Messages go to
// standard error, which keeps standard output pure JSON for piping.
int Fail(int code, const std::string& message) {
  std::cerr << "vellomar-save: " << message << "\n";
  return code;
}

// dataDir stays unset when the option is absent, which leaves the choice to the environment and
// the default. rest holds the positional arguments after the command.
struct Arguments {
  std::string command;
  std::optional<std::filesystem::path> dataDir;
  std::vector<std::string> rest;
};

// Returns nothing on success and the message on failure. The first positional argument becomes the
// command wherever it stands, so "--data-dir D write f.json" and "write f.json --data-dir D" give
// the same result. If the option is repeated, the last folder wins.
std::optional<std::string> ParseArguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--data-dir") {
      if (i + 1 >= argc) return "--data-dir needs a folder";
      // Steps over the folder so that the loop does not take it for the command or a file.
      arguments.dataDir = argv[++i];
    } else if (argument.starts_with("--data-dir=")) {
      arguments.dataDir = std::string(argument.substr(std::string_view("--data-dir=").size()));
    } else if (argument.starts_with("--")) {
      // The "--data-dir=" form has to be tested before this branch, which would reject it. A lone
      // "-" does not start with two dashes, so it passes through to the positional arguments and
      // can name standard input.
      return "unknown option " + std::string(argument);
    } else if (arguments.command.empty()) {
      arguments.command = argument;
    } else {
      arguments.rest.emplace_back(argument);
    }
  }
  // Catches an option that is present but empty, such as "--data-dir=" with nothing after it.
  if (arguments.dataDir && arguments.dataDir->empty()) return "--data-dir needs a folder";
  return std::nullopt;
}

int Show(const Arguments& arguments) {
  if (!arguments.rest.empty()) return Fail(kRefused, "show takes no file: " + arguments.rest.front());
  const DataDirectoryResult data = ChooseDataDirectory(arguments.dataDir);
  if (data.path.empty()) return Fail(kUnusable, data.error);
  const std::filesystem::path database = data.path / SqliteStore::kFileName;
  std::error_code error;
  // Looking must not create a database where there was none.
  if (!std::filesystem::exists(database, error)) {
    std::cerr << "vellomar-save: no save in " << data.path.string() << " yet; this is the fresh save\n";
    std::cout << SaveToJson(FreshSave());
    return kDone;
  }
  SqliteStore::OpenResult opened = SqliteStore::Open(database);
  if (!opened.store) return Fail(kUnusable, database.string() + ": " + opened.error);
  const StoreRead<StoredValue> read = opened.store->ReadValue(SaveService::PLAYER_KEY);
  if (read.failed()) return Fail(kUnusable, database.string() + ": " + read.error);
  // The pointer is null both for a missing value and for one of another type. The next check tells
  // them apart: a value that was found and is neither text nor null is an error, while the rest
  // falls through to the fresh save.
  const std::string* text = std::get_if<std::string>(&read.value);
  if (read.found() && text == nullptr && !std::holds_alternative<std::monostate>(read.value))
    return Fail(kUnusable, "the save in " + database.string() + " is not a text");
  if (text == nullptr || text->empty()) {
    std::cerr << "vellomar-save: no save in " << database.string() << " yet; this is the fresh save\n";
    std::cout << SaveToJson(FreshSave());
    return kDone;
  }
  PlayerGameData save;
  // Decoding fills save and returns a message only on failure, so nothing reaches standard output
  // for a save that cannot be read.
  if (const std::optional<std::string> failure = DecodeSave(*text, save))
    return Fail(kUnusable, "the save in " + database.string() + " cannot be read: " + *failure);
  std::cout << SaveToJson(save);
  return kDone;
}

// Returns nothing on success and a message otherwise; text is assigned only once the whole input
// has been read.
std::optional<std::string> ReadInput(const std::string& name, std::string& text) {
  std::ostringstream content;
  if (name == "-") {
    content << std::cin.rdbuf();
  } else {
    std::error_code error;
    // Opening a directory as a stream can succeed on some platforms, so the file type is checked
    // first.
    if (!std::filesystem::is_regular_file(name, error)) return name + ": not a readable file";
    std::ifstream in(name, std::ios::binary);
    if (!in) return name + ": not a readable file";
    content << in.rdbuf();
  }
  text = content.str();
  return std::nullopt;
}

// The input is read and checked against the schema before the data folder is prepared, so refused
// JSON leaves the folder and its save untouched. After that the order is: compare with the stored
// save, keep the old one aside, then overwrite it.
int Write(const Arguments& arguments) {
  if (arguments.rest.size() != 1) return Fail(kRefused, "write takes one file (or - for standard input)");
  const std::string& input = arguments.rest.front();
  std::string json;
  if (const std::optional<std::string> failure = ReadInput(input, json)) return Fail(kRefused, *failure);
  PlayerGameData save;
  if (const std::optional<std::string> problem = SaveFromJson(json, save))
    return Fail(kRefused, (input == "-" ? std::string("standard input") : input) + ": " + *problem);

  const DataDirectoryResult data = PrepareDataDirectory(arguments.dataDir);
  if (data.path.empty()) return Fail(kUnusable, data.error);
  const std::filesystem::path database = data.path / SqliteStore::kFileName;
  SqliteStore::OpenResult opened = SqliteStore::Open(database);
  if (!opened.store) return Fail(kUnusable, database.string() + ": " + opened.error);
  KeyValueStore& store = *opened.store;

  const std::string encoded = EncodeSave(save);
  const StoreRead<StoredValue> previous = store.ReadValue(SaveService::PLAYER_KEY);
  if (previous.failed()) return Fail(kUnusable, database.string() + ": " + previous.error);
  const std::string* previousText = std::get_if<std::string>(&previous.value);
  // An absent key, a null value and an empty text all mean that there is nothing worth keeping. A
  // value of another type is not in this list, so it is kept aside like a real save.
  const bool nothingStored = !previous.found() || std::holds_alternative<std::monostate>(previous.value) ||
                             (previousText != nullptr && previousText->empty());
  // Stops before a copy is made, so writing the same save twice does not pile up kept copies.
  if (previousText != nullptr && *previousText == encoded) {
    std::cerr << "vellomar-save: the save in " << database.string() << " is this one already\n";
    return kDone;
  }
  if (!nothingStored) {
    // The copy must succeed before SetString below overwrites the key. An empty kept.key signals
    // failure, and the function then returns with the old save still in place. If the later write
    // fails, the copy simply remains under its own key.
    const KeptCopy kept = KeepCopyAside(store, kReplacedKey, previous.value);
    if (kept.key.empty())
      return Fail(kUnusable, "the save in " + database.string() + " could not be kept aside (" + kept.error +
                                 "), so it is not replaced");
    std::cerr << "vellomar-save: the save it replaces is kept under \"" << kept.key << "\"\n";
  }
  const StoreResult written = store.SetString(SaveService::PLAYER_KEY, encoded);
  if (!written) return Fail(kUnusable, database.string() + ": " + written.error);
  std::cerr << "vellomar-save: wrote the save to " << database.string() << "\n";
  return kDone;
}

int Run(int argc, char** argv) {
  Arguments arguments;
  // Help is recognised only as the sole argument. "show --help" reaches ParseArguments instead and
  // is refused as an unknown option.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return kDone;
  }
  if (const std::optional<std::string> failure = ParseArguments(argc, argv, arguments)) {
    std::cerr << "vellomar-save: " << *failure << "\n" << kUsage;
    return kRefused;
  }
  if (arguments.command == "show") return Show(arguments);
  if (arguments.command == "write") return Write(arguments);
  // The command is empty when no positional argument was given, for example when the line holds
  // just --data-dir and its folder.
  std::cerr << (arguments.command.empty() ? std::string("vellomar-save: no command\n")
                                          : "vellomar-save: unknown command " + arguments.command + "\n")
            << kUsage;
  return kRefused;
}

}  // namespace
}  // namespace vellomar

int main(int argc, char** argv) { return vellomar::Run(argc, argv); }
