#include "examwindow/Register.h"
#include "examwindow/frmExam.h"

#include "ui/Form.h"

void registerExamWindowForms()
{
    platform::ui::forms().registerForm(QStringLiteral("frmExam"), [] { return new frmExam; });
}
