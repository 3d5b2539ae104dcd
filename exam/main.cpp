// Quillor's entry point: registers every window by name and hands over to the
// start procedure startUp, which opens the question bank and the login window.
#include "startup/Artwork.h"
#include "startup/ExamContext.h"
#include "startup/Program.h"
#include "startup/RegisterStartupWindows.h"

#if __has_include("examwindow/RegisterExamWindow.h")
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/KestrunControl.h"
#include "files/Files.h"
#define QUILLOR_HAS_EXAMWINDOW 1
#endif
#if __has_include("sidewindows/RegisterSideWindows.h")
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulationAnswer.h"
#include "files/Files.h"
#define QUILLOR_HAS_SIDEWINDOWS 1
#endif
#if __has_include("grading/RegisterGradingWindows.h")
#include "grading/RegisterGradingWindows.h"
#include "grading/SavedResults.h"
#define QUILLOR_HAS_GRADING 1
#endif

#include "registry/Registry.h"

#include <QApplication>
#include <QFont>

#include <optional>

using namespace quillor::startup;
using namespace quillor::grading;

int main(int argc, char** argv)
{
    ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Prelavorium"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.0"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    // The windows are laid out for Book Antiqua; where it is missing, a
    // Palatino-like face keeps the texts inside their controls.
    QFont::insertSubstitutions(QStringLiteral("Book Antiqua"),
                               {QStringLiteral("P052"), QStringLiteral("URW Palladio L"), QStringLiteral("Palatino")});

    // Start-up sets its settings in memory and saves them in one write,
    // which startUp makes once it has set its own.
    std::optional<platform::Registry::Batch> startUpSettings(std::in_place, platform::Registry::instance());

    // The windows live until the process ends, so their context does too:
    // static, it is made before the window list and outlives it.
    static quillor::bank::Connection bank;
    static ExamContext context(bank, platform::Registry::instance());
    registerStartupWindows(context);
#ifdef QUILLOR_HAS_EXAMWINDOW
    quillor::examwindow::registerExamWindow(context);
    // The simulator control comes from libkestrun beside the program. When it
    // cannot be registered the windows report it where a control is needed.
    quillor::examwindow::installKestrunControl(platform::files::appFolder().string(), context);
#endif
#ifdef QUILLOR_HAS_GRADING
    registerGradingWindows(context);
    // Saves killed by an earlier run left their temporary copies behind.
    removeSaveLeftovers(resultsFolder());
#endif
#ifdef QUILLOR_HAS_SIDEWINDOWS
    quillor::sidewindows::registerSideWindows(context);
    // Answer transcripts killed while being written left their copies.
    quillor::sidewindows::TranscriptFolder(platform::files::appFolder() / "Simures").removeWriteLeftovers();
#endif

    const int code = runReporting([&startUpSettings] {
        const bool started = startUp(context);
        startUpSettings.reset();
#ifdef QUILLOR_HAS_GRADING
        // Results a kill left without their row (the bank is open now).
        if (started) removeUnlistedResults(context.bank.db(), resultsFolder(), kUnlistedResultAge);
#endif
        return started ? QApplication::exec() : 1;
    });
    // However the program got here (the event loop ended, the start failed
    // or an error ended it), the bank is closed before the process ends.
    bank.close();
    return code;
}
