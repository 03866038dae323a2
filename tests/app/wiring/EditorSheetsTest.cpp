#include "annotations/ui/StepMarkerRangeDialog.h"
#include "chapters/ui/ChapterLane.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "export/session/ExportFacet.h"
#include "export/session/PlayedExports.h"
#include "export/ui/AudioExportSheet.h"
#include "export/ui/ExportSummary.h"
#include "guides/session/GuideFacet.h"
#include "guides/ui/GuideCard.h"
#include "guides/ui/GuideEditor.h"
#include "guides/ui/GuideSplitDialog.h"
#include "looks/PresetLibrary.h"
#include "looks/session/LooksFacet.h"
#include "looks/ui/PresetPanel.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tts/EspeakSynthesizer.h"
#include "speech/transcript/EditorTranscript.h"
#include "speech/ui/WordCorrectionDialog.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"
#include "voiceover/VoiceoverScripts.h"
#include "voiceover/session/VoiceoverFacet.h"
#include "voiceover/ui/VoiceoverSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Whether `sheet` was opened from `under`, a sheet of its own.
bool isOver(const QObject* sheet, const QObject* under)
{
    for (const QObject* parent = sheet->parent(); parent; parent = parent->parent())
        if (parent == under)
            return true;
    return false;
}

// What a sheet shows, in no order: its visible texts and choices.
QStringList shownTexts(const QWidget* sheet)
{
    QStringList texts;
    for (const QWidget* widget : sheet->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(sheet))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts.append(button->text() + (button->isChecked() ? QStringLiteral(" ✓") : QString()));
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            texts.append(combo->currentText());
        else if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            texts.append(line->text());
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            texts.append(plain->toPlainText());
    }
    texts.sort();
    return texts;
}

// The editor window with its sheets as the application makes them, on a
// movie "Erstes" whose project differs from the second movie's, "Zweites":
// only the first has recorded steps.
struct EditorSheets : ::testing::Test, PlayedExports {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    PresetLibrary presets{settings, dir.filePath(QStringLiteral("Nebula.btpreset"))};
    QString first = makePackage(QStringLiteral("Erstes"), QStringLiteral("Text vom ersten Film"),
                                {QStringLiteral("Klicke auf „Neu“.\nKlicke auf „Sichern“."),
                                 QStringLiteral("Klicke auf „Schließen“.")});
    QString second = makePackage(QStringLiteral("Zweites"), QStringLiteral("Text vom zweiten Film"));
    SessionRig rig{exportServices(settings)};
    EditorPreviewSettings preview{settings, *rig};
    EditorViewParts parts = sheetParts();
    QWidget window;

    EditorSheets()
    {
        EditorWindowServices services;
        services.parts = parts;
        installPart(*rig);
        auto* view = new EditorView(*rig, preview, std::move(services), &window);
        window.resize(1360, 850);
        view->resize(1360, 850);
        QCoro::waitFor(session().open(first));
        EXPECT_EQ(session().url(), ProjectPackage::recordingURLInPackage(first)) << session().status().toStdString();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    EditorSession& session() { return *rig; }

    QString makePackage(const QString& name, const QString& script, const QStringList& steps = {})
    {
        const QString package = dir.filePath(name + QStringLiteral(".btlive"));
        EXPECT_TRUE(QDir().mkpath(package));
        const QString movie = ProjectPackage::recordingURLInPackage(package);
        EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=gray:s=256x144:r=30:d=4", "-c:v", "libx264", "-preset",
                               "ultrafast", "-pix_fmt", "yuv420p", movie}));
        EditingProject project = withVoiceoverScript(EditingProject(), script);
        if (!steps.isEmpty()) {
            project.steps = StepDocument();
            for (const QString& text : steps) {
                RecordedStep step;
                step.events = {Uuid::create()};
                step.text = text;
                project.steps->steps.append(step);
            }
        }
        ProjectMetadata::save(project, movie);
        return package;
    }

    EditorViewParts sheetParts()
    {
        EditorViewParts made;
        made.guide = [](EditorSession& s, QWidget* parent) -> QDialog* {
            return new GuideEditor(s, GuideEditor::installed(s), parent);
        };
        made.voiceover = [](EditorSession& s, QWidget* parent) -> QDialog* {
            return new VoiceoverSheet(s, std::make_shared<tts::EspeakSynthesizer>(), parent);
        };
        made.presets = [this](EditorSession& s, QWidget* parent) -> QDialog* {
            return new PresetPanel(s, presets, PresetPanelFiles::dialogs(), [] {}, parent);
        };
        made.exportSummary = [](EditorSession& s, QWidget* parent) -> QDialog* {
            return new ExportSummary(s, [] {}, parent);
        };
        return made;
    }

    // The one sheet of its kind that shows, or the one that shows over the others.
    template <class Sheet> QPointer<Sheet> shownSheet()
    {
        QPointer<Sheet> sheet;
        EXPECT_TRUE(spinUntil([&] {
            for (Sheet* found : window.findChildren<Sheet*>())
                if (found->isVisible() && (!sheet || isOver(found, sheet)))
                    sheet = found;
            return bool(sheet);
        }));
        return sheet;
    }
};

