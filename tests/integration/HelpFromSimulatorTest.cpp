// Help asked for with F1 in the Simulator window, which the exam window shows
// modally: the help window closes by Escape and by its Close button, and the
// Simulator window is in front and takes input again. Keys and clicks go in as
// the window system delivers them, so a window a modal one blocks sees none.
#include "ProgramFixture.h"
#include "startup/QuestionWindow.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"
#include "testing/CloseHelp.h"
#include "ui/AppWindow.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using platform::ui::AppWindow;
using platform::ui::windows;
using namespace platform::testing;
using quillor::sidewindows::SimulatorWindow;

class HelpFromSimulator : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        quillor::sidewindows::registerSideWindows(fx->context);
    }
};

TEST_F(HelpFromSimulator, EscapeAndCloseEndTheHelpAndTheModalSimulatorTakesInputAgain)
{
    auto* sim = qobject_cast<SimulatorWindow*>(
        windows().get(QStringLiteral("frmsimultor"), quillor::startup::handQuestion(321)));
    ASSERT_NE(sim, nullptr);
    bool ran = false;
    AppWindow::setModalHook([&](AppWindow* f) {
        if (f != sim) return;
        ran = true;
        settleEvents();
        ASSERT_EQ(QApplication::activeModalWidget(), sim);
        for (const HelpClose way : {HelpClose::Escape, HelpClose::CloseButton}) {
            SCOPED_TRACE(way == HelpClose::Escape ? "Escape" : "Close");
            sim->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(sim));
            QTest::keyClick(sim->windowHandle(), Qt::Key_F1);
            settleEvents();
            EXPECT_TRUE(closeHelp(way));
            EXPECT_EQ(QApplication::activeModalWidget(), sim);
        }
        // The Simulator window takes a click again: its Cancel ends it.
        QTest::mouseClick(sim->windowHandle(), Qt::LeftButton, {},
                          sim->cancelButton->mapTo(sim, sim->cancelButton->rect().center()));
        settleEvents();
    });
    sim->showModal();
    AppWindow::setModalHook({});
    EXPECT_TRUE(ran);
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("frmsimultor")));
}

} // namespace
