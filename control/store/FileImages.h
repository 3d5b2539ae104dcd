#pragma once
// Values a lab makes from files it reads (the show templates of its
// application folder), one per path, each kept while the file's stamp stays
// as it was when the value was made. They live as long as the lab does.
#include "files/FileStamp.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace kestrun {

class FileImages {
public:
    // The value of type T made from the file at path by make(): the kept one
    // while the file is unchanged, else made again; none when the file is
    // not there (or no regular file).
    template <class T, class Make>
    std::shared_ptr<const T> get(const std::string& path, Make make)
    {
        const std::optional<platform::files::FileStamp> stamp = platform::files::fileStampOf(path);
        if (!stamp) {
            entries_.erase(path);
            return nullptr;
        }
        Entry& entry = entries_[path];
        if (!entry.value || !(entry.stamp == *stamp) || entry.type != std::type_index(typeid(T))) {
            std::shared_ptr<const T> made = make();
            entry = Entry{*stamp, made, std::type_index(typeid(T))};
        }
        return std::static_pointer_cast<const T>(entry.value);
    }

private:
    struct Entry {
        platform::files::FileStamp stamp;
        std::shared_ptr<const void> value;
        std::type_index type = std::type_index(typeid(void));
    };
    std::map<std::string, Entry> entries_;
};

} // namespace kestrun
