#include "editor/inspectors/AudioInspector.h"

#include "audio/session/MusicFacet.h"
#include "audio/session/MusicPart.h"
#include "audio/workshop/AudioLegacyFlowControl.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "editor/inspectors/AudioTrackPanel.h"
#include "editor/inspectors/BackgroundMusicSection.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/inspectors/InspectorTabs.h"
#include "speech/session/TranscriptFacet.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/Symbols.h"
#include "voiceover/session/VoiceoverFacet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::ZoomRig;

EditingProject withMusic(QString title = QStringLiteral("Sommerwind"))
{
    EditingProject project;
    BackgroundMusic music;
    music.filename = QStringLiteral("music-A.mp3");
    music.title = std::move(title);
    music.ducking = true;
    project.music = music;
    return project;
}

// The audio tab on a rig with `tracks` audio tracks, shown and settled.
struct AudioTab {
    ZoomRig rig;
    AudioInspector view;

    explicit AudioTab(int tracks, const EditingProject& project = {})
        : rig(project)
        , view((rig.session.setAudioTrackCount(tracks), rig.session))
    {
        view.resize(312, 1200);
        view.show();
        settle();
    }
    EditorSession& session() { return rig.session; }
    void settle() { QApplication::processEvents(); }
    AudioTrackPanel* panel(int i) { return view.trackPanels().value(i); }
    SliderRow* volume(int i) { return static_cast<SliderRow*>(panel(i)->volumeForm()->control(0)); }
    QAbstractButton* option(int i, int index)
    {
        return static_cast<QAbstractButton*>(panel(i)->optionsForm()->control(index));
    }
    // Inside the closed "Mehr Optionen" block: shown as far as the form goes.
    bool optionShown(int i, int index) { return !panel(i)->optionsForm()->row(index)->isHidden(); }
    InspectorForm* music() { return view.musicSection()->settings(); }
    bool musicRowShown(int index) { return music()->row(index)->isVisible(); }
    QComboBox* speechPicker() { return static_cast<QComboBox*>(music()->control(2)); }
    // Sets a slider's value as a user's drag to that place does.
    void setSlider(SliderRow* row, double value)
    {
        DoubleSlider* slider = row->slider();
        const double fraction = (value - slider->minimum()) / (slider->maximum() - slider->minimum());
        test::dragSlider(slider, fraction, fraction, 1);
        settle();
    }
};

// Which panel's control an identifier's anchor leads to.
int anchoredPanel(const AudioTab& tab, const char* identifier)
{
    CommandAnchor* anchor = CommandAnchor::find(QString::fromLatin1(identifier));
    if (!anchor)
        return -1;
    for (AudioTrackPanel* panel : tab.view.trackPanels())
        if (panel->isAncestorOf(anchor))
            return panel->track();
    return -2;
}

TEST(AudioInspector, PanelsAndButtonsFollowTheTrackCount)
{
    struct Case {
        int tracks;
        QStringList titles;
    };
    for (const Case& c : QList<Case>{{0, {}}, {1, {"Tonspur 1"}}, {2, {"Tonspur 1", "Tonspur 2"}}}) {
        SCOPED_TRACE(c.tracks);
        AudioTab tab(c.tracks);
        QStringList titles;
        for (AudioTrackPanel* panel : tab.view.trackPanels())
            titles.append(panel->title()->text());
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(tab.view.noTrackText()->isVisible(), c.tracks == 0);
        EXPECT_EQ(tab.view.noTrackText()->text(), QStringLiteral("Dieses Video hat keine Tonspur."));
        EXPECT_EQ(tab.view.transcriptButton()->isVisible(), c.tracks > 0);
        EXPECT_TRUE(tab.view.workshopButton()->isVisible());
        for (const char* symbol : {"waveform.path", "waveform", "text.alignleft", "trash"})
            EXPECT_TRUE(hasSymbol(QString::fromLatin1(symbol))) << symbol;
        EXPECT_TRUE(tab.view.voiceoverButton()->isVisible());
        for (const char* identifier : {"audio.volume", "audio.voice"})
            EXPECT_EQ(anchoredPanel(tab, identifier), c.tracks ? 0 : -1) << identifier;
    }
    // The panels follow a change of the count, keeping the first.
    AudioTab tab(2);
    AudioTrackPanel* first = tab.panel(0);
    tab.session().setAudioTrackCount(1);
    tab.settle();
    ASSERT_EQ(tab.view.trackPanels().size(), 1);
    EXPECT_EQ(tab.panel(0), first);
}

