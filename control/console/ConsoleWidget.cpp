#include "ConsoleWidget.h"

#include "ConsoleModel.h"

#include <QFont>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace kestrun {

ConsoleWidget::ConsoleWidget(ConsoleModel& model, QWidget* parent) : QPlainTextEdit(parent), model_(model)
{
    setObjectName(QStringLiteral("Text1"));
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The document only ever shows the model's text: nothing is dropped into it.
    setAcceptDrops(false);
    model_.onChanged = [this] { refresh(); };
    // The whole text at first, whatever the model last reported.
    model_.takeFirstChange();
    drawFrom(0);
    refresh();
}

ConsoleWidget::~ConsoleWidget() { model_.onChanged = nullptr; }

// The model separates lines by CR LF, the document by one paragraph break,
// and a model line longer than a row is shown as rows of kRowLength
// characters: the text box lays out a whole paragraph again for every change
// in it, so a row of bounded length keeps the cost of a key at the end of a
// long line the same however long the line grows. Every other character
// stands as it is.
std::size_t ConsoleWidget::shownAt(std::size_t offset) const
{
    const ConsoleBuffer& text = model_.buffer();
    const std::size_t line = text.lineOf(offset);
    const std::size_t column = offset - text.lineStart(line);
    // A place at a row's end stands before the break to the next row.
    return offset - line + rowBreaksBefore_[line] + (column == 0 ? 0 : (column - 1) / kRowLength);
}

void ConsoleWidget::drawFrom(std::size_t from)
{
    const ConsoleBuffer& text = model_.buffer();
    const std::string& t = text.str();
    const std::size_t lastLine = text.lineCount() - 1;
    // The last two lines hold the prompt line (the text ends with a line
    // break after it, or with the prompt line itself). A line that is no
    // longer one of them joins the paragraphs above it: it is drawn again
    // from the break that leads into it.
    const std::size_t firstOfLastTwo = lastLine > 0 ? lastLine - 1 : 0;
    if (const std::size_t changedLine = std::min(text.lineOf(from), separateLinesFrom_); changedLine < firstOfLastTwo)
        from = std::min(from, changedLine > 0 ? text.lineEnd(changedLine - 1) : 0);
    separateLinesFrom_ = firstOfLastTwo;
    // Only lines from the changed one on can have changed their rows.
    const std::size_t firstLine = text.lineOf(from);
    rowBreaksBefore_.resize(std::min(rowBreaksBefore_.size(), firstLine + 1));
    if (rowBreaksBefore_.empty()) rowBreaksBefore_.push_back(0);
    for (std::size_t line = rowBreaksBefore_.size() - 1; line + 1 < text.lineCount(); ++line) {
        const std::size_t length = text.lineEnd(line) - text.lineStart(line);
        rowBreaksBefore_.push_back(rowBreaksBefore_[line] + (length == 0 ? 0 : (length - 1) / kRowLength));
    }
    // Every break the view shows is one separator character, as the document
    // holds it: a CR LF, a lone CR or LF, and the break between two rows. The
    // rows above the last two lines are joined into paragraphs of kChunkRows rows
    // (line separators inside them, a paragraph separator after each): the
    // text box keeps a layout per paragraph, so a long transcript holds a
    // layout per chunk of rows, not per row. The breaks that lead into the
    // last two lines and those inside them stay paragraph separators, so a
    // key typed at the prompt lays out its own row only.
    const QChar paragraph(QChar::ParagraphSeparator), joined(QChar::LineSeparator);
    const std::size_t lastLinesBreak = firstOfLastTwo > 0 ? text.lineEnd(firstOfLastTwo - 1) : 0;
    QString shown;
    shown.reserve(static_cast<qsizetype>(t.size() - from));
    std::size_t column = from - text.lineStart(firstLine);
    // The row (counted over the whole text) that the next character goes to.
    std::size_t row = firstLine + rowBreaksBefore_[firstLine] + (column == 0 ? 0 : (column - 1) / kRowLength);
    const auto rowBreak = [&](std::size_t at) {
        shown += at < lastLinesBreak && (row + 1) % kChunkRows != 0 ? joined : paragraph;
        ++row;
    };
    for (std::size_t i = from; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            rowBreak(i);
            ++i;
            column = 0;
            continue;
        }
        if (column > 0 && column % kRowLength == 0) rowBreak(i);
        shown += t[i] == '\r' || t[i] == '\n' ? paragraph : QChar(QLatin1Char(t[i]));
        ++column;
    }
    // Only what differs from the document's tail is replaced: a key typed
    // before the line break that closes the prompt line inserts that key into
    // its row, so the view lays out and repaints that row alone instead of
    // taking the break away and making it again (which repaints the whole view).
    const int start = static_cast<int>(shownAt(from));
    QTextCursor edit(document());
    edit.setPosition(start);
    edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    const QString old = edit.selectedText();
    qsizetype same = 0;
    const qsizetype shorter = std::min(old.size(), shown.size());
    while (same < shorter && old[same] == shown[same]) ++same;
    qsizetype sameTail = 0;
    while (sameTail < shorter - same && old[old.size() - 1 - sameTail] == shown[shown.size() - 1 - sameTail]) ++sameTail;
    if (same == old.size() && same == shown.size()) return;
    edit.setPosition(start + static_cast<int>(same));
    edit.setPosition(start + static_cast<int>(old.size() - sameTail), QTextCursor::KeepAnchor);
    edit.insertText(shown.mid(same, shown.size() - same - sameTail));
}

