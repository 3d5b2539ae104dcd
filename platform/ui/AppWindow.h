#pragma once
// Base of every window. A window exists once per process and is addressed by
// name through WindowRegistry: referring to a window that is not loaded creates it
// hidden and runs its load handler once; showing a loaded, hidden window does
// not run the load handler again. Closing by the close box is told apart from
// an unload by the program (unloadMode).
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace platform::ui {

enum UnloadMode { UnloadByCloseBox = 0, UnloadByProgram = 1, UnloadBySession = 2, UnloadByTaskManager = 3 };
enum WindowStateValue { WindowNormal = 0, WindowMinimized = 1, WindowMaximized = 2 };

class AppWindow : public QWidget {
    Q_OBJECT
public:
    explicit AppWindow(const QString& name, QWidget* parent = nullptr);
    ~AppWindow() override;

    const QString& windowName() const { return name_; }

    // Handlers a window overrides. Cancel is set non-zero to keep the window.
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onResize() {}
    virtual void onQueryUnload(int& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void onUnload(int& cancel) { (void)cancel; }

    // Shows the window beside the others.
    void showModeless();
    // Shows the window over the others and runs until it is hidden or unloaded.
    void showModal();
    // Unload by the program (UnloadByProgram). False when a handler cancelled it.
    bool unload() { return unloadWith(UnloadByProgram); }
    bool isShownModal() const { return modal_; }
    bool isUnloaded() const { return unloaded_; }

    // Puts the window in the middle of the screen's available area.
    void centreOnScreen();
    // The window opens centred: the next time it is shown (not maximised) it
    // moves to the middle of the screen.
    void centreWhenShown() { centreWhenShown_ = true; }

    // The window state as the program stores it: 0 normal, 1 minimised, 2 maximised.
    int windowStateValue() const;
    void setWindowStateValue(int state);

    // Under test showModal does not block: the hook (when set) is called with
    // the window and returns when the test is done with it; without a hook the
    // window is simply left shown.
    static void setModalHook(std::function<void(AppWindow*)> hook);
    static bool nonBlockingModal();

    // Runs the unload protocol: QueryUnload, Unload, then forgets the window.
    bool unloadWith(int unloadMode);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString name_;
    bool modal_ = false;
    bool unloaded_ = false;
    bool unloading_ = false;
    bool keepCentred_ = false;
    bool centreWhenShown_ = false;

    void moveToScreenCentre();
};

// The windows and message boxes open modally, in the order they opened. Each
// modal run (a window's showModal, a message box) holds a scope for its time.
class ModalScope {
public:
    explicit ModalScope(QWidget* shown);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QWidget* shown_;
};

// Closes every window and message box opened modally over `base` and still
// open, the topmost first: a window as by its close box (hidden when it
// refuses), a box as by Escape. Used when `base` must go at once (the end of
// the exam's time), so that nothing it opened stays on the screen.
void closeModalsAbove(QWidget* base);

// The process-wide list of windows by name.
class WindowRegistry {
public:
    static WindowRegistry& instance();

    using Factory = std::function<AppWindow*()>;
    void registerWindow(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    // The loaded window, loading it hidden (and running onLoad) when needed.
    // Null when no window of that name is registered. When onLoad throws, the
    // window is forgotten and deleted and the exception goes to the caller.
    AppWindow* get(const QString& name);
    template <class T> T* get(const QString& name) { return qobject_cast<T*>(get(name)); }
    // As get; a window loaded now is first handed to `beforeLoad`, so the
    // caller gives it what it shows (a question) before its onLoad runs.
    using Preparation = std::function<void(AppWindow*)>;
    AppWindow* get(const QString& name, const Preparation& beforeLoad);
    template <class T> T* get(const QString& name, const Preparation& beforeLoad)
    {
        return qobject_cast<T*>(get(name, beforeLoad));
    }
    AppWindow* ifLoaded(const QString& name) const;
    template <class T> T* ifLoaded(const QString& name) const { return qobject_cast<T*>(ifLoaded(name)); }
    bool isLoaded(const QString& name) const { return ifLoaded(name) != nullptr; }
    // Unloads by the program; true when it is gone (or was not loaded).
    bool unload(const QString& name);
    std::vector<QString> loadedNames() const;
    // Unloads every window without asking (end of program, end of a test).
    void unloadAll();

    // Called by AppWindow when it is gone.
    void forget(AppWindow* f);

private:
    std::map<QString, Factory> factories_;
    std::map<QString, AppWindow*> loaded_;
    std::vector<QString> loading_;
};

inline WindowRegistry& windows() { return WindowRegistry::instance(); }

} // namespace platform::ui
