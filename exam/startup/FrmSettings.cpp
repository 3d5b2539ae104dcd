/*
 * Collects the choices for a new test, checks them and assembles the test before handing over to
 * the exam window. Each question option fills the number, start and available fields in its own
 * way, and cmdnext_Click later reads those fields back as its input. The total read in Form_Load
 * is kept in mintTotalQues and reused by the options, while bookmarked and customised questions
 * are counted again at each click. The event filter links the two number boxes to the options and
 * screens their keys. Next passes the length and time on through the shared module1 state; Back
 * and the window's close box return to the mode window.
 */
#include "startup/FrmSettings.h"
#include "startup/Module1.h"
#include "startup/TestAssembly.h"
#include "startup/frmMode.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MsgBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

using namespace platform::ui;

namespace {

// A box's text as the number the checks compare: digits only, at most
// 9 of them; anything else is no number.
std::optional<long long> boxNumber(const QString& text)
{
    // The limit of 9 characters keeps the conversion from overflowing, and it counts leading
    // zeros: "000000012" gives 12, but "1234567890" gives no number and is reported like a text
    // with letters. An empty text gives no number either.
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return text.toLongLong();
}

// The source that Next passes to test assembly.
const char* sourceFor(const FrmSettings& w)
{
    // optAll and Optselectnoques share the last source. They differ only in the number and start
    // values, which the caller passes separately.
    if (w.optBookMark->isChecked()) return "BookMark";
    if (w.optCustom->isChecked()) return "cust_ques";
    return "Questions";
}

} // namespace

