#pragma once
// The feedback window ("frmfeedback"): a short message about the question on
// display, posted to the feedback endpoint; the endpoint's answer is shown.
// It shows no time and the exam window's time-out does not close it.
#include "sidewindows/SideWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillor::sidewindows {

class FeedbackWindow : public SideWindow {
    Q_OBJECT
public:
    explicit FeedbackWindow(startup::ExamContext& context, QWidget* parent = nullptr);
    void onLoad() override;

    void onSendClicked();

    QLineEdit* fromBox = nullptr;         // "txtfromaddr"
    QLineEdit* toBox = nullptr;           // "txttoaddr"
    QLineEdit* subjectBox = nullptr;      // "txtsubject"
    QPlainTextEdit* messageBox = nullptr; // "txtmessage"
    QPushButton* sendButton = nullptr;    // "cmdsend"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillor::sidewindows
