// The text box only forwards keys and clicks to the model and draws its text.
#include "ConsoleFixture.h"

#include "ConsoleWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

namespace kestrun::test {
namespace {

class ConsoleWidgetTest : public ConsoleFixture {
protected:
    void press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(widget.get(), &e);
    }
    void TearDown() override
    {
        widget.reset();   // the view goes before the model it shows
        ConsoleFixture::TearDown();
    }
    std::unique_ptr<ConsoleWidget> widget;
};

TEST_F(ConsoleWidgetTest, KeysReachTheModelAndTheViewShowsItsTextAndCaret)
{
    widget = std::make_unique<ConsoleWidget>(*console);
    EXPECT_EQ(widget->toPlainText().toStdString(), "Press \"Enter\" to start");
    press(Qt::Key_Return, "\r");
    for (QChar c : QStringLiteral("hello")) press(c.unicode(), QString(c));
    press(Qt::Key_Return, "\r");
    EXPECT_EQ(widget->toPlainText().toStdString(), "Press \"Enter\" to start\nR1>hello\nHello there\nR1>\n");
    EXPECT_EQ(widget->textCursor().position(), widget->toPlainText().size() - 1) << "caret at the end of the prompt line";
    // Ctrl+Z at ">" and the Delete key change nothing; Tab stays in the console.
    press(Qt::Key_Z, "\x1a", Qt::ControlModifier);
    press(Qt::Key_Delete);
    EXPECT_EQ(text(), "Press \"Enter\" to start\r\nR1>hello\r\nHello there\r\nR1>\r\n");
    // A host display member redraws the view.
    console->DispSimufcont("shown\r\ntext");
    EXPECT_EQ(widget->toPlainText().toStdString(), "shown\ntext");
}

} // namespace
} // namespace kestrun::test
