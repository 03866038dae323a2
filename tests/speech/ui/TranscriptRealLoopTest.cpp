#include "commands/CommandRegistry.h"
#include "commands/ui/PlainKeyFilter.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "support/media/MediaFixtures.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "speech/transcript/EditorTranscript.h"
#include "speech/ui/TranscriptCommands.h"
#include "speech/ui/TranscriptPanel.h"
#include "speech/ui/TranscriptWordList.h"
#include "store/ProjectSave.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// The editor window's view with the transcript panel as main.cpp puts them
// together, on a package whose ten words "Wort0" … "Wort9" lie half a second
// apart; clicks, keys and the toolbar's undo go through the event loop.
TEST(TranscriptRealLoop, AClickAShiftClickBackspaceAndUndoInTheEditorWindow)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Take.btlive"));
    ASSERT_TRUE(QDir().mkpath(package));
    const QString recording = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::barcode60), recording));
    EditingProject transcribed;
    QList<TranscriptWord> words;
    for (int i = 0; i < 10; ++i)
        words.append(TranscriptWord::recognized(QStringLiteral("Wort%1").arg(i), {i * 0.5, i * 0.5 + 0.4}, 0.9, 0));
    transcribed.transcript = words;
    transcribed.transcriptLanguage = QStringLiteral("en-US");
    ProjectMetadata::save(transcribed, recording);

    EditorSessionServices services;
    services.chaptersAvailable = false;
    SessionRig rig(services);
    EditorSession& session = *rig;
    QCoro::waitFor(session.open(package));
    ASSERT_EQ(session.project().transcript.value_or(QList<TranscriptWord>()).size(), 10);

    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, session);
    EditorTranscript transcript(session, settings);
    CommandRegistry registry;
    registerEditorCommands(registry, session, preview, [](WindowId) {});
    registerTranscriptCommands(registry, transcript);
    PlainKeyFilter keys(registry);
    qApp->installEventFilter(&keys);
    EditorWindowServices windowServices;
    windowServices.parts.transcript = [&transcript](EditorSession&, QWidget* parent) -> QWidget* {
        return new TranscriptPanel(transcript, parent);
    };
    windowServices.parts.commands = &registry;
    QWidget window;
    auto* view = new EditorView(session, preview, std::move(windowServices), &window);
    window.resize(1360, 850);
    view->resize(1360, 850);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TranscriptFacet(session).setShowingTranscript(true);

    TranscriptWordList* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list = window.findChild<TranscriptWordList*>();
        return list && list->isVisible() && !list->chipRect(9).isEmpty();
    }));
    const auto click = [&](int index, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->chipRect(index).center().toPoint());
    };
    const auto chosen = [&] {
        QList<int> indices;
        for (int i = 0; i < words.size(); ++i)
            if (transcript.selected().contains(words[i].id))
                indices.append(i);
        return indices;
    };

    click(2, Qt::NoModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen() == QList<int>{2}; }));
    EXPECT_EQ(rig.player->seeks.value(rig.player->seeks.size() - 1), 1.0);
    click(4, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen() == (QList<int>{2, 3, 4}); }));

    QTest::keyClick(list->viewport(), Qt::Key_Backspace);
    const QList<CutRange> cuts = session.project().cuts.value_or(QList<CutRange>());
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_DOUBLE_EQ(cuts[0].start, 1.0);
    EXPECT_DOUBLE_EQ(cuts[0].end, 2.4);
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_TRUE(transcript.look(words[3]).cut);

    QAbstractButton* undo = nullptr;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->accessibleName() == QStringLiteral("Rückgängig") && button->isVisible())
            undo = button;
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return undo->isEnabled(); }));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(session.project().cuts.value_or(QList<CutRange>()).isEmpty());
    EXPECT_FALSE(transcript.look(words[3]).cut);
}

} // namespace
} // namespace vido::test