TEST(AudioInspector, TheVolumeReachesOnlyTheTracksGain)
{
    AudioTrackEdits stored;
    stored.clipGainDB = -3;
    stored.regions = {AudioRegionEdit{}};
    stored.envelope = {GainPoint{}};
    stored.effects = {AudioEffect(GateEffect{})};
    EditingProject project;
    project.audioEdits = AudioEdits({{QStringLiteral("recording-0"), stored}});
    AudioTab tab(2, project);

    tab.setSlider(tab.volume(0), 2);
    EXPECT_EQ(tab.volume(0)->valueText(), QStringLiteral("200\u00A0%"));
    AudioTrackEdits expected = stored;
    expected.gain = 2;
    expected.enhanceVoice = false;
    EXPECT_EQ(tab.session().project().trackEdits(QStringLiteral("recording-0")), expected);
    EXPECT_EQ(tab.session().project().trackEdits(QStringLiteral("recording-1")).gain, 1);
    EXPECT_EQ(tab.session().undoStack().size(), 1);

    // A drag over thirty values is one undo step, and the undo shows at once.
    test::dragSlider(tab.volume(1)->slider(), 0.5, 0.1, 30);
    tab.settle();
    EXPECT_NEAR(tab.session().project().trackEdits(QStringLiteral("recording-1")).gain, 0.2, 0.05);
    EXPECT_EQ(tab.session().undoStack().size(), 2);
    tab.session().undo();
    tab.settle();
    EXPECT_EQ(tab.volume(1)->valueText(), QStringLiteral("100\u00A0%"));
}

TEST(AudioInspector, TheVoiceSwitchesKeepTheOtherSettings)
{
    EditingProject project;
    project.audio = QList<TrackSettings>{TrackSettings{0.5f, true, std::nullopt}, TrackSettings{1, false, std::nullopt}};
    AudioTab tab(2, project);
    EXPECT_TRUE(tab.optionShown(0, 0));
    EXPECT_TRUE(tab.option(0, 0)->isChecked());
    EXPECT_FALSE(tab.optionShown(1, 0)) << "never offered to switch on";
    EXPECT_EQ(tab.option(0, 1)->toolTip(),
              QStringLiteral("Dämpft leise Geräusche und gleicht laute und leise Sprachpegel an."));
    EXPECT_EQ(anchoredPanel(tab, "audio.noise"), 0);

    tab.option(0, 1)->click();
    tab.settle();
    EXPECT_EQ(AudioFacet(tab.session()).trackSettings(0), (TrackSettings{0.5f, true, true}));
    tab.option(0, 0)->click();
    tab.settle();
    EXPECT_EQ(AudioFacet(tab.session()).trackSettings(0), (TrackSettings{0.5f, false, true}));
    EXPECT_FALSE(tab.optionShown(0, 0));
}

TEST(AudioInspector, EntryButtonsAskTheSession)
{
    AudioTab tab(1);
    tab.view.workshopButton()->click();
    // The editor window opens it through the window registry.
    EXPECT_EQ(tab.session().requestedEditorWindow(), WindowId::audio);
    tab.view.voiceoverButton()->click();
    EXPECT_TRUE(VoiceoverFacet(tab.session()).showingVoiceover());
    EXPECT_FALSE(VoiceoverFacet(tab.session()).voiceoverSelection());
    tab.view.transcriptButton()->click();
    EXPECT_TRUE(TranscriptFacet(tab.session()).showingTranscript());
}

