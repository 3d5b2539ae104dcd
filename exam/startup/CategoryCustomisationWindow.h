#pragma once
// The category customisation window: every category with its number of
// questions and a tick box; Save && Close writes the questions of the ticked
// categories into Cust_Ques, Cancel writes every question that has a category.
#include "startup/StartupWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

namespace quillor::startup {

class CategoryCustomisationWindow : public StartupWindow {
    Q_OBJECT
public:
    explicit CategoryCustomisationWindow(ExamContext& context);

    void onLoad() override;
    void onSaveCloseClicked();
    void onCancelClicked();
    void loadChecks();
    void saveCustomSelection();

    QLabel* customiseCaption;
    QTableWidget* categoryGrid;
    std::vector<QCheckBox*> categoryChecks;   // element 0 is the hidden template; i pairs with grid row i
    QPushButton* cancelButton;
    QPushButton* saveCloseButton;
};

} // namespace quillor::startup
