#pragma once
// Making controls wide enough for their texts. Windows are laid out in twips
// for the fonts they were drawn with; where the font at hand is wider, a
// control grows to its text and the controls to its right on the same row
// move along, keeping the gaps between them.
#include <QWidget>

#include <initializer_list>

namespace platform::ui {

// A control's text as it is shown: "&&" is one "&", a single "&" marks the
// access key and is not shown.
QString shownText(QString text);

// The width in pixels that a label, button, check box or option button needs
// to show its text whole (its indicator and margins included); 0 for any other
// control or an empty text.
int textWidthNeeded(const QWidget* control);

// Widens the control to its text when it is narrower (never narrows it).
void growToText(QWidget* control);

// The controls of one row, left to right: each grows to its text and every
// control after one that grew moves right so that the gap before it stays as
// designed.
void fitRow(std::initializer_list<QWidget*> row);

// The height a container needs to hold its shown controls, with a margin
// below the lowest one; never less than its present height.
int heightToHoldControls(const QWidget* container, int marginPx);

} // namespace platform::ui
