#pragma once
// Closes the shown help window as its user does, by Escape or by its Close
// button, delivered through the window system (Qt Test), so that a help window
// a modal one blocks takes neither. The help window's tests and those of the
// windows that open it share it.
#include "help/HelpWindow.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace platform::testing {

enum class HelpClose { Escape, CloseButton };

inline void settleEvents()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Success when a help window was shown, took the focus and is gone after the key or click.
inline ::testing::AssertionResult closeHelp(HelpClose way)
{
    QPointer<QWidget> help = platform::help::shownWindow();
    if (!help) return ::testing::AssertionFailure() << "no help window is shown";
    help->activateWindow();
    if (!QTest::qWaitForWindowActive(help)) return ::testing::AssertionFailure() << "the help window takes no focus";
    if (way == HelpClose::Escape) {
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    } else {
        auto* close = help->findChild<QPushButton*>(QStringLiteral("cmdClose"));
        if (!close || close->text() != QStringLiteral("&Close"))
            return ::testing::AssertionFailure() << "the help window has no \"&Close\" button";
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, close->mapTo(help, close->rect().center()));
    }
    settleEvents();
    if (platform::help::shownWindow()) return ::testing::AssertionFailure() << "the help window is still shown";
    return ::testing::AssertionSuccess();
}

} // namespace platform::testing
