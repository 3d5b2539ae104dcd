#pragma once
// Small helpers shared by the exam window's source files.
#include "bank/Connection.h"
#include "startup/Program.h"

#include "db/Database.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace exam::examwindow {

inline quillor::startup::AppState& g() { return quillor::startup::appState(); }
inline platform::db::Database& db() { return quillor::bank::db(); }

// Back colour of a control as a &HBBGGRR value (system colours included);
// the show-answer state and the answer colours are kept in it.
void setBackColor(QWidget* w, std::uint32_t color);
std::uint32_t backColor(const QWidget* w);

// Runs an event handler; a failure is reported in a message box and abandons
// the handler, leaving the window as it is.
template <class F>
void guarded(F&& f);
void reportFailure(const std::exception& e);

template <class F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

// A question or explanation text as the label shows it.
inline QString qtext(const std::string& s) { return QString::fromStdString(s); }

} // namespace exam::examwindow
