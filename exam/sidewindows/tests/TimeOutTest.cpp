// The exam window's time-out while a side window has a message box or a
// window of its own open: nothing is destroyed under the open box, and the
// test ends once it has closed.
#include "ExamWindowFixture.h"

#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"

#include <QPointer>

namespace examtest {
namespace {

using quillor::sidewindows::SideWindow;

class SideTimeOutTest : public ExamWindowTest {
protected:
    void SetUp() override
    {
        ExamWindowTest::SetUp();
        quillor::sidewindows::registerSideWindows(bankFx->context);
    }
};

TEST_F(SideTimeOutTest, ATimeOutUnderAnOpenBoxClosesTheSideWindowAndEndsTheTestAfterIt)
{
    for (const char* kind : {"SIM", "DT1"}) {
        makeTest({{kind, {}}, {"S", {true, false}}});
        const QString window = QString::fromLatin1(std::string(kind) == "SIM" ? "frmsimultor" : "frmsimudragdrop");
        db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname) VALUES (101, 'Task')");
        db().execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (101, 'none.png')");
        FakeGrade::loads = 0;
        ExamWindow* e = openExam(1);
        ASSERT_NE(e, nullptr);
        bool examUnderBox = false, sideUnderBox = false;
        AppWindow::setModalHook([&](AppWindow* f) {
            auto* side = qobject_cast<SideWindow*>(f);
            if (!side || f->windowName() != window) return;
            // The side window asks something; the time runs out meanwhile.
            side->whileBusy([&] {
                e->session().setRemaining({0, 0, 0});
                e->examTimer->fire();
                examUnderBox = windows().isLoaded("frmExam");
                sideUnderBox = windows().isLoaded(window);
            });
        });
        e->onSimulatorClicked();
        AppWindow::setModalHook({});
        EXPECT_TRUE(examUnderBox) << kind;
        EXPECT_TRUE(sideUnderBox) << kind;
        EXPECT_FALSE(windows().isLoaded(window)) << kind;
        EXPECT_FALSE(windows().isLoaded("frmExam")) << kind;
        EXPECT_EQ(FakeGrade::loads, 1) << kind;
        windows().unloadAll();
        QApplication::processEvents();
    }
}

// The time runs out while a window opened over the Simulator is open (the
// network diagram of its console, the flash card): that window closes with
// the Simulator and the grade window comes at once, with no click on it.
TEST_F(SideTimeOutTest, ATimeOutClosesEveryWindowOverTheSimulatorAndGradesAtOnce)
{
    // The console's diagram: a modal window of the control's own.
    struct DiagramSim : quillor::startup::NullSimControl {
        QPointer<AppWindow> diagram;
        void showNetworkDiagram() override
        {
            diagram = new AppWindow(QStringLiteral("frmnetdgm1"));
            diagram->showModal();
            // Under test the modal run returns at once; a diagram left open is closed as the control does.
            if (diagram && !diagram->isUnloaded()) diagram->unload();
        }
    };
    struct Case {
        const char* over;        // the window opened over the Simulator
        const char* button;      // the Simulator's button that opens it
    };
    for (const Case& c : {Case{"frmnetdgm1", "cmdsimuexhibit"}, Case{"frmFlashCard", "cmdflash"}}) {
        SCOPED_TRACE(c.over);
        makeTest({{"SIM", {}}, {"S", {true, false}}});
        db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname) VALUES (101, 'Task')");
        db().execute("UPDATE Questions SET Expln = 'Because.' WHERE QId = 101");
        DiagramSim* sim = nullptr;
        bankFx->context.simControls = [&sim] {
            auto made = std::make_unique<DiagramSim>();
            sim = made.get();
            return made;
        };
        FakeGrade::loads = 0;
        ExamWindow* e = openExam(1);
        ASSERT_NE(e, nullptr);
        QPointer<AppWindow> over;
        bool overOpenAtTimeOut = false;
        AppWindow::setModalHook([&](AppWindow* f) {
            if (f->windowName() == QLatin1String("frmsimultor")) {
                f->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
                return;
            }
            if (f->windowName() != QLatin1String(c.over)) return;
            over = f;
            overOpenAtTimeOut = f->isVisible();
            e->session().setRemaining({0, 0, 0});
            e->examTimer->fire();
            // The window over the Simulator is gone before the time-out returns to it.
            EXPECT_TRUE(!over || over->isUnloaded() || !over->isVisible());
        });
        e->onSimulatorClicked();
        AppWindow::setModalHook({});
        EXPECT_TRUE(overOpenAtTimeOut);
        EXPECT_NE(sim, nullptr);
        EXPECT_FALSE(windows().isLoaded("frmsimultor"));
        EXPECT_FALSE(windows().isLoaded("frmFlashCard"));
        EXPECT_FALSE(windows().isLoaded("frmExam"));
        EXPECT_EQ(FakeGrade::loads, 1);
        windows().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bankFx->context.simControls = {};
    }
}

} // namespace
} // namespace examtest
