#pragma once
// The frame of the plain question kinds (single and multiple choice, and the
// kinds answered in a side window): the question text in a word-wrapping
// label at its top, loaded per question from a hidden template. The choice
// presenters place their answers below it.
#include <QString>

#include <vector>

class QFrame;
class QLabel;
class QWidget;

namespace quillor::examwindow {

class QuestionFrame {
public:
    // Builds the frame (hidden) in the window's question area.
    explicit QuestionFrame(QWidget* area);

    QFrame* frame() const { return frame_; }
    // The loaded question label, or null while none is loaded.
    QLabel* label() const { return labels_.size() > 1 ? labels_.back() : nullptr; }
    // The top the question label was given when it was shown (twips).
    int labelTop() const { return labelTop_; }

    // Shows the frame with the question text at `fontSize` points; the label
    // is disabled in the review views. "&" shows as itself.
    QLabel* showText(const QString& text, int fontSize, bool readOnly);
    // Unloads the question label.
    void clear();
    // Hides the frame and unloads the question label.
    void hide();
    // Steps the font of the template and the loaded label by `delta` points.
    void stepFont(int delta);
    // Re-wraps the loaded label to the frame's present width.
    void fitLabelWidth();

private:
    QFrame* frame_;
    std::vector<QLabel*> labels_;   // element 0: the hidden template
    int labelTop_ = 0;
};

} // namespace quillor::examwindow
