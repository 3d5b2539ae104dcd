/*
 * Supplies the check-box half of a choice question; the ChoicePresenter base holds the buttons and
 * labels it works on. Both answers about rightness are read from the bank for the session's
 * current question, so they follow the stored choice and not the ticks on screen.
 */
#include "examwindow/MultipleChoicePresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/Judging.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QLabel>

using namespace quillor::kit;

namespace quillor::examwindow {

MultipleChoicePresenter::MultipleChoicePresenter(const PresenterContext& context)
    : ChoicePresenter(context, "chkAnswer")
{
    // While the base constructor runs, a virtual call such as newButton would not reach this
    // class, so building waits until here.
    buildControls();
}

QAbstractButton* MultipleChoicePresenter::newButton(QWidget* parent) const { return new QCheckBox(parent); }

bool MultipleChoicePresenter::storedChoiceIsRight() const
{
    return quillor::bank::isMultipleChoiceCorrect(context_.db, context_.session.currentQuestionId());
}

std::vector<int> MultipleChoicePresenter::markedCorrectOptions() const
{
    return quillor::bank::correctOptions(context_.db, context_.session.currentQuestionId());
}

void MultipleChoicePresenter::clearChoice()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]->isChecked()) continue;
        buttons_[i]->setChecked(false);
        // labels_ may be shorter than buttons_, hence the bound check.
        if (i < labels_.size()) setBackColor(labels_[i], platform::ui::kSystemWindowBackground);
    }
}

// A second click on the label takes the tick away again; other options keep theirs.
void MultipleChoicePresenter::pickByLabel(QAbstractButton* button) { button->setChecked(!button->isChecked()); }

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::MultipleChoice>, const PresenterContext& context)
{
    return std::make_unique<MultipleChoicePresenter>(context);
}

} // namespace quillor::examwindow
