/*
 * Keeps the state of one run through a test: the view, the current question, an optional filtered
 * list and the clock. begin sets it up, the moves ask the bank for a target and change the
 * position only when one exists, and tick reports the end of time once. Ending has two steps,
 * beginEnd and then finishEnd or cancelEnd, so the clock can resume if the end is called off.
 */
#include "examwindow/ExamSession.h"

namespace quillor::examwindow {

using quillor::bank::BookmarkTable;

ExamSession::ExamSession(quillor::bank::Database& db, ExamClock& clock) : db_(db), clock_(clock) {}

bool ExamSession::begin(const SessionSetup& setup)
{
    view_ = setup.view;
    examMode_ = setup.examMode;
    // A saved result is counted from the bank, so its setup's questionCount is not used.
    questionCount_ = setup.view == ExamView::SavedResult ? quillor::bank::filteredCount(db_, Filter::All) : setup.questionCount;
    filter_ = Filter::All;
    listPosition_ = listLength_ = 0;
    timedOut_ = ended_ = false;
    // Review views have no time limit: the clock stays off and the remaining time is not set.
    if (inReviewView()) {
        clock_.setRunning(false);
        return true;
    }
    remaining_ = ExamCountdown::fromMinutes(setup.minutes);
    clock_.setRunning(!remaining_.expired());
    // False means that the test has no time at all, and the clock was not started.
    return !remaining_.expired();
}

std::optional<ExamSession::Position> ExamSession::startAtFirstQuestion()
{
    auto first = quillor::bank::firstQuestion(db_, Filter::All);
    if (first) currentIndex_ = first->index;
    return first;
}

std::optional<ExamSession::Position> ExamSession::moveToIndex(int index)
{
    auto at = quillor::bank::questionAt(db_, index);
    if (at) currentIndex_ = at->index;
    return at;
}

QString ExamSession::positionText() const
{
    if (listActive()) return QString::number(listPosition_) + " of " + QString::number(listLength_);
    return QString::number(currentIndex_) + " of " + QString::number(questionCount_);
}

ExamSession::Filter ExamSession::walkFilter() const
{
    // An opened list takes precedence over the view. Without one, the incorrect review still walks
    // only incorrect questions.
    if (filter_ != Filter::All) return filter_;
    return view_ == ExamView::ReviewIncorrect ? Filter::Incorrect : Filter::All;
}

ExamSession::Move ExamSession::next()
{
    auto target = quillor::bank::nextQuestion(db_, walkFilter(), currentIndex_);
    if (!target) return {std::nullopt, QStringLiteral("You are at the last question")};
    currentIndex_ = target->index;
    // The list position moves with every step, but positionText shows it only while a list is
    // active.
    ++listPosition_;
    return {target, {}};
}

ExamSession::Move ExamSession::previous()
{
    auto target = quillor::bank::previousQuestion(db_, walkFilter(), currentIndex_);
    if (!target) return {std::nullopt, QStringLiteral("You are at the first question")};
    currentIndex_ = target->index;
    --listPosition_;
    return {target, {}};
}

ExamSession::Move ExamSession::jump(Filter filter, const char* emptyNotice)
{
    listLength_ = quillor::bank::filteredCount(db_, filter);
    // Stays 0 when the filter finds nothing; the current question is then left as it was.
    listPosition_ = 0;
    auto first = quillor::bank::firstQuestion(db_, filter);
    if (!first) return {std::nullopt, QString::fromLatin1(emptyNotice)};
    currentIndex_ = first->index;
    listPosition_ = 1;
    return {first, {}};
}

ExamSession::Move ExamSession::openList(Filter filter)
{
    // Indexed by the filter's numeric value, so the order and number of texts must match the
    // Filter enum.
    static constexpr const char* kEmpty[] = {"", "Bookmarked questions are not available",
                                             "Unanswered questions are not available",
                                             "Incorrect questions are not available"};
    filter_ = filter;
    Move m = jump(filter, kEmpty[static_cast<int>(filter)]);
    // An empty list must not stay active, or next and previous would go on searching with its
    // filter.
    if (!m.target) filter_ = Filter::All;
    return m;
}

ExamSession::Move ExamSession::openIncorrectReview()
{
    // Leaves filter_ alone; walkFilter supplies the filter from the view.
    return jump(Filter::Incorrect, "Incorrect questions are not available");
}

void ExamSession::clearLists()
{
    filter_ = Filter::All;
    listPosition_ = listLength_ = 0;
}

ExamSession::BookmarkState ExamSession::bookmarkState() const
{
    return {quillor::bank::bookmarkRows(db_, BookmarkTable::Learn, currentQid_) == 1,
            quillor::bank::bookmarkRows(db_, BookmarkTable::Exam, currentQid_) == 1};
}

void ExamSession::setBookmark(BookmarkTable table, bool ticked)
{
    // Bookmarks go by currentQid_, which the moves above do not change, so it must already name
    // the question shown.
    if (ticked) quillor::bank::addBookmark(db_, table, currentQid_);
    else quillor::bank::removeBookmark(db_, table, currentQid_);
}

void ExamSession::keepBookmark(BookmarkTable table) { quillor::bank::addBookmark(db_, table, currentQid_); }

void ExamSession::copyBookmarkToTest()
{
    // The mode chooses which of the two bookmark tables decides whether the question is marked in
    // the test.
    const auto table = examMode_ ? BookmarkTable::Exam : BookmarkTable::Learn;
    if (quillor::bank::bookmarkRows(db_, table, currentQid_) != 0) quillor::bank::markBookmarked(db_, currentQid_);
}

void ExamSession::markAttempted() { quillor::bank::markAttempted(db_, currentQid_); }

ExamSession::Tick ExamSession::tick()
{
    if (remaining_.tick()) return Tick::Counted;
    // The clock stops before anything else: no later tick can start the end again.
    clock_.setRunning(false);
    // Time running out during or after an end is not reported, and TimeUp is returned once per
    // begin.
    if (ended_ || timedOut_) return Tick::Ignored;
    timedOut_ = true;
    return Tick::TimeUp;
}

bool ExamSession::togglePause()
{
    clock_.setRunning(!clock_.running());
    // True when the clock is now paused.
    return !clock_.running();
}

void ExamSession::beginEnd()
{
    // Must be read before the clock is stopped, since cancelEnd restores this state; a test that
    // was paused stays paused.
    runningBeforeEnd_ = clock_.running();
    ended_ = true;
    clock_.setRunning(false);
}

void ExamSession::finishEnd()
{
    quillor::bank::purgeBookmarksAtEnd(db_);
    clearLists();
}

void ExamSession::cancelEnd()
{
    ended_ = false;
    // Once time is up the clock stays off, even if the end is cancelled.
    if (!timedOut_) clock_.setRunning(runningBeforeEnd_);
}

void ExamSession::close()
{
    // Unlike finishEnd, closing leaves the stored bookmarks alone.
    ended_ = true;
    clock_.setRunning(false);
    clearLists();
}

} // namespace quillor::examwindow
