#pragma once

// A disabled test of this test binary run as a child process, for the tests
// that kill it midway.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace vido::test {

// Starts `test` ("Suite.DISABLED_Name") with `variable` set to `value`;
// false when the child did not start.
inline bool startChildTest(QProcess& child, const QString& test, const QString& variable, const QString& value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, value);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    return child.waitForStarted();
}

} // namespace vido::test
