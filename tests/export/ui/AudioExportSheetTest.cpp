#include "export/ui/AudioExportSheet.h"

#include "commands/ui/SheetKeysFixture.h"
#include "editor/session/SessionFixture.h"
#include "export/ui/RequestNames.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

EditorSessionServices servicesWith(SettingsStore* settings)
{
    EditorSessionServices services;
    services.settings = settings;
    return services;
}

struct AudioExportSheetTest : ::testing::Test {
    SheetKeys keys;
    QTemporaryDir dir;
    QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    QString movie = ProjectPackage::recordingURLInPackage(package);
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    SessionRig rig{servicesWith(&settings)};
    QList<QList<ExportRequest>> queued;
    QStringList panelStarts;
    std::function<void(std::optional<QString>)> panelDone;
    std::unique_ptr<AudioExportSheet> sheet;

    AudioExportSheetTest()
    {
        EXPECT_TRUE(QDir().mkpath(package));
        EXPECT_TRUE(QFile::copy(fixturePath(Fixture::twoAudioTracks), movie));
        EditingProject project;
        project.audioEdits = AudioEdits();
        project.audioEdits->normalization = AudioNormalization();
        ProjectMetadata::save(project, movie);
        QCoro::waitFor(rig->open(package));
    }

    AudioExportSheet& make(std::optional<std::pair<double, double>> selection = std::nullopt)
    {
        AudioExportSheet::Services services;
        services.source = [](const QString&, const EditingProject&) { return nullptr; };
        services.enqueue = [this](const QList<ExportRequest>& requests) { queued.append(requests); };
        services.chooseFolder = [this](QWidget*, const QString& start,
                                       std::function<void(std::optional<QString>)> done) {
            panelStarts.append(start);
            panelDone = std::move(done);
        };
        sheet = std::make_unique<AudioExportSheet>(
            *rig, QList<AudioExportPlan::Track>{{"recording-0", "Mikrofon"}, {"recording-1", "A/B"}}, selection,
            std::move(services));
        sheet->show();
        return *sheet;
    }
    QComboBox* combo(const char* name) const { return sheet->findChild<QComboBox*>(QString::fromLatin1(name)); }
    QAbstractButton* exportButton() const { return sheet->findChild<QAbstractButton*>("export"); }
    void choose(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    QStringList names(qsizetype call = 0) const { return requestNames(queued.value(call)); }
};

TEST_F(AudioExportSheetTest, DefaultsAndTheBitRateOnlyForAac)
{
    make();
    EXPECT_EQ(combo("format")->currentText(), "WAV · PCM 24 Bit");
    EXPECT_EQ(combo("rate")->currentText(), "48 kHz");
    EXPECT_EQ(combo("scope")->currentText(), "Master");
    EXPECT_EQ(combo("range")->currentText(), "In–Out");
    EXPECT_EQ(combo("range")->count(), 2) << "no selection, no \"Aktuelle Auswahl\"";
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("effects")->isChecked());
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("normalize")->isChecked()) << "the project normalises";
    EXPECT_FALSE(combo("bitrate")->isVisibleTo(sheet.get()));
    combo("format")->setCurrentIndex(2);
    emit combo("format")->activated(2);
    EXPECT_TRUE(combo("bitrate")->isVisibleTo(sheet.get()));
    EXPECT_EQ(combo("bitrate")->currentText(), "256 kbit/s");
}

TEST_F(AudioExportSheetTest, AConfirmedFolderQueuesTheFilesOnceAndCloses)
{
    make(std::pair<double, double>{0.5, 1.5});
    choose(combo("scope"), "Alle Einzelspuren");
    choose(combo("range"), "Aktuelle Auswahl");
    exportButton()->click();
    EXPECT_FALSE(exportButton()->isEnabled()) << "while the panel is open";
    ASSERT_TRUE(panelDone);
    panelDone(dir.filePath("F"));
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(names(), (QStringList{"Demo_Mikrofon.wav", "Demo_A-B.wav"}));
    EXPECT_EQ(queued[0][0].audio->outputSelection, (std::pair<double, double>{0.5, 1.5}));
    EXPECT_FALSE(sheet->isVisible());
}

// The folder panel opens where exports go: the folder last chosen for them,
// else the one holding the project.
TEST_F(AudioExportSheetTest, TheFolderPanelOpensInTheExportFolder)
{
    make();
    exportButton()->click();
    panelDone(std::nullopt);
    settings.setValue(QStringLiteral("exportFolder"), dir.filePath("Exporte"));
    exportButton()->click();
    ASSERT_EQ(panelStarts.size(), 2);
    EXPECT_EQ(QDir(panelStarts[0]), QDir(dir.path()));
    EXPECT_EQ(panelStarts[1], dir.filePath("Exporte"));
}

TEST_F(AudioExportSheetTest, NothingIsQueuedWhenThePanelIsCancelledOrTheProjectChanged)
{
    make();
    exportButton()->click();
    panelDone(std::nullopt);
    EXPECT_TRUE(queued.isEmpty());
    EXPECT_TRUE(exportButton()->isEnabled());
    EXPECT_TRUE(sheet->isVisible());

    QTest::keyClick(sheet.get(), Qt::Key_Return);
    ASSERT_FALSE(exportButton()->isEnabled());
    // Another movie opened meanwhile: the sheet of the first one closes.
    rig->setUrl(dir.filePath("Other.mp4"));
    EXPECT_FALSE(sheet->isVisible());
    panelDone(dir.filePath("F"));
    EXPECT_TRUE(queued.isEmpty());
}

} // namespace
} // namespace vido::test
