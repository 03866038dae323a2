// The transcript panel on an hour-long project's 20,000 words, on a private
// display: its first paint, a scroll over the whole word list page by page
// and the latency of Return in the search, beside a bare widget painting the
// same texts in the same rectangles in this run. Targets: first paint at most
// 100 ms, at least 60 fps and at most 1.5 × the bare widget's frame time.
// Then filler detection of the words with 120,000 levels, at most 20 ms,
// printed beside ffmpeg decoding an hour of audio to nothing.
#include "BestOf.h"
#include "HourLongProject.h"
#include "ShownWidget.h"
#include "editor/session/EditorSession.h"
#include "platform/settings/SettingsStore.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/fillers/FillerWords.h"
#include "speech/session/TranscriptFacet.h"
#include "speech/transcript/EditorTranscript.h"
#include "speech/ui/TranscriptPanel.h"
#include "speech/ui/TranscriptWordList.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

using namespace vido;

namespace {

using Clock = std::chrono::steady_clock;

// The texts of one frame in their rectangles, painted plainly.
struct BareFrame : QWidget {
    QList<std::pair<QRectF, QString>> chips;
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(Theme::TypeScale::body.font());
        painter.setPen(Theme::textPrimary);
        for (const auto& [rect, text] : chips)
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath("settings.json"));
    EditorSessionServices services;
    services.settings = &settings;
    EditorSession session(std::move(services));
    session.setUrl(QStringLiteral("/bench/Hour.btlive/recording.mp4"));
    session.setDuration(3600);
    session.setAudioTrackCount(1);
    session.setProject(bench::hourLongProject());
    TranscriptFacet(session).setShowingTranscript(true);
    const QList<TranscriptWord> words = *session.project().transcript;
    EditorTranscript transcript(session, settings);

    // The panel opens in the editor window, which is on the screen already.
    BareFrame window;
    window.chips.append({QRectF(0, 0, 100, 20), words.first().text()});
    window.resize(280, 1000);
    bench::showExposed(window);
    window.repaint();

    const auto firstStart = Clock::now();
    TranscriptPanel& panel = *new TranscriptPanel(transcript, &window);
    panel.resize(280, 1000);
    panel.show();
    panel.repaint();
    const double firstPaint = msSince(firstStart);
    TranscriptWordList& list = *panel.wordList();
    QWidget* viewport = list.viewport();

    // Page by page over the whole list, keeping each frame's chips for the bare widget.
    std::vector<double> frames;
    QList<QList<std::pair<QRectF, QString>>> seen;
    QScrollBar* bar = list.verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep() / 2) {
        const auto start = Clock::now();
        bar->setValue(value);
        viewport->repaint();
        frames.push_back(msSince(start));
        QList<std::pair<QRectF, QString>> chips;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QRectF rect = list.chipRect(i);
            if (!rect.isEmpty() && rect.bottom() >= 0 && rect.top() <= viewport->height())
                chips.append({rect, words[i].text()});
        }
        seen.append(chips);
    }
    BareFrame bare;
    bare.resize(viewport->size());
    bench::showExposed(bare);
    std::vector<double> bareFrames;
    for (const auto& chips : seen) {
        const auto start = Clock::now();
        bare.chips = chips;
        bare.repaint();
        bareFrames.push_back(msSince(start));
    }
    const double frame = percentile(frames, 0.5);
    const double bareFrame = percentile(bareFrames, 0.5);

    transcript.setQuery(words[words.size() * 3 / 4].text());
    const double search = medianMs(9, [&](int) {
        transcript.findNext();
        viewport->repaint();
    });

    QList<float> levels(120000, 0.001f);
    for (qsizetype i = 0; i < levels.size(); i += 97)
        for (qsizetype k = i; k < std::min(i + 6, levels.size()); ++k)
            levels[k] = 0.05f;
    const FillerLexicon english = FillerLexicon::defaults("en");
    const double detection = medianMs(9, [&](int) {
        FillerWords::suggestions(words, english.pure, english.ambiguous, "en-US");
        FillerWords::audioSuggestions(levels, words, 0.03);
    });
    const double decode = bestOf(1, [] {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                "sine=frequency=440:sample_rate=48000:duration=3600", "-c:a", "aac", "-f", "null", "-"});
        ffmpeg.waitForFinished(-1);
    });

    std::printf("Erstes Zeichnen des Transkripts: %.1f ms (Ziel ≤ 100 ms)\n", firstPaint);
    std::printf("Bild beim Blättern: %.2f ms, %.0f fps (Ziel ≥ 60), nacktes Widget %.2f ms, Verhältnis %.2f (Ziel ≤ 1,5)\n",
                frame, 1000.0 / frame, bareFrame, frame / bareFrame);
    std::printf("Suche mit Eingabetaste: %.2f ms\n", search);
    std::printf("Füllwortsuche, 20.000 Wörter und 120.000 Pegel: %.2f ms (Ziel ≤ 20 ms); ffmpeg, eine Stunde Ton: %.0f ms\n",
                detection, decode * 1000);
    const bool met = firstPaint <= 100 && 1000.0 / frame >= 60 && frame <= 1.5 * bareFrame && detection <= 20;
    return met ? 0 : 1;
}
