/*
 * Lets answers from a list be hung under the nodes of a two-level tree and turns that tree into
 * stored rows. display rebuilds the tree and the list from the bank and hangs the stored answers;
 * the two buttons then change the tree, and save walks it to collect what is placed. The key kept
 * in each item says what kind of node it is, and lookups go by that key. selectedKey_ carries a
 * click on a node over to the next press of a button. Scrolling moves the question text, and the
 * other controls follow it.
 */
#include "examwindow/TreeViewPresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/InteractiveQueries.h"

#include "files/Files.h"
#include "ui/Units.h"

#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <array>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
// The two marks are looked for with contains(). Apart from them a key holds just "P" and digits,
// so "RC4" is seen as top-level, "P7CH12" as a placed answer, and "P7", which has neither mark, as
// a second-level node.
const QString kTop = QStringLiteral("RC");
const QString kPlaced = QStringLiteral("CH");

// The three node pictures (top-level node, second-level node, placed
// answer), read once from the application folder; a missing one shows none.
const std::array<QIcon, 3>& nodeIcons()
{
    static std::array<QIcon, 3> icons;
    static bool loaded = false;
    if (!loaded) {
        // Set before the files are read, so a missing picture is not looked for again on later
        // calls.
        loaded = true;
        const char* files[] = {"TreeTop.jpg", "TreeNode.jpg", "TreeAnswer.jpg"};
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (auto p = platform::files::confine(platform::files::appFolder(), files[i]); p && platform::files::fileExists(*p))
                icons[i] = QIcon(QString::fromStdString(p->string()));
    }
    return icons;
}

// Pictures count from 1, so 3 takes the third icon. The tag holds the bare id, which spares save
// from parsing keys. The new item belongs to no tree until the caller adds it.
QTreeWidgetItem* makeNode(const QString& key, const QString& text, int picture, int tag)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kKeyRole, key);
    item->setData(0, kTagRole, tag);
    item->setToolTip(0, text);
    item->setIcon(0, nodeIcons()[static_cast<std::size_t>(picture - 1)]);
    return item;
}

QString keyOf(const QTreeWidgetItem* item) { return item->data(0, kKeyRole).toString(); }
int tagOf(const QTreeWidgetItem* item) { return item->data(0, kTagRole).toInt(); }

// Lists a node before its children, which gives keys() its tree order.
void collect(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& out)
{
    out.push_back(item);
    for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), out);
}

std::vector<QTreeWidgetItem*> allNodes(const QTreeWidget* tree)
{
    std::vector<QTreeWidgetItem*> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) collect(tree->topLevelItem(i), out);
    return out;
}
} // namespace

