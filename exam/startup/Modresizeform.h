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
// carries its index in the dynamic property "vbIndex". Lines are VbLine widgets.
// Geometry is in twips.
#include <QString>
#include <QWidget>

#include <vector>

// A line control: two end points in twips inside its parent.
class VbLine : public QWidget {
    Q_OBJECT
public:
    explicit VbLine(QWidget* parent = nullptr);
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

struct ResizeRec {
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
void Modresizeform_ResizeControls(QWidget* window);
void Modresizeform_ResizeControl(QWidget* control, QWidget* window);
int Modresizeform_FindForm(QWidget* window);
int Modresizeform_AddForm(QWidget* window);
int Modresizeform_FindControl(QWidget* control, const QString& formName);
void Modresizeform_AddControl(QWidget* control, const QString& formName);
int Modresizeform_WidthPct(QWidget* window);
int Modresizeform_HeightPct(QWidget* window);
int Modresizeform_NormLeft(int value);

// The controls of a window in the order they are relaid out.
std::vector<QWidget*> Modresizeform_Controls(QWidget* window);
// Sets the control-array index of a control (the property "vbIndex").
void Modresizeform_SetIndex(QWidget* control, int index);

// Read access to the records (tests) and forgetting them (tests only).
const std::vector<ResizeRec>& Modresizeform_FormRecs();
const std::vector<ResizeRec>& Modresizeform_CtlRecs();
void Modresizeform_ForgetAll();
