#pragma once

#include "base/Sha256.h"
#include "model/EditingProject.h"
#include "model/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vido {

inline void PrintTo(const EditingProject& project, std::ostream* out)
{
    *out << ProjectFile::encode(project).toStdString();
}

} // namespace vido

namespace vido::test {

// A memory file system when there is a writable one: its syncs cost nothing.
inline QString memoryFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QString();
}

// A package folder inside a temporary folder, with its movie.
struct TestPackage {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Demo.btlive"));
    explicit TestPackage(const QString& parent = {})
        : dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/vido-XXXXXX"))
    {
        QDir().mkpath(path);
        QFile movie(path + QStringLiteral("/recording.mp4"));
        (void)movie.open(QIODevice::WriteOnly);
    }
};

inline void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

inline QByteArray readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Versions of one project must compare equal across processes.
inline Uuid fixedId(qsizetype n)
{
    return *Uuid::fromString(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Version `n` of a project that grows from save to save. Its parts change at
// different paces (clicks every version, transcript every second, cursor
// image every third, steps every fifth), so saves with a baseline write some
// files and clone others.
inline EditingProject grownProject(int n)
{
    QList<RecordedClick> clicks;
    for (int i = 0; i <= n; ++i)
        clicks.append(RecordedClick{0.5 * i, 0.25, 0.75, std::nullopt});
    EditingProject project(clicks);
    for (qsizetype i = 0; i < project.zooms.size(); ++i)
        project.zooms[i].id = fixedId(i);
    project.pointerStyle = PointerStyle::defaults();

    QList<PointerSample> pointer;
    for (int i = 0; i < 5 * (n + 1); ++i)
        pointer.append(PointerSample{i / 120.0, 0.001 * i, 0.5, true, std::nullopt, std::nullopt});
    project.pointer = pointer;

    InputRecording input;
    input.recordsSteps = false;
    RecordedInputEvent press;
    press.kind = RecordedInputEvent::Kind::buttonDown;
    press.code = 1;
    press.x = 0.25;
    press.y = 0.75;
    input.events.append(press);
    const QByteArray png = "PNG image " + QByteArray::number(n / 3);
    input.cursors.insert(sha256Hex(png), CursorSprite{.png = png, .width = 16, .height = 16, .hotX = 1, .hotY = 2});
    project.input = input;

    QList<TranscriptWord> words;
    for (int i = 0; i <= n / 2; ++i) {
        TranscriptWord word = TranscriptWord::recognized(QStringLiteral("Wort"), {0.3 * i, 0.3 * i + 0.2});
        word.id = fixedId(1000 + i);
        words.append(word);
    }
    project.transcript = words;
    project.transcriptLanguage = QStringLiteral("de-DE");
    RecordedStep step{.kind = RecordedStep::Kind::click,
                      .events = {fixedId(2000 + n / 5)},
                      .target = std::nullopt,
                      .text = QStringLiteral("Klicke."),
                      .improved = std::nullopt};
    project.steps = StepDocument{.schemaVersion = 1, .language = StepDocument::Language::de, .steps = {step}};
    return project;
}

} // namespace vido::test

namespace vido::test {

// What loading the saved `grownProject(n)` gives: the right click marked from
// the recorded press, the pointer samples outside the recording, stable step
// identifiers.
inline EditingProject grownProjectAsLoaded(int n)
{
    EditingProject project = grownProject(n);
    project.clicks[0].right = true;
    project.input->pointer.clear();
    project.input->assignStepEventIDs();
    return project;
}

} // namespace vido::test