// Every sheet and dialog the editor shows over a movie, still open when
// another movie opens: it shows that movie as it shows it when opened
// there, or it has closed.
TEST_F(EditorSheets, EachSheetOpenWhenAnotherMovieOpensShowsThatMovieOrCloses)
{
    enum class Rule { follows, closes };
    using Sheet = EditorViewParts::Sheet;
    struct Row {
        const char* name;
        Rule rule;
        // Shows the sheet over the editor.
        std::function<void(EditorSheets&)> open;
        // The editor window's own sheets: made afresh, for what they show.
        Sheet EditorViewParts::*made = nullptr;
    };
    const QList<Row> rows{
        {"guide", Rule::follows, [](EditorSheets& t) { GuideFacet(t.session()).setShowingGuide(true); },
         &EditorViewParts::guide},
        {"voiceover", Rule::closes, [](EditorSheets& t) { VoiceoverFacet(t.session()).editVoiceover(std::nullopt); }},
        {"presets", Rule::follows, [](EditorSheets& t) { LooksFacet(t.session()).setShowingPresets(true); },
         &EditorViewParts::presets},
        {"export", Rule::follows, [](EditorSheets& t) { ExportFacet(t.session()).setShowingExport(true); },
         &EditorViewParts::exportSummary},
        {"step markers from a range", Rule::closes,
         [](EditorSheets& t) { (new StepMarkerRangeDialog(t.session(), &t.window))->open(); }},
        {"chapter title", Rule::closes,
         [](EditorSheets& t) {
             ChapterMarker marker;
             marker.title = QStringLiteral("Einleitung");
             renameChapter(t.session(), marker, &t.window);
         }},
        {"word correction", Rule::closes,
         [](EditorSheets& t) {
             auto* transcript = new EditorTranscript(t.session(), t.settings, &t.window);
             (new WordCorrectionDialog(*transcript, &t.window))->open();
         }},
        {"audio export", Rule::closes,
         [](EditorSheets& t) {
             (new AudioExportSheet(t.session(), {{QStringLiteral("recording-0"), QStringLiteral("Ton")}},
                                   std::pair{0.5, 1.5}, {}, &t.window))
                 ->open();
         }},
        {"step split", Rule::closes,
         [](EditorSheets& t) {
             if (t.session().url() != ProjectPackage::recordingURLInPackage(t.first))
                 QCoro::waitFor(t.session().open(t.first));
             GuideFacet(t.session()).setShowingGuide(true);
             const QPointer<GuideEditor> guide = t.shownSheet<GuideEditor>();
             ASSERT_TRUE(guide && spinUntil([&] { return !guide->cards().isEmpty(); }));
             for (QAction* action : guide->cards().first()->menuButton()->menu()->actions())
                 if (action->text() == QStringLiteral("Schritt teilen …"))
                     action->trigger();
             ASSERT_TRUE(t.shownSheet<GuideSplitDialog>());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.open(*this);
        const QPointer<QDialog> sheet = shownSheet<QDialog>();
        ASSERT_TRUE(sheet);

        const QString opening = session().url() == ProjectPackage::recordingURLInPackage(first) ? second : first;
        QCoro::waitFor(session().open(opening));
        ASSERT_EQ(session().url(), ProjectPackage::recordingURLInPackage(opening)) << session().status().toStdString();
        if (row.rule == Rule::closes) {
            EXPECT_TRUE(spinUntil([&] { return !sheet || !sheet->isVisible(); }));
        } else {
            QDialog* fresh = (parts.*row.made)(session(), &window);
            QCoreApplication::processEvents();
            const QStringList there = shownTexts(fresh);
            delete fresh;
            EXPECT_TRUE(spinUntil([&] { return sheet && sheet->isVisible() && shownTexts(sheet) == there; }))
                << (sheet ? shownTexts(sheet).join(" | ").toStdString() : "closed") << "\n"
                << there.join(" | ").toStdString();
        }
        // Every sheet still open goes, also one the row's sheet showed over.
        const auto shownSheets = [&] {
            QList<QPointer<QDialog>> shown;
            for (QDialog* found : window.findChildren<QDialog*>())
                if (found->isVisible())
                    shown.append(found);
            return shown;
        };
        for (const QPointer<QDialog>& shown : shownSheets())
            if (shown)
                shown->reject();
        ASSERT_TRUE(spinUntil([&] { return shownSheets().isEmpty(); }));
    }
}

TEST_F(EditorSheets, AVoiceoverSheetOpenedAgainSpeaksIntoTheOpenMovie)
{
    VoiceoverFacet(session()).editVoiceover(std::nullopt);
    const QPointer<VoiceoverSheet> before = shownSheet<VoiceoverSheet>();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->scriptEditor()->toPlainText(), QStringLiteral("Text vom ersten Film"));

    QCoro::waitFor(session().open(second));
    const QString movie = ProjectPackage::recordingURLInPackage(second);
    ASSERT_EQ(session().url(), movie);
    ASSERT_TRUE(spinUntil([&] { return !before || !before->isVisible(); }));

    VoiceoverFacet(session()).editVoiceover(std::nullopt);
    const QPointer<VoiceoverSheet> sheet = shownSheet<VoiceoverSheet>();
    ASSERT_TRUE(sheet && sheet != before);
    EXPECT_EQ(sheet->scriptEditor()->toPlainText(), QStringLiteral("Text vom zweiten Film"));
    ASSERT_TRUE(spinUntil([&] {
        sheet->sync();
        return sheet->generateButton()->isEnabled();
    }));
    sheet->generateButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !sheet || !sheet->isVisible(); }, 60000));

    const QList<VoiceoverClip> clips = session().project().voiceovers.value_or(QList<VoiceoverClip>());
    ASSERT_EQ(clips.size(), 1);
    EXPECT_EQ(clips[0].script, QStringLiteral("Text vom zweiten Film"));
    EXPECT_TRUE(QFile::exists(clips[0].audioURL(movie)));
    std::optional<SaveBaseline> baseline;
    const EditingProject firstSaved =
        ProjectMetadata::load(ProjectPackage::recordingURLInPackage(first), baseline);
    EXPECT_TRUE(firstSaved.voiceovers.value_or(QList<VoiceoverClip>()).isEmpty());
}

} // namespace
} // namespace vido::test
