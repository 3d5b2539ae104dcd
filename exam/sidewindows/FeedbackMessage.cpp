/*
 * Judges and formats a feedback message with free functions that share no state: single keys are
 * filtered, the first broken rule is picked and worded, and the subject and the posted form body
 * are built.
 */
#include "sidewindows/FeedbackMessage.h"

#include <QUrl>

namespace quillor::sidewindows {

bool fromKeyAccepted(QChar c)
{
    static const QString allowed =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.@-_");
    return allowed.contains(c) || c == QChar(8) || c == QChar(9) || c == QChar(13);
}

FeedbackCheck checkFeedback(const QString& from, const QString& message)
{
    // The first failing test decides, so with both boxes empty the result is NoSender and the
    // message is not looked at.
    if (from.isEmpty()) return FeedbackCheck::NoSender;
    if (!from.contains(QLatin1Char('@'))) return FeedbackCheck::SenderWithoutAt;
    if (message.isEmpty()) return FeedbackCheck::NoMessage;
    return FeedbackCheck::Ok;
}

QString checkMessage(FeedbackCheck check)
{
    switch (check) {
    case FeedbackCheck::NoSender: return QStringLiteral("Please enter the from address");
    case FeedbackCheck::SenderWithoutAt: return QStringLiteral("Invalid email id");
    case FeedbackCheck::NoMessage: return QStringLiteral("Please enter the message body");
    case FeedbackCheck::Ok: break;
    }
    return {};
}

QString feedbackSubject(int qid, const QString& examTitle)
{
    return QStringLiteral("Question Number. ") + QString::number(qid) + QStringLiteral(" (") + examTitle +
           QStringLiteral(")");
}

QByteArray feedbackForm(const FeedbackFields& f)
{
    // Encoding runs on the value alone and the separators are joined on afterwards: "a&b=c " is
    // trimmed and becomes "a%26b%3Dc", while the "&" before each field name stays a separator.
    auto enc = [](const QString& v) { return QUrl::toPercentEncoding(v.trimmed()); };
    return QByteArray("XML=") + "&from=" + enc(f.from) + "&to=" + enc(f.to) + "&sub=" + enc(f.subject) +
           "&body=" + enc(f.body);
}

} // namespace quillor::sidewindows
