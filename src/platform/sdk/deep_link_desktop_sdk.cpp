#include "platform/sdk/deep_link_desktop_sdk.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace vellomar {

namespace {

bool IsSchemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes (and '+' as a space, as query strings write it); none when an escape is broken.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      // Two characters must follow the sign: %41 gives 4 * 16 + 1 = 65, 'A', while a trailing %4
      // is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return out;
}

// The link quoted as JSON, so whatever it holds reads as one harmless string in a message.
std::string Quoted(const std::string& link) {
  return nlohmann::json(link).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

DesktopDeepLinkSdk::Parsed DesktopDeepLinkSdk::Parse(const std::string& link) {
  Parsed parsed;
  const auto fail = [&](const std::string& why) {
    // Starts over, so an error does not come with half-filled content.
    parsed = Parsed{};
    parsed.error = "malformed deep link " + Quoted(link.substr(0, 200)) + ": " + why;
    return parsed;
  };
  if (link.empty()) return fail("it is empty");
  if (link.size() > kMaximumLength)
    return fail("longer than " + std::to_string(kMaximumLength) + " characters");
  for (const char c : link) {
    const auto byte = static_cast<unsigned char>(c);
    // Applies to the link as written; decoding can still yield a space or another byte refused
    // here.
    if (byte <= 0x20 || byte >= 0x7f) return fail("it holds a space, a control or a non-ASCII character");
  }
  const std::size_t colon = link.find(':');
  if (colon == std::string::npos || colon == 0) return fail("it has no scheme");
  for (std::size_t i = 0; i < colon; ++i) {
    if (!IsSchemeCharacter(link[i], i == 0))
      return fail("its scheme is not letters, digits, '+', '-' or '.'");
  }
  parsed.content.CanonicalUrl = link;
  parsed.content.Scheme = link.substr(0, colon);
  std::string_view rest = std::string_view(link).substr(colon + 1);
  // The fragment goes before the query is looked for, so a '?' inside it starts no query.
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  std::string_view query;
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    parsed.content.Host = std::string(rest.substr(0, slash));
    // The slash stays with the path. Without "//" the host is empty and the whole rest is the
    // path.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  const auto path = Decode(rest);
  if (!path) return fail("a percent escape of its path is broken");
  parsed.content.Path = *path;
  while (!query.empty()) {
    // Splitting before decoding keeps an escaped %26 or %3D inside its name or value. Only the
    // first '=' divides, so "a=b=c" gives a = "b=c"; a bare "a" gets an empty value, and a
    // repeated name keeps the last one.
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const auto name = Decode(pair.substr(0, equals));
    const auto value =
        Decode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
    if (!name || !value) return fail("a percent escape of its query is broken");
    parsed.properties.ControlParams[*name] = *value;
  }
  return parsed;
}

void DesktopDeepLinkSdk::InitSession(SessionCallback callback) {
  if (!callback) return;
  // The callback runs before InitSession returns. No link is not an error: it gets empty content
  // and an empty message, while a link that is present but empty is reported as malformed.
  if (!_link) {
    callback(DeepLinkContent{}, DeepLinkProperties{}, std::string{});
    return;
  }
  const Parsed parsed = Parse(*_link);
  callback(parsed.content, parsed.properties, parsed.error);
}

}  // namespace vellomar
