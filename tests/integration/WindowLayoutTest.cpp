// The program's windows as a candidate sees them at 96 dots per inch under the
// offscreen platform: every text fits the control that shows it, every control
// lies inside its container (nothing is cut off by the window's edge or its
// menu bar), and the faults a new user met stay mended: the grade window's
// scale, the exam window's place and its Review tooltip, the review list's
// first rows and question texts.
#include "ProgramFixture.h"
#include "kit/ControlKit.h"
#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "bank/testing/BankFixture.h"
#include "examwindow/KestrunControl.h"
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/ExamWindow.h"
#include "startup/QuestionWindow.h"
#include "grading/GradeWindow.h"
#include "help/HelpWindow.h"
#include "grading/RegisterGradingWindows.h"
#include "grading/ReviewListWindow.h"
#include "sidewindows/FlashCardWindow.h"
#include "sidewindows/RegisterSideWindows.h"
#include "startup/Artwork.h"
#include "startup/LoginWindow.h"
#include "startup/ModeWindow.h"
#include "startup/SettingsWindow.h"
#include "startup/StartupWindow.h"
#include "startup/Program.h"
#include "startup/RegisterStartupWindows.h"
#include "startup/TestAssembly.h"

#include "ui/AppWindow.h"
#include "ui/TextFit.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::ui;
using namespace quillor::startup;
using namespace quillor::grading;

namespace {

// Why a control's text does not fit it, or empty when it fits.
QString textMisfit(QWidget* w)
{
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull()) return {};
        const QString text = l->textFormat() == Qt::PlainText ? l->text() : shownText(l->text());
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            const QRect need = fm.boundingRect(room, Qt::TextWordWrap | int(l->alignment()), text);
            if (need.height() > room.height()) return QStringLiteral("wraps below its bottom");
            return {};
        }
        if (fm.horizontalAdvance(text) > room.width()) return QStringLiteral("wider than the label");
        if (fm.height() > room.height() + 2) return QStringLiteral("taller than the label");
        return {};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString text = shownText(b->text());
        if (text.isEmpty()) return {};
        int need = fm.horizontalAdvance(text);
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
            need += b->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
                    b->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
        } else {
            need += 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin);
        }
        if (need > b->width()) return QStringLiteral("wider than the button");
        if (fm.height() > b->height()) return QStringLiteral("taller than the button");
        return {};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        if (fm.horizontalAdvance(shownText(g->title())) + 16 > g->width()) return QStringLiteral("title wider than the frame");
    }
    return {};
}

// Every problem of a window: texts that do not fit and controls that reach
// past the container they sit in.
std::vector<std::string> layoutProblems(QWidget* window)
{
    std::vector<std::string> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Parts of item views and scroll areas are laid out by Qt itself.
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;
        const QString name = w->objectName();
        const QString why = textMisfit(w);
        if (!why.isEmpty()) out.push_back((name + ": \"" + shownText(w->property("text").toString()) + "\" " + why).toStdString());
        QWidget* parent = w->parentWidget();
        // What a scrolling view holds may lie beyond its visible part.
        const bool scrolled = parent && qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
        if (parent && !w->isWindow() && !scrolled && !parent->rect().contains(w->geometry()))
            out.push_back((name + QStringLiteral(" reaches past %1 (%2,%3 %4x%5 in %6x%7)")
                                      .arg(parent->objectName())
                                      .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                                      .arg(parent->width()).arg(parent->height()))
                              .toStdString());
    }
    // Controls the candidate works with never lie over one another.
    auto interactive = [window](QWidget* w) {
        return w->isVisibleTo(window) && !w->objectName().startsWith(QLatin1String("qt_")) &&
               (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractItemView*>(w));
    };
    for (QWidget* a : window->findChildren<QWidget*>()) {
        if (!interactive(a) || qobject_cast<QAbstractScrollArea*>(a->parentWidget())) continue;
        for (QWidget* b : a->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (b <= a || !interactive(b)) continue;
            if (a->geometry().intersects(b->geometry()))
                out.push_back((a->objectName() + " lies over " + b->objectName()).toStdString());
        }
    }
    return out;
}

