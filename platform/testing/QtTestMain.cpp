// The one entry point of every test program that shows windows or uses the
// message-box service: the QApplication exists before the first test and is
// never destroyed, so widgets that tests keep in statics can still be torn
// down at exit; fixtures never create their own.
#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
