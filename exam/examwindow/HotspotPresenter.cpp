/*
 * Shows a picture on which a press places a marker label, and turns the marker's place into a
 * stored answer with its verdict. display loads the picture and any stored marker, pressOnPicture
 * moves the marker, and save reads its place back from the label. Whether the marker is hidden is
 * the record of whether there is an answer. display leaves that state alone when nothing is
 * stored, so hide or clear must run between two questions.
 */
#include "examwindow/HotspotPresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/InteractiveQueries.h"

#include "files/Files.h"
#include "ui/Units.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
constexpr int kMarkerSize = 360;
const char* const kMarkerFile = "Imageicon.jpg";

// Rounds to the nearest whole twip before clamping, so a stored 1200.6 becomes 1201 rather than
// being cut to 1200.
int twips(double v) { return platform::ui::clampTwips16(std::llround(v)); }
} // namespace

HotspotPresenter::HotspotPresenter(const PresenterContext& context)
    : context_(context),
      frame_(context.area, {"FraHSType", "lblhsqus", "Pichstype", "VSchotspot"}, QRect(120, 2280, 11295, 4695),
             QPoint(360, 360), QRect(600, 600, 8085, 3885), 4455)
{
    QLabel* picture = frame_.picture();
    picture->installEventFilter(this);
    picture->setCursor(Qt::CrossCursor);
    marker_ = makeControl<QLabel>(picture, "Pichsicon", 0, 0, kMarkerSize, kMarkerSize);
    // The marker is a child of the picture, and a mouse press that a label ignores travels on to
    // its parent. Without its own filter a press on the marker would reach the picture and move
    // the marker.
    marker_->installEventFilter(this);
    marker_->hide();
}

void HotspotPresenter::hide()
{
    frame_.hide();
    marker_->hide();
}

void HotspotPresenter::display(const quillor::bank::QuestionHeader& question, int)
{
    auto& db = context_.db;
    const bool saved = context_.session.view() == ExamView::SavedResult;
    QLabel* picture = frame_.picture();
    // A saved result shown before may have left both disabled.
    frame_.frame()->setEnabled(true);
    picture->setEnabled(true);
    frame_.showText(qtext(question.text), saved);
    if (const auto pic = quillor::bank::hotspotPicture(db, question.qid)) {
        loadAppPicture(picture, pic->path);
        tw::setWidth(picture, twips(pic->width));
        tw::setHeight(picture, twips(pic->height));
    } else {
        picture->clear();
    }
    // This has to come before placeMarker, which keeps the marker's place as well; forgetting
    // afterwards would drop it.
    frame_.forgetPlaces();
    frame_.keep(frame_.questionLabel());
    frame_.keep(picture);
    if (const auto m = quillor::bank::storedMarker(db, question.qid)) {
        loadAppPicture(marker_, m->picture);
        tw::setWidth(marker_, twips(m->width));
        tw::setHeight(marker_, twips(m->height));
        placeMarker(twips(m->left), twips(m->top));
    }
    if (saved) {
        // pressOnPicture checks the picture's state, so a saved result's marker cannot be moved.
        frame_.frame()->setEnabled(false);
        picture->setEnabled(false);
    }
    frame_.setScrollBar();
}

void HotspotPresenter::ensureMarkerPicture()
{
    // A picture that display loaded with a stored marker, or one from an earlier press, stays in
    // use.
    if (!marker_->pixmap().isNull()) return;
    const auto path = platform::files::confine(platform::files::appFolder(), kMarkerFile);
    QPixmap p;
    if (path && platform::files::fileExists(*path)) p.load(QString::fromStdString(path->string()));
    if (p.isNull()) {
        // Without the marker's picture it still shows, as a plain square.
        p = QPixmap(platform::ui::twipsToPx(kMarkerSize), platform::ui::twipsToPx(kMarkerSize));
        p.fill(Qt::red);
    }
    marker_->setPixmap(p);
}

void HotspotPresenter::placeMarker(int left, int top)
{
    tw::setLeft(marker_, left);
    tw::setTop(marker_, top);
    frame_.keep(marker_);
    marker_->show();
    marker_->raise();
}

void HotspotPresenter::pressOnPicture(int x, int y)
{
    if (!frame_.picture()->isEnabled()) return;
    ensureMarkerPicture();
    placeMarker(x, y);
}

bool HotspotPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == marker_) return true;   // a press on the marker changes nothing
        if (watched == frame_.picture()) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            guarded([&] { pressOnPicture(platform::ui::pxToTwips(p.x()), platform::ui::pxToTwips(p.y())); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void HotspotPresenter::save()
{
    auto& db = context_.db;
    const int qid = context_.session.currentQuestionId();
    platform::db::JoinedTransaction t(db);
    if (marker_->isHidden()) {
        // No marker means no answer: an empty place is stored with a wrong verdict, and the
        // question is not marked as attempted.
        quillor::bank::storeMarker(db, qid, std::nullopt, false);
        t.commit();
        return;
    }
    quillor::bank::HotspotMarker m{static_cast<double>(tw::left(marker_)), static_cast<double>(tw::top(marker_)),
                          static_cast<double>(tw::width(marker_)), static_cast<double>(tw::height(marker_)), kMarkerFile};
    const auto area = quillor::bank::hotspotArea(db, qid);
    // A question without a stored area is judged wrong, because the missing area ends the
    // condition before contains is called.
    quillor::bank::storeMarker(db, qid, m, area && area->contains(m.left, m.top));
    context_.session.markAttempted();
    t.commit();
}

void HotspotPresenter::clear() { marker_->hide(); }
void HotspotPresenter::reset() { marker_->hide(); }

void HotspotPresenter::showAnswer(bool on)
{
    // The answer uses the same marker as the user's press, so switching it off hides the marker
    // and does not bring the user's place back.
    if (!on) return marker_->hide();
    const auto area = quillor::bank::hotspotArea(context_.db, context_.session.currentQuestionId());
    if (!area) return;
    ensureMarkerPicture();
    placeMarker(twips(area->left), twips(area->top));
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::Hotspot>, const PresenterContext& context)
{
    return std::make_unique<HotspotPresenter>(context);
}

} // namespace quillor::examwindow
