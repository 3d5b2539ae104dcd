#include "examwindow/QuestionPresenterMap.h"
#include "examwindow/DragBlanksPresenter.h"
#include "examwindow/FillPicturePresenter.h"
#include "examwindow/FillTextPresenter.h"
#include "examwindow/HotspotPresenter.h"
#include "examwindow/MatchingPresenter.h"
#include "examwindow/MultipleChoicePresenter.h"
#include "examwindow/SideWindowKindPresenter.h"
#include "examwindow/SimletPresenter.h"
#include "examwindow/SingleChoicePresenter.h"
#include "examwindow/TestletPresenter.h"
#include "examwindow/TreeViewPresenter.h"

namespace quillor::examwindow {

namespace {
// A kind code of no kind: only the question header shows.
class HeaderOnlyPresenter final : public QuestionPresenter {
public:
    void hide() override {}
    void display(const quillor::bank::QuestionHeader&, int) override {}
    void clear() override {}
};
} // namespace

template <class P>
P* QuestionPresenterMap::add(std::unique_ptr<P> presenter)
{
    P* p = presenter.get();
    presenters_.push_back(std::move(presenter));
    return p;
}

QuestionPresenterMap::QuestionPresenterMap(const PresenterContext& context)
{
    byKind_[QStringLiteral("S")] = add(std::make_unique<SingleChoicePresenter>(context));
    byKind_[QStringLiteral("M")] = add(std::make_unique<MultipleChoicePresenter>(context));
    byKind_[QStringLiteral("SIM")] =
        add(std::make_unique<SideWindowKindPresenter>(context, QStringLiteral("frmsimultor"), false));
    byKind_[QStringLiteral("DT1")] =
        add(std::make_unique<SideWindowKindPresenter>(context, QStringLiteral("frmsimudragdrop"), true));
    byKind_[QStringLiteral("DT")] = add(std::make_unique<DragBlanksPresenter>(context));
    byKind_[QStringLiteral("F1")] = add(std::make_unique<FillTextPresenter>(context));
    byKind_[QStringLiteral("F2")] = add(std::make_unique<FillPicturePresenter>(context));
    byKind_[QStringLiteral("HS")] = add(std::make_unique<HotspotPresenter>(context));
    byKind_[QStringLiteral("TW")] = add(std::make_unique<TreeViewPresenter>(context));
    byKind_[QStringLiteral("DT2")] = add(std::make_unique<MatchingPresenter>(context));
    byKind_[QStringLiteral("TL")] = add(std::make_unique<TestletPresenter>(context));
    byKind_[QStringLiteral("SML")] = add(std::make_unique<SimletPresenter>(context));
    none_ = add(std::make_unique<HeaderOnlyPresenter>());
}

QuestionPresenterMap::~QuestionPresenterMap() = default;

QuestionPresenter& QuestionPresenterMap::forKind(const QString& kind) const
{
    auto it = byKind_.find(kind);
    return it != byKind_.end() ? *it->second : *none_;
}

} // namespace quillor::examwindow
