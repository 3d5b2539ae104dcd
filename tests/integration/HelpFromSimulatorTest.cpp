// Help asked for with F1 in the Simulator window, which the exam window shows
// modally: the help window closes by Escape and by its Close button, and the
// Simulator window is in front and takes input again. Keys and clicks go in as
// the window system delivers them, so a window a modal one blocks sees none.
#include "ProgramFixture.h"
#include "examwindow/QuestionWindow.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"
#include "ui/AppWindow.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using platform::ui::AppWindow;
using platform::ui::windows;
using quillor::sidewindows::SimulatorWindow;

QWidget* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().endsWith(QStringLiteral("Help"))) return w;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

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
        windows().get(QStringLiteral("frmsimultor"), quillor::examwindow::handQuestion(321)));
    ASSERT_NE(sim, nullptr);
    enum class Way { Escape, CloseButton };
    bool ran = false;
    AppWindow::setModalHook([&](AppWindow* f) {
        if (f != sim) return;
        ran = true;
        settle();
        ASSERT_EQ(QApplication::activeModalWidget(), sim);
        for (const Way way : {Way::Escape, Way::CloseButton}) {
            SCOPED_TRACE(way == Way::Escape ? "Escape" : "Close");
            sim->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(sim));
            QTest::keyClick(sim->windowHandle(), Qt::Key_F1);
            settle();
            QPointer<QWidget> help = helpWindow();
            ASSERT_TRUE(help);
            help->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(help));
            if (way == Way::Escape) {
                QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
            } else {
                auto* close = help->findChild<QPushButton*>(QStringLiteral("cmdClose"));
                ASSERT_NE(close, nullptr);
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, close->mapTo(help, close->rect().center()));
            }
            settle();
            EXPECT_EQ(helpWindow(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), sim);
        }
        // The Simulator window takes a click again: its Cancel ends it.
        QTest::mouseClick(sim->windowHandle(), Qt::LeftButton, {},
                          sim->cancelButton->mapTo(sim, sim->cancelButton->rect().center()));
        settle();
    });
    sim->showModal();
    AppWindow::setModalHook({});
    EXPECT_TRUE(ran);
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("frmsimultor")));
}

} // namespace
