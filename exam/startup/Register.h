#pragma once
// Registers the start-up windows (login, sign-up, mode, settings,
// customisation, configuration, About) by name.
void registerStartupForms();
