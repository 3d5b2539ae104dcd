#pragma once
// The feedback message about a question, without widgets: what the From box
// accepts, the checks before sending, the subject line and the form body.
// The form values are URL-encoded (UTF-8), so an "&" or "=" in a message stays
// inside its field.
#include <QByteArray>
#include <QChar>
#include <QString>

namespace quillor::sidewindows {

// Whether a typed key passes the From box: letters, digits, ".", "@", "-",
// "_", and Backspace, Tab and Enter.
bool fromKeyAccepted(QChar c);

enum class FeedbackCheck { Ok, NoSender, SenderWithoutAt, NoMessage };
// The check before sending; the boxes are tested as typed (not trimmed).
FeedbackCheck checkFeedback(const QString& from, const QString& message);
// The message shown for a failed check (empty for Ok).
QString checkMessage(FeedbackCheck check);

// "Question Number. <qid> (<exam title>)".
QString feedbackSubject(int qid, const QString& examTitle);

struct FeedbackFields {
    QString from, to, subject, body;
};
// "XML=&from=...&to=...&sub=...&body=...", each value trimmed and URL-encoded.
QByteArray feedbackForm(const FeedbackFields& fields);

} // namespace quillor::sidewindows
