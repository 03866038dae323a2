#pragma once

// A disabled test of this test binary run as a child process, for the tests
// that kill it midway or watch how its process ends.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace vido::test {

// Starts `test` ("Suite.DISABLED_Name"), with `variable` set to `value`
// when one is named.
inline void startChild(QProcess& child, const QString& test, const QString& variable = {}, const QString& value = {})
{
    if (!variable.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(variable, value);
        child.setProcessEnvironment(environment);
    }
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
}

// false when the child did not start.
inline bool startChildTest(QProcess& child, const QString& test, const QString& variable, const QString& value)
{
    startChild(child, test, variable, value);
    return child.waitForStarted();
}

// How the process of a child test ended, the application object's end
// included: its exit status (-1 when it crashed or had not ended after two
// minutes) and what it wrote to standard error.
struct ChildEnd {
    int status = -1;
    QByteArray errors;
};

inline ChildEnd runChildTest(const QString& test, const QString& variable = {}, const QString& value = {})
{
    QProcess child;
    startChild(child, test, variable, value);
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return {-1, child.readAllStandardError()};
    }
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAllStandardError()};
}

} // namespace vido::test
