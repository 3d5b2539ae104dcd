#pragma once
// What tells one state of a file from another, and a small cache of values
// derived from files that keeps a value while its file is unchanged.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace platform::files {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    // Whatever else the caller reads to tell two states apart (a counter kept
    // in the file's own header, say).
    std::uint64_t extra = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file; none for an empty path, ":memory:" or anything
// that is not a regular file.
inline std::optional<FileStamp> fileStampOf(const std::string& path)
{
    struct stat st {};
    if (path.empty() || path == ":memory:" || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec, 0};
}

// Values made from files, one per path, made again when the file's stamp
// changes. A few files at most in a real process; tests open many folders, so
// the least recently used value goes beyond `kept`. Safe to use from several
// threads; `make` runs under the cache's lock.
template <class T>
class StampedCache {
public:
    explicit StampedCache(std::size_t kept) : kept_(kept) {}

    template <class Make>
    std::shared_ptr<T> get(const std::string& path, const FileStamp& stamp, Make make)
    {
        std::lock_guard lock(guard_);
        auto it = entries_.find(path);
        if (it == entries_.end() || !(it->second.stamp == stamp)) {
            std::shared_ptr<T> fresh = make();
            if (it == entries_.end() && entries_.size() >= kept_)
                entries_.erase(std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                    return a.second.used < b.second.used;
                }));
            it = entries_.insert_or_assign(path, Entry{stamp, std::move(fresh), 0}).first;
        }
        it->second.used = ++clock_;
        return it->second.value;
    }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<T> value;
        unsigned long long used = 0;
    };
    std::size_t kept_;
    std::mutex guard_;
    std::map<std::string, Entry> entries_;
    unsigned long long clock_ = 0;
};

} // namespace platform::files
