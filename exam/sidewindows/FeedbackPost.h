#pragma once
// Sends a form-encoded POST and waits for the answer, with a time limit: the
// feedback window's one network call. The endpoint is kept in the settings
// store (key below, value "Url"); without it the maker's endpoint serves.
#include <QByteArray>
#include <QString>

namespace platform { class Registry; }

namespace quillor::sidewindows {

inline constexpr const char* kFeedbackSettingsKey = "Software\\Prelavorium\\Feedback";
inline constexpr const char* kDefaultFeedbackUrl = "http://feedback.prelavorium.example/Feedback.php";
inline constexpr const char* kDefaultFeedbackAddress = "feedback@prelavorium.example";

// The endpoint and the recipient address in force in the settings.
QString feedbackUrl(const platform::Registry& settings);
QString feedbackAddress(const platform::Registry& settings);

struct PostResult {
    bool ok = false;      // an answer came (any status)
    QString replyText;    // the answer's text when ok
};
// Posts `body` as application/x-www-form-urlencoded to `url` and waits at most
// `timeoutMs` for the whole answer. Runs a local event loop meanwhile.
PostResult postForm(const QString& url, const QByteArray& body, int timeoutMs = 10000);

} // namespace quillor::sidewindows
