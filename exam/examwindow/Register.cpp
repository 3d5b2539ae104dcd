#include "examwindow/Register.h"
#include "examwindow/ExamWindow.h"

#include "ui/AppWindow.h"

void registerExamWindowForms()
{
    platform::ui::windows().registerWindow(QStringLiteral("frmExam"), [] { return new quillor::examwindow::ExamWindow; });
}
