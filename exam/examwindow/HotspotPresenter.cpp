#include "examwindow/HotspotPresenter.h"
#include "examwindow/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/InteractiveQueries.h"

#include "files/Files.h"
#include "ui/Units.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

#include <cmath>

namespace quillor::examwindow {

namespace {
constexpr int kTextMargin = 1860;
constexpr int kMarkerSize = 360;
const char* const kMarkerFile = "Imageicon.jpg";

int twips(double v) { return platform::ui::clampTwips16(std::llround(v)); }
} // namespace

HotspotPresenter::HotspotPresenter(const PresenterContext& context) : context_(context)
{
    frame_ = makeFrame(context.area, "FraHSType", 120, 2280, 11295, 4695, platform::ui::vbWhite);
    question_ = makeControl<QLabel>(frame_, "lblhsqus", 360, 360, 11295 - kTextMargin, 300);
    question_->setWordWrap(true);
    question_->setTextFormat(Qt::PlainText);
    setBackColor(question_, platform::ui::vbWhite);
    setControlIndex(question_, 0);
    picture_ = makeControl<QLabel>(frame_, "Pichstype", 600, 600, 8085, 3885);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackColor(picture_, platform::ui::vbWhite);
    picture_->installEventFilter(this);
    picture_->setCursor(Qt::CrossCursor);
    marker_ = makeControl<QLabel>(picture_, "Pichsicon", 0, 0, kMarkerSize, kMarkerSize);
    marker_->installEventFilter(this);
    marker_->hide();
    scroll_ = makeVerticalScrollBar(frame_, "VSchotspot", 11040, 0, 255, 4455);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    hide();
}

void HotspotPresenter::hide()
{
    frame_->hide();
    question_->hide();
    marker_->hide();
    scroll_->setValue(0);
    scroll_->hide();
}

void HotspotPresenter::display(const bank::QuestionHeader& question, int)
{
    auto& db = context_.db;
    const bool saved = context_.session.view() == ExamView::SavedResult;
    tw::setWidth(question_, tw::width(frame_) - kTextMargin);
    question_->setText(qtext(question.text));
    tw::autoSizeLabel(question_);
    question_->setEnabled(!saved);
    question_->show();
    questionTop_ = tw::top(question_);
    tw::setTop(picture_, tw::top(question_) + tw::height(question_));
    frame_->setEnabled(true);
    picture_->setEnabled(true);
    frame_->show();
    frame_->raise();

    if (const auto pic = bank::hotspotPicture(db, question.qid)) {
        loadAppPicture(picture_, pic->path);
        tw::setWidth(picture_, twips(pic->width));
        tw::setHeight(picture_, twips(pic->height));
    } else {
        picture_->clear();
    }
    if (const auto m = bank::storedMarker(db, question.qid)) {
        loadAppPicture(marker_, m->picture);
        tw::setGeometry(marker_, twips(m->left), twips(m->top), twips(m->width), twips(m->height));
        marker_->show();
    }
    if (saved) {
        frame_->setEnabled(false);
        picture_->setEnabled(false);
    }
    showScrollBarFor(scroll_, tw::top(picture_) + tw::height(picture_), tw::height(frame_));
    places_.clear();
    for (QWidget* w : {static_cast<QWidget*>(question_), static_cast<QWidget*>(picture_), static_cast<QWidget*>(marker_)})
        places_.keep(w);
}

void HotspotPresenter::ensureMarkerPicture()
{
    if (marker_->pixmap().isNull()) {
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
}

void HotspotPresenter::pressOnPicture(int x, int y)
{
    if (!picture_->isEnabled()) return;
    ensureMarkerPicture();
    tw::setLeft(marker_, x);
    tw::setTop(marker_, y);
    places_.keep(marker_);
    marker_->show();
    marker_->raise();
}

bool HotspotPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == marker_) return true;   // a press on the marker changes nothing
        if (watched == picture_) {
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
        bank::storeMarker(db, qid, std::nullopt, false);
        t.commit();
        return;
    }
    bank::HotspotMarker m{static_cast<double>(tw::left(marker_)), static_cast<double>(tw::top(marker_)),
                          static_cast<double>(tw::width(marker_)), static_cast<double>(tw::height(marker_)), kMarkerFile};
    const auto area = bank::hotspotArea(db, qid);
    bank::storeMarker(db, qid, m, area && area->contains(m.left, m.top));
    context_.session.markAttempted();
    t.commit();
}

void HotspotPresenter::clear() { marker_->hide(); }
void HotspotPresenter::reset() { marker_->hide(); }

void HotspotPresenter::showAnswer(bool on)
{
    if (!on) return marker_->hide();
    const auto area = bank::hotspotArea(context_.db, context_.session.currentQuestionId());
    if (!area) return;
    ensureMarkerPicture();
    tw::setLeft(marker_, twips(area->left));
    tw::setTop(marker_, twips(area->top));
    places_.keep(marker_);
    marker_->show();
    marker_->raise();
}

void HotspotPresenter::resetScroll() { scroll_->setValue(0); }

void HotspotPresenter::relayout()
{
    places_.restore();
    scroll_->setValue(0);
}

void HotspotPresenter::scrolled(int value)
{
    tw::setTop(question_, questionTop_ - value);
    tw::setTop(picture_, tw::top(question_) + tw::height(question_));
}

} // namespace quillor::examwindow
