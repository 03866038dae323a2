// The effect panel's charts on a one-hour project, on an X display:
// - the equaliser curve of eight steep cuts (16 sections) computed and painted
//   at 101 and 1,000 points, beside a bare widget painting a prepared
//   1,000-point polyline; target ≤ 2 ms a redraw at 1,000 points;
// - 200 handle moves, each one chain write through the session and the chart
//   shown and painted; target ≤ 4 ms of main thread a move;
// - one probe analysis of a 48 kHz stereo file through an equaliser,
//   compressor, de-esser and gate; target ≤ 10 ms;
// - ten seconds of playback with the panel open on a track's equaliser and
//   compressor, the playhead moved 60 times a second: the longest stall of
//   the main thread; target ≤ 16 ms.
//   bench_effect_charts   (see effect_charts.sh)
#include "BestOf.h"
#include "HourLongProject.h"
#include "HourOfAudio.h"
#include "QuietSession.h"
#include "ShownWidget.h"
#include "StallWatch.h"
#include "WorkshopBench.h"
#include "audio/effects/AudioEffectsPanel.h"
#include "audio/effects/EQChart.h"
#include "audio/effects/core/EQGeometry.h"
#include "audio/engine/analysis/AudioEffectAnalysis.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstdio>

using namespace vido;
using namespace vido::bench;

namespace {

using Band = AudioEffect::Equalizer::Band;
QList<Band> steepCuts()
{
    QList<Band> bands;
    const double frequencies[] = {40, 80, 120, 200, 6000, 9000, 12000, 16000};
    for (int i = 0; i < 8; ++i) {
        Band band;
        band.type = i < 4 ? Band::Shape::lowCut : Band::Shape::highCut;
        band.frequency = frequencies[i];
        band.steep = true;
        bands.push_back(band);
    }
    return bands;
}

QPainterPath path(const std::vector<QPointF>& points)
{
    QPainterPath line;
    if (points.empty())
        return line;
    line.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        line.lineTo(points[i]);
    return line;
}

// The curve computed from the bands and painted, at `points` points.
class CurveWidget : public QWidget {
public:
    QList<Band> bands;
    int points = 101;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawPath(path(EQGeometry::curve(bands, EQGeometry::curveRate, size(), points)));
    }
};

// A prepared polyline painted alone.
class BareLine : public QWidget {
public:
    QPainterPath line;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawPath(line);
    }
};

double redrawMs(QWidget& widget)
{
    return medianMs(200, [&](int) {
        widget.repaint();
        QGuiApplication::sync();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuietSession quiet;
    quiet.open(hourLongProject(), 3600);
    EditorSession& session = *quiet.session;
    const QSize chartSize(272, 160);

    CurveWidget curve;
    curve.bands = steepCuts();
    curve.setFixedSize(chartSize);
    showExposed(curve);
    BareLine bare;
    bare.line = path(EQGeometry::curve(curve.bands, EQGeometry::curveRate, chartSize, 1000));
    bare.setFixedSize(chartSize);
    showExposed(bare);
    const double bareMs = redrawMs(bare);
    for (int points : {101, 1000}) {
        curve.points = points;
        const double ms = redrawMs(curve);
        std::printf("curve at %4d points: %6.3f ms a redraw, bare 1,000-point line %6.3f ms (%.2f×)%s\n", points, ms,
                    bareMs, ms / bareMs, points == 1000 ? (ms <= 2 ? "; target ≤ 2 ms: yes" : "; target ≤ 2 ms: NO") : "");
    }

    // Handle moves: the chain written through the session, the chart shown again.
    AudioEffect equalizer(AudioEffect::kindOf<EqualizerEffect>);
    std::get<AudioEffect::Equalizer>(equalizer.parameters).bands = steepCuts();
    AudioFacet(session).setMasterChain({equalizer});
    EQChart chart({});
    chart.setFixedSize(chartSize);
    showExposed(chart);
    const Uuid moved = std::get<AudioEffect::Equalizer>(equalizer.parameters).bands[4].id;
    session.setEffectGestureActive(true);
    std::vector<double> moves;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        AudioEffect current = session.project().audioEdits->masterChain->front();
        auto& bands = std::get<AudioEffect::Equalizer>(current.parameters).bands;
        const QPointF to(chartSize.width() * (0.6 + 0.3 * (i % 50) / 50.0), chartSize.height() / 2.0);
        if (const auto dragged = EQGeometry::dragged(bands, moved, to, chartSize))
            bands = *dragged;
        AudioFacet(session).setMasterChain({current});
        chart.show(bands, moved, EQGeometry::curveRate, std::nullopt);
        chart.repaint();
        QGuiApplication::sync();
        moves.push_back(msSince(start));
    }
    session.setEffectGestureActive(false);
    const double moveMs = percentile(moves, 0.5);
    std::printf("handle move with the chain write: %6.3f ms (median of 200; target ≤ 4 ms: %s)\n", moveMs,
                moveMs <= 4 ? "yes" : "NO");

    // The probe: the chain's analysis at one time of a 48 kHz stereo file.
    QTemporaryDir folder;
    const QString file = folder.filePath("probe.caf");
    writeNoiseCaf(file, 48000 * 10);
    const QList<AudioEffect> chain{equalizer, AudioEffect(CompressorEffect{}),
                                   AudioEffect(DeEsserEffect{}), AudioEffect(GateEffect{})};
    const double probeMs = 1000 * bestOf(10, [&] { AudioEffectAnalysis::analyzeNow(file, chain, 5.0); });
    std::printf("probe analysis (EQ, compressor, de-esser, gate): %6.3f ms (best of 10; target ≤ 10 ms: %s)\n", probeMs,
                probeMs <= 10 ? "yes" : "NO");

    // Playback with the panel open: a ten-minute music bed with an equaliser
    // and a compressor, whose charts follow the playhead. The same playback
    // without the panel, first, shows what the loaded machine stalls anyway.
    WorkshopMusicBed bed;
    if (!bed.open(600))
        return 1;
    const auto longestStallMs = [&bed] {
        QElapsedTimer played;
        QTimer playhead;
        playhead.setTimerType(Qt::PreciseTimer);
        QObject::connect(&playhead, &QTimer::timeout,
                         [&] { bed.quiet.session->setPosition(30 + played.elapsed() / 1000.0); });
        StallWatch stalls;
        played.start();
        playhead.start(16);
        stalls.start();
        while (played.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        return std::pair(stalls.longestMs(), stalls.longestBusyMs());
    };
    const auto [bareStall, bareBusy] = longestStallMs();
    media::FFmpegProber prober;
    AudioWorkshopModel model(*bed.quiet.session, prober);
    SettingsStore presets(folder.filePath("settings.json"));
    AudioEffectsPanel panel(model, presets);
    panel.resize(360, 1000);
    showExposed(panel);
    while (!model.activeTrack())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    panel.setEffects({equalizer, AudioEffect(CompressorEffect{})});
    // The new rows' first paint belongs to adding the effects, not to playback:
    // painted and taken in by the display before the watch starts.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    const auto [panelStall, panelBusy] = longestStallMs();
    std::printf("10 s of playback with the panel open: longest main-thread stall %lld ms, of it busy %.1f ms; without "
                "the panel %lld ms, busy %.1f ms (target ≤ 16 ms: %s)\n",
                static_cast<long long>(panelStall), panelBusy, static_cast<long long>(bareStall), bareBusy,
                panelStall <= 16 ? "yes" : "NO");
    return 0;
}
