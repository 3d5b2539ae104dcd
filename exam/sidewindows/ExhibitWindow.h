#pragma once
// The exhibit window ("frmExhibit"): the question's exhibit picture in a
// fixed viewport with scroll bars.
#include "sidewindows/SideWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillor::sidewindows {

class ExhibitWindow : public SideWindow {
    Q_OBJECT
public:
    explicit ExhibitWindow(startup::ExamContext& context, QWidget* parent = nullptr);
    void onLoad() override;

    QLabel* questionIdLabel = nullptr;   // "lblQId"
    QFrame* viewport = nullptr;          // "fraexhibit"
    QLabel* picture = nullptr;           // "picExhibitImg"
    QScrollBar* horizontalBar = nullptr; // "hscrexhibit"
    QScrollBar* verticalBar = nullptr;   // "VScrexhibit"
    QPushButton* closeButton = nullptr;  // "cmdClose"

public slots:
    void onCloseClicked();
    void closeAtTimeOut() override { onCloseClicked(); }
};

} // namespace quillor::sidewindows
