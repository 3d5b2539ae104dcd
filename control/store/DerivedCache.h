#pragma once
// What is derived from the lab's tables (the snapshot the packet path and the
// shows read, the line states of its interfaces, its routing tables, the
// ports down), kept while the tables stay as they were. The memo is the lab's
// and lives with it here; the folders above the store that derive the values
// fill it, and no store source does. An entry is keyed by everything its
// computation reads: the connection, the connection's change generation
// (which every write, schema change and rollback of a write moves on) and the
// table-name set in force. A line that writes nothing (a show, a ping, a
// refused line) leaves every entry in place; a line that writes makes the
// next reader compute its value again, except when all it wrote is text that
// is only shown (a description, a banner; see shownOnly), which it writes
// under Database::QuietWrites: the key reads the generation besides those.
// A value may also be brought up to date from the one kept for an earlier
// generation of the same connection and tables, given the rows written since
// as the database tells them; when it cannot tell them, the value is made in
// full. Whoever changes the tables by other means than the connection's
// statements (a put-back of a device's record through another connection,
// say) calls clear().
#include "db/Database.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kestrun {

struct Lab;

// Whether a configuration variable or an interface table's column holds text
// that is only shown (descriptions, banners): nothing derived reads it, so a
// write of it alone keeps every entry.
bool shownOnly(std::string_view name);

// The tables of the lab read while `run` runs (TablesRead.h), and the count
// of tables as read by the gatherings in force: a value kept from an earlier
// read stands for the tables it was made from. Nothing without a connection.
std::vector<std::string> tablesReadWhile(const Lab& lab, const std::function<void()>& run);
void noteTablesRead(const Lab& lab, const std::vector<std::string>& tables);

class DerivedCache {
public:
    DerivedCache() = default;
    // A copy of a lab starts with nothing derived: its tables go their own way.
    DerivedCache(const DerivedCache&) {}
    DerivedCache& operator=(const DerivedCache&)
    {
        entries_.clear();
        return *this;
    }

    // The value of type T for the lab as it is now: the kept one while its
    // key holds, else make(lab), kept from then on.
    template <class T, class Make>
    std::shared_ptr<const T> get(const Lab& lab, Make make)
    {
        const Key key = keyOf(lab);
        const std::type_index type(typeid(T));
        if (const auto kept = entries_.find(type); kept != entries_.end() && kept->second.value.has_value()
                                                   && kept->second.key == key) {
            noteTablesRead(lab, kept->second.tablesRead);
            return std::any_cast<std::shared_ptr<const T>>(kept->second.value);
        }
        // Making one value may ask for another (the snapshot reads the ports
        // down): the entry is looked up again once it is made.
        std::shared_ptr<const T> made;
        std::vector<std::string> read = tablesReadWhile(lab, [&] { made = make(lab); });
        Entry& entry = entries_[type];
        entry.key = key;
        entry.value = made;
        entry.tablesRead = std::move(read);
        return made;
    }

    // Like get, but a value kept for an earlier generation of the same
    // connection and tables is handed to update(lab, kept, rows written
    // since) while the database tells those rows; make(lab) otherwise. The
    // entry lets go of the kept value first: when no reader holds it any
    // more, update is its only owner (kept.use_count() == 1) and may take
    // its storage over.
    template <class T, class Make, class Update>
    std::shared_ptr<const T> get(const Lab& lab, Make make, Update update)
    {
        const Key key = keyOf(lab);
        const std::type_index type(typeid(T));
        std::shared_ptr<const T> made;
        // An update reads the rows written alone: the value stands for the
        // tables it was made from besides.
        std::vector<std::string> read;
        if (const auto kept = entries_.find(type); kept != entries_.end() && kept->second.value.has_value()) {
            auto value = std::any_cast<std::shared_ptr<const T>>(kept->second.value);
            if (kept->second.key == key) {
                noteTablesRead(lab, kept->second.tablesRead);
                return value;
            }
            const Key before = kept->second.key;
            kept->second.value.reset();
            read = std::move(kept->second.tablesRead);
            if (const auto written = rowsWrittenSince(lab, before, key)) {
                const std::vector<std::string> updating =
                    tablesReadWhile(lab, [&] { made = update(lab, std::move(value), *written); });
                read.insert(read.end(), updating.begin(), updating.end());
                std::sort(read.begin(), read.end());
                read.erase(std::unique(read.begin(), read.end()), read.end());
                noteTablesRead(lab, read);
            }
        }
        if (!made) read = tablesReadWhile(lab, [&] { made = make(lab); });
        Entry& entry = entries_[type];
        entry.key = key;
        entry.value = made;
        entry.tablesRead = std::move(read);
        return made;
    }

    // The value of type T kept for the lab as it is now; none when it would
    // have to be made again. A reader of one device's part asks it first and
    // derives only that part when the lab-wide value is not at hand.
    template <class T>
    std::shared_ptr<const T> kept(const Lab& lab) const
    {
        const auto entry = entries_.find(std::type_index(typeid(T)));
        if (entry == entries_.end() || !entry->second.value.has_value() || !(entry->second.key == keyOf(lab))) return {};
        noteTablesRead(lab, entry->second.tablesRead);
        return std::any_cast<std::shared_ptr<const T>>(entry->second.value);
    }

    void clear() { entries_.clear(); }

private:
    struct Key {
        const void* connection = nullptr;
        std::uint64_t generation = 0;
        std::string tableSet;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::any value;
        std::vector<std::string> tablesRead;  // what making it (and bringing it up to date) read
    };
    static Key keyOf(const Lab& lab);
    // The rows written between two keys of the same connection and tables;
    // none when they differ otherwise or the database cannot tell.
    static std::optional<std::vector<platform::db::Database::RowChange>> rowsWrittenSince(const Lab& lab, const Key& before,
                                                                                          const Key& now);

    std::unordered_map<std::type_index, Entry> entries_;
};

} // namespace kestrun
