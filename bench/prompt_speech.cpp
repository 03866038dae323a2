// Speech following, measured in the same run as its references:
// - 300 English words spoken by libespeak-ng (its word events give when each
//   word was said), played in real time through PocketSphinx into the real
//   teleprompter: the delay from the recogniser's result that made a word
//   usable to `word` passing it (median, p95 ≤ 16 ms), beside that result's
//   own time from the word's end in the audio; the real-time factor (process
//   CPU time ÷ audio, ≤ 0.1; run under `taskset -c N` for one core); the words
//   reached (≥ 95 %).
// - `layoutLines` of a 2 MiB script beside QTextLayout breaking the same
//   text in the same font and width: ≤ 1×.
//   QT_QPA_PLATFORM=offscreen bench_prompt_speech
#include "BestOf.h"
#include "platform/capture/MonotonicClock.h"
#include "platform/speech/PocketSphinxRecognizer.h"
#include "platform/tts/EspeakSynthesizer.h"
#include "support/media/MediaFixtures.h"
#include "teleprompter/LocalPromptSpeech.h"
#include "teleprompter/PromptLayout.h"
#include "teleprompter/PrompterFixture.h"
#include "teleprompter/ScriptFollower.h"
#include "teleprompter/ui/PromptScreen.h"
#include "teleprompter/ui/PromptWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <thread>
#include <time.h>

using namespace vido;
using Clock = std::chrono::steady_clock;