// Whether a window stands in the middle of the screen's available area (the
// platform may nudge a window wider than the test screen by a pixel or two).
::testing::AssertionResult centred(const QWidget* w)
{
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint centre = w->frameGeometry().center();
    if (std::abs(centre.x() - middle.x()) <= 2 && std::abs(centre.y() - middle.y()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->objectName().toStdString() << " centred at " << centre.x() << ","
                                         << centre.y() << " against " << middle.x() << "," << middle.y();
}

class WindowLayout : public ProgramFixture {
public:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        resetState();
    }

    // The state of a candidate who has logged in and set up nothing yet.
    void resetState()
    {
        auto& s = session();
        s = {};
        s.userName = QStringLiteral("Default User");
        s.candidateName = QStringLiteral("Default User");
        s.examName = QStringLiteral("Tarvex Practice Tests");
        s.examDate = QDate(2009, 3, 7);
        s.examTime = QTime(14, 5, 9);
    }

    // A Learn Mode test of the first `n` questions in bank order; the number
    // of questions it holds.
    int assemble(int n)
    {
        auto& s = session();
        quillor::bank::clearTest(fx->db());
        s.questionCount = static_cast<std::int16_t>(n);
        s.examMinutes = 60;
        bool finalExam = false;
        return assembleTest(fx->db(), "Questions", n, false, false, 1, finalExam);
    }

    // The whole bank as a test in its order: every question of the kind is
    // shown in turn and handed to `visit`; the ids of those questions.
    std::set<int> eachQuestionOfKind(const char* kind,
                                     const std::function<void(quillor::examwindow::ExamWindow*)>& visit)
    {
        auto& s = session();
        const int total = static_cast<int>(fx->db().scalar("SELECT count(*) FROM Questions").toInt());
        EXPECT_EQ(assemble(total), total);
        auto* exam = static_cast<quillor::examwindow::ExamWindow*>(open(QStringLiteral("frmExam")));
        if (!exam) {
            ADD_FAILURE() << "no exam window";
            return {};
        }
        std::set<int> seen;
        for (int k = 0; k < total; ++k) {
            const int qid = exam->session().currentQuestionId();
            SCOPED_TRACE(std::to_string(qid) + " " + exam->shownKind().toStdString());
            if (exam->shownKind() == QLatin1String(kind)) {
                seen.insert(qid);
                visit(exam);
            }
            if (k + 1 < total) exam->onNextClicked();
        }
        return seen;
    }

    AppWindow* open(const QString& name, int state = WindowNormal)
    {
        AppWindow* w = windows().get(name, [state](AppWindow* f) { f->setWindowStateValue(state); });
        if (w) w->showModeless();
        QApplication::processEvents();
        return w;
    }
};

} // namespace

