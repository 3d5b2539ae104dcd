/*
 * Asks for a printer and prints a picture of a window on it, one page per copy. A replacement
 * dialog, if one is set, answers in place of Qt's. Any failure to start the printer or a new page
 * is thrown as a PrintError.
 */
#include "GradePrinting.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace quillor::grading {

namespace {
PrintDialog& dialogSlot()
{
    static PrintDialog d;
    return d;
}
} // namespace

void setPrintDialog(PrintDialog dialog) { dialogSlot() = std::move(dialog); }

PrintChoice showPrintDialog(QPrinter& printer)
{
    if (dialogSlot()) return dialogSlot()(printer);
    QPrintDialog dlg(&printer);
    PrintChoice c;
    c.accepted = dlg.exec() == QDialog::Accepted;
    c.orientation = printer.pageLayout().orientation();
    c.copies = printer.copyCount();
    // The copies are printed one by one; the printer itself prints each once.
    printer.setCopyCount(1);
    return c;
}

PrintError::PrintError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

void printWindowImage(QPrinter& printer, QWidget* window, int copies)
{
    if (copies <= 0) return;
    const QPixmap image = window->grab();
    QPainter painter;
    if (!painter.begin(&printer)) throw PrintError(482, QStringLiteral("Printer error"));
    for (int i = 0; i < copies; ++i) {
        if (i > 0 && !printer.newPage()) throw PrintError(482, QStringLiteral("Printer error"));
        const QRect page = painter.viewport();
        QSize size = image.size();
        // The image grows or shrinks until one side meets the page: 1000 by 500 on a page of 2000
        // by 3000 becomes 2000 by 1000, placed at the top left.
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), image);
    }
    painter.end();
}

} // namespace quillor::grading
