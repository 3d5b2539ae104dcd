#pragma once
// The flash card ("frmFlashCard"): the explanation of the question on display.
#include "sidewindows/SideWindow.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace quillor::sidewindows {

class FlashCardWindow : public SideWindow {
    Q_OBJECT
public:
    explicit FlashCardWindow(startup::ExamContext& context, QWidget* parent = nullptr);
    void onLoad() override;

    QTextEdit* textBox = nullptr;       // "txtFlash"
    QPushButton* closeButton = nullptr; // "cmdClose"

public slots:
    void onCloseClicked();
    void closeAtTimeOut() override { onCloseClicked(); }
};

} // namespace quillor::sidewindows
