#pragma once

namespace quillor::startup {
// Registers the start-up windows (login, sign-up, mode, settings,
// customisation, configuration, About) by name.
void registerStartupWindows();

} // namespace quillor::startup
