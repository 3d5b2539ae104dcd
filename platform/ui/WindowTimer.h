#pragma once
// A window timer. In the program it ticks from a QTimer; under test
// (WindowTimer::setManual(true)) it never ticks by itself and a test calls fire(),
// so no test waits for real seconds.
#include <QObject>
#include <QTimer>

namespace platform::ui {

class WindowTimer : public QObject {
    Q_OBJECT
public:
    explicit WindowTimer(QObject* parent = nullptr);
    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // One tick now, when enabled.
    void fire();

    static void setManual(bool manual);
    static bool manual();

signals:
    void ticked();

private:
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = false;
};

} // namespace platform::ui
