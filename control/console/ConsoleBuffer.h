#pragma once
// The console text with an index of its lines. The text stays one string whose
// lines are separated by CR LF (the host reads it whole), and every edit keeps
// the index of line starts up to date from the edited place on, so that the
// console finds its last lines, cuts its tail and appends without splitting
// the whole text again. It also remembers the first place changed since the
// view last drew the text, so that the view redraws only the changed tail:
// a key typed at the end of a long line redraws that key, not the line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

class ConsoleBuffer {
public:
    static constexpr std::size_t npos = std::string::npos;

    // Works on the given string, which outlives the buffer.
    explicit ConsoleBuffer(std::string& text);

    const std::string& str() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool endsWithCrLf() const;

    // Lines are the pieces between CR LF; a text ending in CR LF ends with
    // an empty line. There is always at least one line.
    std::size_t lineCount() const
    {
        resyncIfStale();
        return starts_.size();
    }
    std::size_t lineStart(std::size_t line) const
    {
        resyncIfStale();
        return line < starts_.size() ? starts_[line] : text_.size();
    }
    // Offset just behind the line's text (before its CR LF).
    std::size_t lineEnd(std::size_t line) const
    {
        resyncIfStale();
        return line + 1 < starts_.size() ? starts_[line + 1] - 2 : text_.size();
    }
    std::string_view line(std::size_t line) const
    {
        const std::size_t from = lineStart(line);
        return std::string_view(text_).substr(from, lineEnd(line) - from);
    }
    std::string_view lastLine() const { return line(lineCount() - 1); }
    // The line that holds the offset (a CR LF belongs to the line it ends).
    std::size_t lineOf(std::size_t offset) const;

    // ---- edits ------------------------------------------------------------
    void assign(std::string_view text);
    void append(std::string_view s);
    void insert(std::size_t pos, std::string_view s);
    void erase(std::size_t pos, std::size_t count);
    // Keeps the first `size` characters.
    void truncate(std::size_t size);
    // Keeps the first `count` lines, without the line break after the last of them.
    void keepLines(std::size_t count);
    // Appends a line break unless the text is empty or already ends with one.
    void ensureLineStart();

    // The first offset changed since the last call, or npos when only the
    // caret may have moved; the next call starts afresh. It never lies inside
    // a CR LF, so a view that shows each CR LF as one break finds it after as
    // many breaks as lineOf(offset) and redraws from there on.
    std::size_t takeFirstChange();
    // The first offset changed since the last markEdits() (npos: none): the
    // console's own record, apart from the view's, of whether the start of a
    // line is still as it was when it last read it.
    std::size_t editedSinceMark() const;
    void markEdits();

private:
    // The text changed from offset `from` on: line starts behind it are found again.
    void changedFrom(std::size_t from);
    // Someone wrote the string directly: index it again from the start.
    void resyncIfStale() const
    {
        if (indexedSize_ != text_.size()) reindex();
    }
    void reindex() const;

    std::string& text_;
    mutable std::vector<std::size_t> starts_;   // starts_[0] == 0
    mutable std::size_t indexedSize_ = 0;
    mutable std::size_t firstChange_ = 0;       // npos: nothing changed
    mutable std::size_t editedFrom_ = 0;        // since markEdits(); npos: nothing
};

} // namespace kestrun
