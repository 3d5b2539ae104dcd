#pragma once
// The exam window's one link to the router-simulator control. The window only
// ever sets the control's folder, initialises it, loads a lab file into it and
// empties its console, and it places the control's widget in its simulator
// frame. The control library plugs in through setSimControlFactory(); until it
// does, a null control that does nothing stands in.
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace quillor::examwindow {

class SimControl {
public:
    virtual ~SimControl() = default;

    // The folder in which the control finds its database and lab files.
    virtual void setAppFolder(const QString& folder) = 0;
    // Opens the simulator database and resets the default lab; throws on failure.
    virtual void initialize() = 0;
    // Loads a lab file (a name inside the control's lab folder); throws on failure.
    virtual void loadLabFile(const QString& fileName) = 0;
    // Empties the console text.
    virtual void clearConsole() = 0;
    // The control's widget, re-parented into the window's simulator frame; may be null.
    virtual QWidget* widget() = 0;
};

// Stands in while no control library is plugged in: remembers the folder,
// counts the calls (tests read them) and shows nothing.
class NullSimControl : public SimControl {
public:
    void setAppFolder(const QString& folder) override { appFolder = folder; }
    void initialize() override { ++initializeCalls; }
    void loadLabFile(const QString& fileName) override { lastLabFile = fileName; }
    void clearConsole() override { ++clearCalls; }
    QWidget* widget() override { return nullptr; }

    QString appFolder;
    QString lastLabFile;
    int initializeCalls = 0;
    int clearCalls = 0;
};

using SimControlFactory = std::function<std::unique_ptr<SimControl>()>;

// Makes a control for a window; the null control unless a factory was set.
std::unique_ptr<SimControl> createSimControl();
// Sets the factory (an empty function goes back to the null control).
void setSimControlFactory(SimControlFactory factory);

} // namespace quillor::examwindow
