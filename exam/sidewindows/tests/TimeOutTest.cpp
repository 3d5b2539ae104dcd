// The exam window's time-out while a side window has a message box or a
// window of its own open: nothing is destroyed under the open box, and the
// test ends once it has closed.
#include "ExamWindowFixture.h"

#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"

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

} // namespace
} // namespace examtest
