#include "voiceover/ui/VoiceoverLane.h"
#include "voiceover/ui/VoiceoverSheet.h"

#include "editor/session/SessionEditFixture.h"
#include "voiceover/session/VoiceoverPart.h"
#include "support/ui/MisreadControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace vido::test {
namespace {

struct ListedVoices final : tts::SpeechSynthesizer {
    QList<tts::Voice> voices() override { return {{"gmw/de", "German", "de"}, {"gmw/en", "English", "en-gb"}}; }
    bool write(const tts::Utterance&, Callbacks) override { return false; }
    void stop() override {}
};

VoiceoverClip clip(double start, double length)
{
    return VoiceoverClip{.id = Uuid::create(), .audioID = Uuid::create(), .script = "Hallo", .start = start,
                         .length = length, .duration = length};
}

struct Lane : SessionEdits {
    Lane() { session.setDuration(100); }
    std::unique_ptr<VoiceoverLane> lane = std::make_unique<VoiceoverLane>(session);

    VoiceoverBlock* show(QList<VoiceoverClip> clips)
    {
        installChanged([&](EditingProject& p) { p.voiceovers = clips; });
        lane->resize(1000, 24);
        lane->setLaneGeometry(1000, 100, 24);
        lane->sync();
        return lane->blocks().value(0);
    }
    void drag(QWidget* part, int dx)
    {
        const QPoint from(part->width() / 2, part->height() / 2);
        QTest::mousePress(part, Qt::LeftButton, {}, from);
        // Scene positions as QTest gives them to the press and the release.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(dx, 0), from + QPoint(dx, 0),
                         part->mapToGlobal(from + QPoint(dx, 0)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(part, &move);
        QTest::mouseRelease(part, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }
    double start() const { return session.project().voiceovers->at(0).start; }
};

TEST_F(Lane, BlocksSitAtTheirTimeAndAreNeverNarrowerThanTenPoints)
{
    VoiceoverBlock* block = show({clip(20, 4), clip(50, 0.5)});
    EXPECT_EQ(block->geometry(), QRect(200, 0, 40, 24));
    EXPECT_EQ(lane->blocks()[1]->width(), 10);
    EXPECT_EQ(block->leftHandle()->width(), 5);
    EXPECT_EQ(block->leftHandle()->accessibleName(), "Voiceover-Anfang kürzen");
    EXPECT_EQ(block->toolTip(), "Hallo");
}

TEST_F(Lane, DragsAreClampedAndStoredAsOneStep)
{
    VoiceoverBlock* block = show({clip(20, 4)});
    drag(block->label(), -80);
    EXPECT_DOUBLE_EQ(start(), 12);
    EXPECT_EQ(session.undoStack().size(), 1);
    lane->sync();
    drag(lane->blocks()[0]->label(), -300);
    EXPECT_DOUBLE_EQ(start(), 0);
    lane->sync();
    drag(lane->blocks()[0]->label(), 2000);
    EXPECT_DOUBLE_EQ(start(), 96);
    lane->sync();
    drag(lane->blocks()[0]->rightHandle(), -20);
    EXPECT_DOUBLE_EQ(session.project().voiceovers->at(0).length, 2);
}

TEST_F(Lane, APressSeeksAndChangesNothing)
{
    VoiceoverBlock* block = show({clip(20, 4)});
    const EditingProject before = session.project();
    drag(block->label(), 2);
    EXPECT_EQ(rig.player->seeks.value(0, -1), 20);
    expectUntouched(before);
}

TEST_F(Lane, TheMenuEditsMovesAndDeletes)
{
    VoiceoverBlock* block = show({clip(20, 4)});
    const QList<QAction*> actions = block->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Skript bearbeiten …");
    session.setPosition(98);
    actions[1]->trigger();
    EXPECT_DOUBLE_EQ(start(), 96);
    actions[2]->trigger();
    EXPECT_TRUE(session.project().voiceovers->isEmpty());
    EXPECT_EQ(session.undoStack().size(), 2);
    actions[0]->trigger();
    EXPECT_TRUE(VoiceoverFacet(session).showingVoiceover());
}

struct Sheet : SessionEdits {
    std::unique_ptr<VoiceoverSheet> open()
    {
        auto sheet = std::make_unique<VoiceoverSheet>(session, std::make_shared<ListedVoices>());
        sheet->sync();
        return sheet;
    }
};

TEST_F(Sheet, NewVoiceoverRules)
{
    installChanged([](EditingProject& p) { p.splitPoints = QList<double>{1, 4, 10, 2}; });
    session.setPosition(1);
    auto sheet = open();
    EXPECT_EQ(sheet->width(), 560);
    EXPECT_EQ(sheet->generateButton()->text(), "Erzeugen");
    EXPECT_EQ(sheet->closeButton()->text(), "Schließen");
    EXPECT_EQ(sheet->voicePicker()->currentData().toString(), "gmw/de");
    EXPECT_FALSE(sheet->generateButton()->isEnabled()); // no script
    EXPECT_FALSE(sheet->previewButton()->isEnabled());
    sheet->scriptEditor()->setPlainText("Eins\nZwei\nDrei\nVier");
    sheet->sync();
    EXPECT_TRUE(sheet->generateButton()->isEnabled());
    sheet->markerToggle()->setChecked(true);
    sheet->sync();
    EXPECT_EQ(sheet->markerCount()->text(), "3 Schnittmarken verfügbar");
    EXPECT_FALSE(sheet->generateButton()->isEnabled());
    // Project settings are stored at once, each one step.
    EXPECT_TRUE(sheet->captionToggle()->isChecked());
    EXPECT_EQ(sheet->originalPicker()->currentText(), "Unverändert");
    sheet->originalPicker()->setCurrentIndex(1);
    emit sheet->originalPicker()->activated(1);
    EXPECT_EQ(session.project().voiceoverOriginal, VoiceoverOriginal::duck);
    sheet->captionToggle()->click();
    EXPECT_EQ(session.project().voiceoverCaptions, false);
    EXPECT_EQ(session.undoStack().size(), 2);
}

TEST_F(Sheet, EditingAClipAndEscape)
{
    VoiceoverClip edited = clip(3, 2);
    edited.settings = {.voiceID = "gmw/en", .rate = 0.3f, .pitch = 1.5f};
    installChanged([&](EditingProject& p) { p.voiceovers = QList<VoiceoverClip>{edited}; });
    SessionFacet(session).part<VoiceoverPart>().setVoiceoverSelection(edited.id);
    auto sheet = open();
    EXPECT_EQ(sheet->generateButton()->text(), "Neu erzeugen");
    EXPECT_EQ(sheet->scriptEditor()->toPlainText(), "Hallo");
    EXPECT_EQ(sheet->languagePicker()->currentData().toString(), "en-gb");
    EXPECT_FALSE(sheet->markerToggle()->isVisible() && sheet->isVisible());
    // With clips and no stored choice the captions read as off.
    EXPECT_FALSE(sheet->captionToggle()->isChecked());
    sheet->show();
    // Pickers read by their labels ("Sprache", not "Englisch"), the tempo as the rate it sets.
    EXPECT_EQ(misreadControls(sheet.get()), QStringList());
    QSlider* tempo = nullptr;
    for (auto* slider : sheet->findChildren<QSlider*>())
        if (slider->accessibleName() == "Tempo")
            tempo = slider;
    ASSERT_TRUE(tempo);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tempo)->text(QAccessible::Value), QLocale().toString(0.3, 'f', 2));
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
}

} // namespace
} // namespace vido::test
