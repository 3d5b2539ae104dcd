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

// Relays out every control of the window. The only entry point windows need.
void relayoutWindow(QWidget* window);
void relayoutControl(QWidget* control, QWidget* window);
int findWindowRecord(QWidget* window);
int addWindowRecord(QWidget* window);
int findControlRecord(QWidget* control, const QString& formName);
void addControlRecord(QWidget* control, const QString& formName);
int widthPercent(QWidget* window);
int heightPercent(QWidget* window);
int normalisedLeft(int value);

// The controls of a window in the order they are relaid out.
std::vector<QWidget*> relayoutControlsOf(QWidget* window);

// Read access to the records (tests) and forgetting them (tests only).
const std::vector<RelayoutRecord>& windowRecords();
const std::vector<RelayoutRecord>& controlRecords();
void forgetRelayoutRecords();

} // namespace quillor::startup
