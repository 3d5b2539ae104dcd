#include "registry/Registry.h"

#include "files/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
std::string unescape(const std::string& v)
{
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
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

void Registry::load()
{
    platform::files::removeWriteLeftoversOf(path_);
    std::ifstream in(path_);
    if (!in) return;
    std::string line, section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = normaliseKey(line.substr(1, line.size() - 2));
            keys_[section];
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos || section.empty()) continue;
        keys_[section][lower(trim(line.substr(0, eq)))] = unescape(line.substr(eq + 1));
    }
}

void Registry::save() const
{
    fs::path p(path_);
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ostringstream out;
    for (const auto& [key, values] : keys_) {
        out << '[' << key << "]\n";
        for (const auto& [name, value] : values) out << name << '=' << escape(value) << '\n';
        out << '\n';
    }
    // Written whole and flushed under a name of this process, then renamed
    // over the old file. Settings are a convenience: a read-only home must
    // not stop the program, so a failed write is let be.
    platform::files::writeFileAtomic(p, out.str(), ec);
}

void Registry::changed()
{
    if (openBatches_ > 0) unsaved_ = true;
    else save();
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
