#pragma once
// Multiple-choice questions ("M"): one check box per option. The choice is
// right when the ticked options are exactly the correct ones; Show Ans and
// the review mark every correct option.
#include "examwindow/ChoicePresenter.h"

namespace quillor::examwindow {

class MultipleChoicePresenter final : public ChoicePresenter {
    Q_OBJECT
public:
    explicit MultipleChoicePresenter(const PresenterContext& context);

protected:
    QAbstractButton* newButton(QWidget* parent) const override;
    int buttonWidth() const override { return 250; }
    bool storedChoiceIsRight() const override;
    std::vector<int> markedCorrectOptions() const override;
    void clearChoice() override;
    void pickByLabel(QAbstractButton* button) override;
};

} // namespace quillor::examwindow
