#pragma once
// Registers the side windows by name: "frmsimultor", "frmsimudragdrop",
// "frmExhibit", "frmFlashCard" and "frmfeedback".
void registerSideWindowForms();
