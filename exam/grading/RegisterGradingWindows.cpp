/*
 * Fills the window registry with factories that build each grading window around the caller's exam
 * context.
 */
#include "RegisterGradingWindows.h"

#include "GradeWindow.h"
#include "SavedResultsWindow.h"
#include "ReviewListWindow.h"

namespace quillor::grading {

void registerGradingWindows(startup::ExamContext& context)
{
    auto& f = platform::ui::windows();
    // The factories capture a reference, so the context must outlive them.
    f.registerWindow(QStringLiteral("frmGrade"), [&context] { return new GradeWindow(context); });
    f.registerWindow(QStringLiteral("frmReview"), [&context] { return new ReviewListWindow(context); });
    f.registerWindow(QStringLiteral("frmResBrief"), [&context] { return new SavedResultsWindow(context); });
}

} // namespace quillor::grading
