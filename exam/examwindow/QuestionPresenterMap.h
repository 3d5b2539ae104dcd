#pragma once
// The presenters of the exam window by kind code. A new kind is one
// presenter class and one entry in QuestionPresenterMap's constructor. A code
// without a presenter shows the question header only.
#include "examwindow/QuestionPresenter.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace quillor::examwindow {

class QuestionPresenterMap {
public:
    explicit QuestionPresenterMap(const PresenterContext& context);
    ~QuestionPresenterMap();

    // The presenter of a kind code; a presenter that shows nothing for a code
    // of no kind (such as "UA" between questions).
    QuestionPresenter& forKind(const QString& kind) const;
    // Every presenter once (to hide them all before a display).
    const std::vector<std::unique_ptr<QuestionPresenter>>& all() const { return presenters_; }

private:
    template <class P>
    P* add(std::unique_ptr<P> presenter);

    std::vector<std::unique_ptr<QuestionPresenter>> presenters_;
    std::map<QString, QuestionPresenter*> byKind_;
    QuestionPresenter* none_ = nullptr;
};

} // namespace quillor::examwindow
