/*
 * Edits the console string in place and keeps the offsets of its line starts in step. Each edit
 * first catches up with direct writes that altered the string's length, then changes the text,
 * then has changedFrom repair the index from that offset on. Two separate low-water marks, one
 * cleared by takeFirstChange and one by markEdits, record the earliest edit.
 */
#include "ConsoleBuffer.h"

#include <algorithm>

namespace kestrun {

namespace {
constexpr std::string_view kCrLf = "\r\n";
}

ConsoleBuffer::ConsoleBuffer(std::string& text) : text_(text)
{
    starts_.assign(1, 0);
    indexedSize_ = npos;   // indexed on first use
    resyncIfStale();
}

void ConsoleBuffer::reindex() const
{
    // The extent of a direct write is unknown, so both marks drop to 0 and the whole text counts
    // as changed.
    starts_.assign(1, 0);
    for (std::size_t p = text_.find(kCrLf); p != std::string::npos; p = text_.find(kCrLf, p + 2))
        starts_.push_back(p + 2);
    indexedSize_ = text_.size();
    firstChange_ = 0;
    editedFrom_ = 0;
}

bool ConsoleBuffer::endsWithCrLf() const
{
    return text_.size() >= 2 && text_.compare(text_.size() - 2, 2, kCrLf) == 0;
}

std::size_t ConsoleBuffer::lineOf(std::size_t offset) const
{
    resyncIfStale();
    auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

void ConsoleBuffer::changedFrom(std::size_t from)
{
    // A line start s stays valid when its CR LF (s-2, s-1) lies before `from`.
    while (starts_.size() > 1 && starts_.back() > from) starts_.pop_back();
    // A CR just before the edited place may now pair with an LF in it.
    std::size_t scan = from > 0 ? from - 1 : 0;
    // Appending LF to "ab" CR has `from` 3 and scans from 2, finding the new start 4. Matches here
    // yield starts above `from`, so none kept above is added twice.
    for (std::size_t p = text_.find(kCrLf, scan); p != std::string::npos; p = text_.find(kCrLf, p + 2))
        starts_.push_back(p + 2);
    indexedSize_ = text_.size();
    firstChange_ = std::min(firstChange_, from);
    editedFrom_ = std::min(editedFrom_, from);
}

void ConsoleBuffer::assign(std::string_view text)
{
    resyncIfStale();
    text_.assign(text);
    changedFrom(0);
}

void ConsoleBuffer::append(std::string_view s)
{
    resyncIfStale();
    const std::size_t at = text_.size();
    text_.append(s);
    changedFrom(at);
}

void ConsoleBuffer::insert(std::size_t pos, std::string_view s)
{
    resyncIfStale();
    pos = std::min(pos, text_.size());
    text_.insert(pos, s);
    changedFrom(pos);
}

void ConsoleBuffer::erase(std::size_t pos, std::size_t count)
{
    resyncIfStale();
    if (pos >= text_.size()) return;
    text_.erase(pos, count);
    changedFrom(pos);
}

void ConsoleBuffer::truncate(std::size_t size)
{
    resyncIfStale();
    if (size >= text_.size()) return;
    text_.resize(size);
    changedFrom(size);
}

void ConsoleBuffer::keepLines(std::size_t count)
{
    // A count beyond the last line makes lineEnd return the text size, and nothing is cut.
    truncate(count == 0 ? 0 : lineEnd(count - 1));
}

void ConsoleBuffer::ensureLineStart()
{
    if (!text_.empty() && !endsWithCrLf()) append(kCrLf);
}

std::size_t ConsoleBuffer::editedSinceMark() const
{
    resyncIfStale();
    return editedFrom_;
}

void ConsoleBuffer::markEdits()
{
    // Catching up first keeps an earlier direct write from surfacing later as an edit made after
    // the mark.
    resyncIfStale();
    editedFrom_ = npos;
}

std::size_t ConsoleBuffer::takeFirstChange()
{
    resyncIfStale();
    if (firstChange_ == npos) return npos;
    const std::size_t at = std::min(firstChange_, text_.size());
    firstChange_ = npos;
    // A change between CR and LF (an LF joining a CR before it) redraws the break.
    return std::min(at, lineEnd(lineOf(at)));
}

} // namespace kestrun
