/*
 * Puts a maker of the exam window in the window list; the captured `context` must outlive that
 * entry.
 */
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/ExamWindow.h"

#include "ui/AppWindow.h"

namespace quillor::examwindow {

void registerExamWindow(startup::ExamContext& context)
{
    platform::ui::windows().registerWindow(QStringLiteral("frmExam"), [&context] { return new ExamWindow(context); });
}

} // namespace quillor::examwindow
