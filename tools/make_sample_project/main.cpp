// Makes the sample project shipped with the application: 12 s of a drawn
// desktop at 1280 × 800 (a window, three clicks, a typed word; the pointer is
// left to the editor to draw), encoded by the ffmpeg command, with the input
// recording and the project saved through our own model and store.
// Usage: make_sample_project <folder>/Beispielprojekt.btlive
#include "base/Sha256.h"
#include "input/types/InputRecording.h"
#include "model/EditingProject.h"
#include "platform/input/KeyCodes.h"
#include "store/ProjectSave.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <cmath>
#include <cstdio>
#include <linux/input-event-codes.h>

using namespace vido;

namespace {

constexpr int width = 1280;
constexpr int height = 800;
constexpr int fps = 30;
constexpr double duration = 12.0;
constexpr double pointerRate = 120.0;

struct Click {
    double seconds;
    QPointF at;
};
const Click clicks[] = {{2.0, {400, 260}}, {4.5, {640, 364}}, {9.0, {720, 260}}};
const QRectF buttons[] = {{340, 240, 120, 40}, {500, 240, 120, 40}, {660, 240, 120, 40}};
const QRectF field{340, 340, 600, 48};
const char typed[] = "demo";
constexpr double typingStart = 5.5;
constexpr double typingStep = 0.35;

// Pointer stops: it rests at each click and glides between.
struct Stop {
    double seconds;
    QPointF at;
};
const Stop stops[] = {{0.0, {900, 600}},  {1.6, {400, 260}}, {2.4, {400, 260}}, {4.1, {640, 364}},
                      {4.9, {640, 364}},  {8.6, {720, 260}}, {9.4, {720, 260}}, {12.0, {880, 560}}};

QPointF pointerAt(double t)
{
    for (size_t i = 1; i < std::size(stops); ++i) {
        if (t > stops[i].seconds)
            continue;
        const double span = stops[i].seconds - stops[i - 1].seconds;
        double f = span > 0 ? (t - stops[i - 1].seconds) / span : 1;
        f = f * f * (3 - 2 * f);
        return stops[i - 1].at + (stops[i].at - stops[i - 1].at) * f;
    }
    return stops[std::size(stops) - 1].at;
}

int typedCount(double t)
{
    return std::clamp(int(std::floor((t - typingStart) / typingStep)) + 1, 0, int(std::strlen(typed)));
}

void drawFrame(QImage& image, double t)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient desktop(0, 0, width, height);
    desktop.setColorAt(0, QColor(0x1B, 0x1F, 0x3A));
    desktop.setColorAt(1, QColor(0x3A, 0x1F, 0x4F));
    p.fillRect(image.rect(), desktop);

