// Showing a single-choice question with five options in the exam window, and
// moving to the next question (save, judge, clear, show), offscreen.
#include "OffscreenApp.h"
#include "startup/testing/ContextFixture.h"
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/ChoicePresenter.h"
#include "examwindow/ExamWindow.h"
#include "startup/Program.h"

#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QApplication>
#include <QAbstractButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quillor::examwindow::ChoicePresenter;
using quillor::examwindow::ExamWindow;

constexpr int kQuestions = 60;

// Owns the fixture bank and borrows the exam window: `exam` is a plain pointer into the window
// registry, so it must not be used once unloadAll has run.
struct ExamSetup {
    std::unique_ptr<quillor::startup::testing::ContextFixture> bank;
    ExamWindow* exam = nullptr;

    ExamSetup()
    {
        bank = std::make_unique<quillor::startup::testing::ContextFixture>();
        bank->clearQuestions();
        auto ids = bank->addQuestions(kQuestions, 5);
        auto& db = bank->db();
        int ans = 0;
        // QuestIds and AnsIds are numbered from 1. `ans` runs on across questions while AnsId
        // restarts at 1, so the second question (i = 1) takes AnsIds indexes 6 to 10.
        for (int i = 0; i < kQuestions; ++i) {
            db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {i + 1, ids[i]});
            for (int a = 1; a <= 5; ++a) db.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)", {++ans, a, ids[i]});
        }
        bank->context.session.questionCount = kQuestions;
        bank->context.session.examMinutes = 90;
        quillor::examwindow::registerExamWindow(bank->context);
        exam = platform::ui::windows().get<ExamWindow>("frmExam");
        exam->showModeless();
    }
    ~ExamSetup()
    {
        // The window was registered with the bank's context, so it is unloaded while the bank
        // still exists.
        platform::ui::windows().unloadAll();
        bank.reset();
    }
};

void BM_ShowQuestion(benchmark::State& state)
{
    ensureOffscreenApp();
    ExamSetup s;
    // Read once before the loop, so each iteration clears and shows the same question again.
    const int qid = s.exam->session().currentQuestionId();
    for (auto _ : state) {
        s.exam->clearShownQuestion();
        s.exam->showQuestion(qid);
        benchmark::DoNotOptimize(&s.exam->shownPresenter());
    }
    state.SetLabel("choice question, 5 options");
}
BENCHMARK(BM_ShowQuestion)->Unit(benchmark::kMillisecond);

void BM_Next(benchmark::State& state)
{
    ensureOffscreenApp();
    ExamSetup s;
    for (auto _ : state) {
        auto& session = s.exam->session();
        // At index 60 the index goes back to 0 before the click, so the run can outlast the 60
        // questions.
        if (session.currentIndex() >= kQuestions) session.setCurrentIndex(0);   // round again
        // The reference cast throws std::bad_cast if the shown question is not a choice question,
        // so this loop depends on ExamSetup's bank.
        auto& choice = dynamic_cast<ChoicePresenter&>(s.exam->shownPresenter());
        // An option is checked before Next so that saving and judging have an answer to work on;
        // with fewer than three answers the question stays as shown.
        if (choice.answerCount() >= 3) choice.button(3)->setChecked(true);
        s.exam->onNextClicked();
        benchmark::DoNotOptimize(&s.exam->shownPresenter());
    }
    state.SetLabel("save, judge and show the next question");
}
BENCHMARK(BM_Next)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
