#ifndef TESTS_RECORDINGAPPLICATION_H
#define TESTS_RECORDINGAPPLICATION_H

#include "app/tapplication.h"

#include <QStringList>

#include <utility>

// The real application object, but the error box is recorded instead of shown, so tests
// see every message exactly as the user would, without a modal loop.
class RecordingApplication : public TApplication
{
public:
    using TApplication::TApplication;

    QStringList takeErrorBoxes() { return std::exchange(m_errorBoxes, {}); }

protected:
    void showErrorBox(const QString &text) override { m_errorBoxes << text; }

private:
    QStringList m_errorBoxes;
};

inline RecordingApplication *recordingApplication()
{
    return static_cast<RecordingApplication *>(QCoreApplication::instance());
}

// A main() for QtTest objects that need the recording application.
#define RECORDING_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        RecordingApplication application(argc, argv);                                              \
        application.setApplicationDisplayName(QStringLiteral("Tessilor"));                         \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#endif // TESTS_RECORDINGAPPLICATION_H
