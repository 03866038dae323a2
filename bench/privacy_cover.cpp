// How much of each secret a person could still read after the privacy
// review: a 960x540 30 fps take of a page scrolled down and back up (a link,
// an e-mail address and an IBAN scrolling out of and into the picture at
// both edges, a card number resting cut by the top edge for 5 s, a phone
// number that stays whole) with a pop-up holding a second address, scanned,
// every suggestion accepted and tracked, and every frame exported with its
// covers. For each frame and each secret it measures the share of the
// secret's text height and ink left uncovered (readable by eye from 30 % of
// the height), and prints the suggestions, the frames with a readable
// secret, the frames hidden whole, and in how many exported frames the
// tesseract command line reads each secret.
//   bench_privacy_cover [--frames FOLDER]   (FOLDER: every exported frame as PNG)
#include "platform/media/VideoFrameReader.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "privacy/MaskTracker.h"
#include "privacy/PrivacyScanner.h"
#include "privacy/SensitiveText.h"
#include "render/effects/CoverDrawing.h"
#include "render/effects/MovingCover.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

using namespace vido;

namespace {

const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
constexpr int width = 960;
constexpr int height = 540;
constexpr int pageHeight = 800;
constexpr int fontSize = 26;
constexpr int labelLeft = 120;
constexpr int secretLeft = 300;
constexpr double duration = 12;
constexpr double readableHeight = 0.3;

// Down 200 px from 2 s to 4 s, resting, and back up from 9 s to 11 s; whole
// pixels, as the crop takes them.
const QString scrollExpression = QStringLiteral(
    "floor(if(lt(t\\,2)\\,0\\,if(lt(t\\,4)\\,100*(t-2)\\,if(lt(t\\,9)\\,200\\,if(lt(t\\,11)\\,200-100*(t-9)\\,0))))"
    "+0.001)");
int scrolled(double t)
{
    const double y = t < 2 ? 0 : t < 4 ? 100 * (t - 2) : t < 9 ? 200 : t < 11 ? 200 - 100 * (t - 9) : 0;
    return int(std::floor(y + 0.001));
}

struct Secret {
    const char* name;
    QString label;
    QString words;       // as drawtext takes them
    QString readAs;      // what shows that tesseract read it
    int top;             // on the page, or on the screen for the pop-up
    bool popup = false;
    QRect ink = {};      // measured on the page (pop-up: on the screen)
};

// The pop-up: shown from 6.2 s to 8 s, standing still over the page.
constexpr double popupFrom = 6.2;
constexpr double popupTo = 8.0;
const QRect popupBox(280, 200, 560, 90);

QList<Secret> secrets()
{
    return {
        {"link", "Link\\:", "https\\://example.com/reset?token=8f3kQ9zLx2PmV7wRt4Yb", "token=8f3k", 40},
        {"email", "E-Mail\\:", "max.mustermann@example.de", "mustermann", 110},
        {"card (cut at the top)", "Karte\\:", "5105 1051 0510 5100", "51051051", 190},
        {"phone", "Telefon\\:", "+49 30 12345678", "12345678", 380},
        {"iban", "IBAN\\:", "DE89 3704 0044 0532 0130 00", "DE893704", 560},
        {"pop-up email", "Kontakt\\:", "lena.berg@example.org", "lena.berg", popupBox.top() + 30, true},
    };
}

QString text(const QString& words, int x, int y, const QString& extra = {})
{
    return QStringLiteral("drawtext=fontfile=%1:text='%2':x=%3:y=%4:fontsize=%5:fontcolor=black%6")
        .arg(font, words)
        .arg(x)
        .arg(y)
        .arg(fontSize)
        .arg(extra);
}

QStringList pageFilters(const QList<Secret>& all)
{
    QStringList filters;
    const QStringList plain = {"Einstellungen", "Versand und Lieferung", "Datenschutz und Sicherheit"};
    for (int i = 0; i < plain.size(); ++i)
        filters.append(text(plain[i], labelLeft, 290 + 180 * i));
    for (const Secret& secret : all) {
        if (!secret.popup)
            filters += {text(secret.label, labelLeft, secret.top), text(secret.words, secretLeft, secret.top)};
    }
    return filters;
}

int leftOf(const Secret& secret)
{
    return secret.popup ? popupBox.x() + 160 : secretLeft;
}

QStringList popupFilters(const Secret& popup, const QString& enable)
{
    return {QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:color=0xE4E6EC:t=fill%5")
                .arg(popupBox.x())
                .arg(popupBox.y())
                .arg(popupBox.width())
                .arg(popupBox.height())
                .arg(enable),
            text(popup.label, popupBox.x() + 20, popup.top, enable),
            text(popup.words, leftOf(popup), popup.top, enable)};
}

bool ffmpeg(const QStringList& arguments)
{
    return QProcess::execute("ffmpeg", QStringList{"-v", "error", "-y", "-nostdin"} + arguments) == 0;
}

// The ink of each secret: its rows and columns darker than mid-grey, on a
// still of the page (the pop-up on a still of its own).
bool measure(QList<Secret>& all, const QString& folder)
{
    const QString page = folder + QStringLiteral("/page.gray");
    const QString popup = folder + QStringLiteral("/popup.gray");
    if (!ffmpeg({"-f", "lavfi", "-i",
                 QStringLiteral("color=c=white:s=%1x%2,").arg(width).arg(pageHeight) + pageFilters(all).join(','),
                 "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", page})
        || !ffmpeg({"-f", "lavfi", "-i",
                    QStringLiteral("color=c=white:s=%1x%2,").arg(width).arg(height)
                        + popupFilters(all.back(), {}).join(','),
                    "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", popup}))
        return false;
    for (Secret& secret : all) {
        QFile file(secret.popup ? popup : page);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray pixels = file.readAll();
        const int rows = int(pixels.size() / width);
        QRect ink;
        for (int y = std::max(0, secret.top - 4); y < std::min(rows, secret.top + fontSize * 3 / 2); ++y) {
            for (int x = leftOf(secret) - 4; x < width; ++x) {
                if (uchar(pixels[y * width + x]) < 128)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        secret.ink = ink;
    }
    return true;
}

std::optional<QString> take(QList<Secret>& all)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                         + QStringLiteral("/brisktallow-bench");
    QDir().mkpath(folder);
    if (!measure(all, folder))
        return std::nullopt;
    const QString path = folder + QStringLiteral("/privacy-cover-960x540.mp4");
    if (QFileInfo(path).size() > 0)
        return path;
    const QString popupOn = QStringLiteral(":enable='between(t\\,%1\\,%2)'").arg(popupFrom).arg(popupTo - 0.001);
    QStringList filters{QStringLiteral("color=c=white:s=%1x%2:r=30:d=%3").arg(width).arg(pageHeight).arg(duration)};
    filters += pageFilters(all);
    filters.append(QStringLiteral("crop=%1:%2:0:'%3'").arg(width).arg(height).arg(scrollExpression));
    filters += popupFilters(all.back(), popupOn);
    const QString part = path + QStringLiteral(".part.mp4");
    if (!ffmpeg({"-f", "lavfi", "-i", filters.join(','), "-c:v", "libx264", "-preset", "veryfast", "-g", "60",
                 "-pix_fmt", "yuv420p", part})
        || !QFile::rename(part, path))
        return std::nullopt;
    return path;
}

// Where a secret's ink stands on the screen at t; empty while it is not shown.
QRect inkAt(const Secret& secret, double t)
{
    if (secret.popup)
        return popupFrom <= t + 1e-6 && t < popupTo - 1e-6 ? secret.ink : QRect();
    return secret.ink.translated(0, -scrolled(t));
}

struct Tally {
    int shown = 0;         // frames with ≥ 30 % of its height in the picture
    int readable = 0;      // of them, frames with ≥ 30 % of its height uncovered
    double worst = 0;      // the largest share of its height left uncovered
    double worstInk = 0;   // the largest share of its ink left uncovered
    QStringList at;        // stretches of readable frames
    double openedAt = -1, lastAt = -1;
    int tesseract = 0;     // exported frames in which the command line reads it
    void close()
    {
        if (openedAt >= 0)
            at.append(QStringLiteral("%1–%2").arg(openedAt, 0, 'f', 2).arg(lastAt, 0, 'f', 2));
        openedAt = -1;
    }
};

double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("OMP_THREAD_LIMIT", "1");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype framesAt = arguments.indexOf(QStringLiteral("--frames"));
    const QString keep = framesAt > 0 ? arguments.value(framesAt + 1) : QString();

    QList<Secret> all = secrets();
    const auto movie = take(all);
    if (!movie) {
        std::fprintf(stderr, "The take could not be made.\n");
        return 1;
    }
    ocr::TesseractRecognizer recognizer;
    PrivacyScanner::Result result;
    const double scanned = seconds([&] { result = PrivacyScanner::scan(*movie, {}, {}, {}, recognizer, {}, {}); });
    std::map<QString, int> byKind;
    for (const PrivacyFinding& finding : result.findings)
        ++byKind[QString::fromLatin1(rawValue(finding.kind))];
    QStringList kinds;
    for (const auto& [kind, count] : byKind)
        kinds.append(QStringLiteral("%1 %2").arg(count).arg(kind));
    std::printf("scan %.1f s: %lld suggestions (%s)\n", scanned, static_cast<long long>(result.findings.size()),
                qPrintable(kinds.join(QStringLiteral(", "))));

    QList<MovingCover> covers;
    const SensitiveText detector({}, {});
    const double tracked = seconds([&] {
        for (const PrivacyFinding& finding : result.findings) {
            CoverRegion cover;
            try {
                cover = MaskTracker::track(finding, *movie, CoverRegion::Style::solid, detector, recognizer,
                                           &makeTemplateTracker, {});
            } catch (const std::exception&) {
                cover = MaskTracker::placeholderCover(finding, CoverRegion::Style::solid);
            }
            std::printf("  %-10s %5.2f–%5.2f s → cover %5.2f–%5.2f s\n",
                        qPrintable(QString::fromLatin1(rawValue(finding.kind))), finding.start, finding.end,
                        cover.start, cover.end);
            covers.append(MovingCover(cover));
        }
    });
    std::printf("tracking %.1f s\n", tracked);

    QTemporaryDir scratch;
    const QString pictures = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(pictures);
    QStringList saved;
    std::vector<Tally> tallies(all.size());
    int frames = 0, black = 0, uncovered = 0;
    QStringList blackAt;
    media::VideoFrameReader reader(*movie, 0, {});
    media::LumaFrame frame;
    while (reader.next(frame)) {
        const double t = frame.time;
        Image exported(frame.width, frame.height);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t v = frame.data[y * frame.stride + x];
                exported.pixel(x, y) = Rgba8{v, v, v, 255};
            }
        }
        drawCovers(covers, exported.view(), QPoint(0, 0), QSize(frame.width, frame.height), t);
        const auto luma = [&](int x, int y) {
            const Rgba8& p = exported.pixel(x, y);
            return (int(p.r) * 77 + int(p.g) * 150 + int(p.b) * 29) >> 8;
        };
        int coverColoured = 0;
        for (int y = 0; y < frame.height; y += 2) {
            for (int x = 0; x < frame.width; x += 2)
                coverColoured += luma(x, y) < 24;
        }
        if (coverColoured >= 0.95 * (frame.width / 2) * (frame.height / 2)) {
            ++black;
            blackAt.append(QString::number(t, 'f', 2));
        }
        bool anyReadable = false;
        for (qsizetype i = 0; i < all.size(); ++i) {
            const QRect ink = inkAt(all[i], t);
            if (ink.isEmpty())
                continue;
            const QRect seen = ink & QRect(0, 0, frame.width, frame.height);
            // A row stays readable where its ink stands on its own background:
            // most of the row's light pixels unchanged (a solid cover is as
            // dark as the ink, so the ink alone does not tell).
            int uncoveredRows = 0, inkLeft = 0, inkAll = 0;
            for (int y = seen.top(); y <= seen.bottom(); ++y) {
                int dark = 0, light = 0, lightKept = 0;
                for (int x = seen.left(); x <= seen.right(); ++x) {
                    const int source = frame.data[y * frame.stride + x];
                    if (source < 128) {
                        ++dark;
                        continue;
                    }
                    ++light;
                    lightKept += std::abs(luma(x, y) - source) <= 24;
                }
                inkAll += dark;
                if (dark > 0 && lightKept * 2 >= light) {
                    ++uncoveredRows;
                    inkLeft += dark;
                }
            }
            Tally& tally = tallies[size_t(i)];
            const double shown = double(seen.height()) / ink.height();
            const double open = double(uncoveredRows) / ink.height();
            tally.worst = std::max(tally.worst, open);
            tally.worstInk = std::max(tally.worstInk, inkAll ? double(inkLeft) / inkAll * shown : 0);
            if (shown >= readableHeight)
                ++tally.shown;
            if (open >= readableHeight) {
                ++tally.readable;
                anyReadable = true;
                if (tally.openedAt < 0)
                    tally.openedAt = t;
                tally.lastAt = t;
            } else {
                tally.close();
            }
        }
        uncovered += anyReadable;
        saved.append(pictures + QStringLiteral("/%1.png").arg(frames, 4, 10, QLatin1Char('0')));
        const ConstImageView pixels = std::as_const(exported).view();
        QImage(pixels.data, pixels.width, pixels.height, pixels.stride, QImage::Format_RGBA8888_Premultiplied)
            .convertToFormat(QImage::Format_Grayscale8)
            .save(saved.back());
        ++frames;
    }

    // Every exported frame read by the command line.
    QFile list(scratch.filePath(QStringLiteral("list.txt")));
    list.open(QIODevice::WriteOnly);
    list.write((saved.join('\n') + '\n').toUtf8());
    list.close();
    QProcess tesseract;
    tesseract.start("tesseract", {list.fileName(), "-", "--psm", "11"});
    tesseract.waitForFinished(-1);
    const QStringList texts = QString::fromUtf8(tesseract.readAllStandardOutput()).split('\f');
    for (qsizetype i = 0; i < all.size(); ++i) {
        for (const QString& read : texts)
            tallies[size_t(i)].tesseract +=
                QString(read).remove(QRegularExpression("\\s")).contains(all[i].readAs, Qt::CaseInsensitive);
    }

    std::printf("%d frames exported: %d with a secret readable by eye (>= 30 %% of its height uncovered), "
                "%d hidden whole%s%s\n",
                frames, uncovered, black, black ? " at " : "", qPrintable(blackAt.join(' ')));
    for (qsizetype i = 0; i < all.size(); ++i) {
        Tally& tally = tallies[size_t(i)];
        tally.close();
        std::printf("  %-22s shown in %3d frames, readable in %3d, most uncovered %3.0f %% of height / %3.0f %% of "
                    "ink; tesseract reads it in %d%s%s\n",
                    all[i].name, tally.shown, tally.readable, tally.worst * 100, tally.worstInk * 100,
                    tally.tesseract, tally.at.isEmpty() ? "" : "; readable at ", qPrintable(tally.at.join(' ')));
    }
    return 0;
}
