#pragma once
// The console's text box on screen: a plain text view that forwards every key
// and click to the console model and draws the model's text and caret. It
// holds no console logic of its own.
#include <QPlainTextEdit>

#include <cstddef>
#include <vector>

namespace kestrun {

class ConsoleModel;
struct KeyStroke;

class ConsoleWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ConsoleWidget(ConsoleModel& model, QWidget* parent = nullptr);
    ~ConsoleWidget() override;

    // Redraws text and caret from the model.
    void refresh();

    // A model line longer than this is shown as rows of this many characters,
    // a terminal's width: the text box draws every row it shows whenever it
    // scrolls sideways, so a row that fits the box keeps the cost of a key
    // the same however long the line it belongs to grows.
    static constexpr std::size_t kRowLength = 80;
    // The rows above the prompt line are held in paragraphs of this many
    // rows: the text box keeps a layout per paragraph.
    static constexpr std::size_t kChunkRows = 16;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A drag selects nothing: the caret stays where the console put it.
    void mouseMoveEvent(QMouseEvent* e) override;
    // Text composed by an input method would land in the document behind the
    // model's back: the console takes its keys only through keyPressEvent.
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool focusNextPrevChild(bool next) override;   // Tab is a console key

private:
    // Replaces the document from the model's offset `from` on.
    void drawFrom(std::size_t from);
    // Where a model offset stands in the document.
    std::size_t shownAt(std::size_t offset) const;

    // The lines from this one on were drawn as the last two lines, each row
    // a paragraph of its own.
    std::size_t separateLinesFrom_ = 0;
    // Per model line, the row breaks the document shows in the lines before it.
    std::vector<std::size_t> rowBreaksBefore_{0};

    ConsoleModel& model_;
};

} // namespace kestrun