TEST_F(WindowLayout, EveryTextFitsItsControlAndEveryControlItsContainer)
{
    struct Case {
        const char* window;
        std::function<void(WindowLayout&)> prepare;
    };
    const Case cases[] = {
        {"frmLogin", {}},
        {"frmGrade", [](WindowLayout& t) {   // a reopened saved result
             t.assemble(10);
             t.session().view = quillor::startup::ExamView::SavedResult;
         }},
        {"frmSignUp", {}},
        {"frmMode", {}},
        {"FrmSettings", {}},
        {"frmcustomizeques", {}},
        {"frmAdminConfig", {}},
        {"frmAbout", {}},
        {"frmResBrief", {}},
        {"frmGrade", [](WindowLayout& t) { t.assemble(10); }},
        {"frmReview", [](WindowLayout& t) { t.assemble(30); }},
        {"frmExam", [](WindowLayout& t) { t.assemble(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        resetState();
        if (c.prepare) c.prepare(*this);
        AppWindow* w = open(QLatin1String(c.window));
        ASSERT_NE(w, nullptr);
        for (const std::string& p : layoutProblems(w)) ADD_FAILURE() << c.window << ": " << p;
        windows().unloadAll();
        QApplication::processEvents();
    }
}

TEST_F(WindowLayout, ExamWindowOpensInTheMiddleOfTheScreen)
{
    struct Case {
        const char* mode;
        std::function<void(ModeWindow*)> choose;
    };
    const Case cases[] = {
        {"Learn Mode", [](ModeWindow* m) {
             quillor::kit::setOption(m->learnOption, true);
             m->onLearnModeClicked();
             m->onNextClicked();
             auto* settings = windows().ifLoaded<SettingsWindow>(QStringLiteral("FrmSettings"));
             ASSERT_NE(settings, nullptr);
             settings->onNextClicked();
         }},
        {"Exam Mode", [](ModeWindow* m) {
             quillor::kit::setOption(m->examOption, true);
             m->onExamModeClicked();
             m->onNextClicked();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        windows().unloadAll();
        resetState();
        auto* login = windows().get<LoginWindow>(QStringLiteral("frmLogin"));
        ASSERT_NE(login, nullptr);
        login->showModeless();
        login->onEnterClicked();
        auto* mode = windows().ifLoaded<ModeWindow>(QStringLiteral("frmMode"));
        ASSERT_NE(mode, nullptr);
        c.choose(mode);
        auto* exam = windows().ifLoaded<quillor::examwindow::ExamWindow>(QStringLiteral("frmExam"));
        ASSERT_NE(exam, nullptr);
        ASSERT_TRUE(exam->isVisible());
        QApplication::processEvents();
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint centre = exam->frameGeometry().center();
        // The test screen is narrower than the exam window, which the platform
        // may then nudge by a pixel or two; the top-left corner is far off.
        EXPECT_LE(std::abs(centre.x() - middle.x()), 2) << centre.x() << " against " << middle.x();
        EXPECT_LE(std::abs(centre.y() - middle.y()), 1) << centre.y() << " against " << middle.y();
    }
}

TEST_F(WindowLayout, ReviewTooltipStaysWhileThePointerIsOverReview)
{
    assemble(10);
    auto* exam = static_cast<quillor::examwindow::ExamWindow*>(open(QStringLiteral("frmExam")));
    ASSERT_NE(exam, nullptr);
    ASSERT_TRUE(exam->reviewButton->isEnabled());
    auto moveOver = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    // The button passes the move on to its frame, which must not hide the tooltip again.
    moveOver(exam->reviewButton);
    EXPECT_TRUE(exam->reviewTooltip->isVisible());
    moveOver(exam->nextButton);
    EXPECT_FALSE(exam->reviewTooltip->isVisible());
}

TEST_F(WindowLayout, ReviewListOpensAtItsFirstQuestionWithWholeQuestionTexts)
{
    assemble(30);
    auto* review = static_cast<ReviewListWindow*>(open(QStringLiteral("frmReview")));
    ASSERT_NE(review, nullptr);
    QTableWidget* grid = review->questionGrid;
    ASSERT_EQ(grid->rowCount(), 30);
    // Row 1 is the first one in view.
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->rowViewportPosition(0), 0);
    // The columns fill the grid's width exactly: nothing hidden to the right, no empty band.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    const int used = grid->columnViewportPosition(3) + grid->columnWidth(3);
    EXPECT_LE(std::abs(used - grid->viewport()->width()), 1) << used << " " << grid->viewport()->width();
    // Every question's whole text fits its cell.
    const QFontMetrics fm(grid->font());
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString text = grid->item(r, 2)->text();
        const QRect need = fm.boundingRect(QRect(0, 0, grid->columnWidth(2) - 8, 10000), Qt::TextWordWrap, text);
        EXPECT_LE(need.height(), grid->rowHeight(r)) << "row " << r + 1 << ": " << text.toStdString();
    }
}

TEST_F(WindowLayout, MainWindowsShowTheBannerAndItIsDrawnForOneAndTwoDevicePixels)
{
    struct Case {
        const char* window;
        const char* banner;
    };
    const Case cases[] = {{"frmLogin", "picBanner"}, {"frmMode", "picBanner"}, {"FrmSettings", "picBanner"},
                          {"frmGrade", "picBanner"}, {"frmExam", "picexam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        resetState();
        assemble(10);
        AppWindow* w = open(QLatin1String(c.window));
        ASSERT_NE(w, nullptr);
        auto* banner = w->findChild<QLabel*>(QLatin1String(c.banner));
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->isVisibleTo(w));
        ASSERT_FALSE(banner->pixmap().isNull());
        // Shown at its own size from the top-left corner, never stretched; as tall as its band.
        EXPECT_FALSE(banner->hasScaledContents());
        EXPECT_EQ(banner->pixmap().deviceIndependentSize().toSize().height(), banner->height());
        windows().unloadAll();
        QApplication::processEvents();
    }
    const QPixmap one = bannerPixmap(1.0);
    const QPixmap two = bannerPixmap(2.0);
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.size(), one.size() * 2);   // twice the pixels, the same size on screen
    EXPECT_EQ(two.deviceIndependentSize(), one.deviceIndependentSize());
    const QList<QSize> sizes = programIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
}

TEST_F(WindowLayout, SideWindowsAndReviewViewsOpenInTheMiddleOfTheScreen)
{
    quillor::sidewindows::registerSideWindows(fx->context);
    // The sample bank's questions of each side window.
    const std::pair<const char*, int> sides[] = {
        {"frmsimultor", 321}, {"frmsimudragdrop", 331}, {"frmExhibit", 323}, {"frmFlashCard", 321}, {"frmfeedback", 321},
    };
    for (const auto& [name, qid] : sides) {
        SCOPED_TRACE(name);
        resetState();
        AppWindow* w = windows().get(QLatin1String(name), quillor::startup::handQuestion(qid));
        ASSERT_NE(w, nullptr);
        w->showModal();
        QApplication::processEvents();
        EXPECT_TRUE(centred(w));
        windows().unloadAll();
        QApplication::processEvents();
    }

    // The exam window reviewing the incorrect questions from the grade window,
    // and showing a reopened saved result.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved result" : "review incorrect");
        resetState();
        assemble(10);
        session().view = saved ? quillor::startup::ExamView::SavedResult : quillor::startup::ExamView::Test;
        auto* grade = static_cast<GradeWindow*>(open(QStringLiteral("frmGrade")));
        ASSERT_NE(grade, nullptr);
        if (saved) grade->onSaveClicked();
        else grade->onReviewIncorrectClicked();
        auto* exam = windows().ifLoaded<quillor::examwindow::ExamWindow>(QStringLiteral("frmExam"));
        ASSERT_NE(exam, nullptr);
        ASSERT_TRUE(exam->isVisible());
        QApplication::processEvents();
        EXPECT_TRUE(centred(exam));
        windows().unloadAll();
        QApplication::processEvents();
    }
}

TEST_F(WindowLayout, TheFlashCardShowsTheWholeExamClock)
{
    quillor::sidewindows::registerSideWindows(fx->context);
    assemble(10);
    auto* exam = static_cast<quillor::examwindow::ExamWindow*>(open(QStringLiteral("frmExam")));
    ASSERT_NE(exam, nullptr);
    QString shown;
    std::vector<std::string> problems;
    AppWindow::setModalHook([&](AppWindow* f) {
        auto* card = qobject_cast<quillor::sidewindows::FlashCardWindow*>(f);
        if (!card) return;
        exam->examTimer->fire();
        QApplication::processEvents();
        shown = card->timeLabel->text();
        problems = layoutProblems(card);
    });
    exam->onFlashCardClicked();
    AppWindow::setModalHook({});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(shown).hasMatch()) << shown.toStdString();
    EXPECT_EQ(shown, exam->timeLabel->text());
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The fill-in-the-blank samples on text: every line and every answer box lies
// inside the question frame, whole.
TEST_F(WindowLayout, FillInTheBlankSamplesFitTheirFrame)
{
    const auto seen = eachQuestionOfKind("F1", [](quillor::examwindow::ExamWindow* exam) {
        auto* frame = exam->findChild<QWidget*>(QStringLiteral("FrafillType1"));
        ASSERT_NE(frame, nullptr);
        for (const std::string& p : layoutProblems(frame)) ADD_FAILURE() << p;
        for (auto* box : frame->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(frame)) continue;
            EXPECT_LE(box->geometry().right(), frame->width() - 1);
        }
    });
    EXPECT_EQ(seen, (std::set<int>{207, 208, 209, 210, 211, 212}));
}

