/*
 * Adds a script expectation that checks which addresses the run was asked to open. It searches the
 * recording opener's list and reports a failure with the reason when nothing fits.
 */
#include "game/scene/url_script_commands.h"

#include <string>
#include <string_view>

#include "platform/app/script_driver.h"
#include "platform/sdk/url_opener.h"

namespace vellomar {
namespace {

constexpr const char* kUsage = "expect opened ADDRESS (a trailing * matches the start)";

bool Matches(std::string_view address, std::string_view wanted) {
  if (!wanted.empty() && wanted.back() == '*') {
    wanted.remove_suffix(1);
    // `substr` stops at the end of a shorter address, so that simply fails to match; a lone "*"
    // leaves an empty start and matches any address.
    return address.substr(0, wanted.size()) == wanted;
  }
  return address == wanted;
}

CommandOutcome ExpectOpened(const ScriptCommand& command, ScriptContext&) {
  if (command.argumentCount() != 2) return CommandOutcome::Fail(std::string("usage: ") + kUsage);
  // The cast gives null when the current opener is not the recording one, and then there is no
  // list to search.
  const auto* recorder = dynamic_cast<const RecordingUrlOpener*>(&UrlOpener::Sdk());
  if (recorder == nullptr) return CommandOutcome::Fail("addresses are opened, not recorded, in this run");
  const std::string& wanted = command.argument(1);
  for (const std::string& address : recorder->opened()) {
    if (Matches(address, wanted)) return CommandOutcome::Done();
  }
  return CommandOutcome::Fail("no address like " + wanted + " was opened (" +
                              std::to_string(recorder->opened().size()) + " were)");
}

}  // namespace

void RegisterUrlScriptCommands(ScriptDriver& driver) {
  driver.RegisterExpectation("opened", kUsage, ExpectOpened);
}

}  // namespace vellomar
