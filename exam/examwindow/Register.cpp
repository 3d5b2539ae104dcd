#include "examwindow/Register.h"
#include "examwindow/frmExam.h"

#include "ui/AppWindow.h"

void registerExamWindowForms()
{
    platform::ui::windows().registerWindow(QStringLiteral("frmExam"), [] { return new frmExam; });
}
