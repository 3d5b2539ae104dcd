#pragma once
// Printing a window's image through Qt's print support. The printer dialog is
// replaceable so that tests choose the answer and print into a PDF file.
#include <QPageLayout>
#include <QString>

#include <functional>
#include <stdexcept>

class QPrinter;
class QWidget;

namespace quillor::grading {

// What the printer dialog gave back.
struct PrintChoice {
    bool accepted = true;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
};

// Shows the printer dialog for `printer` (the program: Qt's print dialog).
using PrintDialog = std::function<PrintChoice(QPrinter& printer)>;
PrintChoice showPrintDialog(QPrinter& printer);
// Replaces the dialog (tests); an empty function restores Qt's.
void setPrintDialog(PrintDialog dialog);

// A failure of the printer, with a number and a description as the error
// message shows them.
class PrintError : public std::runtime_error {
public:
    PrintError(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return description_; }
private:
    int number_;
    QString description_;
};

// Prints the image of `window`, scaled to the page, `copies` times (one page
// each). Throws PrintError when the printer cannot be used.
void printWindowImage(QPrinter& printer, QWidget* window, int copies);

} // namespace quillor::grading
