/*
 * Shows the stored explanation of the current question in a read-only box. The constructor builds
 * the controls with a fallback text, and onLoad then replaces that text if the bank has an
 * explanation and adapts the window for the review. The Close button and the exam's time-out both
 * end in onCloseClicked.
 */
#include "sidewindows/FlashCardWindow.h"

#include "bank/Connection.h"
#include "bank/ExamQueries.h"
#include "kit/ControlKit.h"
#include "startup/Program.h"
#include "ui/Units.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using namespace quillor::kit;

namespace quillor::sidewindows {


FlashCardWindow::FlashCardWindow(startup::ExamContext& context, QWidget* parent)
    : SideWindow(context, QStringLiteral("frmFlashCard"), QStringLiteral("flash_card.htm"), parent)
{
    setWindowTitle(QStringLiteral("Flash Card"));
    setFont(bookAntiqua(9.75));
    setBackColor(this, platform::ui::kSystemButtonFace);
    setFixedSize(platform::ui::twipsToPx(7200), platform::ui::twipsToPx(5070));
    textBox = makeControl<QTextEdit>(this, "txtFlash", 120, 600, 6855, 3855);
    textBox->setReadOnly(true);
    textBox->setFont(bookAntiqua(11.5));
    // Stays on display when onLoad finds no explanation, so the box is not blank.
    textBox->setPlainText(QStringLiteral("No Description Available"));
    closeButton = makeControl<QPushButton>(this, "cmdClose", 5400, 4560, 1455, 375, QStringLiteral("&Close"));
    closeButton->setFont(bookAntiqua(11.25));
    // Wide enough for the exam clock's hours, minutes and seconds.
    timeLabel = makeControl<QLabel>(this, "lbltime", 5880, 120, 1200, 300, QStringLiteral("Time"));
    timeLabel->setFont(bookAntiqua(11.25));
    connect(closeButton, &QPushButton::clicked, this, [this] { onCloseClicked(); });
}

void FlashCardWindow::onLoad()
{
    auto& m = context_.session;
    guarded([&] {
        // Set as plain text, so markup characters in an explanation appear as they are written.
        if (auto text = quillor::bank::explanation(db(), qid())) textBox->setPlainText(qtext(*text));
    });
    // In the review the clock is hidden, and the window takes the title that matches the
    // "Explanation" caption of the button in the picture drag window.
    if (m.reviewing()) {
        timeLabel->hide();
        setWindowTitle(QStringLiteral("Explanation"));
    }
}

void FlashCardWindow::onCloseClicked() { closeWhenFree(); }

} // namespace quillor::sidewindows
