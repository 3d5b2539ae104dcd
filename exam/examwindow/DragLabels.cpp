/*
 * Carries an option's control index from a source label to a target label through Qt's drag and
 * drop. The kind is part of the MIME type, so a target of another kind finds no index and ignores
 * the drag. The target remembers the index from entry to leave or drop and passes it to the
 * presenter's handlers.
 */
#include "examwindow/DragLabels.h"
#include "kit/ControlKit.h"

#include "ui/Units.h"
#include "text/Text.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
QString mimeType(const QString& kind) { return QStringLiteral("application/x-quillor-option-") + kind; }
} // namespace

int DragSourceLabel::draggedIndex(const QMimeData* data, const QString& kind)
{
    if (!data || !data->hasFormat(mimeType(kind))) return -1;
    // Nine digits at most keep the number within an int; text that wholeNumber rejects counts as
    // no option.
    const auto i = platform::text::wholeNumber(data->data(mimeType(kind)).toStdString(), {.mostDigits = 9});
    return i ? static_cast<int>(*i) : -1;
}

void DragSourceLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled()) startDrag();
}

void DragSourceLabel::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    if ((e->buttons() & Qt::LeftButton) && isEnabled()) startDrag();
}

void DragSourceLabel::startDrag()
{
    // The QDrag takes ownership of the data, and exec returns only when the drag has ended.
    auto* data = new QMimeData;
    data->setData(mimeType(kind_), QByteArray::number(controlIndex(this)));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction);   // the option stays where it is
}

DropTargetLabel::DropTargetLabel(QWidget* parent) : QLabel(parent) { setAcceptDrops(true); }

void DropTargetLabel::dragEnterEvent(QDragEnterEvent* e)
{
    current_ = DragSourceLabel::draggedIndex(e->mimeData(), kind_);
    // Ignoring the entry makes Qt refuse the label as a target.
    if (current_ < 0 || !isEnabled()) return e->ignore();
    e->acceptProposedAction();
    if (onOver) guarded([&] { onOver(current_, Over::Enter, 0, 0); });
}

void DropTargetLabel::dragMoveEvent(QDragMoveEvent* e)
{
    if (current_ < 0) return e->ignore();
    e->acceptProposedAction();
    const QPoint p = e->position().toPoint();
    if (onOver)
        guarded([&] { onOver(current_, Over::Move, platform::ui::pxToTwips(p.x()), platform::ui::pxToTwips(p.y())); });
}

void DropTargetLabel::dragLeaveEvent(QDragLeaveEvent*)
{
    if (current_ >= 0 && onOver) guarded([&] { onOver(current_, Over::Leave, 0, 0); });
    current_ = -1;
}

void DropTargetLabel::dropEvent(QDropEvent* e)
{
    const int option = DragSourceLabel::draggedIndex(e->mimeData(), kind_);
    // Qt sends no leave event after a drop, so the remembered index is cleared here, and the drop
    // handler must remove any highlight itself.
    current_ = -1;
    if (option < 0) return e->ignore();
    e->acceptProposedAction();
    if (onDrop) guarded([&] { onDrop(option); });
}

} // namespace quillor::examwindow
