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

using quillor::bank::QuestionKind;

namespace {

// A question the window has no controls for: only the question header shows.
class HeaderOnlyPresenter final : public QuestionPresenter {
public:
    void hide() override {}
    void display(const quillor::bank::QuestionHeader&, int) override {}
    void clear() override {}
};

std::unique_ptr<QuestionPresenter> presenterFor(QuestionKind kind, const PresenterContext& context)
{
    switch (kind) {
    case QuestionKind::SingleChoice: return std::make_unique<SingleChoicePresenter>(context);
    case QuestionKind::MultipleChoice: return std::make_unique<MultipleChoicePresenter>(context);
    case QuestionKind::Simulation:
        return std::make_unique<SideWindowKindPresenter>(context, QStringLiteral("frmsimultor"), false);
    case QuestionKind::PictureDrag:
        return std::make_unique<SideWindowKindPresenter>(context, QStringLiteral("frmsimudragdrop"), true);
    case QuestionKind::DragBlanks: return std::make_unique<DragBlanksPresenter>(context);
    case QuestionKind::FillText: return std::make_unique<FillTextPresenter>(context);
    case QuestionKind::FillPicture: return std::make_unique<FillPicturePresenter>(context);
    case QuestionKind::Hotspot: return std::make_unique<HotspotPresenter>(context);
    case QuestionKind::TreeView: return std::make_unique<TreeViewPresenter>(context);
    case QuestionKind::Matching: return std::make_unique<MatchingPresenter>(context);
    case QuestionKind::Testlet: return std::make_unique<TestletPresenter>(context);
    case QuestionKind::Simlet: return std::make_unique<SimletPresenter>(context);
    // The older drag-and-drop kind is judged but no window presents it.
    case QuestionKind::OlderDrag: return std::make_unique<HeaderOnlyPresenter>();
    }
    return nullptr;
}

} // namespace

QuestionPresenterMap::QuestionPresenterMap(const PresenterContext& context)
{
    for (const auto& entry : quillor::bank::questionKinds()) {
        presenters_.push_back(presenterFor(entry.kind, context));
        byKind_[static_cast<std::size_t>(entry.kind)] = presenters_.back().get();
    }
    presenters_.push_back(std::make_unique<HeaderOnlyPresenter>());
    none_ = presenters_.back().get();
}

QuestionPresenterMap::~QuestionPresenterMap() = default;

QuestionPresenter& QuestionPresenterMap::forKind(const QString& code) const
{
    const auto* entry = quillor::bank::kindOfCode(code.toStdString());
    return entry ? forKind(entry->kind) : *none_;
}

QuestionPresenter& QuestionPresenterMap::forKind(QuestionKind kind) const
{
    QuestionPresenter* p = byKind_[static_cast<std::size_t>(kind)];
    return p ? *p : *none_;
}

} // namespace quillor::examwindow