namespace {

const QString promptBenchScript = QStringLiteral(
    "Welcome to this short tour of the new editor. First open the library window and pick the recording you made "
    "this morning. The editor shows the picture at the top and the timeline along the bottom edge. Press the space "
    "bar to play the take and press it again to pause. Drag the playhead to any moment you want to look at more "
    "closely. To remove a slow part, select it on the timeline and press the delete key. The cut closes the gap at "
    "once, and you can always undo it from the edit menu. Next we add a zoom. Move the playhead to the place where "
    "the mouse opens a menu, then press the letter z. A blue block appears on the zoom row. Drag its edges to make "
    "it longer or shorter, and drag the block itself to move it. Now look at the sound. The audio inspector on the "
    "right lets you lower the background music while someone speaks. Turn on the option for speech and listen to "
    "the result. If a word is hard to hear, raise the voice level a little. When the take looks and sounds right, "
    "open the export window. Choose the size of the movie, the frame rate and the folder where it should be saved. "
    "The export runs in the background, so you can keep working on the next project. A small badge shows how far "
    "it has come. When it is done, the finished movie opens in the file manager. Share it with your team, or "
    "upload it to your video page. That is all for today. Thank you for watching, and see you in the next lesson "
    "about captions and chapters. Before you go, remember to save your project under a clear name, and keep the "
    "original recording in a safe place until the finished movie has been checked by a colleague.");

// The script spoken by libespeak-ng at 22,050 Hz: its samples at 16 kHz,
// its word events, and the second at which each of the script's words (as the
// follower counts them) begins.
struct SpokenScript {
    std::vector<int16_t> samples;
    size_t events = 0;
    std::vector<double> wordStarts;
};

SpokenScript speakScript(const QString& dir)
{
    tts::EspeakSynthesizer synthesizer;
    QByteArray pcm;
    std::vector<std::pair<qsizetype, double>> starts; // text offset, second
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    synthesizer.write({.text = promptBenchScript, .voiceID = QStringLiteral("gmw/en-US")},
                      {.buffer =
                           [&](const tts::AudioBuffer& buffer) {
                               const std::lock_guard held(lock);
                               if (buffer.samples.isEmpty())
                                   done = true;
                               pcm.append(buffer.samples);
                               ended.notify_all();
                           },
                       .markers =
                           [&](const QList<tts::WordMarker>& markers) {
                               const std::lock_guard held(lock);
                               for (const tts::WordMarker& marker : markers)
                                   starts.emplace_back(marker.location, double(marker.byteOffset) / 2 / 22050);
                           }});
    {
        std::unique_lock held(lock);
        ended.wait(held, [&] { return done; });
    }
    // A second of silence either side, resampled by ffmpeg.
    QFile raw(dir + QStringLiteral("/speech.raw"));
    raw.open(QIODevice::WriteOnly);
    raw.write(pcm);
    raw.close();
    const QString resampled = dir + QStringLiteral("/speech16k.raw");
    test::runFfmpeg({"-f", "s16le", "-ar", "22050", "-ac", "1", "-i", raw.fileName(), "-af",
                     "adelay=1000:all=1,apad=pad_dur=1", "-ar", "16000", "-f", "s16le", resampled});
    QFile in(resampled);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    SpokenScript spoken;
    spoken.samples.resize(size_t(bytes.size()) / 2);
    std::memcpy(spoken.samples.data(), bytes.constData(), spoken.samples.size() * 2);
    // espeak-ng has fewer word events than the follower has words (it reads
    // some as one): each word begins with the last event at or before it.
    spoken.events = starts.size();
    std::sort(starts.begin(), starts.end());
    qsizetype at = 0;
    for (const QString& token : ScriptFollower::tokens(promptBenchScript)) {
        at = promptBenchScript.indexOf(token, at);
        const auto event = std::upper_bound(starts.begin(), starts.end(), std::pair(at, 1e300));
        spoken.wordStarts.push_back((event == starts.begin() ? 0.0 : std::prev(event)->second) + 1);
        at += token.size();
    }
    return spoken;
}

// A microphone that hears the samples at the pace they were spoken.
class PacedMicrophone final : public LocalPromptSpeech::Microphone {
public:
    PacedMicrophone(const std::vector<int16_t>& samples, Clock::time_point& began, LocalPromptSpeech::Samples deliver,
                    std::atomic<bool>& done)
        : thread_([&samples, &began, deliver = std::move(deliver), &done, this] {
              began = Clock::now();
              for (size_t at = 0; at < samples.size() && !stopping_; at += LocalPromptSpeech::bufferFrames) {
                  const size_t end = std::min(at + LocalPromptSpeech::bufferFrames, samples.size());
                  std::this_thread::sleep_until(began + std::chrono::microseconds(int64_t(end) * 1000000 / 16000));
                  deliver(std::vector<int16_t>(samples.begin() + ptrdiff_t(at), samples.begin() + ptrdiff_t(end)));
              }
              done = true;
          })
    {
    }
    ~PacedMicrophone() override
    {
        stopping_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

// The recogniser, noting when each of its results was made.
class TimedRecognizer final : public speech::StreamingRecognizer {
public:
    bool available(const QString& language) const override { return inner_.available(language); }
    std::unique_ptr<speech::SpeechStream> open(const QString& language, const QString& script,
                                               speech::SpeechStream::Heard heard) override
    {
        return inner_.open(language, script, [this, heard = std::move(heard)](const QString& text, bool isFinal) {
            {
                const std::lock_guard held(lock_);
                made_.push_back(Clock::now());
            }
            heard(text, isFinal);
        });
    }
    // When the oldest result not yet taken was made; results arrive in order.
    Clock::time_point take()
    {
        const std::lock_guard held(lock_);
        const Clock::time_point made = made_.front();
        made_.pop_front();
        return made;
    }

private:
    speech::PocketSphinxRecognizer inner_;
    std::mutex lock_;
    std::deque<Clock::time_point> made_;
};

// The speech service, measuring each result's way into the teleprompter.
class TimedSpeech final : public PromptSpeech {
public:
    TimedSpeech(LocalPromptSpeech& inner, TimedRecognizer& recognizer, const Clock::time_point& began,
                const std::vector<double>& wordStarts)
        : inner_(inner), recognizer_(recognizer), began_(began), wordStarts_(wordStarts)
    {
    }
    Teleprompter* prompt = nullptr;
    std::vector<double> delays;      // result made → word passed, ms
    std::vector<double> resultTimes; // the word's end in the audio → result made, ms

    void start(const QString& language, const QString& script, Result result, Failed failed) override
    {
        inner_.start(
            language, script,
            [this, result = std::move(result)](const QString& text, bool isFinal, bool newUtterance) {
                const Clock::time_point made = recognizer_.take();
                const int before = prompt->word();
                result(text, isFinal, newUtterance);
                const int after = prompt->word();
                if (after <= before)
                    return;
                const Clock::time_point passed = Clock::now();
                for (int word = before; word < after; ++word) {
                    delays.push_back(std::chrono::duration<double, std::milli>(passed - made).count());
                    // A word ends where the next begins.
                    if (size_t(word) + 1 < wordStarts_.size()) {
                        const auto end = began_ + std::chrono::microseconds(int64_t(wordStarts_[size_t(word) + 1] * 1e6));
                        resultTimes.push_back(std::chrono::duration<double, std::milli>(made - end).count());
                    }
                }
            },
            std::move(failed));
    }
    void stop() override { inner_.stop(); }

private:
    LocalPromptSpeech& inner_;
    TimedRecognizer& recognizer_;
    const Clock::time_point& began_;
    const std::vector<double>& wordStarts_;
};

// The event loop as the application runs it, so each result is taken as soon
// as it is posted (QTest::qWaitFor sleeps 10 ms between its passes), until
// `done` holds or `ms` have passed.
bool runEventsUntil(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(50);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

double cpuSeconds() { return double(clockNanoseconds(CLOCK_PROCESS_CPUTIME_ID)) / 1e9; }

void followingFigures(const QString& dir)
{
    const SpokenScript spoken = speakScript(dir);
    const double audio = double(spoken.samples.size()) / 16000;
    TimedRecognizer recognizer;
    Clock::time_point began = Clock::now();
    std::atomic<bool> heardAll = false;
    LocalPromptSpeech local({
        .recognizer = recognizer,
        .microphoneAccess = [] { return true; },
        .openMicrophone = [&](LocalPromptSpeech::Samples samples,
                              std::function<void()>) -> std::unique_ptr<LocalPromptSpeech::Microphone> {
            return std::make_unique<PacedMicrophone>(spoken.samples, began, std::move(samples), heardAll);
        },
    });
    TimedSpeech speech(local, recognizer, began, spoken.wordStarts);
    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.filePath(QStringLiteral("settings.json")));
    FakeHotKeys keys;
    RecordingShortcut shortcuts(keys, settings);
    RecorderPhase phase = RecorderPhase::ready;
    Teleprompter prompt(PromptWindow::services(settings, shortcuts, [&phase] { return phase; }, &speech,
                                               QStringLiteral("en-US")));
    speech.prompt = &prompt;
    prompt.setMode(PromptMode::voice);
    prompt.beginTake(Prompter::script(promptBenchScript));
    const int words = int(prompt.follower().words.size());
    const double cpuBefore = cpuSeconds();
    phase = RecorderPhase::recording;
    prompt.recorderStateChanged(phase, std::nullopt, true);
    if (!runEventsUntil([&] { return heardAll.load(); }, int(audio * 1000) + 60000))
        std::fprintf(stderr, "The reading did not end in time\n");
    // The last utterance ends in the trailing silence.
    runEventsUntil([] { return false; }, 1500);
    const double cpu = cpuSeconds() - cpuBefore;
    prompt.recorderStateChanged(RecorderPhase::ready, std::nullopt, true);

    const double p95 = percentile(speech.delays, 0.95);
    // The word under way; past the last one all are reached.
    const int reachedWords = std::min(prompt.word() + 1, words);
    const double reached = 100.0 * reachedWords / words;
    std::printf("%d words (%zu spoken with word events), %.1f s of audio, %zu words passed by a result\n", words,
                spoken.events, audio, speech.delays.size());
    std::printf("result → word passed: median %.3f ms, p95 %.3f ms: %s ≤ 16 ms\n", percentile(speech.delays, 0.5),
                p95, p95 <= 16 ? "met" : "missed");
    std::printf("beside: word's end → result: median %.1f ms, p95 %.1f ms\n", percentile(speech.resultTimes, 0.5),
                percentile(speech.resultTimes, 0.95));
    std::printf("real-time factor %.4f (%.2f s CPU): %s ≤ 0.1\n", cpu / audio, cpu, cpu / audio <= 0.1 ? "met" : "missed");
    std::printf("words reached %d of %d (%.1f %%): %s ≥ 95 %%\n", reachedWords, words, reached,
                reached >= 95 ? "met" : "missed");
}

void layoutFigure()
{
    QString text;
    while (text.size() < 2 * 1024 * 1024)
        text += promptBenchScript + u'\n';
    text.truncate(2 * 1024 * 1024);
    constexpr double size = 34;
    constexpr double width = 452;
    const QFont font = promptFont(size);
    const QFontMetricsF metrics(font);
    int ours = 0;
    const double layout = bestOf(3, [&] {
        ours = int(PromptLayout::layoutLines(text, [&](const QString& line) { return metrics.horizontalAdvance(line); },
                                             width)
                       .size());
    });
    int theirs = 0;
    const double reference = bestOf(3, [&] {
        theirs = 0;
        for (const QString& paragraph : text.split(u'\n')) {
            QTextLayout lines(paragraph, font);
            lines.beginLayout();
            for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
                line.setLineWidth(width);
                ++theirs;
            }
            lines.endLayout();
        }
    });
    std::printf("layoutLines 2 MiB: %.1f ms (%d lines), QTextLayout %.1f ms (%d lines): %.2f×, %s ≤ 1×\n",
                layout * 1000, ours, reference * 1000, theirs, layout / reference,
                layout <= reference ? "met" : "missed");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    layoutFigure();
    followingFigures(dir.path());
    return 0;
}
