/*
 * Adapts the simulator interface used by the windows to a control that is created by class name
 * and called by member name. installKestrunControl registers the library and puts a factory into
 * the context; a call of that factory yields a DispatchSimControl, or a FailedSimControl carrying
 * the reason when creation throws. Calls by member name pass through check, which turns a failed
 * result into an exception, so users of the adapter see no result codes.
 */
#include "examwindow/KestrunControl.h"

#include "dispatch/ClassRegistry.h"
#include "registry/Registry.h"
#include "text/Text.h"

#include <QWidget>

#include <filesystem>
#include <stdexcept>

namespace quillor::examwindow {

namespace {
namespace pd = platform::dispatch;

// The message starts with the member's name, followed by the control's own description or, when
// that is empty, by a general sentence.
void check(const pd::InvokeResult& r, const char* member)
{
    if (!r.ok())
        throw std::runtime_error(std::string(member) + ": " +
                                 (r.description.empty() ? std::string("the simulator control failed") : r.description));
}

// Forwards the window's calls to a control created from the library.
class DispatchSimControl : public startup::SimControl {
public:
    explicit DispatchSimControl(std::shared_ptr<pd::Control> control) : control_(std::move(control)) {}

    void setAppFolder(const QString& folder) override
    {
        check(control_->put("SetStdExePath", pd::Variant(folder.toStdString())), "SetStdExePath");
    }
    void initialize() override { check(control_->call("InitializeControl"), "InitializeControl"); }
    void loadLabFile(const QString& fileName) override
    {
        pd::Args args{pd::Variant(fileName.toStdString())};
        check(control_->call("loadconffile", args), "loadconffile");
    }
    void loadExpFile(const QString& fileName) override
    {
        pd::Args args{pd::Variant(fileName.toStdString())};
        check(control_->call("loadexpfile", args), "loadexpfile");
    }
    void clearConsole() override { check(control_->call("cleartextcontent"), "cleartextcontent"); }
    void showAnswerText(const QString& text) override
    {
        pd::Args args{pd::Variant(text.toStdString())};
        check(control_->call("Dispshans", args), "Dispshans");
    }
    void showConsoleText(const QString& text) override
    {
        pd::Args args{pd::Variant(text.toStdString())};
        check(control_->call("DispSimufcont", args), "DispSimufcont");
    }
    QString consoleText() override
    {
        const auto r = control_->call("copytofile");
        // The result is checked first, so its value is read only after a call that succeeded.
        check(r, "copytofile");
        return QString::fromStdString(r.value.toString());
    }
    QString sessionTranscript() override
    {
        const auto r = control_->call("sessiontranscript");
        check(r, "sessiontranscript");
        return QString::fromStdString(r.value.toString());
    }
    void showNetworkDiagram() override { check(control_->call("loadexhibit"), "loadexhibit"); }
    std::vector<int> commandsDoneInSession(const QString& labFile, const std::vector<startup::ExpectedLine>& expected) override
    {
        // One command a line: index, host name, prompt and command apart by tabs.
        std::string rows;
        // Index 3, host R1, prompt R1# and command show version become one line with three tabs.
        // The fields are joined as they are, so none may contain a tab or a line break.
        for (const auto& e : expected)
            rows += std::to_string(e.index) + "\t" + e.host + "\t" + e.prompt + "\t" + e.command + "\n";
        pd::Args args{pd::Variant(labFile.toStdString()), pd::Variant(rows)};
        const auto r = control_->call("checkanswer", args);
        check(r, "checkanswer");
        // The indexes found come back apart by blanks; reading stops at a word that is none.
        std::vector<int> found;
        for (const std::string& word : platform::text::words(r.value.toString())) {
            // Nine digits at most keep the number below 1,000,000,000, which fits an int. A result
            // of "2 5 x 7" gives 2 and 5, since reading ends at the x.
            const auto index = platform::text::wholeNumber(word, {.mostDigits = 9});
            if (!index) break;
            found.push_back(static_cast<int>(*index));
        }
        return found;
    }
    QWidget* widget() override { return control_->widget(nullptr); }

private:
    std::shared_ptr<pd::Control> control_;
};

// Stands in when the library cannot be loaded: every call says why.
class FailedSimControl : public startup::NullSimControl {
public:
    // The methods overridden here throw the stored reason; the rest keep the behaviour of
    // NullSimControl.
    explicit FailedSimControl(std::string why) : why_(std::move(why)) {}
    void initialize() override { throw std::runtime_error(why_); }
    void loadLabFile(const QString&) override { throw std::runtime_error(why_); }
    void loadExpFile(const QString&) override { throw std::runtime_error(why_); }
    std::vector<int> commandsDoneInSession(const QString&, const std::vector<startup::ExpectedLine>&) override
    {
        throw std::runtime_error(why_);
    }
private:
    std::string why_;
};
} // namespace

std::unique_ptr<startup::SimControl> createKestrunControl(platform::Registry& settings)
{
    std::string error;
    auto control = pd::createControl(settings, kSimControlProgId, &error);
    // A null pointer signals the failure; the reason left in error goes into the exception, where
    // the factory below picks it up.
    if (!control) throw std::runtime_error("The simulator control cannot be created: " + error);
    return std::make_unique<DispatchSimControl>(std::move(control));
}

std::string installKestrunControl(const std::string& appFolder, startup::ExamContext& context)
{
    const auto library = (std::filesystem::path(appFolder) / "libkestrun.so").string();
    platform::Registry& settings = context.settings;
    std::string error = pd::ensureRegistered(kSimControlProgId, library, settings);
    // The factory is set even when registration failed, so the windows still get an object to
    // call. It holds a reference to the settings store, which must therefore outlive every use of
    // the factory.
    context.simControls = [&settings]() -> std::unique_ptr<startup::SimControl> {
        try {
            return createKestrunControl(settings);
        } catch (const std::exception& e) {
            // The reason comes out when a window calls one of the throwing methods, such as
            // initialize, and not while the control is being made.
            return std::make_unique<FailedSimControl>(e.what());
        }
    };
    return error;
}

} // namespace quillor::examwindow
