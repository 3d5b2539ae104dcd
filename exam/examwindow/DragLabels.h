#pragma once
// The two halves of dragging an option label onto a target in the exam
// window. A DragSourceLabel starts a drag of itself while the left button is
// held (the drag carries its control index); a DropTargetLabel tells its
// presenter when a dragged option enters, moves over, leaves or is dropped on
// it. The presenters' handlers take plain indexes, so tests drive them
// without a real drag (which blocks under the offscreen platform).
#include <QLabel>

#include <functional>

class QMimeData;

namespace quillor::examwindow {

class DragSourceLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // The kind of drag (so that a target takes options of its own kind only).
    void setDragKind(const QString& kind) { kind_ = kind; }
    // The option index a drag of this kind carries, or -1.
    static int draggedIndex(const QMimeData* data, const QString& kind);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void startDrag();
    QString kind_;
};

class DropTargetLabel : public QLabel {
    Q_OBJECT
public:
    explicit DropTargetLabel(QWidget* parent = nullptr);
    enum class Over { Enter, Leave, Move };
    void setDragKind(const QString& kind) { kind_ = kind; }
    // Called with the dragged option's index (its control index) and, for
    // moves, the pointer inside the label in twips.
    std::function<void(int option, Over state, int x, int y)> onOver;
    std::function<void(int option)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QString kind_;
    int current_ = -1;
};

} // namespace quillor::examwindow
