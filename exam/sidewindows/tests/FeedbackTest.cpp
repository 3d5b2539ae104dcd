// The feedback message and its exchange with a local HTTP server that the
// test starts on 127.0.0.1.
#include "sidewindows/FeedbackMessage.h"
#include "sidewindows/FeedbackPost.h"
#include "sidewindows/FeedbackWindow.h"

#include "startup/testing/ContextFixture.h"
#include "startup/Program.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QKeyEvent>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using namespace quillor::sidewindows;
using namespace platform::ui;

// Each row goes through both steps: checkFeedback() picks the result and checkMessage() turns it
// into the prompt, which is empty for Ok. The sender only has to contain an "@", so "a@" passes.
// The message is not trimmed at this point, so three blanks count as a message while "" does not.
TEST(FeedbackMessage, ChecksTheBoxesAsTyped)
{
    struct Case {
        const char* from;
        const char* message;
        FeedbackCheck check;
        const char* text;
    };
    const Case cases[] = {
        {"", "hello", FeedbackCheck::NoSender, "Please enter the from address"},
        {"someone.example", "hello", FeedbackCheck::SenderWithoutAt, "Invalid email id"},
        {"a@", "", FeedbackCheck::NoMessage, "Please enter the message body"},
        {"a@", "   ", FeedbackCheck::Ok, ""},
        {"me@site.example", "hello", FeedbackCheck::Ok, ""},
    };
    for (const auto& c : cases) {
        const auto check = checkFeedback(QString::fromUtf8(c.from), QString::fromUtf8(c.message));
        EXPECT_EQ(check, c.check) << c.from << "/" << c.message;
        EXPECT_EQ(checkMessage(check), QString::fromUtf8(c.text));
    }
}

TEST(FeedbackMessage, FromBoxTakesAddressCharactersOnly)
{
    for (QChar c : QStringLiteral("aZ09.@-_")) EXPECT_TRUE(fromKeyAccepted(c)) << c.toLatin1();
    for (QChar c : QStringLiteral(" +!&=<")) EXPECT_FALSE(fromKeyAccepted(c)) << c.toLatin1();
    // Character 8 is backspace. It reaches the same filter as printable keys, so refusing it would
    // leave the user unable to delete in the from box.
    EXPECT_TRUE(fromKeyAccepted(QChar(8)));
    EXPECT_EQ(feedbackSubject(12, QStringLiteral("Routing Basics")), QStringLiteral("Question Number. 12 (Routing Basics)"));
}

TEST(FeedbackMessage, FormKeepsItsFiveFieldsWhateverTheMessageHolds)
{
    const QByteArray form = feedbackForm({QStringLiteral(" me@x.example "), QStringLiteral("to@y.example"),
                                          QStringLiteral("Question Number. 3 (T)"),
                                          QStringLiteral("a&b=c&body=evil  äö ")});
    EXPECT_TRUE(form.startsWith("XML=&from=me%40x.example&to=to%40y.example&sub="));
    // Parsing the form again is the real check on the escaping. If the "&" and "=" of the message
    // went out as they are, "a&b=c&body=evil" would split into body, b and a second body, and
    // seven items would come back instead of five.
    const QUrlQuery q(QString::fromLatin1(form));
    const auto items = q.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 5);
    const QStringList names = {"XML", "from", "to", "sub", "body"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i].first, names[i]);
    EXPECT_EQ(items[4].second, QStringLiteral("a&b=c&body=evil  äö"));
}

