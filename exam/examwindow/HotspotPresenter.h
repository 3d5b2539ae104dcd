#pragma once
// Hotspot questions ("HS"): the question text above a picture; a press on the
// picture puts the marker with its top-left corner at the pressed point (a
// later press moves it). Leaving the question stores the marker's place in
// HsIconCoord with its verdict: right when the top-left corner lies inside
// the correct area, edges included.
#include "examwindow/PictureQuestionFrame.h"
#include "examwindow/QuestionPresenter.h"

#include <QObject>

class QFrame;
class QLabel;
class QScrollBar;

namespace quillor::examwindow {

class HotspotPresenter final : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    explicit HotspotPresenter(const PresenterContext& context);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void save() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void resetScroll() override { frame_.resetScroll(); }
    void relayout() override { frame_.relayout(); }

    // A press on the picture at (x, y) twips from its top-left corner.
    void pressOnPicture(int x, int y);

    QFrame* frame() const { return frame_.frame(); }
    QLabel* questionLabel() const { return frame_.questionLabel(); }
    QLabel* picture() const { return frame_.picture(); }
    QLabel* marker() const { return marker_; }
    QScrollBar* scrollBar() const { return frame_.scrollBar(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureMarkerPicture();
    void placeMarker(int left, int top);

    const PresenterContext context_;
    PictureQuestionFrame frame_;
    QLabel* marker_;
};

} // namespace quillor::examwindow
