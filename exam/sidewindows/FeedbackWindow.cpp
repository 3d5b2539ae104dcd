/*
 * Lets the candidate write to the feedback address about the current question and posts the text.
 * The constructor builds the boxes, and onLoad fills the recipient and subject, which the user
 * cannot edit. While the user types, an event filter screens the sender box and a textChanged
 * handler cuts the message to its limit. Sending checks the input, encodes it, waits for the post
 * and reports the outcome before the window closes.
 */
#include "sidewindows/FeedbackWindow.h"
#include "sidewindows/FeedbackMessage.h"
#include "sidewindows/FeedbackPost.h"

#include "kit/ControlKit.h"
#include "startup/Program.h"
#include "ui/Units.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace quillor::kit;

namespace quillor::sidewindows {

using namespace platform::ui;

namespace {
// Counted in QString units (UTF-16), so a character outside the basic plane uses two.
constexpr int kMessageLimit = 1000;
}

FeedbackWindow::FeedbackWindow(startup::ExamContext& context, QWidget* parent)
    : SideWindow(context, QStringLiteral("frmfeedback"), QStringLiteral("feedback.htm"), parent)
{
    setWindowTitle(QStringLiteral("Feedback"));
    setFont(bookAntiqua(11.25));
    setFixedSize(twipsToPx(7635), twipsToPx(4800));
    makeControl<QLabel>(this, "Label1", 120, 120, 615, 255, QStringLiteral("From"));
    fromBox = makeControl<QLineEdit>(this, "txtfromaddr", 1080, 120, 6255, 375);
    makeControl<QLabel>(this, "Label2", 120, 600, 495, 375, QStringLiteral("To"));
    toBox = makeControl<QLineEdit>(this, "txttoaddr", 1080, 600, 6255, 375);
    makeControl<QLabel>(this, "Label3", 120, 1080, 735, 255, QStringLiteral("Subject"));
    subjectBox = makeControl<QLineEdit>(this, "txtsubject", 1080, 1080, 6255, 375);
    toBox->setReadOnly(true);
    subjectBox->setReadOnly(true);
    messageBox = makeControl<QPlainTextEdit>(this, "txtmessage", 120, 1560, 7215, 2535);
    messageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sendButton = makeControl<QPushButton>(this, "cmdsend", 6120, 4200, 1215, 375, QStringLiteral("&Send"));
    fromBox->installEventFilter(this);
    // The message keeps to its limit however it is typed or pasted.
    connect(messageBox, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText fires textChanged again from inside this handler; the nested call finds
        // 1000 units or fewer and stops. It also puts the cursor at the start, hence the move to
        // the end: pasting up to 1005 units leaves 1000 with the cursor behind the last.
        const QString t = messageBox->toPlainText();
        if (t.size() > kMessageLimit) {
            messageBox->setPlainText(t.left(kMessageLimit));
            messageBox->moveCursor(QTextCursor::End);
        }
    });
    connect(sendButton, &QPushButton::clicked, this, [this] { onSendClicked(); });
}

void FeedbackWindow::onLoad()
{
    // The subject depends on the question id and exam name of the session, so it is filled on
    // loading and not in the constructor.
    auto& m = context_.session;
    subjectBox->setText(feedbackSubject(qid(), m.examName));
    toBox->setText(feedbackAddress(context_.settings));
}

bool FeedbackWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fromBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text, such as arrows and Shift, count as control keys. This test must come
        // first: it guarantees that text().at(0) below has a character to read.
        const bool control = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
                             key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                             key->text().isEmpty();
        if (!control && !fromKeyAccepted(key->text().at(0))) return true;   // swallowed
    }
    return SideWindow::eventFilter(watched, event);
}

void FeedbackWindow::onSendClicked()
{
    // A failed check returns with the window open and the focus in the box to correct. A sender
    // without "@" is also cleared, while the message text is kept in all three cases.
    const FeedbackCheck check = checkFeedback(fromBox->text(), messageBox->toPlainText());
    switch (check) {
    case FeedbackCheck::NoSender:
        ask(checkMessage(check), box::Information);
        fromBox->setFocus();
        return;
    case FeedbackCheck::SenderWithoutAt:
        ask(checkMessage(check), box::OkOnly);
        fromBox->clear();
        fromBox->setFocus();
        return;
    case FeedbackCheck::NoMessage:
        ask(checkMessage(check), box::Information);
        messageBox->setFocus();
        return;
    case FeedbackCheck::Ok:
        break;
    }
    const QByteArray body =
        feedbackForm({fromBox->text(), toBox->text(), subjectBox->text(), messageBox->toPlainText()});
    // Blocks here for at most the default limit of postForm, ten seconds.
    const PostResult result = postForm(feedbackUrl(context_.settings), body);
    if (result.ok) ask(result.replyText, box::OkOnly);
    else ask(QStringLiteral("Error while sending or please check your internet connection"), box::OkOnly);
    // Reached after an answer and after a failed post alike, so a message that could not be sent
    // is not kept for another try.
    closeWhenFree();
}

} // namespace quillor::sidewindows