// A one-shot HTTP server on 127.0.0.1: it records the request it gets and
// answers with a fixed status and text. It serves at most one request.
class LocalServer {
public:
    LocalServer(QByteArray status, QByteArray reply) : status_(std::move(status)), reply_(std::move(reply))
    {
        // Port 0 lets the system choose a free port, which url() then reads back, so no fixed port
        // has to be available on the machine.
        server_.listen(QHostAddress::LocalHost, 0);
        // The server has no thread of its own. These handlers run only while the test's thread
        // processes events, so a reply goes out only if the code under test keeps an event loop
        // running while it waits.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // One request may arrive in several pieces. The bytes are therefore collected
                // across calls, and nothing is answered until the blank line after the headers and
                // the whole body are there.
                request_ += s->readAll();
                const int end = request_.indexOf("\r\n\r\n");
                if (end < 0) return;
                const int lengthAt = request_.toLower().indexOf("content-length:");
                // "content-length:" is 15 characters long, so the number lies between lengthAt +
                // 15 and the next line end. With "Content-Length: 42" at position 100 the line
                // ends at 118, and the three characters from 115 on, " 42", give 42. A request
                // without the header counts as having no body.
                const int length = lengthAt < 0 ? 0 : request_.mid(lengthAt + 15, request_.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toInt();
                // The 4 is the length of the blank-line mark "\r\n\r\n". With the mark at 200 and
                // a body of 50 bytes, the answer waits for 254 bytes.
                if (request_.size() < end + 4 + length) return;
                s->write("HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(reply_.size()) + "\r\nConnection: close\r\n\r\n" + reply_);
                // disconnectFromHost() closes only after the pending bytes are written, so the
                // reply above is not cut off.
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(server_.serverPort()); }
    const QByteArray& request() const { return request_; }
    QByteArray body() const { return request_.mid(request_.indexOf("\r\n\r\n") + 4); }

private:
    QTcpServer server_;
    QByteArray status_, reply_, request_;
};

TEST(FeedbackPost, PostsTheFormAndReturnsTheAnswerOfAnyStatus)
{
    struct Case {
        QByteArray status;
        QByteArray reply;
    };
    // The second case fixes what ok means: the server answered. A 500 status is still ok, and its
    // text is returned like that of a 200, because the window shows the server's words to the
    // user.
    for (const Case& c : {Case{"200 OK", "Thank you for your feedback"}, Case{"500 Internal Server Error", "Failed"}}) {
        // Each case needs its own server, since request_ keeps growing and is not cleared between
        // requests.
        LocalServer server(c.status, c.reply);
        const QByteArray body = feedbackForm({"me@x.example", "to@y.example", "S", "one & two"});
        const PostResult r = postForm(server.url(), body, 5000);
        EXPECT_TRUE(r.ok) << c.status.constData();
        EXPECT_EQ(r.replyText, QString::fromLatin1(c.reply));
        EXPECT_TRUE(server.request().startsWith("POST /Feedback.php HTTP/1.1\r\n"));
        EXPECT_TRUE(server.request().toLower().contains("content-type: application/x-www-form-urlencoded"));
        EXPECT_EQ(server.body(), body);
    }
}

TEST(FeedbackPost, ARefusedConnectionOrASilentServerIsAFailure)
{
    // The probe finds a port that was free a moment ago. Once it is closed, a connection there is
    // refused, so the 5000 ms are just an upper limit for this call.
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }   // closed again: nothing listens there now
    EXPECT_FALSE(postForm(QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(port), "XML=", 5000).ok);

    // The system completes the connection for a listening socket even though nobody takes it up
    // here, so only the 300 ms limit can end the wait.
    QTcpServer silent;   // accepts and never answers
    silent.listen(QHostAddress::LocalHost, 0);
    EXPECT_FALSE(postForm(QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(silent.serverPort()), "XML=", 300).ok);
    // A file address has to fail as well: reading a local file is no answer from a server.
    EXPECT_FALSE(postForm(QStringLiteral("file:///etc/passwd"), "XML=", 300).ok);
}

class FeedbackWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBoxScript::enable();
        MessageBoxScript::clear();
        fx = std::make_unique<quillor::startup::testing::ContextFixture>();
        session().examName = QStringLiteral("Routing Basics");
    }
    void TearDown() override
    {
        // The windows go before the fixture, because they are built on a reference to the context
        // that the fixture owns.
        windows().unloadAll();
        fx.reset();
    }
    quillor::startup::AppState& session() { return fx->context.session; }

    std::unique_ptr<quillor::startup::testing::ContextFixture> fx;
};

TEST_F(FeedbackWindowTest, SendsThroughTheSettingAndShowsTheAnswer)
{
    LocalServer server("200 OK", "Received");
    // The address is stored before the window exists, so the test does not depend on whether the
    // window reads the setting when it loads or when it sends.
    fx->settings().setValue(kFeedbackSettingsKey, "Url", server.url().toStdString());
    FeedbackWindow w(fx->context);
    w.setQuestion(12);
    w.onLoad();
    EXPECT_EQ(w.subjectBox->text(), QStringLiteral("Question Number. 12 (Routing Basics)"));
    EXPECT_TRUE(w.toBox->isReadOnly());

    for (QChar c : QStringLiteral("me +x@site!.example")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w.fromBox, &press);
    }
    EXPECT_EQ(w.fromBox->text(), QStringLiteral("mex@site.example"));
    w.onSendClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), QStringLiteral("Please enter the message body"));
    // An empty message stops the sending before any connection is made, so the server has seen
    // nothing yet.
    EXPECT_TRUE(server.request().isEmpty());

    w.messageBox->setPlainText(QStringLiteral("Option 2 & 3 = same"));
    w.onSendClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), QStringLiteral("Received"));
    const QUrlQuery q(QString::fromLatin1(server.body()));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Option 2 & 3 = same"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("sub"), QUrl::FullyDecoded),
              QStringLiteral("Question Number. 12 (Routing Basics)"));
}

TEST_F(FeedbackWindowTest, AnAddressWithoutAtIsEmptiedAndAFailureIsReported)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    fx->settings().setValue(kFeedbackSettingsKey, "Url",
                                            QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(port).toStdString());
    FeedbackWindow w(fx->context);
    w.setQuestion(12);
    w.onLoad();
    // setText() does not pass through the key filter, so the box can hold whatever the check on
    // Send has to deal with.
    w.fromBox->setText(QStringLiteral("nobody"));
    w.messageBox->setPlainText(QStringLiteral("x"));
    w.onSendClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), QStringLiteral("Invalid email id"));
    // The refused address is cleared from its box, but the message stays: the second send below
    // gets past the message check with the same "x".
    EXPECT_TRUE(w.fromBox->text().isEmpty());
    w.fromBox->setText(QStringLiteral("a@"));
    w.onSendClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), QStringLiteral("Error while sending or please check your internet connection"));
}

} // namespace