void ConsoleWidget::refresh()
{
    const std::size_t firstChanged = model_.takeFirstChange();
    if (firstChanged != ConsoleBuffer::npos) drawFrom(firstChanged);
    const ConsoleBuffer& text = model_.buffer();
    const auto caret = static_cast<std::size_t>(std::clamp(model_.caret(), 0, static_cast<int>(text.size())));
    // A caret inside a CR LF stands at the end of its line.
    const std::size_t caretShown = shownAt(std::min(caret, text.lineEnd(text.lineOf(caret))));
    QTextCursor c = textCursor();
    c.setPosition(std::min(static_cast<int>(caretShown), document()->characterCount() - 1));
    setTextCursor(c);
    ensureCursorVisible();
}

void ConsoleWidget::keyPressEvent(QKeyEvent* e)
{
    KeyStroke k;
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: k = {KeyStroke::Enter}; break;
    case Qt::Key_Backspace: k = {KeyStroke::Backspace}; break;
    case Qt::Key_Tab: k = {KeyStroke::Tab}; break;
    case Qt::Key_Up: k = {KeyStroke::Up}; break;
    case Qt::Key_Down: k = {KeyStroke::Down}; break;
    case Qt::Key_Left: k = {KeyStroke::Left}; break;
    case Qt::Key_Right: k = {KeyStroke::Right}; break;
    case Qt::Key_Delete: k = {KeyStroke::Delete}; break;
    case Qt::Key_Home: k = {KeyStroke::Home}; break;
    case Qt::Key_End: k = {KeyStroke::End}; break;
    case Qt::Key_PageUp: k = {KeyStroke::PageUp}; break;
    case Qt::Key_PageDown: k = {KeyStroke::PageDown}; break;
    default:
        if (ctrl && e->key() == Qt::Key_Z) {
            k = {KeyStroke::CtrlZ};
        } else if (ctrl && (e->key() == Qt::Key_AsciiCircum || e->key() == Qt::Key_6)) {
            k = {KeyStroke::CtrlCaret};
        } else {
            const QString t = e->text();
            if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() > 126) {
                e->ignore();
                return;
            }
            k = KeyStroke::character(static_cast<char>(t[0].unicode()));
        }
    }
    model_.typeKey(k);
    e->accept();
}

void ConsoleWidget::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    e->accept();
}

void ConsoleWidget::mouseReleaseEvent(QMouseEvent* e)
{
    model_.onClick();
    e->accept();
}

void ConsoleWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    model_.onDoubleClick();
    e->accept();
}

void ConsoleWidget::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

void ConsoleWidget::inputMethodEvent(QInputMethodEvent* e) { e->ignore(); }

bool ConsoleWidget::focusNextPrevChild(bool) { return false; }

} // namespace kestrun
