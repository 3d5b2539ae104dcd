#pragma once
// A test of the exam window: a fresh bank in a temporary application folder,
// scripted message boxes, a manual countdown, and small stand-ins for the
// windows the exam window opens (grade window, review list, router
// simulation, login).
#include "bank/testing/BankFixture.h"
#include "examwindow/Register.h"
#include "examwindow/frmExam.h"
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
#include <string>
#include <vector>

namespace examtest {

using namespace platform::ui;

// The grade window: records what the answer tables held when it loaded.
struct FakeGrade : AppWindow {
    static inline int loads = 0;
    static inline int shows = 0;
    static inline int answersAtLoad = -1;
    FakeGrade() : AppWindow("frmGrade") {}
    void onLoad() override
    {
        ++loads;
        answersAtLoad = static_cast<int>(quillor::bank::db().scalar("SELECT count(*) FROM AnsSelected").toInt());
    }
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        AppWindow::showEvent(e);
    }
};

// A side window or the review list: a time label and a close button that
// runs the window's own handler.
struct FakeSide : AppWindow {
    static inline int closes = 0;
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
};

// The review list's End Exam: empties the exam bookmarks and ends the exam.
struct FakeReview : FakeSide {
    FakeReview() : FakeSide("frmReview", "cmdGrade") {}
    void onClose() override
    {
        ++closes;
        quillor::bank::db().execute("DELETE FROM BookMarkExam");
        if (auto* e = windows().ifLoaded<frmExam>("frmExam")) e->cmdEndExam_Click();
    }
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

// One question of a fixture test.
struct Q {
    std::string kind;                 // "S", "M", "DT", ...
    std::vector<bool> correct;        // one entry per option, in authored order
    std::string text = {};
    std::string expln = "Because.";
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
        bankFx = std::make_unique<quillor::bank::testing::BankFixture>();
        quillor::startup::appState().reset();
        MessageBoxScript::clear();
        AppWindow::setModalHook({});
        FakeGrade::loads = FakeGrade::shows = 0;
        FakeGrade::answersAtLoad = -1;
        FakeSide::closes = 0;
        FakeLogin::shows = 0;
        registerExamWindowForms();
        windows().registerWindow("frmGrade", [] { return new FakeGrade; });
        windows().registerWindow("frmReview", [] { return new FakeReview; });
        windows().registerWindow("frmsimultor", [] { return new FakeSide("frmsimultor", "cmdcancel"); });
        windows().registerWindow("frmLogin", [] { return new FakeLogin; });
    }

    void TearDown() override
    {
        AppWindow::setModalHook({});
        windows().unloadAll();
        bankFx.reset();
    }

    platform::db::Database& db() { return quillor::bank::db(); }

    // Replaces the bank's questions by `qs` (QIds 101, 102, ...) and makes
    // them the current test in this order, options in authored order.
    std::vector<int> makeTest(const std::vector<Q>& qs)
    {
        bankFx->clearQuestions();
        bankFx->addCategory(1, "Cat");
        std::vector<int> ids;
        int ansIndex = 0;
        platform::db::Transaction t(db());
        for (std::size_t i = 0; i < qs.size(); ++i) {
            const int qid = 101 + static_cast<int>(i);
            const auto& q = qs[i];
            db().execute("INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln) VALUES (?, 1, ?, ?, 'NA', ?)",
                         {qid, q.text.empty() ? "Question " + std::to_string(qid) : q.text, q.kind, q.expln});
            for (std::size_t a = 0; a < q.correct.size(); ++a) {
                db().execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                             {qid, static_cast<int>(a + 1), "Option " + std::to_string(a + 1), q.correct[a] ? 1 : 0});
                db().execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)",
                             {++ansIndex, static_cast<int>(a + 1), qid});
            }
            db().execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {static_cast<int>(i + 1), qid});
            ids.push_back(qid);
        }
        t.commit();
        quillor::startup::appState().questionCount = static_cast<std::int16_t>(qs.size());
        return ids;
    }

    frmExam* openExam(int minutes = 90, bool examMode = false)
    {
        quillor::startup::appState().examMinutes = static_cast<std::int16_t>(minutes);
        quillor::startup::appState().examMode = examMode;
        quillor::startup::appState().examName = "Tarvex Practice Tests";
        auto* e = windows().get<frmExam>("frmExam");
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

    std::unique_ptr<quillor::bank::testing::BankFixture> bankFx;
};

} // namespace examtest