// The tree questions: every node name, and every answer hung under a node,
// shows whole in the tree without scrolling sideways.
TEST_F(WindowLayout, TreeQuestionsShowTheirNodeNamesWhole)
{
    const auto seen = eachQuestionOfKind("TW", [](quillor::examwindow::ExamWindow* exam) {
        exam->onShowAnswerClicked();   // every answer hung under its node
        auto* tree = exam->findChild<QTreeWidget*>(QStringLiteral("TvwQuestion"));
        ASSERT_NE(tree, nullptr);
        tree->expandAll();
        QApplication::processEvents();
        const QFontMetrics fm(tree->font());
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect shown = tree->visualItemRect(*it);
            const int textRight = shown.left() + tree->iconSize().width() + 8 + fm.horizontalAdvance((*it)->text(0));
            EXPECT_LE(textRight, tree->viewport()->width()) << (*it)->text(0).toStdString();
        }
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
        for (const std::string& p : layoutProblems(exam->findChild<QWidget*>(QStringLiteral("FraTreeviewType"))))
            ADD_FAILURE() << p;
        exam->onShowAnswerClicked();
    });
    EXPECT_EQ(seen, (std::set<int>{225, 226, 227, 228, 229, 230}));
}

// The grade window keeps the whole candidate name, date and time when it is
// laid out again at another size.
TEST_F(WindowLayout, GradeWindowShowsTheWholeCandidateNameAfterARelayout)
{
    assemble(10);
    auto* grade = static_cast<GradeWindow*>(open(QStringLiteral("frmGrade"), WindowMaximized));   // opened maximised
    ASSERT_NE(grade, nullptr);
    for (const QSize& size : {grade->size() + QSize(120, 80), grade->size()}) {
        grade->resize(size);
        QApplication::processEvents();
        for (QLabel* l : {grade->candidateNameLabel, grade->dateLabel, grade->timeLabel}) {
            const QFontMetrics fm(l->font());
            EXPECT_LE(fm.horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
        }
    }
    EXPECT_EQ(grade->candidateNameLabel->text(), QStringLiteral("Default User"));
}

// The help window opens in the middle of the screen.
TEST_F(WindowLayout, HelpOpensInTheMiddleOfTheScreen)
{
    platform::help::showHelp();
    QApplication::processEvents();
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String("Prelavorium Help")) help = w;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(centred(help));
    help->close();
}
