#pragma once
// A test of the exam window: a fresh bank in a temporary application folder,
// scripted message boxes, a manual countdown, and small stand-ins for the
// windows the exam window opens (grade window, review list, router
// simulation, login).
#include "TestQuestions.h"

#include "startup/testing/ContextFixture.h"
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/ChoicePresenter.h"
#include "startup/CountdownView.h"
#include "startup/QuestionWindow.h"
#include "examwindow/ExamWindow.h"
#include "examwindow/QuestionFrame.h"
#include "examwindow/QuestionPresenterMap.h"
#include "startup/Program.h"

#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace examtest {

using namespace platform::ui;
using quillor::examwindow::ChoicePresenter;
using quillor::examwindow::ExamWindow;

// The presenter of the shown choice question, and the notice of the kinds not built yet.
inline ChoicePresenter& choice(ExamWindow* e) { return dynamic_cast<ChoicePresenter&>(e->shownPresenter()); }

// The grade window: records what the answer tables held when it loaded.
struct FakeGrade : AppWindow {
    static inline int loads = 0;
    static inline int shows = 0;
    static inline int answersAtLoad = -1;
    static inline int stateAtLoad = -1;
    explicit FakeGrade(quillor::bank::Connection& bank) : AppWindow("frmGrade"), bank(bank) {}
    void onLoad() override
    {
        ++loads;
        stateAtLoad = windowStateValue();
        answersAtLoad = static_cast<int>(bank.db().scalar("SELECT count(*) FROM AnsSelected").toInt());
    }
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        AppWindow::showEvent(e);
    }
    quillor::bank::Connection& bank;
};

// A side window or the review list: a time label and a close button that
// runs the window's own handler.
struct FakeSide : AppWindow, quillor::startup::CountdownView, quillor::startup::QuestionWindow {
    static inline int closes = 0;
    // The question the last loaded fake had been handed when it loaded.
    static inline int questionAtLoad = 0;
    static inline int stateAtLoad = -1;
    int qid = 0;
    QLabel* lbltime;
    QPushButton* button;
    FakeSide(const QString& name, const QString& buttonName) : AppWindow(name)
    {
        lbltime = new QLabel(this);
        lbltime->setObjectName("lbltime");
        button = new QPushButton(this);
        button->setObjectName(buttonName);
        connect(button, &QPushButton::clicked, this, [this] { onClose(); });
    }
    virtual void onClose()
    {
        ++closes;
        unload();
    }
    void showRemainingTime(const QString& text) override { lbltime->setText(text); }
    void hideRemainingTime() override { lbltime->hide(); }
    void closeAtTimeOut() override { onClose(); }
    void setQuestion(int q) override { qid = q; }
    int question() const override { return qid; }
    void onLoad() override
    {
        questionAtLoad = qid;
        stateAtLoad = windowStateValue();
    }
};

// The review list's End Exam: empties the exam bookmarks and ends the exam.
struct FakeReview : FakeSide {
    explicit FakeReview(quillor::bank::Connection& bank) : FakeSide("frmReview", "cmdGrade"), bank(bank) {}
    void onClose() override
    {
        ++closes;
        bank.db().execute("DELETE FROM BookMarkExam");
        if (auto* e = windows().ifLoaded<ExamWindow>("frmExam")) e->endExam();
    }
    quillor::bank::Connection& bank;
};

struct FakeLogin : AppWindow {
    static inline int shows = 0;
    FakeLogin() : AppWindow("frmLogin") {}
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        AppWindow::showEvent(e);
    }
};

class ExamWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MessageBoxScript::enable();
        WindowTimer::setManual(true);
    }

    void SetUp() override
    {
        bankFx = std::make_unique<quillor::startup::testing::ContextFixture>();
        MessageBoxScript::clear();
        AppWindow::setModalHook({});
        FakeGrade::loads = FakeGrade::shows = 0;
        FakeGrade::answersAtLoad = -1;
        FakeSide::closes = 0;
        FakeLogin::shows = 0;
        quillor::examwindow::registerExamWindow(bankFx->context);
        windows().registerWindow("frmGrade", [this] { return new FakeGrade(bankFx->connection()); });
        windows().registerWindow("frmReview", [this] { return new FakeReview(bankFx->connection()); });
        windows().registerWindow("frmsimultor", [] { return new FakeSide("frmsimultor", "cmdcancel"); });
        windows().registerWindow("frmLogin", [] { return new FakeLogin; });
    }

    // The question the loaded exam window shows (0 without one).
    int shownQuestion()
    {
        auto* e = windows().ifLoaded<ExamWindow>("frmExam");
        return e ? e->session().currentQuestionId() : 0;
    }

    void TearDown() override
    {
        AppWindow::setModalHook({});
        windows().unloadAll();
        bankFx.reset();
    }

    platform::db::Database& db() { return bankFx->db(); }
    quillor::startup::AppState& session() { return bankFx->context.session; }

    // Replaces the bank's questions by `qs` (QIds 101, 102, ...) and makes
    // them the current test in this order, options in authored order.
    std::vector<int> makeTest(const std::vector<Q>& qs)
    {
        auto ids = examtest::makeTest(*bankFx, qs);
        session().questionCount = static_cast<std::int16_t>(qs.size());
        return ids;
    }

    ExamWindow* openExam(int minutes = 90, bool examMode = false, int state = WindowNormal)
    {
        session().examMinutes = static_cast<std::int16_t>(minutes);
        session().examMode = examMode;
        session().examName = "Tarvex Practice Tests";
        auto* e = windows().get<ExamWindow>("frmExam", [state](AppWindow* w) { w->setWindowStateValue(state); });
        if (e) e->showModeless();
        return e;
    }

    int flag(int qid, const char* column)
    {
        return static_cast<int>(db().scalar(std::string("SELECT ") + column + " FROM QuestIds WHERE QId = ?", {qid}).toInt());
    }
    int count(const std::string& sql, const platform::db::Params& p = {})
    {
        return static_cast<int>(db().scalar(sql, p).toInt());
    }
    std::vector<QString> prompts()
    {
        std::vector<QString> out;
        for (const auto& b : MessageBoxScript::shown()) out.push_back(b.prompt);
        return out;
    }

    std::unique_ptr<quillor::startup::testing::ContextFixture> bankFx;
};

} // namespace examtest
