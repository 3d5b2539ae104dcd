#pragma once
// Base of every window. A window exists once per process and is addressed by
// name through Forms: referring to a window that is not loaded creates it
// hidden and runs its load handler once; showing a loaded, hidden window does
// not run the load handler again. Closing by the close box is told apart from
// an unload by the program (unloadMode).
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace platform::ui {

enum ShowStyle { vbModeless = 0, vbModal = 1 };
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };
enum WindowStateValue { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    const QString& formName() const { return name_; }

    // Handlers a window overrides. Cancel is set non-zero to keep the window.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }

    // Shows the window; vbModal runs until the window is hidden or unloaded.
    void Show(int style = vbModeless);
    void Hide();
    // Unload by the program (vbFormCode). False when a handler cancelled it.
    bool Unload() { return unloadWith(vbFormCode); }
    bool isShownModal() const { return modal_; }
    bool isUnloaded() const { return unloaded_; }

    // VB-style window state: 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void setWindowStateValue(int state);

    // Under test a modal Show does not block: the hook (when set) is called with
    // the window and returns when the test is done with it; without a hook the
    // window is simply left shown.
    static void setModalHook(std::function<void(Form*)> hook);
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
};

// The process-wide list of windows by name.
class Forms {
public:
    static Forms& instance();

    using Factory = std::function<Form*()>;
    void registerForm(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    // The loaded window, loading it hidden (and running Form_Load) when needed.
    // Null when no window of that name is registered.
    Form* get(const QString& name);
    template <class T> T* get(const QString& name) { return qobject_cast<T*>(get(name)); }
    Form* ifLoaded(const QString& name) const;
    template <class T> T* ifLoaded(const QString& name) const { return qobject_cast<T*>(ifLoaded(name)); }
    bool isLoaded(const QString& name) const { return ifLoaded(name) != nullptr; }
    // Unloads by the program; true when it is gone (or was not loaded).
    bool unload(const QString& name);
    std::vector<QString> loadedNames() const;
    // Unloads every window without asking (end of program, end of a test).
    void unloadAll();

    // Called by Form when it is gone.
    void forget(Form* f);

private:
    std::map<QString, Factory> factories_;
    std::map<QString, Form*> loaded_;
    std::vector<QString> loading_;
};

inline Forms& forms() { return Forms::instance(); }

} // namespace platform::ui
