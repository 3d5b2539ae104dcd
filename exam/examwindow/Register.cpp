/*
 * Gives the window list a callback that makes the exam window; `context`, captured by reference,
 * must outlive it.
 */
#include "examwindow/Register.h"
#include "examwindow/ExamWindow.h"

#include "ui/AppWindow.h"

void registerExamWindowForms(quillor::startup::ExamContext& context)
{
    platform::ui::windows().registerWindow(QStringLiteral("frmExam"),
                                           [&context] { return new quillor::examwindow::ExamWindow(context); });
}
