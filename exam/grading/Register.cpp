/*
 * Fills the shared window registry with one factory for each of the three grading windows; a
 * factory makes a fresh window whenever it is called.
 */
#include "Register.h"

#include "GradeWindow.h"
#include "SavedResultsWindow.h"
#include "ReviewListWindow.h"

namespace quillor::grading {

void registerGradingWindows()
{
    auto& f = platform::ui::windows();
    f.registerWindow(QStringLiteral("frmGrade"), [] { return new GradeWindow; });
    f.registerWindow(QStringLiteral("frmReview"), [] { return new ReviewListWindow; });
    f.registerWindow(QStringLiteral("frmResBrief"), [] { return new SavedResultsWindow; });
}

} // namespace quillor::grading
