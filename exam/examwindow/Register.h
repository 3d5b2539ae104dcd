#pragma once
// Registers the exam window ("frmExam") with the window list so that other
// windows open it by name; it works with `context`.
namespace quillor::startup { struct ExamContext; }

void registerExamWindowForms(quillor::startup::ExamContext& context);
