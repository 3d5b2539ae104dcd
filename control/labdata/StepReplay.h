#pragma once
// Outcomes of lab steps kept for the next time the same step runs on the same
// database content. A step such as a lab load reads nothing but the
// connection's database, its inputs (the lab file's text, its path, the
// variables it starts from) and the engine hooks; run again on a database whose
// image is byte for byte the one it ran on before, with the same inputs, it
// would write the same database and the same variables. The outcome is then
// copied in rather than worked out again, which saves most of a lab load (every
// window that opens a lab starts from the same freshly initialised database).
//
// The key names the step and every input but the database; the database image
// from before the step is compared whole. Any difference, however small (a
// device configured since, another database file, an edited lab file), is a
// miss, and the step runs as usual. Safe to use from several threads.
#include "db/Database.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun::detail {

// A key of several texts that cannot be confused with another list of texts.
class ReplayKey {
public:
    ReplayKey& add(std::string_view part)
    {
        text_ += std::to_string(part.size());
        text_ += ':';
        text_ += part;
        return *this;
    }
    ReplayKey& add(long long number) { return add(std::to_string(number)); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// How many steps so far were copied in from a kept outcome (all kinds together).
inline std::atomic<std::size_t>& replayedSteps()
{
    static std::atomic<std::size_t> count{0};
    return count;
}

// Restoring copies from one kept database, which is not to be read by two copies at once.
inline std::mutex& restoringGuard()
{
    static std::mutex guard;
    return guard;
}

// The kept outcome for `key` on the content of `db`, or null; on a miss
// `image` receives the image of `db` (to keep with the outcome later).
template <class Replay>
auto findKept(Replay& replay, const ReplayKey& key, const platform::db::Database& db, std::string& image)
{
    decltype(replay.find(key, std::string_view())) kept;
    db.readImage([&](std::string_view bytes) {
        kept = replay.find(key, bytes);
        if (!kept) image.assign(bytes);
    });
    return kept;
}

template <class State>
class StepReplay {
public:
    struct Outcome {
        std::shared_ptr<platform::db::Database> database;   // the database as the step left it
        State state;                                          // the variables as the step left them
    };

    explicit StepReplay(std::size_t kept) : kept_(kept) {}

    // The outcome of the step named by `key` run on a database whose image was
    // `before`; null when there is none.
    std::shared_ptr<const Outcome> find(const ReplayKey& key, std::string_view before)
    {
        std::lock_guard lock(guard_);
        for (auto& e : entries_) {
            if (e.key == key.text() && platform::db::Database::sameContent(e.before, before)) {
                e.used = ++clock_;
                return e.outcome;
            }
        }
        return nullptr;
    }

    // Keeps what the step left in `after` (copied) and `state`.
    void keep(const ReplayKey& key, std::string before, const platform::db::Database& after, State state)
    {
        auto outcome = std::make_shared<Outcome>(Outcome{platform::db::Database::memory(), std::move(state)});
        after.copyTo(*outcome->database);
        std::lock_guard lock(guard_);
        std::erase_if(entries_, [&](const Entry& e) {
            return e.key == key.text() && platform::db::Database::sameContent(e.before, before);
        });
        if (entries_.size() >= kept_)
            entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                            [](const Entry& a, const Entry& b) { return a.used < b.used; }));
        entries_.push_back(Entry{key.text(), std::move(before), std::move(outcome), ++clock_});
    }

    // Replaces the content of `db` with the kept database of `outcome`.
    static void restore(const Outcome& outcome, platform::db::Database& db)
    {
        std::lock_guard lock(restoringGuard());
        outcome.database->copyTo(db);
        ++replayedSteps();
    }

    void clear()
    {
        std::lock_guard lock(guard_);
        entries_.clear();
    }

private:
    struct Entry {
        std::string key;
        std::string before;
        std::shared_ptr<const Outcome> outcome;
        unsigned long long used = 0;
    };
    std::size_t kept_;
    std::mutex guard_;
    std::vector<Entry> entries_;
    unsigned long long clock_ = 0;
};

} // namespace kestrun::detail
