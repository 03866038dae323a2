#include "editor/timeline/TimelineSuggestions.h"

#include "audio/session/AudioAnalysisPart.h"
#include "editor/session/SessionFixture.h"
#include "model/EditingProject.h"
#include "speech/session/TranscriptPart.h"
#include "privacy/session/PrivacyFacet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

InputRecording typedKeys(double from, double to)
{
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::all;
    for (double t = from; t <= to; t += 1) {
        RecordedInputEvent event;
        event.seconds = t;
        event.kind = RecordedInputEvent::Kind::keyDown;
        event.code = 0;
        input.events.append(event);
    }
    return input;
}

struct SuggestionsRig {
    SessionRig rig;
    EditorSession& session = *rig;
    std::unique_ptr<TimelineSuggestions> button;

    explicit SuggestionsRig(const EditingProject& project = {}, double duration = 30)
    {
        session.setUrl(QStringLiteral("/nowhere/a.mp4"));
        session.setDuration(duration);
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        button = std::make_unique<TimelineSuggestions>(session);
        button->show();
        QTest::qWait(1);
    }
    QStringList shownTexts()
    {
        QStringList texts;
        for (QLabel* label : button->popover()->findChildren<QLabel*>())
            if (label->isVisible())
                texts.append(label->text());
        for (QAbstractButton* b : button->popover()->findChildren<QAbstractButton*>())
            if (b->isVisible())
                texts.append(b->text());
        return texts;
    }
    QList<QPushButton*> actions(const QString& text)
    {
        QList<QPushButton*> found;
        for (QPushButton* b : button->popover()->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == text)
                found.append(b);
        return found;
    }
    void sync() { QTest::qWait(1); }
};

AudioOverview pausesAt(QList<AudioOverview::Pause> pauses)
{
    AudioOverview overview;
    overview.pauses = std::move(pauses);
    return overview;
}

} // namespace

TEST(TimelineSuggestions, NothingToSuggest)
{
    SuggestionsRig rig;
    EXPECT_EQ(rig.button->text(), QStringLiteral("Vorschläge prüfen · 0"));
    rig.button->click();
    EXPECT_TRUE(rig.button->popover()->isVisible());
    EXPECT_EQ(rig.shownTexts(), (QStringList{QStringLiteral("Vorschläge prüfen"), QStringLiteral("Keine offenen Vorschläge.")}));
    EXPECT_LE(rig.button->popover()->height(), 420);
}

TEST(TimelineSuggestions, PausesAreRemovedOneByOneButNotTheLastExport)
{
    EditingProject project;
    project.inPoint = 2;
    project.outPoint = 12;
    SuggestionsRig rig(project);
    AudioAnalysisFacet(rig.session).analysis().setAudioOverview(pausesAt({{2, 3}, {5, 6}, {20, 21}}));
    rig.sync();
    EXPECT_EQ(rig.button->total(), 2) << "the pause past the out point is not exported";
    rig.button->click();
    ASSERT_EQ(rig.actions(QStringLiteral("Entfernen")).size(), 2);
    rig.actions(QStringLiteral("Entfernen")).first()->click();
    rig.sync();
    rig.sync();
    EXPECT_EQ(rig.button->total(), 1);
    EXPECT_EQ(rig.actions(QStringLiteral("Entfernen")).size(), 1);

    EditingProject narrow;
    narrow.inPoint = 5;
    narrow.outPoint = 6;
    SuggestionsRig last(narrow);
    AudioAnalysisFacet(last.session).analysis().setAudioOverview(pausesAt({{5, 6}}));
    last.sync();
    last.button->click();
    last.actions(QStringLiteral("Entfernen")).first()->click();
    last.sync();
    EXPECT_EQ(last.session.status(), QStringLiteral("Mindestens ein Abschnitt muss im Export bleiben."));
    EXPECT_EQ(last.button->total(), 1) << "the pause stays";
}

