// A Learn Mode test with every question kind: single and multiple choice,
// the interactive kinds (answered with Show Ans), testlets and simlets in the
// exam window, router simulations typed into the real simulator console of
// their window, and picture drag-and-drop questions. The test is graded, saved
// and reopened.
#include "bank/SideWindowQueries.h"
#include "bank/SubQuestionQueries.h"
#include "bank/testing/BankFixture.h"
#include "examwindow/ChoicePresenter.h"
#include "examwindow/ExamWindow.h"
#include "examwindow/KestrunControl.h"
#include "examwindow/Register.h"
#include "examwindow/SimControl.h"
#include "examwindow/SubQuestionPresenter.h"
#include "grading/Register.h"
#include "grading/frmGrade.h"
#include "grading/frmResBrief.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/Register.h"
#include "sidewindows/SimulatorWindow.h"
#include "startup/FrmSettings.h"
#include "startup/Module1.h"
#include "startup/Register.h"
#include "startup/StartupForm.h"
#include "startup/frmLogin.h"
#include "startup/frmMode.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/VbTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
namespace qb = quillor::bank;
using namespace platform::ui;
using namespace quillor::examwindow;
using quillor::sidewindows::PictureDragWindow;
using quillor::sidewindows::SimulatorWindow;

// Types a line into the console as keys, followed by Enter.
void typeLine(QWidget* console, const QString& line)
{
    for (QChar c : line) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(console, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(console, &enter);
}

class SideEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MsgBoxScript::enable();
        VbTimer::setManual(true);
        registerStartupForms();
        registerExamWindowForms();
        registerGradingForms();
        registerSideWindowForms();
    }

    void SetUp() override
    {
        fx = std::make_unique<bank::testing::BankFixture>();
        const fs::path app(QUILLOR_APP_DIR);
        fs::copy_file(app / "commandsbackup.mdb", fx->folder() / "commandsbackup.mdb");
        fs::copy(app / "userconf_files", fx->folder() / "userconf_files", fs::copy_options::recursive);
        fs::copy(app / "pictures", fx->folder() / "pictures", fs::copy_options::recursive);
        ASSERT_EQ(installKestrunControl(QUILLOR_APP_DIR), "");
        module1().reset();
        MsgBoxScript::clear();
        Form::setModalHook({});
        Module1_SetExitHook([](int) {});
        ASSERT_TRUE(Main());
    }

    void TearDown() override
    {
        Form::setModalHook({});
        forms().unloadAll();
        QApplication::processEvents();
        setSimControlFactory({});
        fx.reset();
    }

    platform::db::Database& db() { return bank::db(); }
    int count(const std::string& sql, const platform::db::Params& p = {})
    {
        return static_cast<int>(db().scalar(sql, p).toInt());
    }
    template <class T> T* shown(const char* name)
    {
        auto* w = forms().ifLoaded<T>(QLatin1String(name));
        return w && w->isVisible() ? w : nullptr;
    }
    int qid() const { return module1().gintCurQId; }

    ExamWindow* learnTest(int number, int start)
    {
        auto* login = shown<frmLogin>("frmLogin");
        if (!login) return nullptr;
        login->cboUname->setEditText("Default User");
        login->cmdEnter_Click();
        auto* mode = shown<frmMode>("frmMode");
        if (!mode) return nullptr;
        StartupForm::setOption(mode->optLearn, true);
        mode->optLearn_Click();
        mode->cmdnext_Click();
        auto* settings = shown<FrmSettings>("FrmSettings");
        if (!settings) return nullptr;
        StartupForm::setOption(settings->Optselectnoques, true);
        settings->Optselectnoques_Click();
        settings->txtQuestNum->setText(QString::number(number));
        settings->txtStartFrom->setText(QString::number(start));
        settings->chkRandQuest->setChecked(false);
        settings->chkRandAns->setChecked(false);
        settings->cmdnext_Click();
        return shown<ExamWindow>("frmExam");
    }

    // A choice question: the correct options in the order shown.
    void answerChoice(ExamWindow* e)
    {
        auto& p = dynamic_cast<ChoicePresenter&>(e->shownPresenter());
        auto rs = db().query("SELECT a.CorrectAns FROM AnsIds i INNER JOIN Answers a ON a.QId = i.Qid AND "
                             "a.[Index] = i.AnsId WHERE i.Qid = ? ORDER BY i.[Index]",
                             {qid()});
        for (int i = 1; !rs.eof(); rs.moveNext(), ++i)
            if (rs.integer(0) != 0) p.button(i)->click();
    }

    // A testlet or simlet: every sub-question answered right, but for `wrongSub`
    // whose first wrong option is ticked instead.
    void answerSubQuestions(ExamWindow* e, qb::SubQuestionSet set, int wrongSub)
    {
        auto& p = dynamic_cast<SubQuestionPresenter&>(e->shownPresenter());
        const auto subs = qb::subQuestions(db(), set, qid());
        for (const auto& sub : subs) {
            if (sub.subQid != 1) p.subQuestionClicked(sub.subQid);
            const auto answers = qb::subAnswers(db(), set, qid(), sub.subQid);
            for (std::size_t k = 0; k < answers.size(); ++k) {
                const bool tick = sub.subQid == wrongSub ? !answers[k].correct : answers[k].correct;
                if (tick) p.answerButton(static_cast<int>(k + 1))->setChecked(true);
                if (tick && sub.subQid == wrongSub) break;
            }
        }
    }

    std::unique_ptr<bank::testing::BankFixture> fx;
};

