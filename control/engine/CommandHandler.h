#pragma once
// A command handler and the matched line it gets: what the command tree binds
// a command to by name (run(name) in data/commands). The engine holds the
// table of them (Engine.h); the interpreter looks the name up and runs it.
//
// A handler runs when the walk over the tree has accepted a line of two words
// or more (found, complete, not ambiguous) whose last matched row names it.
#include "Lab.h"
#include "LineValues.h"
#include "Outcome.h"
#include "SessionState.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// One entry of a matched line as a handler reads it: a command word as the
// tree spells it (placeholder empty), or the value a placeholder read (its
// stored form, and the whole number of a number placeholder).
struct LineEntry {
    std::string placeholder;
    std::string text;
    std::optional<long long> number;

    // Whether the entry is the command word, or the value of the placeholder.
    bool is(std::string_view wordOrPlaceholder) const
    {
        return (placeholder.empty() ? text : placeholder) == wordOrPlaceholder;
    }
};

// What the walk matched, and all a handler reads of the line: the matched
// path (one entry per word of the line: a command word written out in full
// however it was abbreviated, the word a placeholder accepted, the words a
// placeholder took beyond its own), the expanded words 0 to 10 (placeholder
// words left empty), the values the placeholders read and, for a command that
// ends on a row handing over parameters (set(...) in the tree), the names of
// those parameters. They live with the line and go with it.
struct MatchedLine {
    MatchedLine(std::vector<std::string> path, const LineValues& recorded, std::vector<std::string> params = {},
                bool afterDo = false)
        : recorded(recorded), params(std::move(params)), afterDo(afterDo), path(std::move(path)),
          words(recorded.commandWords)
    {
    }
    // The line refers to what the walk recorded: never to a temporary.
    MatchedLine(std::vector<std::string>, LineValues&&, std::vector<std::string> = {}, bool = false) = delete;

    // Everything the walk left for the handlers (the IPv6 prefix and its
    // check, the "ipv6" word of a show ...).
    const LineValues& recorded;
    std::vector<std::string> params;
    // The line was typed behind "do" in a configuration mode and runs as at
    // the privileged prompt.
    bool afterDo = false;

    // The value the line gives the parameter `name` of its row (set(...) in
    // the tree): the row's parameters take the values the line's
    // placeholders recorded, the first parameter the first value. "" for a
    // name the row does not hand over, or a parameter the line gives no
    // value. Rows whose handlers fill some parameters themselves
    // ("encapsulation dot1q N") read their values by placeholder instead.
    std::string param(std::string_view name) const
    {
        const auto it = std::find(params.begin(), params.end(), name);
        return it == params.end() ? std::string() : value(static_cast<std::size_t>(it - params.begin()));
    }
    // Value j of those the line's placeholders hand over ("" past those).
    std::string value(std::size_t j) const { return handedValue(recorded, j); }
    // The n-th value (from 0) that the line's placeholders of one kind read,
    // in the form it is stored and compared in; "" when the line has fewer.
    std::string valueOf(std::string_view placeholder, std::size_t n = 0) const
    {
        for (const PlaceholderValue& v : recorded.placeholders)
            if (v.placeholder == placeholder && n-- == 0) return v.text;
        return {};
    }
    // The value of a line that holds one value only (an interface line's
    // number, whichever of the number forms read it); "" for a line with
    // none or more.
    std::string soleValue() const
    {
        return recorded.placeholders.size() == 1 ? recorded.placeholders.front().text : std::string();
    }
    // The whole number that value read (a loopback's, a subinterface's own
    // number); none for a line with no such value.
    std::optional<long long> soleNumber() const
    {
        return recorded.placeholders.size() == 1 ? recorded.placeholders.front().number : std::nullopt;
    }
    // The whole number that the n-th value of a number placeholder read
    // (range-checked where it was typed); nullopt when the line has fewer.
    std::optional<long long> number(std::string_view placeholder, std::size_t n = 0) const
    {
        for (const PlaceholderValue& v : recorded.placeholders)
            if (v.placeholder == placeholder && n-- == 0) return v.number;
        return std::nullopt;
    }
    // The n-th IPv4 address or mask of the line, in its normal form.
    std::string address(std::size_t n) const { return valueOf("<A.B.C.D>", n); }
    // The subnet mask of the line: the value typed where the tree reads one
    // (`mask` in the tree), in its normal form, its bits contiguous (the walk
    // takes no other there); "" for a line without one.
    std::string mask() const
    {
        for (const PlaceholderValue& v : recorded.placeholders)
            if (v.mask) return v.text;
        return {};
    }
    // Which of the given command words the line holds, wherever it stands
    // (an optional word before it moves it): the first of the line's
    // command words that is one of them, as the tree spells it; "" when the
    // line holds none. Words that placeholders took are never compared, so
    // a name typed as "pool" is not the keyword.
    std::string keyword(std::initializer_list<std::string_view> choices) const
    {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const std::string& word = commandWord(i);
            for (std::string_view choice : choices)
                if (!word.empty() && word == choice) return word;
        }
        return {};
    }
    // Whether the line holds the command word.
    bool holds(std::string_view word) const { return !keyword({word}).empty(); }
    // The entries that follow the first command word or placeholder value
    // `mark`, in the order typed, for a command whose words after it vary in
    // form and number (an access-list entry's ends and port); none when the
    // line does not hold `mark`.
    std::vector<LineEntry> entriesAfter(std::string_view mark) const
    {
        std::vector<LineEntry> after;
        bool marked = false;
        for (std::size_t i = 0; i < path.size(); ++i) {
            std::optional<LineEntry> entry = entryAt(i);
            if (!entry) continue;
            if (marked) after.push_back(std::move(*entry));
            else marked = entry->is(mark);
        }
        return after;
    }
    // Entry i of the matched path ("" past the end of the line).
    std::string at(std::size_t i) const { return i < path.size() ? path[i] : std::string(); }
    std::size_t size() const { return path.size(); }

