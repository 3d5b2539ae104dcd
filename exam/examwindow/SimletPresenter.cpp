/*
 * Runs the upper part of a simlet question: its own instruction panel, and beside it the simulator
 * frame that the host window lends. The base class drives it: display() first clears the old
 * console, then calls showUpperArea(), which fills the panel, places the console next to it and
 * loads the lab. consoleInUse_ links these steps, so clearing and relayout touch the console only
 * after a simlet has been shown. The host may have no simulator frame or control; the panel and
 * the sub-questions then work without them.
 */
#include "examwindow/SimletPresenter.h"
#include "kit/ControlKit.h"
#include "startup/SimControl.h"

#include "ui/MessageBox.h"
#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
// Taken off the panel's width to get the width of its texts: 5055 - 1000 = 4055, which keeps them
// clear of the vertical bar at 4800.
constexpr int kPanelMargin = 1000;
} // namespace

SimletPresenter::SimletPresenter(const PresenterContext& context)
    : SubQuestionPresenter(context, quillor::bank::SubQuestionSet::Simlet)
{
    instructionFrame_ = makeFrame(context.area, "framsiminst", 0, 2160, 5055, 2895, platform::ui::kSystemWindowBackground);
    title_ = makeControl<QLabel>(instructionFrame_, "lblsiminstr1", 120, 240, 1815, 375, QStringLiteral("Simlet"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    instructions_ = makeControl<QLabel>(instructionFrame_, "lblsiminstr", 120, 840, 5055 - kPanelMargin, 300);
    task_ = makeControl<QLabel>(instructionFrame_, "lblsimletquestion", 120, 1320, 5055 - kPanelMargin, 300);
    explanation_ = makeControl<QLabel>(instructionFrame_, "lblsimexpln", 120, 1800, 5055 - kPanelMargin, 300);
    for (QLabel* l : {instructions_, task_, explanation_}) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
    }
    setControlIndex(instructions_, 0);
    explanation_->hide();
    vScroll_ = makeScrollBar(instructionFrame_, "VScsiminst", Qt::Vertical, 4800, 120, 195, 2775);
    hScroll_ = makeScrollBar(instructionFrame_, "HScrsimletinst", Qt::Horizontal, 0, 2640, 4815, 195);
    // The panel's vertical bar shows whenever the panel does.
    vScroll_->show();
    for (QScrollBar* s : {vScroll_, hScroll_})
        connect(s, &QScrollBar::valueChanged, this, [this] { placePanel(); });
    instructionFrame_->hide();
    // The button sits in the host's frame, not in the panel. Without that frame exhibit_ stays
    // null, so later uses test it.
    if (QFrame* frame = context.host.simulatorFrame()) {
        exhibit_ = makeControl<QPushButton>(frame, "cmdsimuexhibit", 5760, 2440, 1215, 375,
                                            QStringLiteral("Ex&hibit"));
        exhibit_->hide();
        connect(exhibit_, &QPushButton::clicked, this, [this] { guarded([this] { onExhibitClicked(); }); });
    }
    buildArea({"framsimletqus", "txtsimletqus", "cmdsimletqus", "lblsimletqus", "optsimans", "chksimans",
               "lblsimltans", "VScsimletqus", 1935, platform::ui::kWhite});
}

QString SimletPresenter::instructions()
{
    return QStringLiteral("This task involves router simulations. The functionality of this simulation may not match "
                          "the functionality of the ") +
           QStringLiteral(" actual routers, but you will be able to complete all the tasks with available commands. "
                          "All necessary commands are available from privileged mode.") +
           QStringLiteral(" Issue necessory show commands to see the configuration of the particular question.") +
           QStringLiteral("\r\n");
}

// Asked of the host at each use and not kept; it can be null, so callers check it.
startup::SimControl* SimletPresenter::sim() const { return context_.host.simulatorControl(); }

// display() caps this at the four buttons there are: six sub-questions still enable only 1 to 4.
int SimletPresenter::enabledButtons(const std::vector<quillor::bank::SubQuestion>& subs) const
{
    return static_cast<int>(subs.size());
}

void SimletPresenter::showUpperArea(const quillor::bank::QuestionHeader& question, int fontSize, bool review)
{
    // Without a master record the task text is empty and no lab is loaded, but the panel still
    // shows.
    const auto master = quillor::bank::subQuestionMaster(context_.db, set_, question.qid);
    instructions_->setText(instructions());
    task_->setText(master ? qtext(master->text) : QString());
    QString expl;
    if (auto e = quillor::bank::explanation(context_.db, question.qid)) expl = QStringLiteral("Explanation\r\n") + qtext(*e);
    explanation_->setText(expl);
    explanation_->setVisible(review);
    for (QLabel* l : {title_, instructions_, task_, explanation_}) tw::setFontSize(l, fontSize);
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    // A bar that already stands at 0 sends no signal when set to 0, so the new texts have to be
    // placed by a direct call.
    placePanel();
    instructionFrame_->show();
    instructionFrame_->raise();

    if (QWidget* frame = context_.host.simulatorFrame()) {
        placeConsole();
        frame->setEnabled(!review);
        frame->show();
        frame->raise();
        if (exhibit_) {
            exhibit_->setEnabled(!review);
            exhibit_->show();
            exhibit_->raise();
        }
    }
    // Set before the lab is tried, so that a console left without a lab is still emptied by the
    // next clear().
    consoleInUse_ = true;
    loadLab(master ? master->lab : std::string());
}

void SimletPresenter::loadLab(const std::string& lab)
{
    // Emptied first and set only once loadLabFile() has returned, so a failed load does not leave
    // the name of an earlier lab.
    loadedLab_.clear();
    startup::SimControl* s = sim();
    // A simlet without a lab shows the console as it is.
    if (!s || lab.empty()) return;
    try {
        s->loadLabFile(qtext(lab));
        loadedLab_ = qtext(lab);
    } catch (const std::exception& e) {
        // The sub-questions stay usable without the lab.
        platform::ui::messageBox(QStringLiteral("The lab \"%1\" of this question cannot be loaded: %2")
                                 .arg(qtext(lab), QString::fromUtf8(e.what())),
                             platform::ui::box::Information);
    }
}

void SimletPresenter::placeConsole()
{
    // Right of the instruction panel, as high as it, to the window's edge,
    // wherever the panel stands in a maximised or resized window.
    QWidget* frame = context_.host.simulatorFrame();
    if (!frame || !frame->parentWidget()) return;
    // mapTo() needs the frame's parent to be an ancestor of the panel. With the panel at x 0 and
    // 337 pixels wide, the console starts at 336, one pixel over the panel's edge, and is 664 wide
    // in a parent of 1000.
    const QPoint panel = instructionFrame_->mapTo(frame->parentWidget(), QPoint(0, 0));
    const int left = panel.x() + instructionFrame_->width() - 1;
    frame->setGeometry(left, panel.y(), frame->parentWidget()->width() - left, instructionFrame_->height());
    // Leaves room for the Exhibit button below: in a frame 2895 high the widget runs from 240 to
    // 2415, and the button starts at 2440.
    if (startup::SimControl* s = sim(); s && s->widget())
        tw::setGeometry(s->widget(), 120, 240, tw::width(frame) - 240, tw::height(frame) - 720);
}

// Stacks the labels downwards, each 100 below the one before. A label must be fitted to its
// wrapped text before the next one reads its height. Only the title's top uses the scroll value;
// the others follow from it.
void SimletPresenter::placePanel()
{
    const int width = tw::width(instructionFrame_) - kPanelMargin;
    const int v = vScroll_->value();
    tw::setLeft(title_, 120);
    tw::setTop(title_, 240 - v);
    tw::setLeft(instructions_, hScroll_->value() > 0 ? -hScroll_->value() : 120);
    tw::setWidth(instructions_, width);
    tw::autoSizeLabel(instructions_);
    tw::setTop(instructions_, tw::top(title_) + tw::height(title_) + 100);
    tw::setLeft(task_, 120);
    tw::setWidth(task_, width);
    tw::autoSizeLabel(task_);
    tw::setTop(task_, tw::top(instructions_) + tw::height(instructions_) + 100);
    tw::setLeft(explanation_, 120);
    tw::setWidth(explanation_, width);
    tw::autoSizeLabel(explanation_);
    tw::setTop(explanation_, tw::top(task_) + tw::height(task_) + 100);
    const QLabel* last = explanation_->isVisible() ? explanation_ : task_;
    // Adding v undoes the scrolling, so the maximum comes out the same wherever the bar stands. If
    // setMaximum() lowers the bar's value, Qt signals the change and this method runs again, then
    // settles.
    const int bottom = tw::top(last) + tw::height(last) + v;
    // Content that ends at 3500 in a panel 2895 high gives 3500 - 2895 + 240 = 845; content that
    // fits gives 0.
    vScroll_->setMaximum(std::max(0, std::min(bottom - tw::height(instructionFrame_) + 240, 32767)));
}

void SimletPresenter::onExhibitClicked()
{
    if (startup::SimControl* s = sim()) s->showNetworkDiagram();
}

void SimletPresenter::hideUpperArea()
{
    instructionFrame_->hide();
    explanation_->hide();
    hScroll_->hide();
    // Hiding the panel does not reach this button, which is a child of the host's frame.
    if (exhibit_) exhibit_->hide();
}

void SimletPresenter::clearUpperArea()
{
    // hide() and display() both come here through clear(). The flag makes a repeated call, or one
    // before any simlet was shown, leave the console alone.
    if (!consoleInUse_) return;
    consoleInUse_ = false;
    if (startup::SimControl* s = sim()) {
        try {
            s->clearConsole();
        } catch (const std::exception&) {
            // A failing console is reported where it is used.
        }
    }
}

void SimletPresenter::relayoutUpperArea()
{
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    placePanel();
    // The console takes its position and height from the panel, so it is placed after it.
    if (consoleInUse_) placeConsole();
}

// Changes the sizes only; changeFont() calls relayout() afterwards, which fits the labels to the
// new text height.
void SimletPresenter::stepUpperFont(int delta)
{
    for (QLabel* l : {title_, instructions_, task_, explanation_}) tw::setFontSize(l, tw::fontSize(l) + delta);
}

FrameUse SimletPresenter::frameUse() const
{
    FrameUse use;
    use.helpTopic = QStringLiteral("simlet.htm");
    return use;
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::Simlet>, const PresenterContext& context)
{
    return std::make_unique<SimletPresenter>(context);
}

} // namespace quillor::examwindow
