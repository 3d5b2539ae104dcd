/*
 * Supplies the single-choice rules to ChoicePresenter: radio buttons, one correct option and one
 * choice to clear. Judging and marking work from the database and the session's current question,
 * not from what is ticked on screen.
 */
#include "examwindow/SingleChoicePresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/Judging.h"
#include "ui/Units.h"

#include <QLabel>
#include <QRadioButton>

using namespace quillor::kit;

namespace quillor::examwindow {

SingleChoicePresenter::SingleChoicePresenter(const PresenterContext& context) : ChoicePresenter(context, "optAnswer")
{
    // Virtual calls such as newButton() reach this class only once the base constructor has
    // finished, so the controls are built here.
    buildControls();
}

QAbstractButton* SingleChoicePresenter::newButton(QWidget* parent) const { return new QRadioButton(parent); }

bool SingleChoicePresenter::storedChoiceIsRight() const
{
    return quillor::bank::isSingleChoiceCorrect(context_.db, context_.session.currentQuestionId());
}

std::vector<int> SingleChoicePresenter::markedCorrectOptions() const
{
    auto correct = quillor::bank::correctOptions(context_.db, context_.session.currentQuestionId());
    // Correct options {2, 4} become {2}; an empty list stays empty and nothing is marked.
    if (correct.size() > 1) correct.resize(1);
    return correct;
}

void SingleChoicePresenter::clearChoice()
{
    // The first selected option (the group holds at most one) is deselected.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]->isChecked()) continue;
        setOption(buttons_[i], false);
        if (i < labels_.size()) setBackColor(labels_[i], platform::ui::kSystemWindowBackground);
        return;
    }
}

// Qt unticks the other radio buttons of the same parent, so the earlier choice needs no clearing.
void SingleChoicePresenter::pickByLabel(QAbstractButton* button) { button->setChecked(true); }

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::SingleChoice>, const PresenterContext& context)
{
    return std::make_unique<SingleChoicePresenter>(context);
}

} // namespace quillor::examwindow
