// The text box only forwards keys and clicks to the model and draws its text.
#include "ConsoleFixture.h"

#include "ConsoleWidget.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <random>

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
    // Text of an input method or a drop never reaches the view behind the model.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("typed aside"));
    QApplication::sendEvent(widget.get(), &composed);
    EXPECT_FALSE(widget->acceptDrops());
    EXPECT_EQ(widget->toPlainText().toStdString(), "Press \"Enter\" to start\nR1>hello\nHello there\nR1>\n");
    // A host display member redraws the view.
    console->DispSimufcont("shown\r\ntext");
    EXPECT_EQ(widget->toPlainText().toStdString(), "shown\ntext");
}

// A line longer than a row is shown in rows (so that a key at its end lays out
// one row, not the line); typing and erasing at its end keeps the view and the
// caret with the model, also where a row begins or ends.
TEST_F(ConsoleWidgetTest, ALongLineIsShownInRowsThatFollowItsEnd)
{
    const std::size_t row = ConsoleWidget::kRowLength;
    widget = std::make_unique<ConsoleWidget>(*console);
    type("\n" + std::string(2 * row + 5, 'a'));
    for (std::size_t length : {2 * row + 8, 2 * row + 2, 2 * row, 2 * row - 1}) {
        SCOPED_TRACE(length);
        while (splitCrLf(text())[1].size() > length) key(KeyStroke::Backspace);
        std::string rows;
        const std::string line = "R1>" + std::string(length - 3, 'a');
        for (std::size_t at = 0; at < line.size(); at += row) rows += (at ? "\n" : "") + line.substr(at, row);
        EXPECT_EQ(widget->toPlainText().toStdString(), "Press \"Enter\" to start\n" + rows + "\n");
        EXPECT_EQ(widget->textCursor().position(), widget->toPlainText().size() - 1) << "caret at the end of the line";
    }
    type("\n");
    EXPECT_TRUE(widget->toPlainText().endsWith(QStringLiteral("\nCommand Not Found\nR1>\n")));
}

// A long transcript is held in paragraphs of at most kChunkRows rows, and
// the prompt line stays a paragraph of its own: a key lays out its row, not
// the rows above it. What the view shows is unchanged.
TEST_F(ConsoleWidgetTest, ALongTranscriptIsHeldInChunksOfRowsAndThePromptLineInItsOwnParagraph)
{
    widget = std::make_unique<ConsoleWidget>(*console);
    type("\n");
    for (int i = 0; i < 100; ++i) type("hello\n");
    type("hel");
    const QTextDocument* doc = widget->document();
    const int rows = static_cast<int>(widget->toPlainText().count(QLatin1Char('\n'))) + 1;
    EXPECT_LE(doc->blockCount(), rows / static_cast<int>(ConsoleWidget::kChunkRows) + 3) << rows << " rows in chunks";
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.text().count(QChar::LineSeparator) + 1, static_cast<int>(ConsoleWidget::kChunkRows));
    EXPECT_EQ(doc->lastBlock().previous().text(), QStringLiteral("R1>hel"));
    std::string expected = "Press \"Enter\" to start\nR1>";
    for (int i = 0; i < 100; ++i) expected += "hello\nHello there\nR1>";
    EXPECT_EQ(widget->toPlainText().toStdString(), expected + "hel\n");
    EXPECT_EQ(widget->textCursor().position(), widget->toPlainText().size() - 1);
}

// The model's text as the view shows it (each CR LF, lone CR or lone LF one
// break; a line longer than a row in rows, a lone CR or LF counting as one of
// the line's characters), and the caret's place in it (at a row's end before
// the break to the next row; inside a CR LF at the end of its line).
std::pair<std::string, int> asShown(const std::string& text, int caret)
{
    const std::size_t row = ConsoleWidget::kRowLength;
    std::string out;
    int at = -1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<int>(i) == caret) at = static_cast<int>(out.size());
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            if (static_cast<int>(i) + 1 == caret) at = static_cast<int>(out.size());
            out += '\n';
            ++i;
            column = 0;
            continue;
        }
        if (column > 0 && column % row == 0) out += '\n';
        out += text[i] == '\r' ? '\n' : text[i];
        ++column;
    }
    if (at < 0) at = static_cast<int>(out.size());
    return {out, at};
}

// However the text changes (typed lines, paged output, help redraws, history,
// host members), the view that redraws only the changed tail shows exactly the
// model's text with the caret where the model has it.
TEST_F(ConsoleWidgetTest, TheViewFollowsTheModelThroughRandomKeys)
{
    commands["show 45"] = [this] {
        out().output = numberedLines(45);
        out().paged = true;
    };
    widget = std::make_unique<ConsoleWidget>(*console);
    std::mt19937 rng(2828);
    // Lines longer than a row too: "x x x ..." and one whose first word runs over a row's end.
    std::string words;
    while (words.size() < 2 * ConsoleWidget::kRowLength + 7) words += "x ";
    const std::vector<std::string> lines = {"hello", "enable", "configure terminal", "show 45", "end", "exit",
                                            "nothing", "quiet", "interface Serial0", "", words,
                                            std::string(ConsoleWidget::kRowLength - 3, 'a') + " b c"};
    for (int step = 0; step < 600; ++step) {
        const int pick = std::uniform_int_distribution<int>(0, 19)(rng);
        if (pick < 6) {
            type(lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng)] + "\n");
        } else if (pick < 9) {
            press(" ?x\tq"[pick - 6] == ' ' ? Qt::Key_Space : Qt::Key_A, QString(QChar(" ?x\tq"[pick - 6])));
        } else if (pick < 17) {
            static const int keys[] = {Qt::Key_Backspace, Qt::Key_Up,  Qt::Key_Down, Qt::Key_Left,
                                       Qt::Key_Right,     Qt::Key_Tab, Qt::Key_Home, Qt::Key_Delete};
            press(keys[pick - 9]);
        } else if (pick == 17) {
            press(Qt::Key_Z, "\x1a", Qt::ControlModifier);
        } else if (pick == 18) {
            press(Qt::Key_AsciiCircum, "\x1e", Qt::ControlModifier);
        } else if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
            // A lone CR or LF, also where a row ends.
            const std::string full(ConsoleWidget::kRowLength - 1, 's');
            console->DispSimufcont(std::uniform_int_distribution<int>(0, 1)(rng)
                                       ? "stored\r\ntext\rwith\nbreaks\r\nR1>"
                                       : full + "\r" + full + "\nmore\r\n" + full + "\r\nR1>");
        } else {
            console->cleartextcontent();
        }
        const auto [shown, caret] = asShown(text(), console->caret());
        ASSERT_EQ(widget->toPlainText().toStdString(), shown) << "step " << step;
        ASSERT_EQ(widget->textCursor().position(), caret) << "step " << step;
    }
}

} // namespace
} // namespace kestrun::test
