#include "help/HelpWindow.h"
#include "files/Files.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::help {

namespace {
QString gLast;
QPointer<QWidget> gWindow;
QPointer<QTextBrowser> gBrowser;

void centre(QWidget* w)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->move(w->pos() + (screen->availableGeometry().center() - w->frameGeometry().center()));
}
} // namespace

QString helpFolder()
{
    return QString::fromStdString((files::appFolder() / "help").string());
}

void showHelp(const QString& topic)
{
    QString t = topic.isEmpty() ? QStringLiteral("index.htm") : topic;
    gLast = t;
    auto confined = files::confine(helpFolder().toStdString(), t.toStdString());
    QString path = confined ? QString::fromStdString(confined->string()) : QString();
    if (path.isEmpty() || !QFileInfo::exists(path)) path = helpFolder() + "/index.htm";
    bool created = false;
    if (!gWindow) {
        gWindow = new QWidget(nullptr, Qt::Window);
        gWindow->setAttribute(Qt::WA_DeleteOnClose);
        gWindow->setWindowTitle(QStringLiteral("Prelavorium Help"));
        auto* layout = new QVBoxLayout(gWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        gBrowser = new QTextBrowser(gWindow);
        gBrowser->setOpenExternalLinks(false);
        gBrowser->setSearchPaths({helpFolder()});
        layout->addWidget(gBrowser);
        gWindow->resize(720, 560);
        created = true;
    }
    gBrowser->setSource(QUrl::fromLocalFile(path));
    // A modal window blocks every window that is not its own, the help too:
    // help asked for while one is open is modal itself, above it, so that it
    // takes clicks, scrolling and its close box; closing it returns to the
    // modal window. Help asked for from a modeless window stays modeless.
    if (!(gWindow->isVisible() && gWindow->isModal())) {
        const Qt::WindowModality wanted = QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal;
        if (gWindow->windowModality() != wanted) {
            gWindow->hide();
            gWindow->setWindowModality(wanted);
        }
    }
    gWindow->show();
    gWindow->raise();
    if (created) {
        // Opened in the middle of the screen, as the program's windows are;
        // again once the window has settled its size and frame.
        centre(gWindow);
        QTimer::singleShot(0, gWindow, [] { centre(gWindow); });
    }
}

QString lastTopic() { return gLast; }

} // namespace platform::help
