#pragma once

#include "editor/session/SessionEditFixture.h"
#include "platform/settings/SettingsStore.h"
#include "speech/transcript/EditorTranscript.h"

#include <QTemporaryDir>

namespace vido::test {

// Thirty words "Wort0" … "Wort29", word i from i s to i + 0.8 s, in a
// thirty-second recording with two audio tracks; a cut covers word 4 whole
// and one only the end of word 6.
struct TranscriptPanelModel : SessionEdits {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    QList<TranscriptWord> words;
    std::unique_ptr<EditorTranscript> transcript;

    TranscriptPanelModel()
    {
        session.setDuration(30);
        session.setAudioTrackCount(2);
        for (int i = 0; i < 30; ++i)
            words.append(TranscriptWord::recognized(QStringLiteral("Wort%1").arg(i), {double(i), i + 0.8}, 0.9, 0));
        installChanged([&](EditingProject& project) {
            project.transcript = words;
            project.transcriptLanguage = QStringLiteral("de-DE");
            project.transcriptTrack = 0;
            project.cuts = QList<CutRange>{{Uuid::create(), 3.9, 5.0}, {Uuid::create(), 6.5, 7.0}};
        });
        transcript = std::make_unique<EditorTranscript>(session, settings);
    }

    QList<int> chosen() const
    {
        QList<int> indices;
        for (int i = 0; i < words.size(); ++i)
            if (transcript->selected().contains(words[i].id))
                indices.append(i);
        return indices;
    }

    void choose(const QList<int>& indices)
    {
        for (int i : indices)
            transcript->tapWord(i, false);
    }

    void expectCuts(const QList<std::pair<double, double>>& expected) const
    {
        const QList<CutRange> cuts = session.project().cuts.value_or(QList<CutRange>());
        ASSERT_EQ(cuts.size(), expected.size());
        for (qsizetype i = 0; i < cuts.size(); ++i) {
            EXPECT_NEAR(cuts[i].start, expected[i].first, 1e-9) << i;
            EXPECT_NEAR(cuts[i].end, expected[i].second, 1e-9) << i;
        }
    }
};

} // namespace vido::test