FrmSettings::FrmSettings() : StartupForm(QStringLiteral("FrmSettings"), QStringLiteral("Settings"), 10800, 7335, true)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* prel = file->addMenu(QStringLiteral("Pr&elavorium"));
    prel->setEnabled(false);
    addItem(prel, QStringLiteral("&Learn Mode"), {}, false);
    addItem(prel->addMenu(QStringLiteral("&Cert Mode(Linear)")), QStringLiteral("Exam"), {}, false);
    addItem(prel->addMenu(QStringLiteral("&Cert Mode(Adaptive)")), QStringLiteral("Exam"), {}, false);
    file->addSeparator();
    addItem(file, QStringLiteral("&Exit"), [this] { exit_Click(); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    addItem(options, QStringLiteral("&Manage Saved Results"), {}, false);
    QAction* user = addItem(options, QStringLiteral("User"), {}, false);
    user->setCheckable(true);
    user->setChecked(true);
    addItem(options, QStringLiteral("Admin"), {}, false);
    QMenu* size = options->addMenu(QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    addItem(size, QStringLiteral("Increase Font"), {}, false);
    addItem(size, QStringLiteral("Decrease Font"), {}, false);
    addItem(options, QStringLiteral("&Print Screen"), {}, false);
    addHelpMenu();

    const QFont f = controlFont();
    auto label = [&](QWidget* parent, const char* name, const QString& text, int l, int t, int w) {
        auto* lb = new QLabel(text, parent);
        lb->setObjectName(QLatin1String(name));
        lb->setFont(f);
        placeTw(lb, l, t, w, 300);
        return lb;
    };
    auto box = [&](QWidget* parent, const char* name, int l, int t) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setFont(f);
        placeTw(e, l, t, 495, 375);
        e->installEventFilter(this);
        return e;
    };
    fraExamOptions = new QGroupBox(QStringLiteral("Exam Options"), client());
    fraExamOptions->setObjectName(QStringLiteral("fraExamOptions"));
    fraExamOptions->setFont(f);
    placeTw(fraExamOptions, 1560, 1440, 7695, 1935);
    chkRandQuest = new QCheckBox(QStringLiteral(" Randomize Questions"), fraExamOptions);
    chkRandQuest->setObjectName(QStringLiteral("chkRandQuest"));
    placeTw(chkRandQuest, 1080, 600, 2895, 300);
    chkRandAns = new QCheckBox(QStringLiteral("Randomize Answers"), fraExamOptions);
    chkRandAns->setObjectName(QStringLiteral("chkRandAns"));
    placeTw(chkRandAns, 4200, 600, 2895, 300);
    lblExamDur = label(fraExamOptions, "lblExamDur", QStringLiteral(" Duration of the Exam"), 1080, 1200, 2295);
    txtMin = box(fraExamOptions, "txtMin", 3480, 1200);
    // Four characters leave room to type a value such as 1000, which cmdnext_Click then refuses
    // with its own message about the limit.
    txtMin->setMaxLength(4);
    // box() installs the filter on each box it makes, but eventFilter treats only txtQuestNum and
    // txtStartFrom specially. The minutes are therefore checked on Next and not while typing.
    txtMin->removeEventFilter(this);
    lblMin = label(fraExamOptions, "lblMin", QStringLiteral("Min"), 4080, 1320, 615);

    Frame1 = new QGroupBox(QStringLiteral("Question Options"), client());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(f);
    placeTw(Frame1, 1560, 3480, 7695, 2415);
    auto option = [&](const char* name, const QString& text, int top, int width) {
        auto* o = new QRadioButton(text, Frame1);
        o->setObjectName(QLatin1String(name));
        placeTw(o, 120, top, width, 300);
        return o;
    };
    optAll = option("optAll", QStringLiteral("Select all the Questions"), 360, 4000);
    optBookMark = option("optBookMark", QStringLiteral("Select Bookmarked Questions only"), 840, 4000);
    Optselectnoques = option("Optselectnoques", QStringLiteral("Select Number of Questions :"), 1320, 3400);
    txtQuestNum = box(Frame1, "txtQuestNum", 3600, 1320);
    txtQuestNum->setToolTip(QStringLiteral("Select no. of question require to start the exam"));
    lblOf = label(Frame1, "lblOf", QStringLiteral("of"), 4200, 1440, 315);
    lblAvailQuest = label(Frame1, "lblAvailQuest", QStringLiteral("0"), 4560, 1440, 555);
    Label2 = label(Frame1, "Label2", QStringLiteral("Starting From :"), 5040, 1440, 1515);
    txtStartFrom = box(Frame1, "txtStartFrom", 6600, 1320);
    txtStartFrom->setText(QStringLiteral("1"));
    txtStartFrom->setToolTip(QStringLiteral("select question from which you start the exam"));
    optCustom = option("optCustom", QStringLiteral(" Customize the Questions "), 1920, 4000);
    // Selects the option without running optAll_Click, so the number boxes start out unlocked.
    // That lets a user click straight into one of them, whereupon gotFocus switches to
    // Optselectnoques. Form_Load supplies the numbers.
    setOption(optAll, true);

    cmdBack = new QPushButton(QStringLiteral(" &Back"), client());
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setFont(f);
    placeTw(cmdBack, 5520 + 480, 6240, 1455, 375);
    cmdNext = new QPushButton(QStringLiteral(" &Next"), client());
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setFont(f);
    placeTw(cmdNext, 5520 + 2040, 6240, 1455, 375);

    connect(optAll, &QRadioButton::clicked, this, [this] { optAll_Click(); });
    connect(optBookMark, &QRadioButton::clicked, this, [this] { optBookMark_Click(); });
    connect(Optselectnoques, &QRadioButton::clicked, this, [this] { Optselectnoques_Click(); });
    connect(optCustom, &QRadioButton::clicked, this, [this] { optCustom_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdnext_Click(); });
}

// A failed count is treated as an empty bank. Number, start and available are then all "0", the
// combination that cmdnext_Click recognises as having no questions. The 180 minutes set at the end
// are a starting value that the user can change within 1 to 999.
void FrmSettings::Form_Load()
{
    centreOnScreen();
    try {
        mintTotalQues = bank::questionCount(bank::db());
    } catch (const platform::db::DbError& e) {
        MsgBox(QString::fromStdString(e.what()), vbCritical);
        mintTotalQues = 0;
    }
    lblAvailQuest->setText(QString::number(mintTotalQues));
    txtQuestNum->setText(QString::number(mintTotalQues));
    if (mintTotalQues == 0) {
        txtStartFrom->setText(QStringLiteral("0"));
        txtQuestNum->setText(QStringLiteral("0"));
    }
    txtMin->setText(QStringLiteral("180"));
}

// Makes the boxes read-only rather than disabled, so they can still receive the focus; gotFocus
// looks at this state to decide whether the option may change. The minutes box is not affected.
void FrmSettings::lockBoxes(bool locked)
{
    txtQuestNum->setReadOnly(locked);
    txtStartFrom->setReadOnly(locked);
}

void FrmSettings::optAll_Click()
{
    txtStartFrom->setText(QStringLiteral("1"));
    lblAvailQuest->setText(QString::number(mintTotalQues));
    txtQuestNum->setText(QString::number(mintTotalQues));
    lockBoxes(true);
}

void FrmSettings::optBookMark_Click()
{
    txtStartFrom->setText(QStringLiteral("1"));
    // Stays 0 when the query fails, so an error ends in the same state as having no bookmarks:
    // start becomes "0" and Next reports that none are available.
    int count = 0;
    try {
        count = bank::bookmarkCount(bank::db());
    } catch (const platform::db::DbError& e) {
        MsgBox(QString::fromStdString(e.what()), vbCritical);
    }
    lblAvailQuest->setText(QString::number(count));
    txtQuestNum->setText(QString::number(count));
    if (count == 0) txtStartFrom->setText(QStringLiteral("0"));
    lockBoxes(true);
}

void FrmSettings::Optselectnoques_Click()
{
    // The one option that unlocks the boxes. It also refills them with the whole bank, so numbers
    // left by another option don't carry over.
    lockBoxes(false);
    txtStartFrom->setText(QStringLiteral("1"));
    lblAvailQuest->setText(QString::number(mintTotalQues));
    txtQuestNum->setText(QString::number(mintTotalQues));
}

void FrmSettings::optCustom_Click()
{
    lblAvailQuest->setText(QString::number(mintTotalQues));
    txtQuestNum->setText(QString::number(mintTotalQues));
    txtStartFrom->setText(QStringLiteral("1"));
    lockBoxes(true);
    // The modal call returns only when the customisation window has closed. The count must come
    // after it, because that window writes the custom selection on Cancel as well as on Save &&
    // Close. The total shown until then is replaced by the size of the selection.
    if (Form* custom = Module1_FormOrNotice(QStringLiteral("frmcustomizeques"))) custom->Show(vbModal);
    int count = 0;
    try {
        count = bank::custQuesCount(bank::db());
    } catch (const platform::db::DbError& e) {
        MsgBox(QString::fromStdString(e.what()), vbCritical);
    }
    txtQuestNum->setText(QString::number(count));
    lblAvailQuest->setText(QString::number(count));
    if (count == 0) txtStartFrom->setText(QStringLiteral("0"));
}

// Entering an unlocked number box means choosing the questions by number, so the matching option
// is selected and its handler run. The test for the option already being selected matters: the
// handler refills both boxes, and without the test, moving from one box to the other would wipe
// the number just typed. Locked boxes leave the option alone.
void FrmSettings::gotFocus(QLineEdit* box)
{
    if (!box->isReadOnly() && !Optselectnoques->isChecked()) {
        setOption(Optselectnoques, true);
        Optselectnoques_Click();
    }
}

void FrmSettings::txtQuestNum_GotFocus() { gotFocus(txtQuestNum); }
void FrmSettings::txtStartFrom_GotFocus() { gotFocus(txtStartFrom); }

// Returns true to let the key through. QChar(8) is the backspace character, to which eventFilter
// maps the Backspace key. A refused key brings up a message straight away.
bool FrmSettings::txtQuestNum_KeyPress(QChar key)
{
    if (key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))) return true;
    MsgBox(QStringLiteral("Please Enter only Numeric value for Number of Questions"), vbInformation | vbOKOnly,
           QStringLiteral("Number of Questions"));
    return false;
}

