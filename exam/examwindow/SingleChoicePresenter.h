#pragma once
// Single-choice questions ("S"): one option button per option, one choice.
// The choice is right when it is the question's first correct option; Show
// Ans and the review mark that option only.
#include "examwindow/ChoicePresenter.h"

namespace quillor::examwindow {

class SingleChoicePresenter final : public ChoicePresenter {
    Q_OBJECT
public:
    explicit SingleChoicePresenter(const PresenterContext& context);

protected:
    QAbstractButton* newButton(QWidget* parent) const override;
    int buttonWidth() const override { return 255; }
    bool storedChoiceIsRight() const override;
    std::vector<int> markedCorrectOptions() const override;
    void clearChoice() override;
    void pickByLabel(QAbstractButton* button) override;
};

} // namespace quillor::examwindow
