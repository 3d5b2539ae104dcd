#pragma once
// File helpers in place of the scripting file-system object: the application
// folder, names confined to their folder, whole-file reads and atomic writes.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <sys/types.h>

namespace platform::files {

// The application folder: the folder of the running executable, unless
// setAppFolder() or the environment variable QUILLOR_APP_FOLDER says otherwise.
std::filesystem::path appFolder();
void setAppFolder(const std::filesystem::path& folder);

// True when `name` is a bare file name: not empty, no folder separator (/ or \),
// not "." or "..", no drive colon, no control characters.
bool isBareFileName(const std::string& name);

// Resolves `name` inside `folder` and returns the path only when it stays
// inside that folder (no absolute path, no ".." that climbs out). Relative
// names with sub-folders are accepted when they stay inside.
std::optional<std::filesystem::path> confine(const std::filesystem::path& folder, const std::string& name);

bool fileExists(const std::filesystem::path& p);
std::optional<std::string> readFile(const std::filesystem::path& p);
// Writes the whole content to a temporary file beside the target and renames
// it over the target: the target is written completely or not at all. A
// replaced file keeps its mode (and, where the process may give it, its
// owner); a new one is made with mode 0644, or `newFileMode`.
bool writeFileAtomic(const std::filesystem::path& p, const std::string& content);
// Like writeFileAtomic, but never replaces an existing file; false when it exists.
bool writeFileNew(const std::filesystem::path& p, const std::string& content);
// The same two, giving the reason of a failure in `ec` (std::errc::file_exists
// when writeFileNew finds the file there).
bool writeFileAtomic(const std::filesystem::path& p, const std::string& content, std::error_code& ec);
bool writeFileNew(const std::filesystem::path& p, const std::string& content, std::error_code& ec);
bool writeFileAtomic(const std::filesystem::path& p, const std::string& content, mode_t newFileMode,
                     std::error_code& ec);

// The temporary copy a write of `target` by the process `writer` makes beside
// it: <name>.tmp<writer>, the name's stem cut (its extension kept) where the
// whole would be longer than the folder allows.
std::filesystem::path temporaryPath(const std::filesystem::path& target, long writer);

// Removes the temporary copies that writes interrupted by a kill left in
// `folder`: regular files named <name><extension>.tmp<pid>, owned by this
// user, whose writer (the process <pid>) no longer runs. Returns how many
// went; a folder that cannot be read is left alone.
int removeWriteLeftovers(const std::filesystem::path& folder, const std::string& extension);
// The same for the writes of one file only: the copies temporaryPath(target,
// <pid>) of writers that no longer run.
int removeWriteLeftoversOf(const std::filesystem::path& target);

} // namespace platform::files
