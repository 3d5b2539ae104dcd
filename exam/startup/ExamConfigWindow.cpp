/*
 * Shows the stored exam configuration and carries an accepted one over to the mode window. Loading
 * and the defaults button both fill the same controls through showRow, the first from the current
 * configuration and the second from the default one. OK runs checkValues over the boxes, saves,
 * reads the saved row back and sets the mode window's options and menus from that row. The
 * controls are the only store between load and OK, so the values are parsed from their text again
 * when saving. A database error during OK leaves both windows as they were.
 */
#include "startup/ExamConfigWindow.h"
#include "kit/ControlKit.h"
#include "startup/Program.h"
#include "startup/ModeWindow.h"

#include "bank/BankTables.h"
#include "bank/ConfigQueries.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace platform::ui;

namespace quillor::startup {

namespace {

// A text that passed isAllDigits as a number; more than 9 digits counts as
// larger than any limit the checks use.
long long digitsValue(const QString& text)
{
    // Leading zeros go first so that they don't count towards the length: "0000000012" becomes 12,
    // and "000" keeps one zero and gives 0. Nine digits reach at most 999999999, so the value
    // returned for longer texts is above every number that is really converted, and the conversion
    // can't overflow.
    QString t = text;
    while (t.size() > 1 && t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
    if (t.size() > 9) return 1000000000LL;
    return t.toLongLong();
}

// The labels of a frame form one column: where a label's text is wider than
// the column, the column widens and the boxes beside it move right, narrowing
// a box that would otherwise reach past its frame.
void alignFields(const std::vector<std::pair<QLabel*, QLineEdit*>>& fields)
{
    // The widest label must be known before any box is placed, hence two passes. Suppose the
    // column comes to 150 pixels, the labels start at 16, the gap is 8 and the frame is 260 wide.
    // The boxes then start at 174 and have 78 pixels of room: a box of 137 is cut to 78, and one
    // of 57 keeps its width. The label's own width counts too, so a column never shrinks.
    int column = 0;
    for (const auto& [label, box] : fields) column = std::max({column, label->width(), textWidthNeeded(label)});
    const int gap = twipsToPx(120);
    for (const auto& [label, box] : fields) {
        label->resize(column, label->height());
        const int left = label->x() + column + gap;
        const int room = box->parentWidget()->width() - left - gap;
        box->setGeometry(left, box->y(), std::min(box->width(), room), box->height());
    }
}

} // namespace

ExamConfigWindow::ExamConfigWindow(ExamContext& context)
    : StartupWindow(context, QStringLiteral("frmAdminConfig"), QStringLiteral("Exam Configuration"), 9735, 6270, false)
{
    const QFont f = kit::bookAntiqua(11.25);
    auto frame = [&](const char* name, const QString& caption, int l, int t, int w, int h) {
        auto* g = new QGroupBox(caption, client());
        g->setObjectName(QLatin1String(name));
        g->setFont(f);
        kit::tw::setGeometry(g, l, t, w, h);
        return g;
    };
    std::vector<std::pair<QLabel*, QLineEdit*>> fields;
    // Makes one label and box pair and records it in fields. The box position set here is
    // provisional, because alignFields moves the boxes once all pairs of the frame exist.
    auto field = [&](QGroupBox* g, const char* name, const QString& label, int top, int labelWidth, int boxWidth) {
        auto* l = new QLabel(label, g);
        l->setFont(f);
        kit::tw::setGeometry(l, 240, top + 45, labelWidth, 300);
        auto* e = new QLineEdit(g);
        e->setObjectName(QLatin1String(name));
        e->setFont(f);
        // The user can't type into these boxes; their text comes from showRow alone. What
        // checkValues tests is therefore what the database supplied.
        e->setReadOnly(true);
        kit::tw::setGeometry(e, 240 + labelWidth + 120, top, boxWidth, 375);
        fields.emplace_back(l, e);
        return e;
    };
    auto check = [&](QGroupBox* g, const char* name, const QString& label, int top) {
        auto* c = new QCheckBox(g);
        c->setObjectName(QLatin1String(name));
        kit::tw::setGeometry(c, 240, top, 255, 300);
        auto* l = new QLabel(label, g);
        l->setFont(f);
        kit::tw::setGeometry(l, 600, top, 2000, 300);
        return std::make_pair(c, l);
    };
    configFrame = frame("fraConfig", QStringLiteral("Configuration"), 120, 120, 5655, 3135);
    examNameEdit = field(configFrame, "txtExamName", QStringLiteral("Exam Name"), 360, 3015, 2055);
    examCountEdit = field(configFrame, "txtNumOfExams", QStringLiteral("Number of Exams"), 810, 3015, 855);
    questionsPerExamEdit = field(configFrame, "txtNoOfQues", QStringLiteral("Number of Questions Per Exam"), 1260, 3015, 855);
    passPercentageEdit = field(configFrame, "txtPassPer", QStringLiteral("Pass Percentage"), 1710, 3015, 855);
    maxTimeEdit = field(configFrame, "txtMaxTime", QStringLiteral("Maximum Time Allowed"), 2160, 3015, 855);
    maxScoreEdit = field(configFrame, "txtMaxScore", QStringLiteral("Maximum Score"), 2610, 3015, 855);
    alignFields(fields);
    // The next frame needs a column of its own. Pairs left in the list would be laid out again
    // together with the weightage pairs, and their longer labels would widen that column.
    fields.clear();
    weightsFrame = frame("Frame3", QStringLiteral("Question Weightage"), 5880, 120, 3615, 1935);
    beginnerScoreEdit = field(weightsFrame, "txtBS", QStringLiteral("Beginner Score"), 360, 2055, 735);
    intermediateScoreEdit = field(weightsFrame, "txtIS", QStringLiteral("Intermediate Score"), 810, 2055, 735);
    expertScoreEdit = field(weightsFrame, "txtES", QStringLiteral("Expert Score"), 1260, 2055, 735);
    alignFields(fields);
    modesFrame = frame("Frame4", QStringLiteral("Allowed Exam Modes"), 120, 3360, 4575, 1455);
    learnModeCheck = check(modesFrame, "chkLearnMode", QStringLiteral("Learn Mode"), 360).first;
    examModeCheck = check(modesFrame, "chkExamMode", QStringLiteral("Exam Mode"), 720).first;
    auto sim = check(modesFrame, "chkSimulatorMode", QStringLiteral("Simulator Mode"), 1080);
    simulatorModeCheck = sim.first;
    // The simulator box and its label are hidden, but showRow still sets the box and onOkClicked
    // still saves it. The stored setting thus survives an OK, so the control can't simply be
    // removed.
    simulatorModeCheck->setVisible(false);
    sim.second->setVisible(false);
    permittedButtonsFrame = frame("Frame2", QStringLiteral("Permitted Buttons"), 4920, 3360, 4575, 1455);
    previousButtonCheck = check(permittedButtonsFrame, "chkPrevious", QStringLiteral("Previous"), 360).first;
    reviewButtonCheck = check(permittedButtonsFrame, "chkReview", QStringLiteral("Review"), 720).first;
    buttonFrame = frame("Frame5", QString(), 120, 4920, 9375, 855);
    auto button = [&](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, buttonFrame);
        b->setObjectName(QLatin1String(name));
        b->setFont(f);
        kit::tw::setGeometry(b, left, 240, 1815, 420);
        return b;
    };
    defaultsButton = button("cmdDefault", QStringLiteral("Show &Default"), 1200);
    okButton = button("cmdOk", QStringLiteral("&Ok"), 3600);
    okButton->setToolTip(QStringLiteral("Load the Mode selection form."));
    cancelButton = button("cmdCancel", QStringLiteral("&Cancel"), 6000);
    connect(defaultsButton, &QPushButton::clicked, this, [this] { onDefaultClicked(); });
    connect(okButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

// Compares character codes 48 to 57, so only the ASCII digits pass; a sign, a blank, a decimal
// point or a digit of another script fails. Because an empty text passes, callers that need a
// value test for emptiness first.
bool ExamConfigWindow::isAllDigits(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 48 || c.unicode() > 57) return false;
    return true;
}

namespace {
// Shared by the current and the default configuration, which have the same row type. It overwrites
// every value control but doesn't save anything.
void showRow(ExamConfigWindow& w, const bank::AdminConfigRow& r)
{
    w.examNameEdit->setText(QString::fromStdString(r.ExamName));
    w.examCountEdit->setText(QString::number(r.Exams));
    w.questionsPerExamEdit->setText(QString::number(r.NofQues));
    w.passPercentageEdit->setText(QString::number(r.PassPercentage));
    w.maxTimeEdit->setText(QString::number(r.MaxTime));
    w.maxScoreEdit->setText(QString::number(r.MaxScore));
    w.beginnerScoreEdit->setText(QString::number(r.BeginScore));
    w.intermediateScoreEdit->setText(QString::number(r.IntScore));
    w.expertScoreEdit->setText(QString::number(r.ExpScore));
    w.learnModeCheck->setChecked(r.LearnMode);
    w.examModeCheck->setChecked(r.ExamMode);
    w.simulatorModeCheck->setChecked(r.SimulatorMode);
    w.previousButtonCheck->setChecked(r.Previous);
    w.reviewButtonCheck->setChecked(r.Review);
}
} // namespace

void ExamConfigWindow::onLoad()
{
    centreOnScreen();
    try {
        // Without a stored row the boxes stay empty, and OK then stops at the first test, the one
        // for the exam name.
        if (auto r = bank::readAdminConfig(context_.db())) showRow(*this, *r);
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
}

void ExamConfigWindow::onDefaultClicked()
{
    try {
        // Only the display changes here. The defaults reach the stored configuration when OK is
        // pressed, and Cancel drops them.
        if (auto r = bank::readAdminDef(context_.db())) showRow(*this, *r);
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
}

// Stops at the first value that fails, shows its message and returns false, so the user sees one
// problem at a time. Emptiness has to be tested before digits, since isAllDigits accepts an empty
// text, and digits before range, since digitsValue expects nothing else. It reads the bank and
// lets a DbError through to onOkClicked, which reports it.
bool ExamConfigWindow::checkValues()
{
    long long examsDef = 0;
    auto& db = context_.db();
    // Without a default row the limit stays 0, and then each exam count above zero is refused.
    if (auto d = bank::readAdminDef(db)) examsDef = d->Exams;
    auto num = [](QLineEdit* b) { return digitsValue(b->text()); };
    auto empty = [](QLineEdit* b) { return b->text().isEmpty(); };
    auto notDigits = [](QLineEdit* b) { return !isAllDigits(b->text()); };
    // Each value is tested in this order; a value is taken as a number only
    // after it passed the digit test, and none exceeds a 16-bit field.
    auto fail = [](const char* message, const char* title, QLineEdit* focus) {
        messageBox(QString::fromUtf8(message), box::Information | box::OkOnly, QString::fromUtf8(title));
        focus->setFocus();
        return false;
    };
    if (empty(examNameEdit)) return fail("Please enter a exam name", "Exam Name", examNameEdit);
    if (empty(examCountEdit)) return fail("Please Enter the Number of Exams", "Exams", examCountEdit);
    if (notDigits(examCountEdit)) return fail("Please Enter only Numeric value for Number of Exams", "Exams", examCountEdit);
    if (num(examCountEdit) == 0) return fail("Number of exams cannot be zero", "Exams", examCountEdit);
    // A count equal to the default passes: with a default of 5, 5 is accepted and 6 is refused.
    if (num(examCountEdit) > examsDef)
        return fail("Number of exams should be less than the default number of exams", "Exams", examCountEdit);
    if (empty(questionsPerExamEdit)) return fail("Please Enter the Number of Questions", "Exam Questions", questionsPerExamEdit);
    if (notDigits(questionsPerExamEdit))
        return fail("Please Enter only Numeric value for Number of Questions", "Exam Questions", questionsPerExamEdit);
    if (num(questionsPerExamEdit) == 0) return fail("NUmber of exams cannot be zero", "Exam Questions", examCountEdit);
    // Keeps the number within a signed 16-bit integer. A text such as "5000000000" arrives here as
    // 1000000000 and is refused like any other large number.
    if (num(questionsPerExamEdit) > 32767)
        return fail("Number of Questions Per Exam cannot be greater than 32767", "Exam Questions", questionsPerExamEdit);
    if (empty(passPercentageEdit)) return fail("Please Enter the Pass score", "Pass Score", passPercentageEdit);
    if (notDigits(passPercentageEdit)) return fail("Please Enter only Numeric value for Score", "Pass Score", passPercentageEdit);
    if (num(passPercentageEdit) > bank::kPassPercentage.max)
        return fail("Pass Percentage should be Less than or Equal to 100", "Pass Percentage", passPercentageEdit);
    if (num(passPercentageEdit) < bank::kPassPercentage.min) return fail("Pass Percentage cannot be zero", "Pass Percentage", passPercentageEdit);
    if (empty(maxScoreEdit)) return fail("Please Enter the Maximum score", "Maximim Score", maxScoreEdit);
    if (notDigits(maxScoreEdit))
        return fail("Please Enter only Numeric value for Maximum Score", "Maximim Score", maxScoreEdit);
    if (num(maxScoreEdit) < bank::kMaxScore.min) return fail("Maximum score cannot be zero", "Maximim Score", maxScoreEdit);
    if (num(maxScoreEdit) > bank::kMaxScore.max) return fail("Maximum score cannot be greater than 1000", "Maximim Score", maxScoreEdit);
    if (empty(maxTimeEdit)) return fail("Please Enter the Maximum time", "Exam Time", maxTimeEdit);
    if (notDigits(maxTimeEdit))
        return fail("Please Enter only Numeric value for Maximimum Time", "Exam Time", maxTimeEdit);
    if (num(maxTimeEdit) > bank::kMaxTime.max) return fail("Please Specify the Time Less than 1000 Minutes", "Exam Time", maxTimeEdit);
    if (num(maxTimeEdit) < bank::kMaxTime.min) return fail("Maximum time cannot be less than or equal to zero", "Exam Time", maxTimeEdit);
    return true;
}

void ExamConfigWindow::onOkClicked()
{
    auto* mode = windows().get<ModeWindow>(QStringLiteral("frmMode"));
    // Declared outside the try block because the mode window is updated after it, once saving and
    // reading back have both succeeded.
    std::optional<bank::AdminConfigRow> row;
    try {
        // The mode window keeps its exam list until the values have passed.
        if (!checkValues()) return;
        auto& db = context_.db();
        // The exam name and the three question scores are not part of the choice; they are shown
        // in this window but not handed over for saving.
        bank::ExamConfigChoice choice;
        choice.questionsPerExam = digitsValue(questionsPerExamEdit->text());
        choice.passPercentage = digitsValue(passPercentageEdit->text());
        choice.maxScore = digitsValue(maxScoreEdit->text());
        choice.maxMinutes = digitsValue(maxTimeEdit->text());
        choice.learnMode = learnModeCheck->isChecked();
        choice.examMode = examModeCheck->isChecked();
        choice.simulatorMode = simulatorModeCheck->isChecked();
        choice.previousButton = previousButtonCheck->isChecked();
        choice.reviewButton = reviewButtonCheck->isChecked();
        choice.exams = digitsValue(examCountEdit->text());
        bank::saveExamConfig(db, choice);
        // The mode window is set from the stored row and not from choice, so it shows what the
        // bank now holds. The row also has the Etype field, which choice is not given.
        row = bank::readAdminConfig(db);
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    if (mode && row) {
        // The old exam options go first in either case. They are built again only where exam mode
        // is allowed, so switching it off leaves none behind.
        mode->unloadExamOptions();
        if (!row->LearnMode) {
            mode->learnOption->setEnabled(false);
            kit::setOption(mode->learnOption, false);
            mode->learnModeAction->setEnabled(false);
        } else {
            mode->learnOption->setEnabled(true);
            // Where learn mode is allowed it also becomes the selected mode, whatever was selected
            // before. The option is enabled first, and its click handler is then called directly
            // so that the mode window reacts as it does to a click.
            kit::setOption(mode->learnOption, true);
            mode->onLearnModeClicked();
            mode->learnModeAction->setEnabled(true);
        }
        if (!row->ExamMode) {
            mode->examOption->setEnabled(false);
            mode->examChoiceFrame->setEnabled(false);
            mode->adaptiveModeMenu->setEnabled(false);
            mode->examModeMenu->setEnabled(false);
        } else {
            mode->examOption->setEnabled(true);
            mode->examChoiceFrame->setEnabled(true);
            mode->adaptiveModeMenu->setEnabled(true);
            mode->examModeMenu->setEnabled(true);
            if (row->Etype == "L") mode->examModeMenu->setEnabled(true);
            else if (row->Etype == "A") mode->adaptiveModeMenu->setEnabled(true);
            // The stored count is a 64-bit value and is forced into 1 to 32767 before the cast to
            // int: 0 would build one option and 40000 would build 32767.
            mode->buildExamOptions(static_cast<int>(std::clamp<std::int64_t>(row->Exams, 1, 32767)));
        }
    }
    unload();
}

void ExamConfigWindow::onCancelClicked()
{
    auto* mode = windows().get<ModeWindow>(QStringLiteral("frmMode"));
    // Cancel goes back to Learn Mode, but only where the configuration offers
    // it: selecting a greyed option would let the candidate enter a mode the
    // instructor switched off.
    if (mode && mode->learnOption->isEnabled()) {
        kit::setOption(mode->learnOption, true);
        mode->onLearnModeClicked();
    }
    unload();
    // Runs whether or not learn mode could be selected. Element 0 is passed over and empty entries
    // are skipped. The pointer fetched at the top is still used after unload because it belongs to
    // the other window.
    if (mode)
        for (std::size_t i = 1; i < mode->examOptions.size(); ++i)
            if (mode->examOptions[i]) mode->examOptions[i]->setEnabled(false);
}

} // namespace quillor::startup
