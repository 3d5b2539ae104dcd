#pragma once
// The program's help: a folder of HTML topics ("help" in the application
// folder) shown in one help window. Showing a topic never fails loudly: a
// missing topic shows the start page.
#include <QString>

class QWidget;

namespace platform::help {

// Shows `topic` (a file name inside the help folder, e.g.
// "software_license_agreement.htm"); empty shows "index.htm".
void showHelp(const QString& topic = QString());
// The topic last asked for (tests read it).
QString lastTopic();
// The help window while it is shown, else null (tests read it).
QWidget* shownWindow();
// The help folder (application folder + "help").
QString helpFolder();

} // namespace platform::help
