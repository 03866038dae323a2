#include "editor/session/ui/EditorFilePanels.h"
#include "ui/kit/QtTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Names a file in the panel and confirms it, as a typed name and Return do.
std::optional<QString> confirm(std::unique_ptr<QFileDialog> panel, const QString& name)
{
    QFileDialog* shown = panel.get();
    auto choosing = EditorFilePanels::choose(std::move(panel));
    shown->selectFile(name);
    QMetaObject::invokeMethod(shown, "accept");
    if (shown->isVisible())
        return QStringLiteral("still open in ") + shown->directory().absolutePath();
    return QCoro::waitFor(std::move(choosing));
}

TEST(EditorFilePanels, TheOpenPanelTakesAPackageInsteadOfEnteringIt)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    ASSERT_TRUE(QDir().mkpath(package));
    auto panel = EditorFilePanels::makeOpenPanel();
    panel->setDirectory(dir.path());
    EXPECT_EQ(confirm(std::move(panel), package), package);

    // A plain folder is entered instead.
    const QString folder = dir.filePath(QStringLiteral("Filme"));
    ASSERT_TRUE(QDir().mkpath(folder));
    panel = EditorFilePanels::makeOpenPanel();
    panel->setDirectory(dir.path());
    EXPECT_EQ(confirm(std::move(panel), folder), QStringLiteral("still open in ") + folder);
}

TEST(EditorFilePanels, TheCopyPanelProposesTheNameInTheFolder)
{
    QTemporaryDir dir;
    auto panel = EditorFilePanels::makeCopyPanel(dir.path(), QStringLiteral("Demo-Kopie.btlive"));
    auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Demo-Kopie.btlive"));
    EXPECT_EQ(confirm(std::move(panel), name->text()), dir.filePath(QStringLiteral("Demo-Kopie.btlive")));
}

TEST(EditorFilePanels, TheSavePanelFollowsTheProposedFilesType)
{
    QTemporaryDir dir;
    auto copy = EditorFilePanels::makeSavePanel(dir.path(), QStringLiteral("Demo-Kopie.btlive"));
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("Projektkopie sichern"));

    // A caption file is neither titled nor filtered as a project, and a bare typed name keeps its type.
    auto panel = EditorFilePanels::makeSavePanel(dir.path(), QStringLiteral("Demo_de.srt"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Sichern"));
    EXPECT_EQ(panel->nameFilters(), QStringList{QStringLiteral("SRT-Dateien (*.srt)")});
    EXPECT_EQ(confirm(std::move(panel), QStringLiteral("Vortrag")), dir.filePath(QStringLiteral("Vortrag.srt")));
}

TEST(EditorFilePanels, TheAudioPanelTakesOneExistingSoundFile)
{
    QTemporaryDir dir;
    auto panel = EditorFilePanels::makeAudioPanel();
    const QString filter = panel->nameFilters().value(0);
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Audiodateien (")));
    for (const char* glob : {"*.mp3", "*.wav", "*.flac", "*.ogg"})
        EXPECT_TRUE(filter.contains(QLatin1String(glob))) << glob;

    QFile song(dir.filePath(QStringLiteral("Lied.mp3")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.close();
    panel->setDirectory(dir.path());
    EXPECT_EQ(confirm(std::move(panel), song.fileName()), song.fileName());
}


TEST(EditorFilePanels, TheOpenPanelSpeaksGerman)
{
    ASSERT_TRUE(installGermanQtTexts());
    auto panel = EditorFilePanels::makeOpenPanel();
    const auto label = [&](const char* name) {
        auto* found = panel->findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QString();
    };
    EXPECT_EQ(label("lookInLabel"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(label("fileNameLabel"), QStringLiteral("Datei&name:"));
    EXPECT_EQ(label("fileTypeLabel"), QStringLiteral("Dateien des Typs:"));
    auto* buttons = panel->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(buttons);
    QStringList spoken;
    for (QAbstractButton* button : buttons->buttons())
        spoken.append(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("Öffnen"), QStringLiteral("Abbrechen")}));
}

} // namespace
} // namespace vido::test
