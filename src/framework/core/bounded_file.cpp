/*
 * Reads a file whole or refuses it with a message, checking its kind and size before memory is
 * reserved for the contents.
 */
#include "framework/core/bounded_file.h"

#include <fstream>
#include <system_error>

namespace vellomar {

BoundedFileText ReadBoundedFile(const std::filesystem::path& file, std::size_t limit, std::string_view noun) {
  const std::string the = "the " + std::string(noun);
  const auto refuse = [](std::string why) { return BoundedFileText{std::nullopt, std::move(why)}; };
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return refuse(the + " does not exist");
  if (!std::filesystem::is_regular_file(status)) return refuse(the + " is not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return refuse(the + " cannot be read");
  if (size > limit)
    return refuse(the + " is " + std::to_string(size) + " bytes, more than the limit of " +
                  std::to_string(limit));
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse(the + " cannot be read");
  // One byte more than the file holds shows whether it grew while it was read.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  // Asking for one byte too many normally runs into the end of the file, which sets failbit as
  // well as eofbit, so only bad() counts as an error here.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return refuse(the + " cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  // For a size of 10 the buffer holds 11 bytes: reading 11 means the file grew, while a file that
  // shrank to 8 returns those 8.
  if (text.size() > size) return refuse(the + " grew while it was read");
  return BoundedFileText{std::move(text), {}};
}

}  // namespace vellomar
