#include "files/Files.h"
#include "text/Text.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace platform::files {

namespace {
std::mutex appFolderGuard;
fs::path chosenAppFolder;

fs::path executableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}
} // namespace

fs::path appFolder()
{
    std::lock_guard lock(appFolderGuard);
    if (!chosenAppFolder.empty()) return chosenAppFolder;
    if (const char* e = std::getenv("QUILLOR_APP_FOLDER"); e && *e) return fs::path(e);
    return executableFolder();
}

void setAppFolder(const fs::path& folder)
{
    std::lock_guard lock(appFolderGuard);
    chosenAppFolder = folder;
}

bool isBareFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20) return false;
    return true;
}

std::optional<fs::path> confine(const fs::path& folder, const std::string& name)
{
    if (name.empty()) return std::nullopt;
    std::string n = name;
    for (auto& c : n)
        if (c == '\\') c = '/';
    fs::path rel(n);
    if (rel.is_absolute() || rel.has_root_name() || n.find(':') != std::string::npos) return std::nullopt;
    fs::path base = folder.lexically_normal();
    fs::path full = (base / rel).lexically_normal();
    fs::path inside = full.lexically_relative(base);
    if (inside.empty() || inside == "." || *inside.begin() == ".." || full.filename().empty()) return std::nullopt;
    return full;
}

bool fileExists(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::string> readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary copy beside a target: its name with ".tmp<pid>". Where that
// is longer than the folder allows a name to be, the target's stem is cut to
// make room and its extension kept, so every name the file system takes can be
// written and the start-up cleaner still knows the copy by its extension.
fs::path temporaryPath(const fs::path& target, long writer)
{
    const std::string suffix = ".tmp" + std::to_string(writer);
    std::string name = target.filename().string();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && name.size() + suffix.size() > static_cast<std::size_t>(longest)) {
        const std::string extension = target.extension().string();
        const std::size_t room = static_cast<std::size_t>(longest) - std::min<std::size_t>(static_cast<std::size_t>(longest), suffix.size());
        if (extension.size() < room && extension.size() < name.size())
            name = name.substr(0, room - extension.size()) + extension;
        else
            name.resize(std::min(name.size(), room));
    }
    return target.parent_path() / (name + suffix);
}

namespace {
std::error_code lastError() { return {errno, std::generic_category()}; }

fs::path temporaryPathFor(const fs::path& p) { return temporaryPath(p, ::getpid()); }

// Writes the temporary copy of `target`: with the mode and owner the target
// has when it exists (a rename must not widen who may read it), else with
// `newFileMode`.
bool writeTemp(const fs::path& tmp, const fs::path& target, const std::string& content, std::error_code& ec,
               mode_t newFileMode = 0644)
{
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t mode = replaces ? existing.st_mode & 07777 : newFileMode;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        ec = lastError();
        return false;
    }
    // Set explicitly: the creation mode is narrowed by the umask. Another
    // user's file keeps its owner only where this process may give it
    // (as root); otherwise the copy stays this user's.
    if (replaces && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()))
        (void)::fchown(fd, existing.st_uid, existing.st_gid);
    if (::fchmod(fd, mode) != 0) {
        ec = lastError();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ec = n < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) ec = lastError();
    if (::close(fd) != 0 && !ec) ec = lastError();
    if (ec) ::unlink(tmp.c_str());
    return !ec;
}
} // namespace

bool writeFileAtomic(const fs::path& p, const std::string& content, std::error_code& ec)
{
    return writeFileAtomic(p, content, 0644, ec);
}

bool writeFileAtomic(const fs::path& p, const std::string& content, mode_t newFileMode, std::error_code& ec)
{
    ec.clear();
    const fs::path tmp = temporaryPathFor(p);
    if (!writeTemp(tmp, p, content, ec, newFileMode)) return false;
    fs::rename(tmp, p, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return false;
    }
    return true;
}

bool writeFileNew(const fs::path& p, const std::string& content, std::error_code& ec)
{
    ec.clear();
    const fs::path tmp = temporaryPathFor(p);
    if (!writeTemp(tmp, p, content, ec)) return false;
    // link() fails when the target exists, so an existing file is never replaced.
    if (::link(tmp.c_str(), p.c_str()) != 0) ec = lastError();
    ::unlink(tmp.c_str());
    return !ec;
}

bool writeFileAtomic(const fs::path& p, const std::string& content)
{
    std::error_code ec;
    return writeFileAtomic(p, content, ec);
}

bool writeFileNew(const fs::path& p, const std::string& content)
{
    std::error_code ec;
    return writeFileNew(p, content, ec);
}

namespace {
// Whether a process with that id runs now (one of another user counts too).
bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
} // namespace

namespace {
// Removes the regular files of this user in `folder` that `writerOf` takes for
// the copy of a write by a process, when that process no longer runs.
int removeCopiesOfEndedWriters(const fs::path& folder, const std::function<pid_t(const std::string&)>& writerOf)
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t writer = writerOf(it->path().filename().string());
        if (writer <= 0 || processRuns(writer)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

// The writer a name <...><marker><pid> gives, 0 when it is not of that form
// or nothing comes before the marker.
pid_t writerAfter(const std::string& name, const std::string& marker)
{
    const auto at = name.rfind(marker);
    if (at == std::string::npos || at == 0) return 0;
    const auto pid = text::wholeNumber(std::string_view(name).substr(at + marker.size()), {.minus = false, .mostDigits = 9});
    return pid ? static_cast<pid_t>(*pid) : 0;
}
} // namespace

int removeWriteLeftovers(const fs::path& folder, const std::string& extension)
{
    return removeCopiesOfEndedWriters(folder, [marker = extension + ".tmp"](const std::string& name) {
        return writerAfter(name, marker);
    });
}

int removeWriteLeftoversOf(const fs::path& target)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    return removeCopiesOfEndedWriters(folder, [&target](const std::string& name) -> pid_t {
        const pid_t writer = writerAfter(name, ".tmp");
        return writer > 0 && temporaryPath(target, writer).filename() == name ? writer : 0;
    });
}

} // namespace platform::files
