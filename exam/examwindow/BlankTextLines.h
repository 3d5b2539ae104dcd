#pragma once
// The question text of the two blank kinds (drag into blanks, fill in the
// blank on text): one label per line of the text, and a blank control over
// every run of fifteen asterisks, placed right after the text before it with
// 25 no-break spaces of room under it. A longer run leaves its extra asterisks as text.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace quillor::examwindow {

inline const QString kBlankMarker = QStringLiteral("***************");

// The lines of a question text (split at CR LF) and its number of blanks.
QStringList blankTextLines(const QString& text);
int blankCount(const QString& text);

struct BlankTextLayout {
    std::vector<int> lineTops;   // top of each line label as laid out (twips)
    std::vector<int> blankTops;  // top of each blank control as laid out
};

// Lays the text out in `lines` (element 0, the template, is line 0; the
// further lines are loaded), each line below the one before. `blank(k)` gives
// the control of blank k (from 0), which is placed one text line high, shown
// and raised. Under a blank the line keeps 25 spaces, or, given the width of
// the blank controls (`blankWidth`, twips), as many spaces as that width takes
// in the line's font. A line that reaches `wrapAt` twips (0: never) takes the
// width `wrapWidth` and wraps; every blank of it stands over its own gap,
// wherever the wrap put that gap, and the lines below it move down. Every layout starts from one text line's
// height, whatever an earlier question's lines grew to.
BlankTextLayout layBlankText(const QString& text, std::vector<QLabel*>& lines,
                             const std::function<QWidget*(int)>& blank, int wrapAt = 0, int wrapWidth = 0,
                             int blankWidth = 0);

// Returns line label 0 to its template state and unloads the other lines.
void clearBlankText(std::vector<QLabel*>& lines);

} // namespace quillor::examwindow
