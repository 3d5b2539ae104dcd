#include "ui/AppWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace platform::ui {

namespace {
std::function<void(AppWindow*)>& modalHook()
{
    static std::function<void(AppWindow*)> h;
    return h;
}

// The modal runs open now, the latest last.
std::vector<QPointer<QWidget>>& openModals()
{
    static std::vector<QPointer<QWidget>> open;
    return open;
}
} // namespace

ModalScope::ModalScope(QWidget* shown) : shown_(shown) { openModals().emplace_back(shown); }

ModalScope::~ModalScope()
{
    auto& open = openModals();
    for (auto it = open.end(); it != open.begin();) {
        --it;
        if (*it == shown_ || it->isNull()) {
            const bool mine = *it == shown_;
            it = open.erase(it);
            if (mine) break;
        }
    }
}

void closeModalsAbove(QWidget* base)
{
    const auto& open = openModals();
    const auto at = std::find(open.begin(), open.end(), base);
    if (at == open.end()) return;
    std::vector<QPointer<QWidget>> above(at + 1, open.end());
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        QWidget* w = *it;
        if (!w) continue;
        if (auto* box = qobject_cast<QDialog*>(w)) {
            box->reject();
            continue;
        }
        w->close();
        if (*it && (*it)->isVisible()) (*it)->hide();
    }
}

AppWindow::AppWindow(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window), name_(name)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // On a display the style draws each control's look into an image that it
    // keeps in the process's pixmap cache under a name made of the control's
    // palette. The windows give their controls palettes of their own, new in
    // every window, so no image is ever used again once its window is gone,
    // and the cache's names are kept even when it is emptied: each window
    // opened and closed would leave about 100 KB behind. The process keeps
    // no such images; a control draws its look as it paints.
    static const bool noPixmapCache = [] {
        QPixmapCache::setCacheLimit(0);
        return true;
    }();
    (void)noPixmapCache;
}

AppWindow::~AppWindow() { WindowRegistry::instance().forget(this); }

void AppWindow::setModalHook(std::function<void(AppWindow*)> hook) { modalHook() = std::move(hook); }

bool AppWindow::nonBlockingModal() { return static_cast<bool>(modalHook()) || MessageBoxScript::enabled() || !qApp; }

void AppWindow::showModal()
{
    modal_ = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    const ModalScope scope(this);
    if (modalHook()) {
        modalHook()(this);
    } else if (!nonBlockingModal()) {
        QPointer<AppWindow> self(this);
        QEventLoop loop;
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        // Poll visibility: a modal window ends when it is hidden or unloaded.
        while (self && self->isVisible() && !self->unloaded_) loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!unloaded_) {
        modal_ = false;
        setWindowModality(Qt::NonModal);
    }
}

void AppWindow::showModeless()
{
    show();
    raise();
    activateWindow();
}

void AppWindow::centreOnScreen()
{
    moveToScreenCentre();
    // A window that has just been shown may still settle its size (a minimum
    // it keeps, the frame the window manager adds): it stays centred through
    // the size changes that arrive before the event loop runs again.
    if (!isVisible()) return;
    keepCentred_ = true;
    QTimer::singleShot(0, this, [this] {
        moveToScreenCentre();
        keepCentred_ = false;
    });
}

void AppWindow::moveToScreenCentre()
{
    if (QScreen* s = QGuiApplication::primaryScreen()) move(pos() + (s->availableGeometry().center() - frameGeometry().center()));
}

int AppWindow::windowStateValue() const
{
    if (windowState() & Qt::WindowMinimized) return WindowMinimized;
    if (windowState() & Qt::WindowMaximized) return WindowMaximized;
    return WindowNormal;
}

void AppWindow::setWindowStateValue(int state)
{
    setWindowState(state == WindowMaximized ? Qt::WindowMaximized : state == WindowMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
}

bool AppWindow::unloadWith(int unloadMode)
{
    if (unloaded_) return true;
    if (unloading_) return false;
    unloading_ = true;
    int cancel = 0;
    onQueryUnload(cancel, unloadMode);
    if (cancel == 0 && !unloaded_) onUnload(cancel);
    unloading_ = false;
    if (cancel != 0) return false;
    if (unloaded_) return true;
    unloaded_ = true;
    WindowRegistry::instance().forget(this);
    hide();
    deleteLater();
    return true;
}

void AppWindow::closeEvent(QCloseEvent* e)
{
    if (unloaded_) { e->accept(); return; }
    if (unloadWith(UnloadByCloseBox)) e->accept();
    else e->ignore();
}

void AppWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (keepCentred_) moveToScreenCentre();
    onResize();
}

void AppWindow::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) onActivate();
    if (e->type() == QEvent::WindowStateChange) onResize();
}

void AppWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (centreWhenShown_) {
        centreWhenShown_ = false;
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) centreOnScreen();
    }
    // The offscreen platform never activates windows; activation is part of
    // showing a window in the program, so run it here when none will come.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) onActivate();
}

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry f;
    return f;
}

void WindowRegistry::registerWindow(const QString& name, Factory factory) { factories_[name] = std::move(factory); }
bool WindowRegistry::isRegistered(const QString& name) const { return factories_.count(name) > 0; }

AppWindow* WindowRegistry::get(const QString& name) { return get(name, {}); }

AppWindow* WindowRegistry::get(const QString& name, const Preparation& beforeLoad)
{
    if (auto f = ifLoaded(name)) return f;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    // A load handler that refers to its own window gets the window being loaded.
    AppWindow* f = it->second();
    if (!f) return nullptr;
    loaded_[name] = f;
    try {
        if (beforeLoad) beforeLoad(f);
        f->onLoad();
    } catch (...) {
        // A load that fails leaves no half-made window behind: the next
        // reference loads it afresh. The caller hears of the failure.
        forget(f);
        f->hide();
        f->deleteLater();
        throw;
    }
    if (f->isUnloaded()) return nullptr;
    return f;
}

AppWindow* WindowRegistry::ifLoaded(const QString& name) const
{
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second;
}

bool WindowRegistry::unload(const QString& name)
{
    auto f = ifLoaded(name);
    return f ? f->unload() : true;
}

std::vector<QString> WindowRegistry::loadedNames() const
{
    std::vector<QString> out;
    for (const auto& [n, f] : loaded_) out.push_back(n);
    return out;
}

void WindowRegistry::unloadAll()
{
    auto copy = loaded_;
    loaded_.clear();
    for (auto& [n, f] : copy) delete f;
}

void WindowRegistry::forget(AppWindow* f)
{
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->second == f) it = loaded_.erase(it);
        else ++it;
    }
}

} // namespace platform::ui
