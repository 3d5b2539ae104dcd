#pragma once
// Tree-view questions ("TW"): the question text above a two-level tree of
// named nodes and a list of answers. The candidate clicks a second-level node,
// picks an answer and presses "<<" to hang it under the node; ">>" takes a
// clicked placed answer out again. Leaving the question stores the placed
// answers (TvwAnsSelected); the grade window judges them against NodeAns.
//
// Node keys: "RC" + id for a top-level node, "P" + id for a second-level
// node, and the parent's key + "CH" + answer id for a placed answer.
#include "kit/ControlKit.h"
#include "examwindow/QuestionPresenter.h"

#include <QObject>
#include <QString>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillor::examwindow {

class TreeViewPresenter final : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    explicit TreeViewPresenter(const PresenterContext& context);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void save() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void resetScroll() override;
    void relayout() override;

    // The tree's click, "<<" and ">>".
    void nodeClicked(const QString& key);
    void addClicked();
    void removeClicked();

    // The node with a key, or null.
    QTreeWidgetItem* node(const QString& key) const;
    // Keys of every node in tree order.
    QStringList keys() const;
    const QString& selectedKey() const { return selectedKey_; }

    QFrame* frame() const { return frame_; }
    QLabel* questionLabel() const { return question_; }
    QTreeWidget* tree() const { return tree_; }
    QListWidget* answerList() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QScrollBar* scrollBar() const { return scroll_; }

private:
    void placeBelowQuestion(int listGap);
    QTreeWidgetItem* placeAnswer(int node, int answer, const QString& text);
    void removePlacedAnswers();
    void scrolled(int value);

    const PresenterContext context_;
    QFrame* frame_;
    QLabel* question_;
    QTreeWidget* tree_;
    QPushButton* add_;
    QPushButton* remove_;
    QListWidget* list_;
    QScrollBar* scroll_;
    QString selectedKey_;   // the node last clicked; outlives the question on purpose
    int questionTop_ = 0;
    kit::KeptPlaces places_;
};

} // namespace quillor::examwindow
