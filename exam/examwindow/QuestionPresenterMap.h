#pragma once
// The presenters of the exam window, one per question kind (bank::QuestionKind),
// each made by the factory its own source file defines (see KindTag). A new
// kind is its bank entry and its presenter; the map does not change. A code
// of no kind shows the question header only.
#include "bank/QuestionKind.h"
#include "examwindow/QuestionPresenter.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace quillor::examwindow {

class QuestionPresenterMap {
public:
    explicit QuestionPresenterMap(const PresenterContext& context);
    ~QuestionPresenterMap();

    // The presenter of a kind code; a presenter that shows nothing for a code
    // of no kind (such as "UA" between questions).
    QuestionPresenter& forKind(const QString& code) const;
    // The presenter of a kind.
    QuestionPresenter& forKind(quillor::bank::QuestionKind kind) const;
    // Every presenter once (to hide them all before a display).
    const std::vector<std::unique_ptr<QuestionPresenter>>& all() const { return presenters_; }

private:
    std::vector<std::unique_ptr<QuestionPresenter>> presenters_;
    std::array<QuestionPresenter*, quillor::bank::kQuestionKindCount> byKind_{};
    QuestionPresenter* none_ = nullptr;
};

} // namespace quillor::examwindow
