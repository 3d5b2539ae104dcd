#include "Register.h"

#include "frmGrade.h"
#include "frmResBrief.h"
#include "frmReview.h"

void registerGradingForms()
{
    auto& f = platform::ui::forms();
    f.registerForm(QStringLiteral("frmGrade"), [] { return new frmGrade; });
    f.registerForm(QStringLiteral("frmReview"), [] { return new frmReview; });
    f.registerForm(QStringLiteral("frmResBrief"), [] { return new frmResBrief; });
}
