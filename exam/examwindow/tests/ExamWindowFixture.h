#pragma once
// A test of the exam window: a fresh bank in a temporary application folder,
// scripted message boxes, a manual countdown, and small stand-ins for the
// windows the exam window opens (grade window, review list, router
// simulation, login).
#include "TestQuestions.h"

#include "bank/testing/BankFixture.h"
#include "examwindow/Register.h"
#include "examwindow/ChoicePresenter.h"
#include "examwindow/ExamWindow.h"
#include "examwindow/QuestionFrame.h"
#include "examwindow/QuestionPresenterMap.h"
#include "examwindow/UnsupportedKindPresenter.h"
#include "startup/Module1.h"

#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/VbTimer.h"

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
using quillor::examwindow::UnsupportedKindPresenter;

// The presenter of the shown choice question, and the notice of the kinds not built yet.
inline ChoicePresenter& choice(ExamWindow* e) { return dynamic_cast<ChoicePresenter&>(e->shownPresenter()); }

// The grade window: records what the answer tables held when it loaded.
struct FakeGrade : Form {
    static inline int loads = 0;
    static inline int shows = 0;
    static inline int answersAtLoad = -1;
    FakeGrade() : Form("frmGrade") {}
    void Form_Load() override
    {
        ++loads;
        answersAtLoad = static_cast<int>(bank::db().scalar("SELECT count(*) FROM AnsSelected").toInt());
    }
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        Form::showEvent(e);
    }
};

// A side window or the review list: a time label and a close button that
// runs the window's own handler.
struct FakeSide : Form {
    static inline int closes = 0;
    QLabel* lbltime;
    QPushButton* button;
    FakeSide(const QString& name, const QString& buttonName) : Form(name)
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
        Unload();
    }
};

// The review list's End Exam: empties the exam bookmarks and ends the exam.
struct FakeReview : FakeSide {
    FakeReview() : FakeSide("frmReview", "cmdGrade") {}
    void onClose() override
    {
        ++closes;
        bank::db().execute("DELETE FROM BookMarkExam");
        if (auto* e = forms().ifLoaded<ExamWindow>("frmExam")) e->endExam();
    }
};

struct FakeLogin : Form {
    static inline int shows = 0;
    FakeLogin() : Form("frmLogin") {}
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        Form::showEvent(e);
    }
};

class ExamWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MsgBoxScript::enable();
        VbTimer::setManual(true);
    }

    void SetUp() override
    {
        bankFx = std::make_unique<bank::testing::BankFixture>();
        module1().reset();
        MsgBoxScript::clear();
        Form::setModalHook({});
        FakeGrade::loads = FakeGrade::shows = 0;
        FakeGrade::answersAtLoad = -1;
        FakeSide::closes = 0;
        FakeLogin::shows = 0;
        registerExamWindowForms();
        forms().registerForm("frmGrade", [] { return new FakeGrade; });
        forms().registerForm("frmReview", [] { return new FakeReview; });
        forms().registerForm("frmsimultor", [] { return new FakeSide("frmsimultor", "cmdcancel"); });
        forms().registerForm("frmLogin", [] { return new FakeLogin; });
    }

    void TearDown() override
    {
        Form::setModalHook({});
        forms().unloadAll();
        bankFx.reset();
    }

    platform::db::Database& db() { return bank::db(); }

    // Replaces the bank's questions by `qs` (QIds 101, 102, ...) and makes
    // them the current test in this order, options in authored order.
    std::vector<int> makeTest(const std::vector<Q>& qs)
    {
        auto ids = examtest::makeTest(*bankFx, qs);
        module1().gintNoOfQues = static_cast<std::int16_t>(qs.size());
        return ids;
    }

    ExamWindow* openExam(int minutes = 90, bool examMode = false)
    {
        module1().gintExamTime = static_cast<std::int16_t>(minutes);
        module1().gblnExamMode = examMode;
        module1().gstrExamName = "Tarvex Practice Tests";
        auto* e = forms().get<ExamWindow>("frmExam");
        if (e) e->Show();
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
        for (const auto& b : MsgBoxScript::shown()) out.push_back(b.prompt);
        return out;
    }

    std::unique_ptr<bank::testing::BankFixture> bankFx;
};

} // namespace examtest
