/*
 * Shows a fill-in question whose answers are typed into boxes lying on a picture, using one fixed
 * set of boxes that is created once and reused for each question. display() builds the picture and
 * box places from the bank, then puts the stored texts back; save() writes the texts out again.
 * Box i belongs to the i-th row that fillRows() returns, and restoring, saving and showing the
 * answer all rely on that pairing. display() does not clear the boxes itself, so clear() or hide()
 * has to run between two questions, and after save().
 */
#include "examwindow/FillPicturePresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/InteractiveQueries.h"

#include "ui/MessageBox.h"
#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
using platform::ui::messageBox;
namespace box = platform::ui::box;
constexpr std::uint32_t kBoxColor = 0xC0E0FF;

// Rounds to the nearest whole twip before clamping, with halves going away from zero: a stored
// 100.5 becomes 101.
int twips(double v) { return platform::ui::clampTwips16(std::llround(v)); }
} // namespace

FillPicturePresenter::FillPicturePresenter(const PresenterContext& context)
    : context_(context),
      frame_(context.area, {"FraFillType2", "lblfilltype2qus", "Picfilltype2", "VScFillType2"}, QRect(120, 2280, 11295, 4695),
             QPoint(480, 360), QRect(480, 720, 7095, 3855), 4575)
{
    // The size given here is only a starting value; build() gives a box its stored place and size
    // when a question uses it.
    for (int i = 0; i < kBoxes; ++i) {
        QLineEdit* b = makeControl<QLineEdit>(frame_.picture(), "txtfilltype2", 0, 0, 1335, 375);
        setBackColor(b, kBoxColor);
        setControlIndex(b, i);
        boxes_[static_cast<std::size_t>(i)] = b;
    }
    hide();
}

void FillPicturePresenter::hide()
{
    clear();
    frame_.hide();
}

void FillPicturePresenter::display(const quillor::bank::QuestionHeader& question, int)
{
    // Places are kept only after build() and restore(), once the picture and boxes have their
    // geometry for this question; those of the previous question are dropped first.
    frame_.forgetPlaces();
    build(question);
    restore(question.qid);
    frame_.keep(frame_.questionLabel());
    frame_.keep(frame_.picture());
    // isHidden() tells whether the box itself was hidden, whatever the state of its parents, so it
    // picks out the boxes build() has shown.
    for (QLineEdit* b : boxes_)
        if (!b->isHidden()) frame_.keep(b);
}

void FillPicturePresenter::build(const quillor::bank::QuestionHeader& question)
{
    auto& db = context_.db;
    frame_.showText(qtext(question.text), context_.session.view() == ExamView::SavedResult);
    // An earlier question's picture never stands under this question's text.
    QLabel* picture = frame_.picture();
    picture->clear();
    const auto path = quillor::bank::fillPicturePath(db, question.qid);
    if (!path) {
        messageBox(QStringLiteral("3021 - The question has no picture."), box::OkOnly);
        return;
    }
    // Boxes are shown only once the picture has loaded. On this return they stay hidden, but
    // display() still calls restore(), so save() later writes the stored texts back instead of
    // empty ones.
    if (!loadAppPicture(picture, *path)) return;
    const auto places = quillor::bank::fillBoxPlaces(db, question.qid);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // With 13 stored places the first twelve boxes are shown and placed, then index 12 stops
        // the build before the picture gets its stored size.
        if (i >= boxes_.size()) {
            messageBox(QStringLiteral("9 - Subscript out of range"), box::OkOnly);
            return;
        }
        QLineEdit* b = boxes_[i];
        b->show();
        tw::setGeometry(b, twips(places[i].left), twips(places[i].top), twips(places[i].width), twips(places[i].height));
    }
    const auto box = quillor::bank::fillPictureBox(db, question.qid);
    if (!box) {
        messageBox(QStringLiteral("3021 - The picture has no size."), box::OkOnly);
        return;
    }
    tw::setWidth(picture, twips(box->width));
    tw::setHeight(picture, twips(box->height));
}

void FillPicturePresenter::restore(int qid)
{
    std::size_t i = 0;
    for (const auto& row : quillor::bank::fillRows(context_.db, quillor::bank::FillKind::OnPicture, qid)) {
        if (i >= boxes_.size()) break;
        // A row without a typed text empties its box, so nothing from another question can remain
        // in it.
        boxes_[i++]->setText(row.typed ? qtext(*row.typed) : QString());
    }
    if (context_.session.view() == ExamView::SavedResult)
        for (QLineEdit* b : boxes_) {
            b->setEnabled(false);
            b->setReadOnly(true);
        }
    frame_.setScrollBar();
}

void FillPicturePresenter::save()
{
    auto& db = context_.db;
    const int qid = context_.session.currentQuestionId();
    const auto rows = quillor::bank::fillRows(db, quillor::bank::FillKind::OnPicture, qid);
    platform::db::JoinedTransaction t(db);
    // Rows are numbered from 1 in the bank, so box 0 is stored as number 1. An empty box is stored
    // too, which lets the user erase an earlier answer, but only a non-empty one marks the
    // question attempted. The texts must still be in the boxes: after clear() this loop would
    // overwrite the stored answers with empty strings.
    for (std::size_t i = 0; i < rows.size() && i < boxes_.size(); ++i) {
        const QString typed = boxes_[i]->text();
        quillor::bank::storeFillText(db, quillor::bank::FillKind::OnPicture, qid, static_cast<int>(i + 1), typed.toStdString());
        if (!typed.isEmpty()) context_.session.markAttempted();
    }
    t.commit();
}

void FillPicturePresenter::clear()
{
    // Undoes the read-only state restore() sets for a saved result. The back colour is left alone;
    // emptyVisibleBoxes() and beforeLeaving() bring that back.
    for (QLineEdit* b : boxes_) {
        b->clear();
        b->hide();
        b->setEnabled(true);
        b->setReadOnly(false);
    }
}

void FillPicturePresenter::emptyVisibleBoxes()
{
    for (QLineEdit* b : boxes_) {
        if (b->isHidden()) continue;
        b->clear();
        setBackColor(b, kBoxColor);
    }
}

void FillPicturePresenter::reset() { emptyVisibleBoxes(); }

void FillPicturePresenter::showAnswer(bool on)
{
    // Turning the answer off leaves the boxes empty: the texts typed before it was shown were
    // overwritten below and are not read back.
    if (!on) return emptyVisibleBoxes();
    std::size_t i = 0;
    for (const auto& row : quillor::bank::fillRows(context_.db, quillor::bank::FillKind::OnPicture, context_.session.currentQuestionId())) {
        if (i >= boxes_.size()) break;
        boxes_[i]->setText(qtext(row.answer));
        setBackColor(boxes_[i++], kRightAnswerColor);
    }
}

void FillPicturePresenter::beforeLeaving(bool showAnswerWasOn)
{
    // The shown texts stay (and are saved); only their colour goes.
    if (showAnswerWasOn)
        for (QLineEdit* b : boxes_) setBackColor(b, kBoxColor);
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::FillPicture>, const PresenterContext& context)
{
    return std::make_unique<FillPicturePresenter>(context);
}

} // namespace quillor::examwindow
