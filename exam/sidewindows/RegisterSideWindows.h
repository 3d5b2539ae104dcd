#pragma once
// Registers the side windows by name: "frmsimultor", "frmsimudragdrop",
// "frmExhibit", "frmFlashCard" and "frmfeedback"; they work with `context`.
namespace quillor::startup { struct ExamContext; }

namespace quillor::sidewindows {

void registerSideWindows(startup::ExamContext& context);

} // namespace quillor::sidewindows
