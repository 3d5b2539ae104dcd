#include "help/HelpWindow.h"
#include "files/Files.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::help {

namespace {
QString lastShownTopic;
QPointer<QWidget> helpWindow;
QPointer<QTextBrowser> helpBrowser;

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
    lastShownTopic = t;
    auto confined = files::confine(helpFolder().toStdString(), t.toStdString());
    QString path = confined ? QString::fromStdString(confined->string()) : QString();
    if (path.isEmpty() || !QFileInfo::exists(path)) path = helpFolder() + "/index.htm";
    bool created = false;
    if (!helpWindow) {
        helpWindow = new QWidget(nullptr, Qt::Window);
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow->setWindowTitle(QStringLiteral("Prelavorium Help"));
        auto* layout = new QVBoxLayout(helpWindow);
        layout->setContentsMargins(0, 0, 0, 6);
        helpBrowser = new QTextBrowser(helpWindow);
        helpBrowser->setOpenExternalLinks(false);
        helpBrowser->setSearchPaths({helpFolder()});
        layout->addWidget(helpBrowser);
        // The window closes by its Close button and by Escape as well as by
        // its close box, which a window manager may not draw.
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(6, 0, 6, 0);
        buttons->addStretch();
        auto* closeButton = new QPushButton(QStringLiteral("&Close"), helpWindow);
        closeButton->setObjectName(QStringLiteral("cmdClose"));
        closeButton->setAutoDefault(false);
        buttons->addWidget(closeButton);
        layout->addLayout(buttons);
        QObject::connect(closeButton, &QPushButton::clicked, helpWindow, &QWidget::close);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), helpWindow);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, helpWindow, &QWidget::close);
        helpWindow->resize(720, 560);
        created = true;
    }
    helpBrowser->setSource(QUrl::fromLocalFile(path));
    // A modal window blocks every window that is not its own, the help too:
    // help asked for while one is open is modal itself, above it, so that it
    // takes clicks, scrolling and its close box; closing it returns to the
    // modal window. Help asked for from a modeless window stays modeless.
    if (!(helpWindow->isVisible() && helpWindow->isModal())) {
        const Qt::WindowModality wanted = QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal;
        if (helpWindow->windowModality() != wanted) {
            helpWindow->hide();
            helpWindow->setWindowModality(wanted);
        }
    }
    helpWindow->show();
    helpWindow->raise();
    if (created) {
        // Opened in the middle of the screen, as the program's windows are;
        // again once the window has settled its size and frame.
        centre(helpWindow);
        QTimer::singleShot(0, helpWindow, [] { centre(helpWindow); });
    }
}

QString lastTopic() { return lastShownTopic; }

QWidget* shownWindow() { return helpWindow && helpWindow->isVisible() ? helpWindow.data() : nullptr; }

} // namespace platform::help