TreeViewPresenter::TreeViewPresenter(const PresenterContext& context) : context_(context)
{
    frame_ = makeFrame(context.area, "FraTreeviewType", 120, 2160, 11175, 4695, platform::ui::kWhite);
    question_ = makeQuestionLabel(frame_, "lbltreequs", 240, 360);
    // The tree, the buttons and the list share the frame's width so that the
    // longest node name, and an answer hung under a node, show whole.
    tree_ = makeControl<QTreeWidget>(frame_, "TvwQuestion", 240, 1680, 5415, 1935);
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    // A name is never cut short: the column takes the width of the longest
    // one and the tree scrolls sideways when that is wider than the tree.
    tree_->setTextElideMode(Qt::ElideNone);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    add_ = makeControl<QPushButton>(frame_, "cmdtreeadd", 5820, 2160, 735, 615, QStringLiteral("<<"));
    remove_ = makeControl<QPushButton>(frame_, "cmdtreeremove", 5820, 3000, 735, 615, QStringLiteral(">>"));
    for (QPushButton* b : {add_, remove_}) {
        QFont f = bookAntiqua(14.25);
        f.setBold(true);
        b->setFont(f);
    }
    list_ = makeControl<QListWidget>(frame_, "lstanswer", 6780, 1560, 3960, 2835);
    list_->setSortingEnabled(false);
    scroll_ = makeVerticalScrollBar(frame_, "VSctreeview", 10920, 0, 255, 4695);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { guarded([&] { nodeClicked(keyOf(item)); }); });
    connect(add_, &QPushButton::clicked, this, [this] { guarded([this] { addClicked(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] { guarded([this] { removeClicked(); }); });
    hide();
}

void TreeViewPresenter::hide()
{
    frame_->hide();
    question_->hide();
    scroll_->setValue(0);
    scroll_->hide();
}

// Searches the whole tree on each call. An empty key gives null at once, so "nothing clicked yet"
// never matches a node.
QTreeWidgetItem* TreeViewPresenter::node(const QString& key) const
{
    if (key.isEmpty()) return nullptr;
    for (QTreeWidgetItem* item : allNodes(tree_))
        if (keyOf(item) == key) return item;
    return nullptr;
}

QStringList TreeViewPresenter::keys() const
{
    QStringList out;
    for (QTreeWidgetItem* item : allNodes(tree_)) out << keyOf(item);
    return out;
}

// Everything hangs from the bottom of the question label, so the label must have its final height
// first. With its top at 360 and a height of 900, the tree and "<<" go to 1360 and ">>" to 2220.
void TreeViewPresenter::placeBelowQuestion(int listGap)
{
    const int below = tw::top(question_) + tw::height(question_);
    tw::setTop(tree_, below + 100);
    tw::setTop(add_, below + 100);
    tw::setTop(remove_, below + 960);
    tw::setTop(list_, below + listGap);
}

void TreeViewPresenter::display(const quillor::bank::QuestionHeader& question, int)
{
    auto& db = context_.db;
    const bool saved = context_.session.view() == ExamView::SavedResult;
    questionTop_ = showQuestionText(question_, qtext(question.text), saved);
    placeBelowQuestion(0);

    tree_->clear();
    // A parent's row must come before its children's rows, as a child is hung up at once and is
    // left out when its parent is not found. Row 3 with parent 0 becomes "RC3"; row 7 with parent
    // 3 becomes "P7" below it.
    for (const auto& row : quillor::bank::treeNodes(db, question.qid)) {
        if (row.parent == 0) {
            auto* top = makeNode(kTop + QString::number(row.id), qtext(row.name), 1, row.id);
            tree_->addTopLevelItem(top);
            top->setExpanded(true);
        } else if (QTreeWidgetItem* parent = node(kTop + QString::number(row.parent))) {
            parent->addChild(makeNode(QStringLiteral("P") + QString::number(row.id), qtext(row.name), 2, row.id));
        }
    }
    list_->clear();
    for (const auto& a : quillor::bank::treeAnswers(db, question.qid)) {
        auto* item = new QListWidgetItem(qtext(a.text), list_);
        item->setData(Qt::UserRole, a.id);
    }
    // Runs after the tree and the list are filled: the node must exist, and the caption is taken
    // from the list entry.
    for (const auto& p : quillor::bank::placedTreeAnswers(db, question.qid)) {
        // A stored answer that is not in the list is left out.
        for (int i = 0; i < list_->count(); ++i) {
            if (list_->item(i)->data(Qt::UserRole).toInt() != p.answer) continue;
            placeAnswer(p.node, p.answer, list_->item(i)->text());
            break;
        }
    }
    frame_->show();
    frame_->raise();
    for (QWidget* w : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(tree_), static_cast<QWidget*>(list_),
                       static_cast<QWidget*>(add_), static_cast<QWidget*>(remove_)})
        w->setEnabled(!saved);
    showScrollBarFor(scroll_, tw::top(tree_) + tw::height(tree_), tw::height(frame_));
    // Taken once the layout for this question is finished, as these are the places relayout goes
    // back to.
    places_.clear();
    for (QWidget* w : {static_cast<QWidget*>(question_), static_cast<QWidget*>(tree_), static_cast<QWidget*>(list_),
                       static_cast<QWidget*>(add_), static_cast<QWidget*>(remove_)})
        places_.keep(w);
}

// Returns null when the node is missing or already holds this answer, so nothing is hung twice.
// Node 7 and answer 12 give the key "P7CH12".
QTreeWidgetItem* TreeViewPresenter::placeAnswer(int nodeId, int answer, const QString& text)
{
    const QString parentKey = QStringLiteral("P") + QString::number(nodeId);
    QTreeWidgetItem* parent = node(parentKey);
    const QString key = parentKey + kPlaced + QString::number(answer);
    if (!parent || node(key)) return nullptr;
    auto* item = makeNode(key, text, 3, answer);
    parent->addChild(item);
    parent->setExpanded(true);
    return item;
}

// The click is remembered as text rather than as an item pointer, so it cannot dangle when the
// tree is rebuilt or the item is deleted; the buttons look the node up again.
void TreeViewPresenter::nodeClicked(const QString& key)
{
    selectedKey_ = key;
    if (key.contains(kTop))
        if (QTreeWidgetItem* item = node(key)) item->setExpanded(false);
}

// Takes second-level nodes as targets, since the other two kinds carry a mark. The key includes
// the parent, so one answer may hang under several nodes but just once under each; it also stays
// in the list.
void TreeViewPresenter::addClicked()
{
    if (selectedKey_.contains(kTop) || selectedKey_.contains(kPlaced)) return;
    QListWidgetItem* picked = list_->currentItem();
    // The list can have a current item that is not selected, so both are checked.
    if (!picked || !picked->isSelected()) return;
    const int answer = picked->data(Qt::UserRole).toInt();
    const QString key = selectedKey_ + kPlaced + QString::number(answer);
    if (node(key)) return;
    QTreeWidgetItem* parent = node(selectedKey_);
    if (!parent) return;   // no node clicked, or the clicked one is gone
    parent->addChild(makeNode(key, picked->text(), 3, answer));
    parent->setExpanded(true);
}

void TreeViewPresenter::removeClicked()
{
    if (selectedKey_.contains(kPlaced)) {
        QTreeWidgetItem* item = node(selectedKey_);
        // takeChild detaches the item and hands it to the caller, who must delete it.
        if (item && item->parent()) delete item->parent()->takeChild(item->parent()->indexOfChild(item));
    }
    // Cleared in every case, so a further press does nothing until another node is clicked.
    selectedKey_.clear();
}

// Pairs the parent's tag with the item's own: answer 12 under node 7 is stored as {7, 12}. The
// list is passed on even when it is empty, but the question counts as attempted just when
// something is placed.
void TreeViewPresenter::save()
{
    std::vector<quillor::bank::PlacedAnswer> placed;
    for (QTreeWidgetItem* item : allNodes(tree_))
        if (keyOf(item).contains(kPlaced) && item->parent()) placed.push_back({tagOf(item->parent()), tagOf(item)});
    quillor::bank::storePlacedTreeAnswers(context_.db, context_.session.currentQuestionId(), placed);
    if (!placed.empty()) context_.session.markAttempted();
}

// Works on a list of the nodes made beforehand, so removing children does not upset the walk.
// Placed answers have no children, so deleting one leaves the other pointers in the list valid.
void TreeViewPresenter::removePlacedAnswers()
{
    for (QTreeWidgetItem* item : allNodes(tree_))
        if (keyOf(item).contains(kPlaced) && item->parent()) delete item->parent()->takeChild(item->parent()->indexOfChild(item));
}

void TreeViewPresenter::clear()
{
    tree_->clear();
    list_->clear();
}

void TreeViewPresenter::reset() { removePlacedAnswers(); }

void TreeViewPresenter::showAnswer(bool on)
{
    // Taken out first, so the answers hung up below do not mix with the candidate's own.
    removePlacedAnswers();
    if (!on) return;
    for (const auto& a : quillor::bank::treeAnswers(context_.db, context_.session.currentQuestionId()))
        placeAnswer(a.node, a.id, qtext(a.text));
}

void TreeViewPresenter::resetScroll() { scroll_->setValue(0); }

void TreeViewPresenter::relayout()
{
    places_.restore();
    scroll_->setValue(0);
}

// Starts from the stored top and not from the present one, so repeated moves do not add up: with a
// top of 360, the value 200 puts the label at 160.
void TreeViewPresenter::scrolled(int value)
{
    tw::setTop(question_, questionTop_ - value);
    placeBelowQuestion(100);
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::TreeView>, const PresenterContext& context)
{
    return std::make_unique<TreeViewPresenter>(context);
}

} // namespace quillor::examwindow
