#pragma once
// Registers the side windows by name: "frmsimultor", "frmsimudragdrop",
// "frmExhibit", "frmFlashCard" and "frmfeedback"; they work with `context`.
namespace quillor::startup { struct ExamContext; }

void registerSideWindowForms(quillor::startup::ExamContext& context);
