/*
 * Looks up the feedback endpoint and recipient, and performs a form POST that blocks its caller.
 * The request itself is asynchronous; a local event loop holds the caller until the reply finishes
 * or the timer aborts it. The outcome comes back as a PostResult, and nothing is shown to the user
 * here.
 */
#include "sidewindows/FeedbackPost.h"

#include "registry/Registry.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace quillor::sidewindows {

QString feedbackUrl(const platform::Registry& settings)
{
    return QString::fromStdString(settings.valueOr(kFeedbackSettingsKey, "Url", kDefaultFeedbackUrl));
}

QString feedbackAddress(const platform::Registry& settings)
{
    return QString::fromStdString(
        settings.valueOr(kFeedbackSettingsKey, "Address", kDefaultFeedbackAddress));
}

PostResult postForm(const QString& url, const QByteArray& body, int timeoutMs)
{
    const QUrl target(url);
    // A malformed address or another scheme ends here with ok false, before a request is made.
    if (!target.isValid() || (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")))
        return {};
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.post(request, body);

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // abort() makes the reply emit finished, so a timeout leaves the loop the same way as an
    // answer does.
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // A reply that has already finished would not emit again, and the loop would not end. User
    // input waits in the queue meanwhile, so a second click on Send cannot start another post
    // inside this one.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

    PostResult result;
    const auto error = reply->error();
    // An answer with an error status is still an answer; no answer at all is a failure.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // A timeout after the headers leaves a status but gives OperationCanceledError, which lies
    // below ContentAccessDenied, so a half-received answer is a failure. A 404 lies above it and
    // passes.
    if (error == QNetworkReply::NoError || (answered && error >= QNetworkReply::ContentAccessDenied)) {
        result.ok = true;
        result.replyText = QString::fromUtf8(reply->readAll());
    }
    delete reply;
    return result;
}

} // namespace quillor::sidewindows
