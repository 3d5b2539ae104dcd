#pragma once
// Proportional relayout of a resizable window. The first relayout of a window
// (by its object name) records the window's inner size and the geometry of
// every control it has at that moment; every later relayout puts each control
// back at its recorded geometry scaled by the ratio of the present inner size
// to the recorded one. Moves the program made since the recording are undone,
// so a window that lays out part of itself re-applies that after the call.
//
// A control is any descendant widget with an object name (names starting with
// "qt_" are Qt's own parts and are skipped); an element of a control array
// carries its index in the dynamic property "arrayIndex". Lines are LineControl widgets.
// Geometry is in twips.
#include <QString>
#include <QWidget>

#include <vector>

namespace quillor::startup {

// A line control: two end points in twips inside its parent.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setEnds(int x1, int y1, int x2, int y2);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

struct RelayoutRecord {
    QString name;
    int index = 0;
    QString formName;
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    int scaleHeight = 0;
    int scaleWidth = 0;
    int fontSize = 0;
};

// The records of the windows relaid out so far, by window name, in the order
// of their first relayout, and of their controls. The program keeps one in
// its exam context for every window it opens, so a window loaded again scales
// against its first recording; a test keeps its own.
class Relayout {
public:
    // Relays out every control of the window. The only entry point windows need.
    void relayoutWindow(QWidget* window);
    void relayoutControl(QWidget* control, QWidget* window);
    int findWindowRecord(QWidget* window) const;
    int addWindowRecord(QWidget* window);
    int findControlRecord(QWidget* control, const QString& formName) const;
    void addControlRecord(QWidget* control, const QString& formName);
    int widthPercent(QWidget* window);
    int heightPercent(QWidget* window);

    const std::vector<RelayoutRecord>& windowRecords() const { return windowRecords_; }
    const std::vector<RelayoutRecord>& controlRecords() const { return controlRecords_; }

private:
    std::vector<RelayoutRecord> windowRecords_;
    std::vector<RelayoutRecord> controlRecords_;
    // Set while a relayout runs: a relayout that a control's resize starts
    // inside it does nothing.
    bool resizing_ = false;
};

// The negative-position rule: a left below 0 is kept plus the parking offset.
int normalisedLeft(int value);

// The controls of a window in the order they are relaid out.
std::vector<QWidget*> relayoutControlsOf(QWidget* window);

} // namespace quillor::startup
