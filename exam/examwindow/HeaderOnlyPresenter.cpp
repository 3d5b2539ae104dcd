/*
 * Supplies the presenter of a kind without controls; its context argument goes unused.
 */
#include "examwindow/HeaderOnlyPresenter.h"

namespace quillor::examwindow {

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::OlderDrag>, const PresenterContext&)
{
    return std::make_unique<HeaderOnlyPresenter>();
}

} // namespace quillor::examwindow
