/*
 * Carries named windows from load to deletion. Forms::get builds a window with its registered
 * factory and runs Form_Load; Show displays it and, when modal, normally waits in a local event
 * loop. The close box and an unload by the program both go through unloadWith, which lets the
 * handlers refuse, drops the list entry and leaves deletion to the event loop.
 */
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>

namespace platform::ui {

namespace {
std::function<void(Form*)>& modalHook()
{
    static std::function<void(Form*)> h;
    return h;
}
} // namespace

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window), name_(name)
{
    setObjectName(name);
    // Deletion belongs to unloadWith, so an accepted close must not delete the window as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() { Forms::instance().forget(this); }

void Form::setModalHook(std::function<void(Form*)> hook) { modalHook() = std::move(hook); }

bool Form::nonBlockingModal() { return static_cast<bool>(modalHook()) || MsgBoxScript::enabled() || !qApp; }

void Form::Show(int style)
{
    if (style == vbModal) {
        modal_ = true;
        // Set before show(), since Qt does not apply a modality change to a window that is already
        // visible.
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        if (modalHook()) {
            modalHook()(this);
        } else if (!nonBlockingModal()) {
            QPointer<Form> self(this);
            QEventLoop loop;
            connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
            // Poll visibility: a modal window ends when it is hidden or unloaded.
            while (self && self->isVisible() && !self->unloaded_) loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (!unloaded_) {
            modal_ = false;
            setWindowModality(Qt::NonModal);
        }
        return;
    }
    show();
    raise();
    activateWindow();
}

void Form::Hide() { hide(); }

int Form::WindowState() const
{
    // Tested first because Qt can hold both flags: a maximised window that is then minimised
    // reports 1.
    if (windowState() & Qt::WindowMinimized) return vbMinimized;
    if (windowState() & Qt::WindowMaximized) return vbMaximized;
    return vbNormal;
}

void Form::setWindowStateValue(int state)
{
    setWindowState(state == vbMaximized ? Qt::WindowMaximized : state == vbMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
}

// A call made from inside one of the handlers returns false instead of running them again. A
// non-zero cancel from Form_QueryUnload skips Form_Unload and keeps the window loaded.
bool Form::unloadWith(int unloadMode)
{
    if (unloaded_) return true;
    if (unloading_) return false;
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel == 0 && !unloaded_) Form_Unload(cancel);
    unloading_ = false;
    if (cancel != 0) return false;
    if (unloaded_) return true;
    unloaded_ = true;
    // Forgotten now, while deletion waits for the event loop, so a get of the same name in between
    // loads a fresh window.
    Forms::instance().forget(this);
    hide();
    deleteLater();
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (unloaded_) { e->accept(); return; }
    if (unloadWith(vbFormControlMenu)) e->accept();
    else e->ignore();
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The offscreen platform never activates windows; activation is part of
    // showing a window in the program, so run it here when none will come.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) Form_Activate();
}

Forms& Forms::instance()
{
    static Forms f;
    return f;
}

void Forms::registerForm(const QString& name, Factory factory) { factories_[name] = std::move(factory); }
bool Forms::isRegistered(const QString& name) const { return factories_.count(name) > 0; }

Form* Forms::get(const QString& name)
{
    if (auto f = ifLoaded(name)) return f;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    // A load handler that refers to its own window gets the window being loaded.
    Form* f = it->second();
    if (!f) return nullptr;
    // Listed before Form_Load runs; otherwise a get of this name in the handler would call the
    // factory again, without end.
    loaded_[name] = f;
    f->Form_Load();
    // Form_Load may unload its own window, which is then due for deletion and must not be handed
    // out.
    if (f->isUnloaded()) return nullptr;
    return f;
}

Form* Forms::ifLoaded(const QString& name) const
{
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second;
}

bool Forms::unload(const QString& name)
{
    auto f = ifLoaded(name);
    return f ? f->Unload() : true;
}

std::vector<QString> Forms::loadedNames() const
{
    std::vector<QString> out;
    for (const auto& [n, f] : loaded_) out.push_back(n);
    return out;
}

void Forms::unloadAll()
{
    auto copy = loaded_;
    // Emptied first, so that the forget call in each destructor finds nothing to erase.
    loaded_.clear();
    for (auto& [n, f] : copy) delete f;
}

// Matches the pointer, not the name, so the late destructor of an unloaded window leaves a newer
// window of that name listed.
void Forms::forget(Form* f)
{
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->second == f) it = loaded_.erase(it);
        else ++it;
    }
}

} // namespace platform::ui
