#pragma once
// Small helpers that the windows share: making a control at a place given in
// twips, loading and unloading the elements of a run-time control array, back
// and fore colours kept as &HBBGGRR values, a menu bar above a client area,
// and running a handler so that a failure is reported instead of escaping the
// event loop.
#include "kit/TwipsGeometry.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QScrollBar;

namespace quillor::kit {

// The answer colours: a right answer (and the one Show Ans shows), a wrong one.
inline constexpr std::uint32_t kRightAnswerColor = 0xC0FFC0;
inline constexpr std::uint32_t kWrongAnswerColor = 0xC0C0FF;

// Back colour of a control as a &HBBGGRR value (system colours included);
// the show-answer state and the answer colours are kept in it.
void setBackColor(QWidget* w, std::uint32_t color);
std::uint32_t backColor(const QWidget* w);
// Colour of a control's text as a &HBBGGRR value.
void setForeColor(QWidget* w, std::uint32_t color);
std::uint32_t foreColor(const QWidget* w);

// "Book Antiqua" at the given size, the font of the window's controls.
QFont bookAntiqua(double points, bool underline = false);

// Names, fonts and places a new control (twips); labels and buttons take the caption.
void setUpControl(QWidget* w, const char* name, int left, int top, int width, int height, const QString& caption);
// A new control named and placed (twips), in the font it inherits.
template <class W>
W* placeControl(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    tw::setGeometry(w, left, top, width, height);
    return w;
}
// A new control named, placed and in the windows' control font, with its caption.
template <class W>
W* makeControl(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption = {})
{
    auto* w = new W(parent);
    setUpControl(w, name, left, top, width, height, caption);
    return w;
}
// A label at a place (twips) that sizes itself to its text.
QLabel* autoLabel(QWidget* parent, const char* name, int left, int top, const QString& text);
// A scroll bar of the windows' kind: steps of 360 twips, no range yet, hidden.
QScrollBar* makeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int left, int top, int width,
                          int height);
// Shows the picture file `path` (relative to the application folder) in a
// label sized to the picture; a file that cannot be shown leaves the label
// naming it instead, so the window stays usable. False in that case.
bool showPicture(QLabel* box, const std::string& path);

// A borderless frame of the given back colour.
QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height, std::uint32_t color);

// A hidden vertical scroll bar (steps of 360 twips) at a place in twips.
QScrollBar* makeVerticalScrollBar(QWidget* parent, const char* name, int left, int top, int width, int height);
// Shows the bar with Max = `bottom` when `bottom` lies below `frameHeight`;
// otherwise leaves it as it is. True when shown.
bool showScrollBarFor(QScrollBar* bar, int bottom, int frameHeight);

// The places (twips) a presenter gave its controls. The window's proportional
// relayout puts every named control back at the geometry it recorded when it
// first saw it; a presenter keeps its own layout here and puts it back after.
class KeptPlaces {
public:
    // Records the control's present place (replacing an earlier record).
    void keep(QWidget* w);
    void clear() { places_.clear(); }
    // Puts every recorded control that still exists back at its place.
    void restore() const;

private:
    std::vector<std::pair<QPointer<QWidget>, QRect>> places_;
};

// The question label of a kind's own frame: word-wrapping, white, "&" shown
// as itself, as wide as the frame less 1860 twips.
QLabel* makeQuestionLabel(QWidget* frame, const char* name, int left, int top);
// Shows the question text in it at that width (greyed when `greyed`) and
// returns the label's top.
int showQuestionText(QLabel* label, const QString& text, bool greyed);

// The index of a control-array element (what the proportional relayout reads).
void setControlIndex(QWidget* w, int index);
int controlIndex(const QWidget* w);

// Loads the next element of a control array: a copy of the hidden template
// (element 0) with its name, index, font and place. `make` builds the new
// control in the template's parent.
template <class T, class Make>
T* loadElement(std::vector<T*>& array, Make make)
{
    T* t = array[0];
    T* w = make(t->parentWidget());
    w->setObjectName(t->objectName());
    setControlIndex(w, static_cast<int>(array.size()));
    w->setFont(t->font());
    tw::setGeometry(w, tw::left(t), tw::top(t), tw::width(t), tw::height(t));
    array.push_back(w);
    return w;
}
template <class T>
T* loadElement(std::vector<T*>& array)
{
    return loadElement(array, [](QWidget* parent) { return new T(parent); });
}
// Unloads every element but the template.
template <class T>
void unloadElements(std::vector<T*>& array)
{
    while (array.size() > 1) {
        delete array.back();
        array.pop_back();
    }
}

// Puts a menu bar above a client widget that holds the window's controls;
// returns the client. The window may be resized: a layout keeps the client
// below the menu bar.
QWidget* frameWithMenu(QWidget* window, QMenuBar*& menuBar);
// The frame of a window of fixed outer size widthTw x heightTw (twips): a
// client widget that holds the controls, below an empty menu bar when
// `menuBar` is given (sized for one line of its font; the window adds its
// menus). The client and the menu bar are Qt's parts ("qt_" names), which
// relayout and the layout checks pass over.
QWidget* fixedFrame(QWidget* window, int widthTw, int heightTw, QMenuBar** menuBar = nullptr);
// Grows a fixed frame's client (and the window) when a control reaches below
// it, keeping the kit's margin under the lowest control.
void fitFixedFrameToControls(QWidget* window, QWidget* client);
// Sizes a window whose menu bar sits above its client area. The client gets
// the designed outer size less the title bar and borders, and never less than
// its controls take (with a margin below the lowest); the menu bar's height
// comes on top, so no control is cut off by the window's edge.
QSize sizeBelowMenu(QWidget* window, QWidget* client, QMenuBar* menuBar, int widthTw, int heightTw);
// A menu item that runs `handler`; without one it is disabled.
QAction* menuItem(QMenu* menu, const QString& text, std::function<void()> handler = {});

// Sets or clears an option button, even one of an exclusive group (or an
// auto-exclusive one) in which one option is always checked once any was.
void setOption(QAbstractButton* b, bool on);

// A text of the bank as a label shows it.
inline QString qtext(const std::string& s) { return QString::fromStdString(s); }

// Loads a picture given by a path below the application folder ("\\" or "/"
// between folders) into a picture label, drawn unscaled from its top-left
// corner. A file that is missing, cannot be read or lies outside the folder
// is reported in a message box naming it; the label keeps its picture and
// the result is false.
bool loadAppPicture(QLabel* box, const std::string& relativePath);

// Runs an event handler; a failure is reported in a message box and abandons
// the handler, leaving the window as it is.
void reportFailure(const std::exception& e);
template <class F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

} // namespace quillor::kit
