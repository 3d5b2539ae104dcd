// The help window opened from a modal window (the Simulator, the Exhibit, the
// sign-up or the review list) must take input while that window is open: a
// help window that the modal window blocks covers its owner, takes no click
// and cannot be closed.
#include "help/HelpWindow.h"
#include "testing/CloseHelp.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the mouse presses that reach the widget it watches.
struct PressCount : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

void settle() { platform::testing::settleEvents(); }

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (QWidget* help = platform::help::shownWindow()) help->close();
        settle();
    }
};

TEST_F(HelpWindowTest, HelpOpenedOverAModalWindowTakesInputAndClosesBackToIt)
{
    // Help already open beside the exam window when the modal window opens,
    // and help first opened from the modal window: both must take input.
    for (const bool openBefore : {true, false}) {
        SCOPED_TRACE(openBefore ? "open before" : "opened from the modal window");
        if (openBefore) platform::help::showHelp();
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        settle();
        platform::help::showHelp(QStringLiteral("router_simulation.htm"));
        QPointer<QWidget> help = platform::help::shownWindow();
        ASSERT_TRUE(help);
        auto* browser = help->findChild<QTextBrowser*>();
        ASSERT_TRUE(browser);
        PressCount count;
        browser->viewport()->installEventFilter(&count);
        // A click as the window system delivers it: a window that a modal
        // window blocks never sees it.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, browser->viewport()->mapTo(help, QPoint(20, 20)));
        EXPECT_EQ(count.presses, 1);
        help->close();
        settle();
        EXPECT_EQ(QApplication::activeModalWidget(), &modal);
        modal.close();
        settle();
    }
}

TEST_F(HelpWindowTest, EscapeAndTheCloseButtonCloseTheHelpFromAModelessAndFromAModalWindow)
{
    using platform::testing::HelpClose;
    for (const bool fromModal : {false, true})
        for (const HelpClose way : {HelpClose::Escape, HelpClose::CloseButton}) {
            SCOPED_TRACE(std::string(fromModal ? "from a modal window, " : "from a modeless window, ")
                         + (way == HelpClose::Escape ? "Escape" : "Close"));
            QWidget owner;
            QDialog modal;
            if (fromModal) {
                modal.setWindowModality(Qt::ApplicationModal);
                modal.show();
            } else {
                owner.show();
            }
            settle();
            platform::help::showHelp();
            EXPECT_TRUE(platform::testing::closeHelp(way));
            if (fromModal) {
                // The modal window is the one in front again and takes clicks.
                EXPECT_EQ(QApplication::activeModalWidget(), &modal);
                PressCount count;
                modal.installEventFilter(&count);
                QTest::mouseClick(modal.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
                EXPECT_EQ(count.presses, 1);
                modal.close();
            }
            settle();
        }
}

TEST_F(HelpWindowTest, HelpOpenedFromAModelessWindowLeavesTheOtherWindowsUsable)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    settle();
    platform::help::showHelp();
    settle();
    ASSERT_TRUE(platform::help::shownWindow());
    PressCount count;
    other.installEventFilter(&count);
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(count.presses, 1);
}

} // namespace
