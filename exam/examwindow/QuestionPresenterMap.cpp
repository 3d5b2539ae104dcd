/*
 * Builds one presenter per question kind up front and finds it again by enum value or by kind
 * code. presenters_ owns the objects, while byKind_ and none_ only point into it, so lookups
 * always return a usable reference.
 */
#include "examwindow/QuestionPresenterMap.h"
#include "examwindow/HeaderOnlyPresenter.h"

#include <utility>

namespace quillor::examwindow {

using quillor::bank::QuestionKind;

namespace {

// One presenter per kind, in the order of the enum, each made by its kind's
// own factory (see KindTag).
template <std::size_t... Index>
std::vector<std::unique_ptr<QuestionPresenter>> makeEveryKind(const PresenterContext& context, std::index_sequence<Index...>)
{
    std::vector<std::unique_ptr<QuestionPresenter>> presenters;
    // The extra place is for the header-only presenter the constructor adds. The fold below runs
    // left to right, so element i is the presenter of enum value i.
    presenters.reserve(sizeof...(Index) + 1);
    (presenters.push_back(makePresenter(KindTag<static_cast<QuestionKind>(Index)>{}, context)), ...);
    return presenters;
}

} // namespace

QuestionPresenterMap::QuestionPresenterMap(const PresenterContext& context)
    : presenters_(makeEveryKind(context, std::make_index_sequence<quillor::bank::kQuestionKindCount>{}))
{
    // These pointers stay good when the vector grows, because each presenter is its own heap
    // object.
    for (std::size_t i = 0; i < byKind_.size(); ++i) byKind_[i] = presenters_[i].get();
    presenters_.push_back(std::make_unique<HeaderOnlyPresenter>());
    none_ = presenters_.back().get();
}

QuestionPresenterMap::~QuestionPresenterMap() = default;

QuestionPresenter& QuestionPresenterMap::forKind(const QString& code) const
{
    const auto* entry = quillor::bank::kindOfCode(code.toStdString());
    // A code the bank does not know ends at the header-only presenter.
    return entry ? forKind(entry->kind) : *none_;
}

QuestionPresenter& QuestionPresenterMap::forKind(QuestionKind kind) const
{
    QuestionPresenter* p = byKind_[static_cast<std::size_t>(kind)];
    return p ? *p : *none_;
}

} // namespace quillor::examwindow
