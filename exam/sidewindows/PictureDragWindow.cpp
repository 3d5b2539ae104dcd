/*
 * Runs a picture question in which options are dragged from a pool onto placeholders lying on the
 * picture. onLoad sets the window up for exam or review and loads the question; the bank rows are
 * kept in rows_, from which the pool, the saved placement and the correct answers are drawn.
 * Parallel arrays indexed by slot tie each label to its option number and unscrolled position.
 * Drags arrive through eventFilter and end in dropOption, and saving turns the labels' state back
 * into row numbers. Resizing repeats the layout and records the positions that scrolling relies
 * on.
 */
#include "sidewindows/PictureDragWindow.h"

#include "bank/Connection.h"
#include "bank/ExamQueries.h"
#include "bank/SideWindowQueries.h"
#include "kit/ControlKit.h"
#include "startup/SimControl.h"
#include "files/Files.h"
#include "startup/Relayout.h"
#include "startup/Program.h"
#include "ui/Units.h"
#include "text/Text.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>

using namespace quillor::kit;

namespace quillor::sidewindows {

using namespace platform::ui;

namespace {
// The resting colour of a placeholder. While an option is dragged over it, the placeholder takes
// kOptionColor instead.
constexpr std::uint32_t kPlaceholderColor = 0xC0E0FF;
constexpr std::uint32_t kOptionColor = 0xC0FFFF;
// Doubles as the mark of an empty placeholder: placement() compares the label's text with it, so
// code that empties a placeholder must use this constant.
constexpr const char* kEmptyCaption = "PlaceHolder";
// A private format, so that text or files dragged in from elsewhere are not accepted by a
// placeholder.
constexpr const char* kOptionMime = "application/x-quillor-option";
// Four columns by three rows, filled row by row: slot 6 has column 6 % 4 = 2 and row 6 / 4 = 1, so
// left 6000 and top 720. kSlots must therefore not exceed 12.
constexpr int kOptionLefts[] = {840, 3480, 6000, 8880};
constexpr int kOptionTops[] = {240, 720, 1200};


void fitToText(QLabel* l)
{
    tw::autoSizeOneLine(l);
}
} // namespace

PictureDragWindow::PictureDragWindow(startup::ExamContext& context, QWidget* parent)
    : SideWindow(context, QStringLiteral("frmsimudragdrop"), QStringLiteral("picture_drag_and_drop.htm"), parent)
{
    setWindowTitle(QStringLiteral("Simulator"));
    setFont(bookAntiqua(11.25));
    resize(twipsToPx(12315), twipsToPx(8355));

    auto* header = makeFrame(this, "fraqid", 0, 0, 12135, 735, 0x8000000A);
    makeControl<QLabel>(header, "lblquestid", 120, 240, 1290, 300, QStringLiteral("Question Id :"));
    questionIdLabel = makeControl<QLabel>(header, "lblsimuqid", 1560, 240, 2235, 300, QStringLiteral("QID"));
    timeLabel = makeControl<QLabel>(header, "lbltime", 7560, 240, 1200, 300, QStringLiteral("Time"));
    flashButton = makeControl<QPushButton>(header, "cmdflashcard", 8760, 240, 1550, 375, QStringLiteral("&Flash Card"));
    resetButton = makeControl<QPushButton>(header, "cmdreset", 10440, 240, 1550, 375, QStringLiteral("&Reset"));

    pictureFrame = makeFrame(this, "FraDragType1qus", 0, 840, 12135, 3615, kSystemWindowBackground);
    questionLabel = makeControl<QLabel>(pictureFrame, "lbldragtype1qus", 240, 120, 3165, 360, QStringLiteral("question lable"));
    questionLabel->setWordWrap(true);
    questionLabel->setTextFormat(Qt::PlainText);
    setControlIndex(questionLabel, 0);
    picture = makeControl<QLabel>(pictureFrame, "PicDragType1", 240, 600, 3615, 2415);
    setBackColor(picture, kWhite);
    correctHeading = makeControl<QLabel>(pictureFrame, "lblcorrectanswer", 4320, 120, 4470, 300,
                                         QStringLiteral("Correct answer for this question is as follows"));
    correctHeading->hide();
    correctPicture = makeControl<QLabel>(pictureFrame, "piccorans", 4320, 600, 4575, 2295);
    setBackColor(correctPicture, kWhite);
    correctPicture->hide();
    // The placeholders are children of the picture and the answer labels children of the second
    // picture, so both sets move with their picture when it is scrolled. All slots are created
    // once and stay hidden until a question uses them.
    for (int i = 0; i < kSlots; ++i) {
        QLabel* p = makeControl<QLabel>(picture, "lblsetans", 0, 0, 585, 270);
        p->setFrameShape(QFrame::Box);
        setBackColor(p, kPlaceholderColor);
        // eventFilter reads this index back to learn which placeholder was hit, so it must equal
        // the position in the array.
        setControlIndex(p, i);
        p->setAcceptDrops(true);
        // Plain labels have no drag and drop handling of their own; the window does it for them in
        // eventFilter.
        p->installEventFilter(this);
        p->hide();
        placeholders[static_cast<std::size_t>(i)] = p;
        QLabel* c = makeControl<QLabel>(correctPicture, "lblrevcorans", 0, 0, 1215, 375);
        c->setFrameShape(QFrame::Box);
        setBackColor(c, 0xC0FFC0);
        setControlIndex(c, i);
        c->hide();
        correctLabels[static_cast<std::size_t>(i)] = c;
    }
    pictureHBar = makeScrollBar(pictureFrame, "HScroldragtype1", Qt::Horizontal, 0, 3480, 11895, 185);
    pictureVBar = makeScrollBar(pictureFrame, "VscDragType1", Qt::Vertical, 11950, 0, 185, 3615);

    optionFrame = makeFrame(this, "FraDragType1Ans", 0, 4560, 12135, 1575, kSystemWindowBackground);
    for (int i = 0; i < kSlots; ++i) {
        QLabel* o = makeControl<QLabel>(optionFrame, "lblansoption", kOptionLefts[i % 4], kOptionTops[i / 4], 120, 360);
        o->setFrameShape(QFrame::Box);
        // Option texts are bank data, and plain text keeps characters such as "<" from being read
        // as markup.
        o->setTextFormat(Qt::PlainText);
        setBackColor(o, kOptionColor);
        setControlIndex(o, i);
        o->setCursor(Qt::OpenHandCursor);
        o->installEventFilter(this);
        o->hide();
        options[static_cast<std::size_t>(i)] = o;
    }
    optionBar = makeScrollBar(optionFrame, "vscrollans", Qt::Vertical, 11930, 120, 180, 1455);

    simulatorFrame = makeFrame(this, "framsimulator", 0, 6240, 10455, 2055, kSystemButtonFace);
    exhibitButton = makeControl<QPushButton>(this, "cmdexhibit", 10560, 6480, 1665, 375, QStringLiteral("E&xhibit"));
    showAnswerButton = makeControl<QPushButton>(this, "cmdShowAns", 10560, 6960, 1695, 375, QStringLiteral("S&how Answer"));
    setBackColor(showAnswerButton, kSystemButtonFace);
    // The first ampersand marks the shortcut key; the doubled one shows as a single "&".
    saveCloseButton = makeControl<QPushButton>(this, "cmdsaveandclose", 10560, 7440, 1695, 375, QStringLiteral("&Save && Close"));
    cancelButton = makeControl<QPushButton>(this, "cmdcancel", 10560, 7920, 1695, 375, QStringLiteral("&Cancel"));

    connect(pictureHBar, &QScrollBar::valueChanged, this, [this] { scrollPicture(); });
    connect(pictureVBar, &QScrollBar::valueChanged, this, [this] { scrollPicture(); });
    connect(optionBar, &QScrollBar::valueChanged, this, [this] { scrollOptions(); });

    sim_ = makeConsole(simulatorFrame, 120, 240, 10215, 1695);

    connect(flashButton, &QPushButton::clicked, this, [this] { guarded([this] { onFlashCardClicked(); }); });
    connect(resetButton, &QPushButton::clicked, this, [this] { onResetClicked(); });
    connect(exhibitButton, &QPushButton::clicked, this, [this] { guarded([this] { onExhibitClicked(); }); });
    connect(showAnswerButton, &QPushButton::clicked, this, [this] { guarded([this] { onShowAnswerClicked(); }); });
    connect(saveCloseButton, &QPushButton::clicked, this, [this] { guarded([this] { onSaveAndCloseClicked(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

PictureDragWindow::~PictureDragWindow() = default;

bool PictureDragWindow::reviewView() const { return context_.session.reviewing(); }

// The button's back colour is the on/off state itself, with no separate flag, so changing that
// colour elsewhere would change what the next click does.
bool PictureDragWindow::showAnswerOn() const { return backColor(showAnswerButton) == kWhite; }
// isHidden() tells whether the picture was explicitly hidden, and so gives the right answer even
// before the window itself is on screen.
bool PictureDragWindow::correctAnswerShown() const { return !correctPicture->isHidden(); }

void PictureDragWindow::onLoad()
{
    auto& m = context_.session;
    // Opened over a maximised exam window, it opens maximised too.
    if (windowStateValue() == WindowMaximized) context_.relayout.relayoutWindow(this);
    // During the exam the two sources of the solution, Show Answer and the flash card, are
    // blocked.
    if (m.examMode) {
        showAnswerButton->setEnabled(false);
        flashButton->setEnabled(false);
    }
    // The review is for looking only: what could change the answer is disabled, and the remaining
    // way out is renamed from Cancel to Close. Disabling optionFrame disables the option labels in
    // it, so no drag can start.
    if (reviewView()) {
        showAnswerButton->setEnabled(false);
        resetButton->setEnabled(false);
        saveCloseButton->setEnabled(false);
        timeLabel->hide();
        flashButton->setText(QStringLiteral("Explanation"));
        cancelButton->setText(QStringLiteral("&Close"));
        for (QLabel* p : placeholders) p->setEnabled(false);
        optionFrame->setEnabled(false);
        simulatorFrame->setEnabled(false);
        exhibitButton->setEnabled(false);
    }
    // The bars start hidden and appear again when loadOptions or updatePictureBars finds content
    // that does not fit.
    for (QScrollBar* s : {pictureVBar, pictureHBar, optionBar}) {
        s->setValue(0);
        s->hide();
    }
    // Hidden until loadQuestion finds that the question has a lab.
    simulatorFrame->hide();
    exhibitButton->hide();
    guarded([this] { loadQuestion(); });
    // Set last, because onResize does nothing until then; a resize during loading would otherwise
    // lay out labels that are not filled yet.
    loaded_ = true;
}

void PictureDragWindow::onResize()
{
    if (windowStateValue() == WindowMinimized || !loaded_) return;
    // The placeholders and the right answers keep their places on the pictures.
    context_.relayout.relayoutWindow(this);
    // The bars go back to 0 before the tops are read below, so the recorded positions are
    // unscrolled ones.
    for (QScrollBar* s : {pictureHBar, pictureVBar, optionBar}) {
        s->setValue(0);
        s->hide();
    }
    // The width must be fixed first, since the wrapped text's height follows from it and the
    // picture is placed under that height. With top 120 and height 360 the picture goes to 120 +
    // 360 + 100 = 580.
    tw::setWidth(questionLabel, tw::width(pictureFrame) - 1000);
    tw::autoSizeLabel(questionLabel);
    questionTop_ = tw::top(questionLabel);
    tw::setTop(picture, tw::top(questionLabel) + tw::height(questionLabel) + 100);
    for (QLabel* l : placeholders) fitToText(l);
    for (int i = 0; i < shownOptions_; ++i) {
        fitToText(options[static_cast<std::size_t>(i)]);
        // New base positions for scrollOptions, which would otherwise move the labels relative to
        // the old layout.
        optionTops_[static_cast<std::size_t>(i)] = tw::top(options[static_cast<std::size_t>(i)]);
    }
    // Depends on the picture's new position, so it comes after the picture is placed and before
    // the bars are measured.
    if (correctAnswerShown()) placeCorrectAnswers();
    updatePictureBars();
    if (shownOptions_ > 0) {
        QLabel* last = options[static_cast<std::size_t>(shownOptions_ - 1)];
        if (tw::top(last) + tw::height(last) > tw::height(optionFrame)) {
            optionBar->setMaximum(tw::top(last) + tw::height(last));
            optionBar->show();
        }
    }
}

void PictureDragWindow::loadQuestion()
{
    questionIdLabel->setText(QString::number(qid()));
    const auto question = quillor::bank::pictureQuestion(db(), qid());
    // Without a picture question the method stops after the message: no options are loaded, and
    // the console stays hidden.
    if (!question) {
        ask(QStringLiteral("Question %1 has no picture in the question bank.").arg(qid()), box::Information);
        return;
    }
    questionLabel->setText(qtext(question->text));
    tw::setWidth(questionLabel, tw::width(pictureFrame) - 1000);
    tw::autoSizeLabel(questionLabel);
    questionTop_ = tw::top(questionLabel);
    showPicture(picture, question->picture);
    tw::setLeft(picture, tw::left(questionLabel));
    tw::setTop(picture, tw::top(questionLabel) + tw::height(questionLabel) + 100);

    const auto places = quillor::bank::placeholders(db(), qid());
    // All slots are visited, not just the used ones, so the surplus ones end up hidden and blank.
    // Places beyond kSlots are not shown.
    for (int i = 0; i < kSlots; ++i) {
        QLabel* p = placeholders[static_cast<std::size_t>(i)];
        placedOption_[static_cast<std::size_t>(i)] = 0;
        if (i < static_cast<int>(places.size())) {
            const auto& pl = places[static_cast<std::size_t>(i)];
            p->setText(QString::fromLatin1(kEmptyCaption));
            tw::setGeometry(p, pl.left, pl.top, pl.width, pl.height);
            p->show();
        } else {
            p->clear();
            p->hide();
        }
    }
    // The order matters: the next two calls read rows_, and showSavedAnswers may open the second
    // picture, which updatePictureBars must include in its measurement.
    rows_ = quillor::bank::dragRows(db(), qid());
    loadOptions();
    showSavedAnswers();
    updatePictureBars();

    // A question without a lab shows no console.
    if (question->lab.empty()) return;
    simulatorFrame->show();
    exhibitButton->show();
    tryControl([&] {
        sim_->setAppFolder(QString::fromStdString(platform::files::appFolder().string()));
        sim_->initialize();
        sim_->loadLabFile(qtext(question->lab));
    });
}

void PictureDragWindow::loadOptions()
{
    // The seed has an effect only if offeredOptions draws a new order; a stored order is used as
    // it is.
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    const OfferedOptions offered = offeredOptions(rows_, random);
    // Stored at once, so that reopening the question gives the same order even without a save.
    // rows_ still holds the old values, so a second call on the same rows would draw again.
    if (!offered.newOrder.empty()) quillor::bank::storeDisplayOrder(db(), qid(), offered.newOrder);
    shownOptions_ = 0;
    for (const auto& o : offered.shown) {
        // Options beyond the number of labels are left out.
        if (shownOptions_ >= kSlots) break;
        QLabel* l = options[static_cast<std::size_t>(shownOptions_)];
        l->setText(qtext(o.text));
        fitToText(l);
        l->show();
        // Slot and option number differ once the order is shuffled or a repeated text is dropped:
        // with order 3, 1, 2, slot 0 holds number 3. dropOption uses this array to translate back.
        optionNumber_[static_cast<std::size_t>(shownOptions_)] = o.number;
        ++shownOptions_;
    }
    if (shownOptions_ > 0) {
        // Slots fill row by row, so the last shown label lies in the lowest row in use and tells
        // whether the pool needs its bar.
        QLabel* last = options[static_cast<std::size_t>(shownOptions_ - 1)];
        const int bottom = tw::top(last) + tw::height(last);
        if (bottom > tw::height(optionFrame)) {
            optionBar->setMaximum(bottom);
            optionBar->show();
        }
    }
    // Taken while the bar is at 0; scrollOptions subtracts the bar's value from these tops.
    for (int i = 0; i < kSlots; ++i) optionTops_[static_cast<std::size_t>(i)] = tw::top(options[static_cast<std::size_t>(i)]);
}

// Changes caption and option number together so that they describe the same drop. The colour is
// left to the caller, since it depends on whether this is a drop, a reset or the review.
void PictureDragWindow::setPlaceholder(int i, const QString& caption, int option)
{
    QLabel* p = placeholders[static_cast<std::size_t>(i)];
    p->setText(caption);
    placedOption_[static_cast<std::size_t>(i)] = option;
    fitToText(p);
}

void PictureDragWindow::emptyPlaceholder(int i)
{
    // The old option number stays in place but has no effect: placement() judges by the caption,
    // and placementToStore writes 0 for an empty placeholder. onResetClicked clears the number as
    // well.
    setPlaceholder(i, QString::fromLatin1(kEmptyCaption), placedOption_[static_cast<std::size_t>(i)]);
    setBackColor(placeholders[static_cast<std::size_t>(i)], kPlaceholderColor);
}

void PictureDragWindow::showSavedAnswers()
{
    const bool review = reviewView();
    for (const auto& r : rows_) {
        // Rows with a right option are the placeholder rows, and row number k belongs to slot k -
        // 1. The range test below keeps other numbers out of the array.
        if (r.rightOption == 0) continue;
        const int k = r.number;
        if (k < 1 || k > kSlots) continue;
        QLabel* p = placeholders[static_cast<std::size_t>(k - 1)];
        // Nothing placed, or a number that matches no row, gives no text. The label then keeps its
        // empty caption and is coloured as wrong in the review.
        const auto text = r.placed != 0 ? rowText(rows_, r.placed) : std::nullopt;
        if (text) setPlaceholder(k - 1, qtext(*text), r.placed);
        if (review) setBackColor(p, text && r.placed == r.rightOption ? 0xC0FFC0 : 0xC0C0FF);
        fitToText(p);
    }
    const auto& m = context_.session;
    // With a saved result the solution appears when at least one placeholder is wrong; without one
    // it depends on the view being ReviewIncorrect.
    const bool show = m.savedResult() ? !placementAllCorrect(rows_) : m.view == quillor::startup::ExamView::ReviewIncorrect;
    if (show) showCorrectAnswers();
}

void PictureDragWindow::placeCorrectAnswers()
{
    // Builds a chain downwards, with each item placed from the one above, so the order of the
    // calls counts. With the picture at top 600 and height 2415, the heading goes to 600 + 2415 +
    // 10 = 3025, and the second picture 10 below the heading.
    fitToText(correctHeading);
    tw::setLeft(correctHeading, tw::left(picture));
    tw::setTop(correctHeading, tw::top(picture) + tw::height(picture) + 10);
    tw::setLeft(correctPicture, tw::left(correctHeading));
    tw::setTop(correctPicture, tw::top(correctHeading) + tw::height(correctHeading) + 10);
    for (QLabel* c : correctLabels) fitToText(c);
}

void PictureDragWindow::showCorrectAnswers()
{
    correctHeading->show();
    if (const auto question = quillor::bank::pictureQuestion(db(), qid())) {
        // From here on correctAnswerShown() is true, which makes resizing, scrolling and the bars
        // take the second picture into account.
        correctPicture->show();
        showPicture(correctPicture, question->picture);
    }
    placeCorrectAnswers();
    // The second picture is the same image, so the placeholders' coordinates fit the answer labels
    // too.
    const auto places = quillor::bank::placeholders(db(), qid());
    const auto answers = placeholderRowAnswers(rows_);
    for (int i = 0; i < kSlots && i < static_cast<int>(places.size()); ++i) {
        QLabel* c = correctLabels[static_cast<std::size_t>(i)];
        const auto& pl = places[static_cast<std::size_t>(i)];
        tw::setGeometry(c, pl.left, pl.top, pl.width, pl.height);
        // With fewer answers than places, the remaining boxes are shown without a text.
        if (i < static_cast<int>(answers.size())) c->setText(qtext(answers[static_cast<std::size_t>(i)]));
        fitToText(c);
        c->show();
    }
}

void PictureDragWindow::updatePictureBars()
{
    // The second picture lies below the first with the same left edge, so when shown it sets the
    // extent to be scrolled.
    const QLabel* ref = correctAnswerShown() ? correctPicture : picture;
    const int bottom = tw::top(ref) + tw::height(ref);
    const int right = tw::left(ref) + tw::width(ref);
    // This method shows bars but does not hide them, so callers must have hidden them before. In a
    // frame 3615 high, a bottom of 4000 shows the bar with maximum 4000, while 3000 leaves it
    // hidden. raise() keeps the bar above the picture, which has the same parent.
    if (bottom > tw::height(pictureFrame)) {
        pictureVBar->setMaximum(bottom);
        pictureVBar->show();
        pictureVBar->raise();
    }
    if (right > tw::width(pictureFrame)) {
        pictureHBar->setMaximum(right);
        pictureHBar->show();
        pictureHBar->raise();
    }
}

void PictureDragWindow::scrollPicture()
{
    if (pictureHBar->value() > 0) tw::setLeft(picture, -pictureHBar->value());
    // Computed from the recorded top and not from the current one, so repeated scroll events do
    // not add up: top 120 and bar value 300 give -180. What lies below follows from the label's
    // new position.
    tw::setTop(questionLabel, questionTop_ - pictureVBar->value());
    tw::setTop(picture, tw::top(questionLabel) + tw::height(questionLabel) + 50);
    if (correctAnswerShown()) {
        tw::setTop(correctHeading, tw::top(picture) + tw::height(picture) + 10);
        tw::setTop(correctPicture, tw::top(correctHeading) + tw::height(correctHeading) + 10);
    }
}

void PictureDragWindow::scrollOptions()
{
    // The same principle as in scrollPicture: a recorded top of 720 and a bar value of 200 give
    // 520, whatever the previous position was.
    for (int i = 0; i < shownOptions_; ++i)
        tw::setTop(options[static_cast<std::size_t>(i)], optionTops_[static_cast<std::size_t>(i)] - optionBar->value());
}

void PictureDragWindow::dropOption(int optionSlot, int placeholder)
{
    // The option slot arrives as text in the drag data, so both indexes are checked before they
    // reach the arrays.
    if (optionSlot < 0 || optionSlot >= shownOptions_ || placeholder < 0 || placeholder >= kSlots) return;
    if (reviewView()) return;
    QLabel* o = options[static_cast<std::size_t>(optionSlot)];
    // Replaces whatever the placeholder held. The option stays in the pool, so it can be dropped
    // on several placeholders.
    setPlaceholder(placeholder, o->text().trimmed(), optionNumber_[static_cast<std::size_t>(optionSlot)]);
    setBackColor(placeholders[static_cast<std::size_t>(placeholder)], kPlaceholderColor);
}

std::vector<PlaceholderState> PictureDragWindow::placement() const
{
    std::vector<PlaceholderState> out;
    for (int i = 0; i < kSlots; ++i) {
        const QLabel* p = placeholders[static_cast<std::size_t>(i)];
        // A slot counts as filled only if it is in use and its caption is neither blank nor the
        // empty mark. isHidden() is used so that the result does not depend on the window being
        // visible.
        const bool holds = !p->isHidden() && p->text() != QLatin1String(kEmptyCaption) && !p->text().isEmpty();
        out.push_back({holds, p->text().toStdString(), placedOption_[static_cast<std::size_t>(i)]});
    }
    return out;
}

void PictureDragWindow::onResetClicked()
{
    // Clears the screen state alone; the placement in the bank stays until Save and Close.
    for (int i = 0; i < kSlots; ++i) {
        setPlaceholder(i, QString::fromLatin1(kEmptyCaption), 0);
        setBackColor(placeholders[static_cast<std::size_t>(i)], kPlaceholderColor);
    }
}

void PictureDragWindow::onShowAnswerClicked()
{
    if (!showAnswerOn()) {
        // This colour is what showAnswerOn() reads, and the style sheet goes with it. The two are
        // set and cleared together so that the look and the state agree.
        setBackColor(showAnswerButton, kWhite);
        showAnswerButton->setStyleSheet(QStringLiteral("background-color: white"));
        const auto answers = rightAnswersByPlaceholder(rows_);
        for (int i = 0; i < kSlots && i < static_cast<int>(answers.size()); ++i) {
            QLabel* p = placeholders[static_cast<std::size_t>(i)];
            // Overwrites the caption but leaves placedOption_ alone. The next click brings back
            // empty placeholders, not the placement that was there before.
            p->setText(qtext(answers[static_cast<std::size_t>(i)]));
            setBackColor(p, 0xC0FFC0);
            fitToText(p);
        }
        return;
    }
    setBackColor(showAnswerButton, kSystemButtonFace);
    showAnswerButton->setStyleSheet(QString());
    for (int i = 0; i < kSlots; ++i) emptyPlaceholder(i);
}

void PictureDragWindow::onSaveAndCloseClicked()
{
    // Both changes become valid with one commit. If either throws, commit and close are skipped,
    // so the window stays open with the placement on screen. Clearing the display orders is what
    // makes the next opening draw a new one.
    platform::db::JoinedTransaction tx(db());
    quillor::bank::clearDisplayOrders(db());
    quillor::bank::storePlacement(db(), qid(), placementToStore(rows_, placement()));
    tx.commit();
    closeWhenFree();
}

void PictureDragWindow::onFlashCardClicked() { showChild(QStringLiteral("frmFlashCard")); }

void PictureDragWindow::onExhibitClicked()
{
    whileBusy([this] { tryControl([this] { sim_->showNetworkDiagram(); }); });
}

void PictureDragWindow::onCancelClicked() { closeWhenFree(); }

bool PictureDragWindow::eventFilter(QObject* watched, QEvent* event)
{
    // One filter serves options and placeholders; the parent widget tells them apart. Watched
    // objects that are no labels go straight to the base class.
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label) return SideWindow::eventFilter(watched, event);
    const int index = controlIndex(label);
    const bool isOption = label->parentWidget() == optionFrame;
    if (isOption) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Remembered so that a click with a slight tremor is not taken for a drag: the move
            // below must reach the platform's drag distance with the left button held.
            dragStart_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseMove &&
                   (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) &&
                   (static_cast<QMouseEvent*>(event)->position().toPoint() - dragStart_).manhattanLength() >=
                       QApplication::startDragDistance()) {
            auto* drag = new QDrag(label);
            auto* mime = new QMimeData;
            // Carries the slot index, not the option number; dropOption does the translation.
            mime->setData(QString::fromLatin1(kOptionMime), QByteArray::number(index));
            drag->setMimeData(mime);
            drag->setPixmap(label->grab());
            // Blocks until the drag ends, so the placeholder's DragEnter and Drop pass through
            // this same filter while this call is still running. Qt disposes of the drag object,
            // and the drag owns its mime data.
            drag->exec(Qt::CopyAction);
            return true;
        }
        return SideWindow::eventFilter(watched, event);
    }
    // A placeholder.
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        // Left unaccepted, a foreign drag cannot be dropped on this label.
        if (!e->mimeData()->hasFormat(QString::fromLatin1(kOptionMime))) return false;
        setBackColor(label, kOptionColor);
        // Without this acceptance Qt would deliver no drop to the label.
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        setBackColor(label, kPlaceholderColor);
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QByteArray dragged = e->mimeData()->data(QString::fromLatin1(kOptionMime));
        // Nine digits at most fit into an int, since 999999999 is below 2147483647; dropOption
        // then checks the range.
        const int option = static_cast<int>(platform::text::wholeNumber(dragged.toStdString(), {.mostDigits = 9}).value_or(0));
        dropOption(option, index);
        // Needed even though dropOption sets this colour too: when it refuses the drop, the
        // highlight from DragEnter would otherwise remain.
        setBackColor(label, kPlaceholderColor);
        e->acceptProposedAction();
        return true;
    }
    default:
        return SideWindow::eventFilter(watched, event);
    }
}

} // namespace quillor::sidewindows