    const QRectF window(240, 140, 800, 520);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF4, 0xF7));
    p.drawRoundedRect(window, 12, 12);
    p.setBrush(QColor(0xDD, 0xDD, 0xE3));
    QPainterPath titleBar;
    titleBar.addRoundedRect(QRectF(window.topLeft(), QSizeF(window.width(), 40)), 12, 12);
    p.drawPath(titleBar);
    p.fillRect(QRectF(window.left(), window.top() + 28, window.width(), 12), QColor(0xDD, 0xDD, 0xE3));
    const QColor lights[] = {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lights[i]);
        p.drawEllipse(QPointF(window.left() + 22 + i * 20, window.top() + 20), 6, 6);
    }
    QFont font = p.font();
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x33, 0x3A));
    p.drawText(QRectF(window.left(), window.top(), window.width(), 40), Qt::AlignCenter, QStringLiteral("Notizen"));

    const char* labels[] = {"Neu", "Öffnen", "Sichern"};
    for (int i = 0; i < 3; ++i) {
        const int clickIndex = i == 0 ? 0 : i == 2 ? 2 : -1;
        const bool pressed = clickIndex >= 0 && t >= clicks[clickIndex].seconds && t < clicks[clickIndex].seconds + 0.25;
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? QColor(0x4A, 0x3B, 0xD9) : QColor(0x6D, 0x5B, 0xFF));
        p.drawRoundedRect(buttons[i], 8, 8);
        p.setPen(Qt::white);
        p.drawText(buttons[i], Qt::AlignCenter, QString::fromUtf8(labels[i]));
    }

    const bool focused = t >= clicks[1].seconds;
    p.setPen(QPen(focused ? QColor(0x6D, 0x5B, 0xFF) : QColor(0xBB, 0xBB, 0xC4), focused ? 2 : 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(field, 6, 6);
    const QString text = QString::fromLatin1(typed, typedCount(t));
    p.setPen(QColor(0x22, 0x22, 0x28));
    const QRectF textArea = field.adjusted(14, 0, -14, 0);
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, text);
    if (focused && std::fmod(t, 1.0) < 0.5) {
        const double caret = textArea.left() + p.fontMetrics().horizontalAdvance(text) + 1;
        p.fillRect(QRectF(caret, field.top() + 12, 2, field.height() - 24), QColor(0x22, 0x22, 0x28));
    }
    if (t >= clicks[2].seconds + 0.3) {
        p.setPen(QColor(0x1F, 0x9D, 0x6B));
        p.drawText(QRectF(340, 420, 600, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Gespeichert"));
    }
}

QByteArray cursorPng()
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF arrow{{1, 1}, {1, 18}, {5.5, 14}, {9, 21}, {12, 20}, {8.5, 13}, {14, 13}};
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool encodeMovie(const QString& movie)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s",
                  QStringLiteral("%1x%2").arg(width).arg(height), "-r", QString::number(fps), "-i", "-",
                  "-c:v", "libx264", "-preset", "medium", "-crf", "28", "-pix_fmt", "yuv420p", "-g", "60",
                  "-threads", "1", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                  "-movflags", "+faststart", movie});
    if (!ffmpeg.waitForStarted())
        return false;
    QImage frame(width, height, QImage::Format_RGB888);
    for (int i = 0; i < int(duration * fps); ++i) {
        drawFrame(frame, double(i) / fps);
        ffmpeg.write(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
        ffmpeg.waitForBytesWritten(-1);
    }
    ffmpeg.closeWriteChannel();
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

Uuid fixedID(const QString& seed)
{
    const QByteArray digest = sha256(seed.toUtf8());
    Uuid::Bytes bytes{};
    std::copy_n(reinterpret_cast<const uint8_t*>(digest.constData()), bytes.size(), bytes.begin());
    return Uuid(bytes);
}

EditingProject sampleProject()
{
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::all;
    const QByteArray png = cursorPng();
    const QString cursor = sha256Hex(png);
    input.cursors.insert(cursor, CursorSprite{png, 24, 24, 1, 1});
    for (int i = 0; i <= int(duration * pointerRate); ++i) {
        const double t = i / pointerRate;
        const QPointF at = pointerAt(t);
        input.pointer.append({t, at.x() / width, at.y() / height, true, cursor, std::nullopt});
    }
    QList<RecordedClick> recorded;
    for (const Click& click : clicks) {
        for (const auto kind : {RecordedInputEvent::Kind::buttonDown, RecordedInputEvent::Kind::buttonUp}) {
            RecordedInputEvent event;
            event.seconds = click.seconds + (kind == RecordedInputEvent::Kind::buttonUp ? 0.08 : 0);
            event.kind = kind;
            event.code = 0;
            event.x = click.at.x() / width;
            event.y = click.at.y() / height;
            event.clickCount = 1;
            input.events.append(event);
        }
        recorded.append({click.seconds, click.at.x() / width, click.at.y() / height, std::nullopt});
    }
    const int keys[] = {KEY_D, KEY_E, KEY_M, KEY_O};
    for (int i = 0; i < int(std::size(keys)); ++i) {
        RecordedInputEvent event;
        // A letter shows in the frame drawn just after its key-down.
        event.seconds = typingStart + i * typingStep - 0.02;
        event.kind = RecordedInputEvent::Kind::keyDown;
        event.code = KeyCodes::fromEvdev(keys[i]);
        input.events.append(event);
    }
    std::sort(input.events.begin(), input.events.end(),
              [](const RecordedInputEvent& a, const RecordedInputEvent& b) { return a.seconds < b.seconds; });
    for (qsizetype i = 0; i < input.events.size(); ++i)
        input.events[i].id = RecordedInputEvent::stableID(input.events[i], i);

    EditingProject project(recorded);
    // Fixed identifiers keep the build reproducible.
    for (qsizetype i = 0; i < project.zooms.size(); ++i)
        project.zooms[i].id = fixedID(QStringLiteral("sample-zoom-%1").arg(i));
    project.pointer = input.pointer;
    project.input = input;
    return project;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: make_sample_project <Ordner>/Beispielprojekt.btlive\n");
        return 2;
    }
    const QString package = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // Built whole beside the target, then put in place.
    const QString staging = QFileInfo(package).dir().filePath(QStringLiteral(".sample-staging"));
    const QString building = staging + QStringLiteral("/Beispielprojekt.btlive");
    QDir(staging).removeRecursively();
    QDir().mkpath(building);
    if (!encodeMovie(building + QStringLiteral("/recording.mp4"))) {
        std::fprintf(stderr, "ffmpeg konnte das Beispielvideo nicht schreiben.\n");
        return 1;
    }
    try {
        ProjectMetadata::save(sampleProject(), building + QStringLiteral("/recording.mp4"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    QDir(package).removeRecursively();
    const bool placed = QDir().rename(building, package);
    QDir(staging).removeRecursively();
    return placed ? 0 : 1;
}