bool FrmSettings::txtStartFrom_KeyPress(QChar key)
{
    if (key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))) return true;
    MsgBox(QStringLiteral("Please Enter only Numeric value for starting question number"), vbOKOnly);
    return false;
}

// Focus events are acted on and then passed to the base class, so the box still gets its focus.
// Key presses in the two number boxes are decided here.
bool FrmSettings::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == txtQuestNum || obj == txtStartFrom) {
        if (e->type() == QEvent::FocusIn) {
            if (obj == txtQuestNum) txtQuestNum_GotFocus();
            else txtStartFrom_GotFocus();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Only keys that type a character reach the filter; Tab moves the focus.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
            // Keys without text, such as the arrow keys, give a null character and go through
            // unchecked, so the cursor can still be moved.
            QChar c = k->key() == Qt::Key_Backspace ? QChar(8) : k->text().isEmpty() ? QChar() : k->text().at(0);
            if (c.isNull()) return false;
            bool keep = obj == txtQuestNum ? txtQuestNum_KeyPress(c) : txtStartFrom_KeyPress(c);
            // A filter that returns true stops the event, so the sense is reversed: a key to keep
            // gives false and reaches the box.
            return !keep;
        }
    }
    return StartupForm::eventFilter(obj, e);
}

// Runs the checks in a fixed order: empty boxes, digits, ranges for the chosen option, minutes,
// then the exam window and the bank. Each failure shows one message and returns with the form
// still open. The stored test and the shared exam settings are left alone until all of them have
// passed.
void FrmSettings::cmdnext_Click()
{
    auto say = [](const QString& message, const QString& title, QLineEdit* focus) {
        MsgBox(message, vbInformation | vbOKOnly, title);
        if (focus) focus->setFocus();
    };
    const QString exq = QStringLiteral("Exam Questions");
    if (txtQuestNum->text().isEmpty()) return say(QStringLiteral("Please Enter the number of Questions"), exq, txtQuestNum);
    if (txtStartFrom->text().isEmpty())
        return say(QStringLiteral("Please Enter the starting Question number"), exq, txtStartFrom);
    // Pasted text bypasses the key filter: the boxes are checked before they
    // are taken as numbers.
    auto numOpt = boxNumber(txtQuestNum->text());
    if (!numOpt)
        return say(QStringLiteral("Please Enter only Numeric value for Number of Questions"),
                   QStringLiteral("Number of Questions"), txtQuestNum);
    auto startOpt = boxNumber(txtStartFrom->text());
    if (!startOpt) {
        MsgBox(QStringLiteral("Please Enter only Numeric value for starting question number"), vbOKOnly);
        txtStartFrom->setFocus();
        return;
    }
    const long long number = *numOpt, start = *startOpt;
    // The label holds the count set by the last option, which may be the bookmarks or the custom
    // selection, whereas total is the whole bank. A zero number or start is an error only if there
    // was something to choose from; otherwise the option's own message below applies.
    const long long avail = lblAvailQuest->text().toLongLong();
    const long long total = mintTotalQues;
    if (number == 0 && avail != 0)
        return say(QStringLiteral("Number of Questions cannot be zero"), QStringLiteral("Number of Questions"), txtQuestNum);
    if (start == 0 && avail != 0) return say(QStringLiteral("Starting Question Number cannot be zero"), QString(), txtStartFrom);
    // The last question of the block is start - 1 + number. With 10 available, 7 questions from
    // number 4 end at 10 and pass; from number 5 they would end at 11 and are refused.
    if (optBookMark->isChecked() && avail != 0 && start - 1 + number > avail)
        return say(QStringLiteral("Sufficient Questions not available"), exq, txtQuestNum);
    if (optBookMark->isChecked() && number == 0 && start == 0 && avail == 0)
        return say(QStringLiteral("BookMarked questions are not available"), QString(), nullptr);
    if (optAll->isChecked() && total != 0 && start - 1 + number > total)
        return say(QStringLiteral("Sufficient Questions not avialable"), exq, txtQuestNum);
    if (optAll->isChecked() && number == 0 && start == 0 && avail == 0)
        return say(QStringLiteral("Questions are not available"), QString(), nullptr);
    if (Optselectnoques->isChecked() && total != 0 && start - 1 + number > total)
        return say(QStringLiteral("Sufficient Questions not available"), exq, txtQuestNum);
    if (optCustom->isChecked() && number == 0 && start == 0 && avail == 0)
        return say(QStringLiteral("Number of Customize Questions cannot be zero"), QString(), nullptr);
    const QString min = txtMin->text();
    const QString time = QStringLiteral("Exam TIme");
    if (min.isEmpty()) return say(QStringLiteral("Please Enter the Time"), QStringLiteral("Exam Time"), txtMin);
    for (QChar c : min)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return say(QStringLiteral("Please Specify the Time Properly"), time, txtMin);
    // The box holds at most four digits here, so the conversion can't overflow. The two tests that
    // follow leave 1 to 999.
    const long long minutes = min.toLongLong();
    if (minutes <= 0) return say(QStringLiteral("Please Specify the Time Properly"), time, txtMin);
    if (minutes > 999) return say(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), time, txtMin);

    // Asked before the bank is touched, so the previous test isn't cleared when there is no exam
    // window to show a new one.
    if (!Module1_FormAvailable(QStringLiteral("frmExam"))) return;
    auto& m = module1();
    const char* source = sourceFor(*this);
    try {
        auto& db = bank::db();
        // A selection that yields no question (an empty bank, a block beyond
        // the source, a number beyond 16 bits) gets no test.
        if (number < 1 || number > 32767 || start < 1 || start > 32767
            || !testBlockFits(db, source, static_cast<int>(number), static_cast<int>(start),
                              chkRandQuest->isChecked() && m.gblnFinalExam)) {
            MsgBox(QStringLiteral("No questions are available for this selection"), vbInformation | vbOKOnly, exq);
            txtQuestNum->setFocus();
            return;
        }
        m.gintExamTime = static_cast<std::int16_t>(minutes);
        // The old test is removed only after the new block is known to fit, and before FetchQuest
        // assembles the new one. If either call throws, the form stays open and neither the
        // question count nor the exam window is changed.
        bank::clearTest(db);
        FetchQuest(db, source, static_cast<int>(number), chkRandQuest->isChecked(), chkRandAns->isChecked(),
                   static_cast<int>(start), m.gblnFinalExam, [](int v) {
                       // The mode window's progress bar; it is loaded (hidden) when closed.
                       if (auto* mode = forms().get<frmMode>(QStringLiteral("frmMode"))) mode->setProgress(v);
                   });
    } catch (const platform::db::DbError& e) {
        MsgBox(QString::fromStdString(e.what()), vbCritical);
        return;
    }
    // The cast can't lose anything, as the number was limited to 32767 above. The count is stored
    // before the exam window is shown, and the modeless Show returns at once so that this form can
    // unload.
    m.gintNoOfQues = static_cast<std::int16_t>(number);
    if (Form* exam = forms().get(QStringLiteral("frmExam"))) exam->Show(vbModeless);
    Unload();
}

void FrmSettings::cmdBack_Click()
{
    if (Form* mode = forms().get(QStringLiteral("frmMode"))) mode->Show(vbModeless);
    Unload();
}

// Brings the mode window back only when the user closes the form by its close box. Unloads started
// in code come with another mode: Back has already shown that window, and after Next it must not
// appear beside the exam. cancel is left as it is, so this handler never holds up the closing.
void FrmSettings::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == vbFormControlMenu)
        if (Form* mode = forms().get(QStringLiteral("frmMode"))) mode->Show(vbModeless);
}

void FrmSettings::exit_Click() { Module1_Exit(); }