private:
    // The line by position: handlers read it through the named accessors
    // above, never by where a word stands.
    std::vector<std::string> path;
    const std::array<std::string, 11>& words;

    // Entry i of the line; none for a word that a placeholder took beyond
    // its first.
    std::optional<LineEntry> entryAt(std::size_t i) const
    {
        for (const PlaceholderValue& v : recorded.placeholders)
            if (v.word == i) return LineEntry{v.placeholder, v.text, v.number};
        if (i >= words.size()) return LineEntry{{}, path[i], std::nullopt};
        if (words[i].empty()) return std::nullopt;
        return LineEntry{{}, words[i], std::nullopt};
    }
    // Entry i of the line when it is a command word (the tree's spelling);
    // "" for a word a placeholder took.
    const std::string& commandWord(std::size_t i) const
    {
        static const std::string none;
        if (i < words.size()) return words[i];
        for (const PlaceholderValue& v : recorded.placeholders)
            if (v.word == i) return none;
        return path[i];
    }
};

// A command handler gets the session the line runs on (the console's own:
// a line that is not accepted gets its mode, mode context and typed line
// back as they were, and the lab's writes go back with the line's
// transaction; host name, telnet login and the next mode reach the console
// through the outcome), the lab and the matched line
// together with the outcome the walk gave the line (found, the tree row's
// reply), and returns the line's outcome. An outcome that is no longer
// `found` refuses the line: it is answered as a command that does not exist,
// and the walk ends at once. A handler that leads into another mode sets the
// outcome's nextMode (the walk has set it from the tree row); the console
// applies it once the line is answered.
using CommandHandlerFn = std::function<Outcome(SessionState&, Lab&, const MatchedLine&, Outcome walked)>;

// A handler whose line enters a mode (an interface, a subinterface, a
// loopback, a port range, a line) gives the new mode's whole context in the
// outcome, and the line's copy of the session works on it for the rest of
// the line; an accepted line hands it to the console session.
inline void enterModeContext(SessionState& line, Outcome& out, ModeContext context)
{
    static_cast<ModeContext&>(line) = context;
    out.context = std::move(context);
}

struct CommandHandler {
    CommandHandlerFn run;
    // Asked also when the tree found the line incomplete: some forms are
    // refused by their number of words before the tree's own answer.
    std::function<bool(const SessionState&, const MatchedLine&)> refusesWordCount;
    // The reply to a line under the handler's words that is not found (the
    // walk stopped below them, or the handler refused the line); empty for
    // the usual "Command Not Found".
    std::function<std::string(const MatchedLine&)> notFoundReply;
};

} // namespace kestrun
