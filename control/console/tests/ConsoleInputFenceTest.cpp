// The console's text before the current prompt is not the candidate's to
// edit: Home, the arrows, Page Up, clicks and drags never put the caret before
// where the input begins, and Backspace never erases a character before it,
// in every state of the console. Keys and the mouse go through the text box
// as the candidate's do, on the default lab with the whole engine.
#include "ConsoleModel.h"
#include "ConsoleWidget.h"
#include "ControlInstance.h"
#include "Engine.h"
#include "LabData.h"
#include "WholeEngine.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kestrun {
namespace {

struct Row {
    const char* state;
    std::string keys;    // typed to reach the state ("\n" is Enter)
    std::string typed;   // the candidate's input at its end, which the keys may change
    std::vector<int> attack;   // keys pressed in the state
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.state; }

const int kHome = Qt::Key_Home, kBs = Qt::Key_Backspace, kUp = Qt::Key_Up, kLeft = Qt::Key_Left,
          kPageUp = Qt::Key_PageUp;
const std::vector<int> kEveryKey = {kHome, kBs, kBs, kBs, kUp, kHome, kBs, kLeft, kBs, kPageUp, kBs, kHome, kBs, kBs};
// In a pause every key but these ends the pause and rewrites its tail.
const std::vector<int> kPauseKeys = {kHome, kBs, kBs, kPageUp, kBs, kHome, kBs};

class ConsoleInputFence : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        platform::ui::MessageBoxScript::enable();
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        inst.appFolder = QUILLOR_APP_DIR;
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        widget = std::make_unique<ConsoleWidget>(*console);
        widget->resize(600, 300);
    }
    void TearDown() override
    {
        widget.reset();
        platform::ui::MessageBoxScript::clear();
    }

    void press(int key, const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget.get(), &e);
    }
    void typeKeys(const std::string& keys)
    {
        for (char c : keys) {
            if (c == '\n') press(Qt::Key_Return, QStringLiteral("\r"));
            else press(0, QString(QChar(c)));
        }
    }
    void drag(QPoint from, QPoint to)
    {
        QMouseEvent down(QEvent::MouseButtonPress, from, widget->viewport()->mapToGlobal(from), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget->viewport(), &down);
        QMouseEvent move(QEvent::MouseMove, to, widget->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget->viewport(), &move);
        QMouseEvent up(QEvent::MouseButtonRelease, to, widget->viewport()->mapToGlobal(to), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget->viewport(), &up);
    }
    // Where a model offset stands in the text box (each CR LF one break).
    int shown(std::size_t offset) const
    {
        int breaks = 0;
        for (std::size_t at = inst.consoleText.find("\r\n"); at != std::string::npos && at < offset;
             at = inst.consoleText.find("\r\n", at + 2))
            ++breaks;
        return static_cast<int>(offset) - breaks;
    }

    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
    std::unique_ptr<ConsoleWidget> widget;
};

TEST_P(ConsoleInputFence, NothingBeforeTheInputIsEditedOrReached)
{
    const Row& row = GetParam();
    typeKeys(row.keys);
    ASSERT_GE(console->caret(), static_cast<int>(row.typed.size()));
    const std::size_t inputFrom = static_cast<std::size_t>(console->caret()) - row.typed.size();
    ASSERT_EQ(inst.consoleText.substr(inputFrom, row.typed.size()), row.typed) << inst.consoleText;
    const std::string fixed = inst.consoleText.substr(0, inputFrom);
    auto check = [&](const std::string& after) {
        ASSERT_EQ(inst.consoleText.substr(0, inputFrom), fixed) << after << "\n" << inst.consoleText;
        EXPECT_GE(console->caret(), static_cast<int>(inputFrom)) << after;
        EXPECT_FALSE(widget->textCursor().hasSelection()) << after;
        EXPECT_GE(widget->textCursor().position(), shown(inputFrom)) << after;
    };
    for (std::size_t i = 0; i < row.attack.size(); ++i) {
        press(row.attack[i]);
        check("key " + std::to_string(i));
    }
    drag(QPoint(2, 2), QPoint(40, 8));
    check("a drag from the top");
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPoint(2, 2), widget->viewport()->mapToGlobal(QPoint(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget->viewport(), &twice);
    check("a double click");
    press(kHome);
    press(kBs);
    check("Home and Backspace after the mouse");
}

INSTANTIATE_TEST_SUITE_P(
    States, ConsoleInputFence,
    ::testing::Values(Row{"Banner", "", "", kEveryKey}, Row{"BannerWithTyping", "ab", "ab", kEveryKey},
                      Row{"CommandLine", "\nenable\n", "", kEveryKey},
                      Row{"CommandLineWithTyping", "\nshow ver", "show ver", kEveryKey},
                      Row{"AfterHelp", "\nenable\nshow ?", "show ", kEveryKey},
                      Row{"Password", "\nenable\nconfigure terminal\nenable secret class\nend\ndisable\nenable\ncl", "**",
                          kEveryKey},
                      Row{"CopyQuestion", "\nenable\ncopy running-config tftp\n10.1", "10.1", kEveryKey},
                      Row{"Paused", "\nenable\nshow running-config\n", "", kPauseKeys},
                      Row{"SessionEndedBanner", "\nexit\n", "", kEveryKey}),
    [](const auto& info) { return std::string(info.param.state); });

} // namespace
} // namespace kestrun
