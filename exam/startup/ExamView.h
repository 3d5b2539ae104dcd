#pragma once

namespace quillor::startup {

// What the exam window shows, and with it how the grade and side windows
// behave: a test being taken, the incorrect questions of the test just graded
// under review, or a reopened saved result (whose questions are reviewed in
// this view too, so the grade window goes back to the saved results).
enum class ExamView { Test, ReviewIncorrect, SavedResult };

} // namespace quillor::startup
