#pragma once
// Test helper of the window tests: a fresh bank (BankFixture) and an exam
// context over its connection and settings, for the windows a test registers.
#include "bank/testing/BankFixture.h"
#include "startup/ExamContext.h"

namespace quillor::startup::testing {

class ContextFixture : public bank::testing::BankFixture {
public:
    explicit ContextFixture(bool makeAppFolder = true) : BankFixture(makeAppFolder) {}

    ExamContext context{connection(), settings()};
};

} // namespace quillor::startup::testing
