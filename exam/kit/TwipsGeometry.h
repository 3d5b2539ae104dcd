#pragma once
// Positions and sizes of the exam window's controls in twips. Each control
// remembers the twips it was last given beside the pixels they became, so a
// chain of tops computed in twips does not drift by pixel rounding; a control
// moved in pixels by someone else reads back from its pixels. Twips become
// pixels by the one rule of platform/ui/Units.h, as in every other window.
#include <QWidget>

namespace quillor::kit::tw {

int left(const QWidget* w);
int top(const QWidget* w);
int width(const QWidget* w);
int height(const QWidget* w);

void setLeft(QWidget* w, int twips);
void setTop(QWidget* w, int twips);
void setWidth(QWidget* w, int twips);
void setHeight(QWidget* w, int twips);
void setGeometry(QWidget* w, int left, int top, int width, int height);

// Sets the height of a word-wrapping label to the height of its text at its
// present width and font (the label sizes itself to its text).
void autoSizeLabel(QWidget* label);
// A label that sizes itself to its text on one line.
void autoSizeOneLine(QWidget* label);

// Font size in points of a control, and setting it (keeps the family).
double fontSize(const QWidget* w);
void setFontSize(QWidget* w, double points);

} // namespace quillor::kit::tw
