#include "ConsoleWidget.h"

#include "ConsoleModel.h"

#include <QFont>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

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
    model_.onChanged = [this] { refresh(); };
    refresh();
}

ConsoleWidget::~ConsoleWidget() { model_.onChanged = nullptr; }

void ConsoleWidget::refresh()
{
    // The model separates lines by CR LF; the view by a single line break.
    const std::string& t = model_.text();
    QString shown;
    shown.reserve(static_cast<int>(t.size()));
    int caretShown = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (static_cast<int>(i) == model_.caret()) caretShown = shown.size();
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        shown += QChar::fromLatin1(t[i]);
    }
    if (model_.caret() >= static_cast<int>(t.size())) caretShown = shown.size();
    if (toPlainText() != shown) setPlainText(shown);
    QTextCursor c = textCursor();
    c.setPosition(std::min(caretShown, static_cast<int>(document()->characterCount()) - 1));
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

bool ConsoleWidget::focusNextPrevChild(bool) { return false; }

} // namespace kestrun
