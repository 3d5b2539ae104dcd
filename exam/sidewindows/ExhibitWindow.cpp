/*
 * Shows the exhibit picture of the current question and scrolls it inside a fixed viewport. The
 * constructor lays out the controls and connects the bars; onLoad then reads the picture's path
 * from the bank, sizes and places the label, and shows a bar only where placeExhibit gives it a
 * Max. After that, moving a bar moves just the picture label.
 */
#include "sidewindows/ExhibitWindow.h"
#include "sidewindows/ExhibitPlacement.h"

#include "bank/Connection.h"
#include "bank/SideWindowQueries.h"
#include "kit/ControlKit.h"
#include "startup/Program.h"
#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace quillor::kit;

namespace quillor::sidewindows {


ExhibitWindow::ExhibitWindow(startup::ExamContext& context, QWidget* parent)
    : SideWindow(context, QStringLiteral("frmExhibit"), QStringLiteral("exhibit.htm"), parent)
{
    setWindowTitle(QStringLiteral("Exhibit"));
    setFont(bookAntiqua(9.75));
    setFixedSize(platform::ui::twipsToPx(10290), platform::ui::twipsToPx(7950));
    auto* header = makeControl<QFrame>(this, "Frame2", 120, 0, 10095, 735);
    makeControl<QLabel>(header, "lblQuestID", 120, 240, 1215, 300, QStringLiteral("QuestionID:"))->setFont(bookAntiqua(11.25));
    questionIdLabel = makeControl<QLabel>(header, "lblQId", 1560, 240, 900, 300, QStringLiteral("QId"));
    timeLabel = makeControl<QLabel>(header, "lbltime", 8760, 240, 1200, 300, QStringLiteral("Time"));
    for (QLabel* l : {questionIdLabel, timeLabel}) l->setFont(bookAntiqua(11.25));
    viewport = makeControl<QFrame>(this, "fraexhibit", 0, 720, 10215, 6375);
    picture = makeControl<QLabel>(viewport, "picExhibitImg", 120, 240, 9735, 5775);
    picture->setWordWrap(true);
    setBackColor(picture, platform::ui::kSystemWindowBackground);
    horizontalBar = makeScrollBar(viewport, "hscrexhibit", Qt::Horizontal, 0, 6120, 10215, 255);
    verticalBar = makeScrollBar(viewport, "VScrexhibit", Qt::Vertical, 9960, 120, 255, 5895);
    // The bar's value is an offset in twips: 500 puts the left edge at -500. The label is a child
    // of the viewport, which clips what lies outside.
    connect(horizontalBar, &QScrollBar::valueChanged, this, [this](int v) { tw::setLeft(picture, exhibitLeftAt(v)); });
    connect(verticalBar, &QScrollBar::valueChanged, this, [this](int v) { tw::setTop(picture, exhibitTopAt(v)); });
    auto* bottom = makeControl<QFrame>(this, "frabot", 0, 7200, 10215, 735);
    closeButton = makeControl<QPushButton>(bottom, "cmdClose", 8520, 240, 1215, 375, QStringLiteral("&Close"));
    closeButton->setFont(bookAntiqua(11.25));
    connect(closeButton, &QPushButton::clicked, this, [this] { onCloseClicked(); });
}

void ExhibitWindow::onLoad()
{
    auto& m = context_.session;
    questionIdLabel->setText(QString::number(qid()));
    // The bars are reset before the picture is placed: a bar leaving a non-zero value fires
    // valueChanged and moves the label, which would otherwise undo the placement.
    for (QScrollBar* s : {horizontalBar, verticalBar}) {
        s->setValue(0);
        s->hide();
    }
    guarded([&] {
        const auto path = quillor::bank::exhibitPath(db(), qid());
        int width = tw::width(picture);
        int height = tw::height(picture);
        // showPicture resizes the label on success, so the size is read again. Otherwise the
        // label's present size is centred; at its initial 9735 by 5775 that gives left 240 and top
        // 300.
        if (path && showPicture(picture, *path)) {
            width = tw::width(picture);
            height = tw::height(picture);
        }
        const ExhibitPlacement p = placeExhibit(tw::width(viewport), tw::height(viewport), width, height);
        tw::setGeometry(picture, p.left, p.top, width, height);
        if (p.verticalMax) {
            // The value stays 0 when the maximum rises, so no valueChanged fires and the picture
            // keeps its starting place until the bar is moved.
            verticalBar->setMaximum(*p.verticalMax);
            verticalBar->show();
            // The bar and the picture are siblings that can overlap, so the bar is raised to stay
            // visible and usable.
            verticalBar->raise();
        }
        if (p.horizontalMax) {
            horizontalBar->setMaximum(*p.horizontalMax);
            horizontalBar->show();
            horizontalBar->raise();
        }
    });
    // This stands outside guarded, so the time is hidden in a review even when loading the exhibit
    // failed.
    if (m.reviewing()) timeLabel->hide();
}

void ExhibitWindow::onCloseClicked() { closeWhenFree(); }

} // namespace quillor::sidewindows
