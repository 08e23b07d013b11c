// Where the game keeps its saved data, and the few file operations on it that
// must not leave half-written files behind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// $XDG_DATA_HOME/stormsuit, or ~/.local/share/stormsuit when XDG_DATA_HOME is
// unset, empty or relative (relative values are invalid for XDG and ignored).
std::filesystem::path DefaultDataFolder();

// Creates the folder (and its parents) if needed and proves it accepts a new
// file. On failure sets *error to one sentence naming the folder.
bool EnsureWritable(const std::filesystem::path& folder, std::string* error);

// Replaces `path` with `contents` so that a reader (or a crash) sees either the
// old file or the new one, never a mix: temp file beside it, fsync, rename.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* error);

// Reads a file of the data folder whole. Only a regular file (or a link to
// one) of at most `maxBytes` is read: anything else put there (a pipe, a
// device, a folder) could block or never end. False with `error` (one
// sentence naming the file) otherwise.
bool ReadDataFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                  std::string* error);

// Regular files directly inside `folder`, sorted by name; empty if the folder
// does not exist.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);

}  // namespace eng