TEST(TimelineSuggestions, LongListsScrollWithinTheLimit)
{
    SuggestionsRig rig;
    QList<AudioOverview::Pause> pauses;
    for (int i = 0; i < 14; ++i)
        pauses.append({i * 2.0 + 0.5, i * 2.0 + 1});
    AudioAnalysisFacet(rig.session).analysis().setAudioOverview(pausesAt(pauses));
    rig.sync();
    rig.button->click();
    EXPECT_EQ(rig.actions(QStringLiteral("Entfernen")).size(), 14);
    EXPECT_LE(rig.button->popover()->height(), 420);
    auto* scroll = rig.button->popover()->findChild<QScrollArea*>();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(scroll->viewport()->width(), 326) << "the content keeps its width beside the scroll bar";
}

TEST(TimelineSuggestions, FillersInsideCutsAreNeitherListedNorCounted)
{
    EditingProject project;
    project.cuts = QList<CutRange>{{Uuid::create(), 4, 6}};
    SuggestionsRig rig(project);
    TranscriptFacet(rig.session).transcript().setFillerSuggestions({{QStringLiteral("äh"), {1, 1.4}}, {QStringLiteral("ähm"), {5, 5.5}}});
    rig.sync();
    EXPECT_EQ(rig.button->total(), 1);
    rig.button->click();
    EXPECT_TRUE(rig.shownTexts().contains(QStringLiteral("Füllwörter")));
    for (QToolButton* play : rig.button->popover()->findChildren<QToolButton*>())
        if (play->isVisible())
            play->click();
    EXPECT_EQ(rig.rig.player->rangePreviews, (QList<std::pair<double, double>>{{1, 1.4}}));
}

TEST(TimelineSuggestions, TypingPassagesFollowTheLatestEdit)
{
    EditingProject project;
    project.input = typedKeys(10, 20);
    SuggestionsRig rig(project);
    ASSERT_TRUE(spinUntil([&] { return rig.button->typing().size() == 1; }));
    EXPECT_EQ(rig.button->total(), 1);

    // Several edits in a row: only the last one's result is shown.
    const int runs = rig.button->typingRuns();
    EditingProject without = project;
    without.input = typedKeys(10, 12);
    for (int i = 0; i < 3; ++i) {
        rig.session.setProject(i % 2 ? project : without);
        rig.sync();
    }
    EXPECT_EQ(rig.button->typingRuns(), runs + 3);
    QTest::qWait(100);
    EXPECT_TRUE(spinUntil([&] { return rig.button->typing().isEmpty(); }));

    rig.session.setProject(project);
    ASSERT_TRUE(spinUntil([&] { return rig.button->typing().size() == 1; }));
    rig.button->click();
    rig.actions(QStringLiteral("Tempo anwenden")).first()->click();
    rig.sync();
    ASSERT_TRUE(rig.session.project().speed);
    EXPECT_EQ(rig.session.project().speed->size(), 1);
    EXPECT_TRUE(spinUntil([&] { return rig.button->typing().isEmpty(); })) << "an applied passage is not proposed again";
}

TEST(TimelineSuggestions, ThePrivacyEntryClosesAndAsksForTheReviewOnce)
{
    EditingProject project;
    project.privacyReview = PrivacyReview{.suggestions = QList<PrivacyFinding>(2)};
    SuggestionsRig rig(project);
    EXPECT_EQ(rig.button->total(), 2);
    rig.button->click();
    const QList<QPushButton*> privacy = rig.actions(QStringLiteral("Datenschutz prüfen (2)"));
    ASSERT_EQ(privacy.size(), 1);
    const int before = PrivacyFacet(rig.session).showPrivacyRequest();
    privacy.first()->click();
    EXPECT_FALSE(rig.button->popover()->isVisible());
    EXPECT_EQ(PrivacyFacet(rig.session).showPrivacyRequest(), before + 1);
}
