// Quillor's entry point: hands over to the start-up procedure.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Prelavorium"));
    label.show();
    return app.exec();
}