TEST(AudioInspector, DisabledStates)
{
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> set;
        bool workshop, voiceover, music;
    };
    const QList<Case> cases{
        {"open", [](EditorSession&) {}, true, true, true},
        {"no file", [](EditorSession& s) { s.setUrl(std::optional<QString>()); }, false, true, false},
        {"busy", [](EditorSession& s) { s.setBusy(true); }, true, false, false},
        {"placing", [](EditorSession& s) { s.setPlacement(Placement::crop()); }, true, false, true},
        {"updating music", [](EditorSession& s) { MusicFacet(s).music().setUpdatingMusic(true); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioTab tab(1, withMusic());
        c.set(tab.session());
        tab.settle();
        EXPECT_EQ(tab.view.workshopButton()->isEnabled(), c.workshop);
        EXPECT_EQ(tab.view.voiceoverButton()->isEnabled(), c.voiceover);
        EXPECT_EQ(tab.view.musicSection()->isEnabled(), c.music);
        EXPECT_EQ(tab.view.musicSection()->progress()->isVisible(), MusicFacet(tab.session()).updatingMusic());
        EXPECT_TRUE(tab.view.transcriptButton()->isEnabled());
    }
}

TEST(BackgroundMusicSection, ControlsFollowTheMusicAndTheTracks)
{
    struct Case {
        const char* name;
        int tracks;
        bool music;
        bool ducking;
        bool duckEnabled;
        QStringList picker; // empty: no picker
    };
    const QList<Case> cases{
        {"no music", 1, false, false, true, {}},
        {"one track", 1, true, true, true, {}},
        {"two tracks", 2, true, true, true, {"Tonspur 1", "Tonspur 2"}},
        {"two tracks, no ducking", 2, true, false, true, {}},
        {"no track", 0, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingProject project = c.music ? withMusic() : EditingProject();
        if (project.music)
            project.music->ducking = c.ducking;
        AudioTab tab(c.tracks, project);
        BackgroundMusicSection* section = tab.view.musicSection();
        EXPECT_EQ(section->importButton()->text(), c.music ? QStringLiteral("Ersetzen …") : QStringLiteral("Musik importieren …"));
        EXPECT_EQ(section->title()->isVisible(), c.music);
        EXPECT_EQ(section->removeButton()->isVisible(), c.music);
        EXPECT_EQ(section->removeButton()->accessibleName(), QStringLiteral("Hintergrundmusik entfernen"));
        EXPECT_FALSE(section->removeButton()->icon().isNull());
        EXPECT_EQ(tab.musicRowShown(0), c.music);
        EXPECT_EQ(tab.musicRowShown(1), c.music);
        EXPECT_EQ(tab.music()->control(1)->isEnabled(), c.duckEnabled);
        EXPECT_EQ(tab.musicRowShown(2), !c.picker.isEmpty());
        EXPECT_EQ(CommandAnchor::find(QStringLiteral("audio.speech")) != nullptr
                      && CommandAnchor::find(QStringLiteral("audio.speech"))->isVisible(),
                  !c.picker.isEmpty());
        if (!c.picker.isEmpty()) {
            QStringList options;
            for (int i = 0; i < tab.speechPicker()->count(); ++i)
                options.append(tab.speechPicker()->itemText(i));
            EXPECT_EQ(options, c.picker);
        }
    }
}

TEST(BackgroundMusicSection, VolumeDuckingAndRemovalAreUndoableEdits)
{
    AudioTab tab(2, withMusic(QStringLiteral("Ein sehr langer Titel eines Musikstücks, der nie in eine Zeile passt, "
                                        "auch nicht in eine breite Spalte des Inspektors")));
    MiddleElidedLabel* title = tab.view.musicSection()->title();
    EXPECT_NE(title->text(), title->fullText());
    EXPECT_TRUE(title->text().contains(QChar(0x2026)));
    EXPECT_FALSE(title->text().contains(QLatin1Char('\n')));

    test::dragSlider(static_cast<SliderRow*>(tab.music()->control(0))->slider(), 0.22, 0.6, 30);
    tab.settle();
    EXPECT_NEAR(tab.session().project().music->volume, 0.6, 0.03);
    EXPECT_EQ(tab.session().undoStack().size(), 1);

    static_cast<QAbstractButton*>(tab.music()->control(1))->click();
    tab.settle();
    EXPECT_FALSE(tab.session().project().music->ducking);
    EXPECT_FALSE(tab.musicRowShown(2));

    const BackgroundMusic before = *tab.session().project().music;
    tab.rig.player().refreshes.clear();
    tab.view.musicSection()->removeButton()->click();
    tab.settle();
    EXPECT_FALSE(tab.session().project().music);
    EXPECT_FALSE(tab.rig.player().refreshes.isEmpty());
    EXPECT_EQ(tab.view.musicSection()->importButton()->text(), QStringLiteral("Musik importieren …"));
    EXPECT_EQ(tab.session().undoStack().size(), 3);
    tab.session().undo();
    tab.settle();
    ASSERT_TRUE(tab.session().project().music);
    EXPECT_EQ(*tab.session().project().music, before);
    EXPECT_TRUE(tab.view.musicSection()->title()->isVisible());
}

TEST(BackgroundMusicSection, ASpeechTrackRequestWaitsForTheSession)
{
    AudioTab tab(2, withMusic());
    QComboBox* picker = tab.speechPicker();
    ASSERT_TRUE(picker->isVisible());
    // No movie behind the rig: the measurement fails and nothing is stored.
    emit picker->activated(1);
    QTest::qWait(200);
    tab.settle();
    EXPECT_EQ(tab.session().project().music->speechTrack, 0);
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_FALSE(MusicFacet(tab.session()).updatingMusic());
}

TEST(AudioInspector, TheAudioTabIsRegistered)
{
    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    ASSERT_TRUE(tabs.contains(Inspector::audio));
    ZoomRig rig;
    QWidget parent;
    std::unique_ptr<QWidget> made(tabs.factory(Inspector::audio)(rig.session, {&parent}));
    EXPECT_TRUE(qobject_cast<AudioInspector*>(made.get()));
}

} // namespace
} // namespace vido