TEST_F(SideEndToEnd, EveryKindIsAnsweredThroughItsWindowsGradedSavedAndReopened)
{
    ASSERT_EQ(db().scalar("SELECT group_concat(QType, ' ') FROM (SELECT QType FROM Questions WHERE QId >= 301 "
                          "ORDER BY QId)")
                  .toString(),
              "TL TL TL TL SML SML SML SML SIM SIM SIM SIM SIM SIM DT1 DT1 DT1 DT1")
        << "the sample bank changed under this test";
    // From question 168 to the end of the bank: choice questions, the
    // interactive kinds, and the kinds of this test's own interest.
    const int total = count("SELECT count(*) FROM Questions WHERE QId >= 168");
    ASSERT_EQ(count("SELECT count(*) FROM Questions WHERE QId < 168"), 167) << "the sample bank changed under this test";
    ExamWindow* e = learnTest(total, 168);
    ASSERT_NE(e, nullptr) << MsgBoxScript::lastPrompt().toStdString();
    ASSERT_EQ(module1().gintNoOfQues, total);

    // What the candidate does in the side windows, by question.
    std::map<int, std::function<void(Form*)>> sideWork;
    auto typeInto = [](QStringList lines) {
        return [lines](Form* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            QWidget* console = w->sim().widget();
            ASSERT_NE(console, nullptr);
            for (const auto& l : lines) typeLine(console, l);
            w->saveCloseButton->click();
        };
    };
    sideWork[321] = typeInto({"", "en", "conf t", "int e 0", "ip add 192.168.1.1 255.255.255.0", "no shut"});
    sideWork[322] = typeInto({"", "enable", "configure terminal", "hostname Other"});
    sideWork[323] = [](Form* f) { static_cast<SimulatorWindow*>(f)->cancelButton->click(); };
    sideWork[324] = typeInto({"", "enable", "configure terminal", "interface serial 0", "description Link-to-R2"});
    sideWork[325] = typeInto({"", "enable", "show running-config", "copy running-config startup-config"});
    sideWork[326] = [](Form* f) {
        auto* w = static_cast<SimulatorWindow*>(f);
        w->showAnswerButton->click();
        w->saveCloseButton->click();
    };
    auto place = [this](bool right) {
        return [this, right](Form* f) {
            auto* w = dynamic_cast<PictureDragWindow*>(f);
            ASSERT_NE(w, nullptr);
            const auto rows = qb::dragRows(db(), qid());
            for (const auto& r : rows) {
                if (r.rightOption == 0) continue;
                // Wrong: every placeholder gets the option of the next one.
                const int wanted = right ? r.number : r.number % static_cast<int>(rows.size()) + 1;
                const QString text = QString::fromStdString(*quillor::sidewindows::rowText(rows, wanted));
                for (int slot = 0; slot < PictureDragWindow::kSlots; ++slot)
                    if (w->options[static_cast<std::size_t>(slot)]->text() == text) w->dropOption(slot, r.rightOption - 1);
            }
            w->saveCloseButton->click();
        };
    };
    sideWork[331] = place(true);
    sideWork[332] = place(false);
    sideWork[333] = place(true);
    sideWork[334] = place(true);
    Form::setModalHook([&](Form* f) {
        auto it = sideWork.find(qid());
        if (it != sideWork.end() && (f->formName() == "frmsimultor" || f->formName() == "frmsimudragdrop")) it->second(f);
    });

    const std::set<int> wrong = {303, 314, 322, 323, 332};
    std::map<int, std::string> kinds;
    for (int k = 1; k <= total; ++k) {
        const QString kind = e->shownKind();
        kinds[qid()] = kind.toStdString();
        if (kind == "S" || kind == "M") answerChoice(e);
        else if (QStringList{"DT", "DT2", "F1", "F2", "HS", "TW"}.contains(kind)) {
            // The interactive kinds take what Show Ans shows, stored on leaving.
            e->onShowAnswerClicked();
        }
        else if (kind == "TL") answerSubQuestions(e, qb::SubQuestionSet::Testlet, qid() == 303 ? 2 : 0);
        else if (kind == "SML") answerSubQuestions(e, qb::SubQuestionSet::Simlet, qid() == 314 ? 1 : 0);
        else if (kind == "SIM" || kind == "DT1") {
            ASSERT_FALSE(e->simulatorButton->isHidden()) << qid();
            e->simulatorButton->click();
            EXPECT_FALSE(forms().isLoaded(kind == "SIM" ? "frmsimultor" : "frmsimudragdrop")) << qid();
        } else {
            ADD_FAILURE() << "kind " << kind.toStdString() << " of " << qid();
        }
        if (k < total) e->onNextClicked();
    }
    Form::setModalHook({});
    std::set<std::string> kindSet;
    for (const auto& [q, k] : kinds) kindSet.insert(k);
    EXPECT_EQ(kindSet, (std::set<std::string>{"DT", "DT1", "DT2", "F1", "F2", "HS", "M", "S", "SIM", "SML", "TL", "TW"}));
    // The transcripts lie in "Simures" under the names the bank holds.
    for (const auto& name : qb::transcriptNames(db()))
        EXPECT_TRUE(fs::exists(fx->folder() / "Simures" / (name + ".txt"))) << name;
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 5);

    MsgBoxScript::answer(vbYes);
    e->endExam();
    auto* grade = shown<frmGrade>("frmGrade");
    ASSERT_NE(grade, nullptr);
    std::map<int, int> incorrect;
    for (const auto& [q, k] : kinds) {
        incorrect[q] = count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {q});
        EXPECT_EQ(incorrect[q], wrong.count(q) ? 1 : 0) << q << " " << k;
    }
    // The grade weighs the questions by difficulty; five wrong is neither all nor most.
    const int percent = frmGrade::results().mintPerObt;
    // The grade writes QuestIds.Incorrect of every question; only the five above are wrong.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), static_cast<int>(wrong.size()));
    EXPECT_GT(percent, 50);
    EXPECT_LT(percent, 100);
    const int typed = count("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1");
    const int placed = count("SELECT total(AnsSel) FROM DragDropType1");

    MsgBoxScript::clear();
    grade->cmdSave_Click();
    EXPECT_EQ(MsgBoxScript::lastPrompt(), "Result Saved");
    grade->cmdClose_Click();
    forms().unloadAll();
    QApplication::processEvents();
    module1().reset();
    frmGrade::results() = {};
    // Another test in between clears the marks of this one.
    db().execute("UPDATE Simulator_commands SET CmdTyped = 0");
    db().execute("UPDATE DragDropType1 SET AnsSel = 0");
    for (const char* table : {"QuestIds", "AnsIds", "AnsSelected"}) db().execute(std::string("DELETE FROM ") + table);

    ASSERT_TRUE(Main());
    auto* login = shown<frmLogin>("frmLogin");
    ASSERT_NE(login, nullptr);
    login->cboUname->setEditText("Default User");
    login->cmdEnter_Click();
    auto* mode = shown<frmMode>("frmMode");
    ASSERT_NE(mode, nullptr);
    StartupForm::setOption(mode->optResults, true);
    mode->optResults_Click();
    mode->cmdnext_Click();
    auto* brief = shown<frmResBrief>("frmResBrief");
    ASSERT_NE(brief, nullptr);
    brief->setCurrentRow(1);
    brief->msgResults_DblClick();
    grade = shown<frmGrade>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(frmGrade::results().mintPerObt, percent);
    for (const auto& [q, inc] : incorrect) EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {q}), inc) << q;
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1"), typed);
    EXPECT_EQ(count("SELECT total(AnsSel) FROM DragDropType1"), placed);
}

} // namespace
