#pragma once
// A test as it runs, without its window: the questions of QuestIds and the
// place of the shown one, the view (a test, or one of the two read-only review
// views), the review list that narrows the walk, the bookmarks and the
// attempted marks, the countdown on a clock it is given, pause, time-out and
// the end of the test. What the candidate must be told comes back as text for
// the window to show; nothing here opens a window.
#include "bank/ExamQueries.h"
#include "examwindow/ExamCountdown.h"
#include "startup/ExamView.h"

#include <QString>

#include <optional>

namespace quillor::examwindow {

// A source of one-second ticks that the session starts and stops. The exam
// window runs it from its timer and passes each tick to ExamSession::tick();
// tests tick it by hand.
class ExamClock {
public:
    virtual ~ExamClock() = default;
    virtual void setRunning(bool running) = 0;
    virtual bool running() const = 0;
};

// The three ways the exam window is used: taking a test, the grade window's
// review of the incorrect questions, and a reopened saved result. Nothing is
// saved and the countdown stands still in both review views.
using startup::ExamView;

struct SessionSetup {
    ExamView view = ExamView::Test;
    bool examMode = false;    // Exam Mode (else Learn Mode)
    int questionCount = 0;    // questions of the test; a saved result counts its own
    int minutes = 0;          // duration of a test
};

class ExamSession {
public:
    using Filter = quillor::bank::QuestionFilter;
    using Position = quillor::bank::TestPosition;

    ExamSession(quillor::bank::Database& db, ExamClock& clock);

    // Sets up the view. A test starts its countdown unless the duration
    // leaves no time at all (then false: the test cannot start); a review
    // view keeps the countdown stopped.
    bool begin(const SessionSetup& setup);

    ExamView view() const { return view_; }
    bool inReviewView() const { return view_ != ExamView::Test; }
    bool examMode() const { return examMode_; }
    int questionCount() const { return questionCount_; }

    // ---- The shown question ----
    // QuestIds.[Index] and QId of the shown question.
    int currentIndex() const { return currentIndex_; }
    int currentQuestionId() const { return currentQid_; }
    void setCurrentIndex(int index) { currentIndex_ = index; }
    void setCurrentQuestionId(int qid) { currentQid_ = qid; }
    // Moves to the first question of the test; nullopt when the test is empty.
    std::optional<Position> startAtFirstQuestion();
    // Moves to the question at a place in the test (the review list's jump).
    std::optional<Position> moveToIndex(int index);
    // "n of m": the place in the active review list, else in the test.
    QString positionText() const;

    // ---- Review lists ----
    Filter filter() const { return filter_; }

    // A move that may not happen: the new place, or why the shown question stays.
    struct Move {
        std::optional<Position> target;
        QString notice;
    };
    // Next and Previous within the active list (or the whole test).
    Move next();
    Move previous();
    // Starts a review list (bookmarked, unanswered or incorrect questions) at
    // its first question. An empty list ends the filter and says so.
    Move openList(Filter filter);
    // The first question of the review-incorrect view.
    Move openIncorrectReview();
    // Ends every review list.
    void clearLists();

    // ---- Bookmarks and marks ----
    struct BookmarkState {
        bool learn = false;   // BookMark holds exactly one row for the shown question
        bool exam = false;    // BookMarkExam likewise
    };
    BookmarkState bookmarkState() const;
    // The candidate ticked (or cleared) a bookmark box: stored (or deleted) at once.
    void setBookmark(quillor::bank::BookmarkTable table, bool ticked);
    // A ticked box is stored when the question is left (once, however often).
    void keepBookmark(quillor::bank::BookmarkTable table);
    // Copies the shown question's bookmark of the running mode into QuestIds.
    void copyBookmarkToTest();
    // Marks the shown question attempted; the save of a kind calls it when it
    // stores an answer.
    void markAttempted();

    // ---- Countdown ----
    const ExamCountdown& remaining() const { return remaining_; }
    void setRemaining(const ExamCountdown& remaining) { remaining_ = remaining; }
    enum class Tick {
        Counted,   // one second less
        TimeUp,    // the time ran out just now: the test must end
        Ignored    // the time ran out before or the test has ended
    };
    Tick tick();
    // Pause Timer: stops a running countdown or starts a stopped one. True when paused now.
    bool togglePause();
    bool timedOut() const { return timedOut_; }

    // ---- End ----
    bool ended() const { return ended_; }
    // The test ends: the countdown stops and nothing can end it again. The
    // window stores the shown answer next, then calls finishEnd().
    void beginEnd();
    // Purges the bookmarks that do not outlive the test and ends the lists.
    void finishEnd();
    // The end failed half-way: the test goes on as it was.
    void cancelEnd();
    // A review view closes, or a test that could not start is abandoned.
    void close();

private:
    // True while a review list narrows the walk (the review-incorrect view
    // walks its own list).
    bool listActive() const { return filter_ != Filter::All || view_ == ExamView::ReviewIncorrect; }
    Filter walkFilter() const;
    Move jump(Filter filter, const char* emptyNotice);

    quillor::bank::Database& db_;
    ExamClock& clock_;
    ExamView view_ = ExamView::Test;
    bool examMode_ = false;
    int questionCount_ = 0;
    int currentIndex_ = 0;
    int currentQid_ = 0;
    Filter filter_ = Filter::All;
    int listPosition_ = 0;
    int listLength_ = 0;
    ExamCountdown remaining_;
    bool timedOut_ = false;
    bool ended_ = false;
    bool runningBeforeEnd_ = false;
};

} // namespace quillor::examwindow
