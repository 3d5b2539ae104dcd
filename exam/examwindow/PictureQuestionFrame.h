#pragma once
// The frame of the kinds answered on a picture (fill in the blank on a
// picture, hotspot): the question text at the top, the picture right under it
// (drawn unscaled from its top-left corner), and a scroll bar that moves both
// when the picture reaches below the frame. The controls the presenter adds on
// the picture keep the places it gives them across the window's relayout.
#include "kit/ControlKit.h"

#include <QObject>

class QFrame;
class QLabel;
class QScrollBar;

namespace quillor::examwindow {

struct PictureFrameNames {
    const char* frame;
    const char* question;
    const char* picture;
    const char* scrollBar;
};

class PictureQuestionFrame : public QObject {
    Q_OBJECT
public:
    // Builds the (hidden) frame in `area`: the frame's place and size, the
    // question label's and the picture's places, and the scroll bar's height.
    PictureQuestionFrame(QWidget* area, const PictureFrameNames& names, QRect frame, QPoint question, QRect picture,
                         int scrollHeight);

    QFrame* frame() const { return frame_; }
    QLabel* questionLabel() const { return question_; }
    QLabel* picture() const { return picture_; }
    QScrollBar* scrollBar() const { return scroll_; }

    // Shows the frame with the question text (greyed when `greyed`) and puts
    // the picture right under it.
    void showText(const QString& text, bool greyed);
    // Shows the scroll bar when the picture reaches below the frame.
    void setScrollBar();
    // Keeps the present place of a control (the question, the picture and
    // what lies on it) for the relayout.
    void keep(QWidget* w) { places_.keep(w); }
    void forgetPlaces() { places_.clear(); }
    void hide();
    void resetScroll();
    void relayout();

private:
    void scrolled(int value);

    QFrame* frame_;
    QLabel* question_;
    QLabel* picture_;
    QScrollBar* scroll_;
    kit::KeptPlaces places_;
    int questionTop_ = 0;
};

} // namespace quillor::examwindow
