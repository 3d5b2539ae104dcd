#pragma once

namespace quillor::startup {

struct ExamContext;

// Registers the start-up windows (login, sign-up, mode, settings,
// customisation, configuration, About) by name; each works with `context`.
void registerStartupWindows(ExamContext& context);

} // namespace quillor::startup
