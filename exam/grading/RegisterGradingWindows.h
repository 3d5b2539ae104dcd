#pragma once

namespace quillor::startup { struct ExamContext; }

namespace quillor::grading {
// Registers the grade window ("frmGrade"), the review list ("frmReview") and
// the saved-results window ("frmResBrief") so that other windows open them by name; they work with `context`.
void registerGradingWindows(startup::ExamContext& context);

} // namespace quillor::grading
