// The help window opened from a modal window (the Simulator, the Exhibit, the
// sign-up or the review list) must take input while that window is open: a
// help window that the modal window blocks covers its owner, takes no click
// and cannot be closed.
#include "help/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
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

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (QWidget* help = helpWindow()) help->close();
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
        QPointer<QWidget> help = helpWindow();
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
    // The keys and clicks go in as the window system delivers them, so a help
    // window that a modal window blocked would not close.
    enum class Way { Escape, CloseButton };
    for (const bool fromModal : {false, true})
        for (const Way way : {Way::Escape, Way::CloseButton}) {
            SCOPED_TRACE(std::string(fromModal ? "from a modal window, " : "from a modeless window, ")
                         + (way == Way::Escape ? "Escape" : "Close"));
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
            QPointer<QWidget> help = helpWindow();
            ASSERT_TRUE(help);
            help->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(help));
            if (way == Way::Escape) {
                QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
            } else {
                auto* close = help->findChild<QPushButton*>(QStringLiteral("cmdClose"));
                ASSERT_TRUE(close);
                EXPECT_EQ(close->text(), QStringLiteral("&Close"));
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, close->mapTo(help, close->rect().center()));
            }
            settle();
            EXPECT_TRUE(!help || !help->isVisible());
            EXPECT_EQ(helpWindow(), nullptr);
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
    ASSERT_TRUE(helpWindow());
    PressCount count;
    other.installEventFilter(&count);
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(count.presses, 1);
}

} // namespace
