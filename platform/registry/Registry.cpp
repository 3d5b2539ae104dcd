#include "registry/Registry.h"

#include "files/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
std::string trim(const std::string& s)
{
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
// Values are stored on one line: backslash, CR and LF are escaped.
std::string escape(const std::string& v)
{
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}
// Only the escapes escape() writes are read as such: any other backslash (a
// path written by hand, C:\Program Files) stays as it stands.
std::string unescape(const std::string& v)
{
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char n = i + 1 < v.size() ? v[i + 1] : '\0';
        if (v[i] == '\\' && (n == '\\' || n == 'n' || n == 'r')) {
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            ++i;
        } else {
            out += v[i];
        }
    }
    return out;
}
} // namespace

std::string Registry::defaultPath()
{
    if (const char* p = std::getenv("QUILLOR_REGISTRY"); p && *p) return p;
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".config";
    else base = fs::temp_directory_path();
    return (base / "Prelavorium" / "registry.ini").string();
}

Registry& Registry::instance()
{
    static Registry r(defaultPath());
    return r;
}

Registry::Registry(std::string filePath) : path_(std::move(filePath)) { load(); }

void Registry::reopen(const std::string& filePath)
{
    std::lock_guard lock(mutex_);
    path_ = filePath;
    keys_.clear();
    load();
}

std::string Registry::normaliseKey(const std::string& key)
{
    std::string k = key;
    std::replace(k.begin(), k.end(), '/', '\\');
    while (!k.empty() && k.back() == '\\') k.pop_back();
    while (!k.empty() && k.front() == '\\') k.erase(k.begin());
    return lower(k);
}

std::string Registry::writtenPath() const
{
    std::error_code ec;
    if (!fs::is_symlink(path_, ec)) return path_;
    // A link's target, followed through every link to the file (or to where
    // a dangling link points, which the save then creates).
    fs::path target = fs::path(path_);
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return path_;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal().string();
}

void Registry::readLines(std::istream& in)
{
    lines_.clear();
    keys_.clear();
    std::string text, section;
    while (std::getline(in, text)) {
        Line entry{text, section, {}, false, false, {}};
        const std::string line = trim(text);
        if (!line.empty() && line[0] != ';') {
            if (line.front() == '[' && line.back() == ']') {
                section = normaliseKey(line.substr(1, line.size() - 2));
                keys_[section];
                entry.key = section;
                entry.header = true;
            } else if (auto eq = line.find('='); eq != std::string::npos && !section.empty()) {
                entry.name = lower(trim(line.substr(0, eq)));
                entry.isValue = true;
                entry.value = unescape(line.substr(eq + 1));
                keys_[section][entry.name] = entry.value;
            }
        }
        lines_.push_back(std::move(entry));
    }
}

void Registry::load()
{
    platform::files::removeWriteLeftoversOf(writtenPath());
    std::ifstream in(path_);
    lines_.clear();
    if (!in) return;
    readLines(in);
}

void Registry::save()
{
    fs::path p(writtenPath());
    std::error_code ec;
    // A file its owner made read-only, or one this user may not write, is not
    // replaced (a rename would replace it all the same): the changes stay for
    // this run, and the reason is kept for the program to tell.
    struct stat existing {};
    if (::stat(p.c_str(), &existing) == 0 && ((existing.st_mode & S_IWUSR) == 0 || ::access(p.c_str(), W_OK) != 0)) {
        unsavedReason_ = "The settings file \"" + p.string()
                         + "\" is read-only: the changed settings are kept until the program ends and are not saved.";
        return;
    }
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ostringstream out;
    // The file's own lines first, in their order: a value line the program
    // changed gets its new value, a removed key's section goes; every other
    // line stays as it was. Values and keys the file does not hold yet follow
    // the last line of their section, or in a section of their own at the end.
    std::map<std::string, std::map<std::string, std::string>> unwritten = keys_;
    std::map<std::string, std::size_t> lastLineOf;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].key.empty() && (lines_[i].header || lines_[i].isValue)) lastLineOf[lines_[i].key] = i;
    const auto writeNew = [&](const std::string& key) {
        auto& values = unwritten[key];
        for (const auto& [name, value] : values) out << name << '=' << escape(value) << '\n';
        values.clear();
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const auto key = keys_.find(line.key);
        if (!line.key.empty() && key == keys_.end()) continue;   // a removed key
        if (line.isValue) {
            const auto value = key->second.find(line.name);
            if (value != key->second.end() && value->second != line.value) {
                const std::string spelled = line.text.substr(0, line.text.find('='));
                out << spelled << '=' << escape(value->second) << '\n';
            } else {
                out << line.text << '\n';
            }
            unwritten[line.key].erase(line.name);
        } else {
            out << line.text << '\n';
        }
        if (!line.key.empty() && lastLineOf[line.key] == i) writeNew(line.key);
    }
    for (auto& [key, values] : unwritten) {
        if (lastLineOf.count(key)) continue;
        out << '[' << key << "]\n";
        writeNew(key);
        out << '\n';
    }
    // Written whole and flushed under a name of this process, then renamed
    // over the old file. Settings are a convenience: a read-only home must
    // not stop the program, so a failed write is let be.
    // A new file is readable by its owner only: it may hold a password.
    if (!platform::files::writeFileAtomic(p, out.str(), 0600, ec)) {
        unsavedReason_ = "The settings file \"" + p.string() + "\" cannot be written (" + ec.message()
                         + "): the changed settings are kept until the program ends and are not saved.";
        return;
    }
    unsavedReason_.clear();
    std::istringstream written(out.str());
    readLines(written);
}

std::string Registry::unsavedReason() const
{
    std::lock_guard lock(mutex_);
    return unsavedReason_;
}

void Registry::changed()
{
    if (openBatches_ > 0) unsaved_ = true;
    else save();
}

void Registry::saveChanges()
{
    std::lock_guard lock(mutex_);
    if (!unsaved_) return;
    unsaved_ = false;
    save();
}

Registry::Batch::Batch(Registry& registry) : registry_(registry)
{
    std::lock_guard lock(registry_.mutex_);
    ++registry_.openBatches_;
}

Registry::Batch::~Batch()
{
    std::lock_guard lock(registry_.mutex_);
    if (--registry_.openBatches_ == 0 && registry_.unsaved_) {
        registry_.unsaved_ = false;
        registry_.save();
    }
}

void Registry::setValue(const std::string& key, const std::string& name, const std::string& value)
{
    std::lock_guard lock(mutex_);
    auto& slot = keys_[normaliseKey(key)];
    const auto [it, added] = slot.try_emplace(lower(name), value);
    if (!added && it->second == value) return;   // already so: nothing to write
    it->second = value;
    changed();
}

std::optional<std::string> Registry::value(const std::string& key, const std::string& name) const
{
    std::lock_guard lock(mutex_);
    auto k = keys_.find(normaliseKey(key));
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.find(lower(name));
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

std::string Registry::valueOr(const std::string& key, const std::string& name, const std::string& fallback) const
{
    return value(key, name).value_or(fallback);
}

bool Registry::keyExists(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    return keys_.count(normaliseKey(key)) > 0;
}

void Registry::removeKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    if (keys_.erase(normaliseKey(key)) > 0) changed();
}

std::vector<std::string> Registry::valueNames(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    auto k = keys_.find(normaliseKey(key));
    if (k != keys_.end())
        for (const auto& [n, v] : k->second) out.push_back(n);
    return out;
}

} // namespace platform
