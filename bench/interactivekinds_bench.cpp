// The interactive question kinds in the exam window, offscreen, on the sample
// bank with its pictures: showing the largest sample question of each kind,
// and Next (save, clear, show) through the six sample questions of a kind.
#include "OffscreenApp.h"
#include "startup/testing/ContextFixture.h"
#include "examwindow/ExamWindow.h"
#include "examwindow/RegisterExamWindow.h"
#include "startup/Program.h"

#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using quillor::examwindow::ExamWindow;

// The kinds with their six sample questions (first QId) and the largest of them.
struct Kind {
    const char* code;
    int first;
    int largest;
};
constexpr Kind kKinds[] = {{"DT", 201, 204}, {"F1", 207, 208}, {"F2", 213, 213},
                           {"HS", 219, 224}, {"TW", 225, 225}, {"DT2", 231, 231}};

// A test of the kind's six sample questions in QId order, in an application
// folder that holds the pictures.
struct KindExam {
    std::unique_ptr<quillor::startup::testing::ContextFixture> bank;
    ExamWindow* exam = nullptr;

    explicit KindExam(const Kind& kind)
    {
        bank = std::make_unique<quillor::startup::testing::ContextFixture>();
        const fs::path app(QUILLOR_APP_DIR);
        fs::copy(app / "pictures", bank->folder() / "pictures", fs::copy_options::recursive);
        for (const char* picture : {"Imageicon.jpg", "TreeTop.jpg", "TreeNode.jpg", "TreeAnswer.jpg"})
            fs::copy_file(app / picture, bank->folder() / picture);
        auto& db = bank->db();
        db.execute("DELETE FROM QuestIds");
        for (int i = 0; i < 6; ++i) db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {i + 1, kind.first + i});
        bank->context.session.questionCount = 6;
        bank->context.session.examMinutes = 90;
        quillor::examwindow::registerExamWindow(bank->context);
        exam = platform::ui::windows().get<ExamWindow>("frmExam");
        exam->showModeless();
    }
    ~KindExam()
    {
        platform::ui::windows().unloadAll();
        bank.reset();
    }
};

void BM_ShowLargest(benchmark::State& state)
{
    ensureOffscreenApp();
    const Kind& kind = kKinds[state.range(0)];
    KindExam s(kind);
    for (auto _ : state) {
        s.exam->clearShownQuestion();
        s.exam->showQuestion(kind.largest);
        benchmark::DoNotOptimize(&s.exam->shownPresenter());
    }
    state.SetLabel(std::string(kind.code) + " Q" + std::to_string(kind.largest));
}
BENCHMARK(BM_ShowLargest)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_NextWithinKind(benchmark::State& state)
{
    ensureOffscreenApp();
    const Kind& kind = kKinds[state.range(0)];
    KindExam s(kind);
    for (auto _ : state) {
        auto& session = s.exam->session();
        if (session.currentIndex() >= 6) session.setCurrentIndex(0);   // round again
        s.exam->onNextClicked();
        benchmark::DoNotOptimize(&s.exam->shownPresenter());
    }
    state.SetLabel(std::string(kind.code) + ": save, clear and show the next");
}
BENCHMARK(BM_NextWithinKind)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
