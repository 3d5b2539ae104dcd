#pragma once
// Test helper of the window tests: a fresh bank (BankFixture) and an exam
// context over its connection and settings, for the windows a test registers.
#include "bank/testing/BankFixture.h"
#include "startup/ExamContext.h"

#include <QCoreApplication>
#include <QEvent>

namespace quillor::startup::testing {

class ContextFixture : public bank::testing::BankFixture {
public:
    explicit ContextFixture(bool makeAppFolder = true) : BankFixture(makeAppFolder) {}
    // A window the test unloaded is deleted later, by the event loop; it
    // reads this context until then. Its deletion runs here, before the
    // context and the bank go, so that no event of a later test reaches a
    // window whose context is gone.
    ~ContextFixture()
    {
        if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ContextFixture(const ContextFixture&) = delete;
    ContextFixture& operator=(const ContextFixture&) = delete;

    ExamContext context{connection(), settings()};
};

} // namespace quillor::startup::testing
