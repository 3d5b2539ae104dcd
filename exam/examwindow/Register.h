#pragma once
// Registers the exam window ("frmExam") with the window list so that other
// windows open it by name.
void registerExamWindowForms();
