#include "examwindow/Register.h"
#include "examwindow/ExamWindow.h"

#include "ui/Form.h"

void registerExamWindowForms()
{
    platform::ui::forms().registerForm(QStringLiteral("frmExam"), [] { return new quillor::examwindow::ExamWindow; });
}
