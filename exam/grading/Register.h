#pragma once

namespace quillor::grading {
// Registers the grade window ("frmGrade"), the review list ("frmReview") and
// the saved-results window ("frmResBrief") so that other windows open them by name.
void registerGradingWindows();

} // namespace quillor::grading
