#pragma once
// Registers the exam window ("frmExam") with the window list so that other
// windows open it by name; it works with `context`.
namespace quillor::startup { struct ExamContext; }

namespace quillor::examwindow {

void registerExamWindow(startup::ExamContext& context);

} // namespace quillor::examwindow
