#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace vido::test {

// A program of the given name first on PATH while this lives: each run writes
// its arguments, one a line, to a file and exits with `exitCode`.
class ProgramStandIn {
public:
    explicit ProgramStandIn(const QString& name, int exitCode = 0)
        : path_(qgetenv("PATH"))
    {
        QFile program(dir_.filePath(name));
        program.open(QIODevice::WriteOnly);
        program.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && /bin/mv '%1.part' '%1'\nexit %2\n")
                          .arg(log(), QString::number(exitCode))
                          .toUtf8());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (dir_.path() + u':').toUtf8() + path_);
    }
    ~ProgramStandIn() { qputenv("PATH", path_); }
    ProgramStandIn(const ProgramStandIn&) = delete;
    ProgramStandIn& operator=(const ProgramStandIn&) = delete;

    // The arguments of its run, waiting for it; empty when it never ran.
    QByteArray arguments() const
    {
        QFile file(log());
        const QDeadlineTimer deadline(20000);
        while (!file.exists() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private:
    QString log() const { return dir_.filePath(QStringLiteral("arguments")); }

    QTemporaryDir dir_;
    const QByteArray path_;
};

} // namespace vido::test
