// How much of each secret a person could still read after the privacy
// review, on two takes, every suggestion accepted and tracked and every
// frame exported with its covers:
// - "old": the scrolled 1080p review page of bench_privacy (minutes as given,
//   1 without): an e-mail address, an IBAN, a phone number, a card number
//   and a link with a token, each behind its label, scrolling out of and
//   into the picture at both edges;
// - "short": the 12 s 960x540 take with 26 px text described at shortTake;
// - "new": a 1080p page in 22 px text scrolled down and back up (an e-mail
//   address scrolling out and in at the top, an IBAN and a phone number at
//   the bottom, a card number resting cut by the top edge with 56 % of its
//   height shown, the user term "Tr0ub4dor&3"), a pop-up with a second
//   address, then a dark window on a dark desktop with 13 px light text
//   holding an address, a card number, an IBAN, a phone number and the term;
// - "bars": a 1080p page in 22 px text under an 80 px header and over a
//   40 px status bar, scrolled by the wheel (60 px every half second) down
//   and back up: an e-mail address, an IBAN and the term sliding under the
//   header and out again, a link and a card number rising over the status
//   bar, and while the page rests an address half under the header, then a
//   phone number half under the status bar;
// - "window": a take of a real GTK window that bench/privacy_window.sh grabs
//   (its --movie) with the rectangles of its secrets (its --boxes).
// For each frame and each secret it measures the share of the secret's text
// height left uncovered (readable by eye from 30 % of the height), and
// prints the suggestions, the frames with a readable secret, the frames
// hidden whole, the kinds suggested in the dark window, and with --read in
// how many exported frames the tesseract command line reads each secret.
//   bench_privacy_cover [--take old|short|new|bars] [--minutes M] [--frames FOLDER] [--read]
//   bench_privacy_cover --take window --movie FILE --boxes FILE [--frames FOLDER] [--read]
//   (FOLDER: every exported frame as PNG, a folder a take)
#include "OneOcrThread.h"
#include "PrivacyTakes.h"
#include "TesseractPages.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "privacy/MaskTracker.h"
#include "privacy/PrivacyScanner.h"
#include "privacy/SensitiveText.h"
#include "render/effects/CoverDrawing.h"
#include "render/effects/MovingCover.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <set>

using namespace vido;
using bench::drawText;

namespace {

constexpr double readableHeight = 0.3;
// Pixels this far from a secret's ground are its ink.
constexpr int inkStep = 60;
// The search for the page's place in a frame, around where it should be.
constexpr int scrollSlack = 12;

// Where a secret's words stand on its canvas (the page, or the screen for
// what stands still on it), and when it is shown.
struct Secret {
    QString name;
    QString readAs;      // what shows that tesseract read it
    QRect region;        // holds its words (and its label where `labelled`)
    bool onPage = true;
    QStringList canvas = {}; // for what stands on the screen: the filters drawing it, none for the take's first frame
    double from = 0, to = 1e9;
    bool labelled = false; // the words start after the first wide gap
    int fontSize = 22;
    QRect ink = {};
    int ground = 255;
};

struct Take {
    QString name;
    std::optional<QString> movie = {};
    QSize size = {};
    QStringList page = {}; // the filters drawing the whole page, uncropped
    QSize pageSize = {};
    bench::ScrollPath scroll = {};
    // The rows the page shows through, between a header and a status bar.
    std::pair<int, int> pageRows = {0, 1 << 20};
    // While this covers the screen, the page is not seen.
    double pageHiddenFrom = 1e9, pageHiddenTo = 1e9;
    QStringList terms = {};
    QList<Secret> secrets = {};
    QRect darkWindow = {};
    double darkFrom = 0;
    std::set<SensitiveKind> darkKinds = {};
};

bool ffmpeg(const QStringList& arguments)
{
    return QProcess::execute("ffmpeg", QStringList{"-v", "error", "-y", "-nostdin"} + arguments) == 0;
}

// A still of `filters` on `base` as one byte of brightness a pixel.
std::optional<QByteArray> still(const QString& base, const QStringList& filters, const QString& folder)
{
    const QString path = folder + QStringLiteral("/still.gray");
    if (!ffmpeg({"-f", "lavfi", "-i", (QStringList{base} + filters).join(','), "-frames:v", "1", "-f", "rawvideo",
                 "-pix_fmt", "gray", path}))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The first frame of `movie` as one byte of brightness a pixel.
std::optional<QByteArray> firstFrame(const QString& movie, const QString& folder)
{
    const QString path = folder + QStringLiteral("/first.gray");
    if (!ffmpeg({"-i", movie, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", path}))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The ink of `secret` on its canvas `pixels` `width` wide.
void measure(Secret& secret, const QByteArray& pixels, int width)
{
    const auto at = [&](int x, int y) { return int(uchar(pixels[qsizetype(y) * width + x])); };
    std::map<int, int> counts;
    for (int y = secret.region.top(); y <= secret.region.bottom(); ++y)
        for (int x = secret.region.left(); x <= secret.region.right(); ++x)
            ++counts[at(x, y)];
    secret.ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
                        ->first;
    const auto inked = [&](int x) {
        for (int y = secret.region.top(); y <= secret.region.bottom(); ++y)
            if (std::abs(at(x, y) - secret.ground) > inkStep)
                return true;
        return false;
    };
    int left = secret.region.left();
    if (secret.labelled) {
        while (left <= secret.region.right() && !inked(left))
            ++left;
        for (int gap = 0; left <= secret.region.right() && gap < secret.fontSize * 45 / 100; ++left)
            gap = inked(left) ? 0 : gap + 1;
    }
    QRect ink;
    for (int y = secret.region.top(); y <= secret.region.bottom(); ++y)
        for (int x = left; x <= secret.region.right(); ++x)
            if (std::abs(at(x, y) - secret.ground) > inkStep)
                ink |= QRect(x, y, 1, 1);
    secret.ink = ink;
}

// The ink of every secret, those on the page measured on `page`.
bool measureAll(Take& take, const QByteArray& page, const QString& folder)
{
    for (Secret& secret : take.secrets) {
        if (secret.onPage) {
            measure(secret, page, take.pageSize.width());
            continue;
        }
        const auto screen = secret.canvas.isEmpty()
                                ? firstFrame(*take.movie, folder)
                                : still(QStringLiteral("color=c=white:s=%1x%2").arg(take.size.width()).arg(take.size.height()),
                                        secret.canvas, folder);
        if (!screen)
            return false;
        measure(secret, *screen, take.size.width());
    }
    return true;
}

// ---- the takes ----

Take oldTake(double minutes)
{
    using namespace bench::ReviewPage;
    Take take{.name = QStringLiteral("old"), .movie = bench::ReviewPage::take(minutes), .size = {1920, 1080}};
    take.pageSize = {1920, pageHeight};
    take.scroll = path(minutes);
    const char* names[] = {"email", "iban", "phone", "card", "link"};
    const char* readAs[] = {"mustermann", "DE893704", "12345678", "41111111", "token="};
    for (int i = 0; i < secrets().size(); ++i) {
        const int top = lineTop(secretLine(i));
        take.page.append(drawText(secrets()[i], QString::number(left), QString::number(top), fontSize));
        take.secrets.append({.name = names[i], .readAs = readAs[i],
                             .region = QRect(left - 4, top - 4, 1920 - left + 4, fontSize * 3 / 2),
                             .labelled = true, .fontSize = fontSize});
    }
    return take;
}

// A secret behind its label on a page, the label at `labelLeft`.
struct Line {
    const char* name;
    QString label, words, readAs;
    int top;
};

void addLines(Take& take, std::initializer_list<Line> lines, int labelLeft, int wordsLeft, int size)
{
    for (const Line& line : lines) {
        take.page += {drawText(line.label, QString::number(labelLeft), QString::number(line.top), size),
                      drawText(line.words, QString::number(wordsLeft), QString::number(line.top), size)};
        take.secrets.append({.name = line.name, .readAs = line.readAs,
                             .region = QRect(wordsLeft - 4, line.top - 4, take.pageSize.width() - wordsLeft + 4,
                                             size * 3 / 2),
                             .fontSize = size});
    }
}

// The 12 s 960x540 take: a page in 26 px text scrolled down 200 px from 2 s
// to 4 s and back up from 9 s to 11 s (a link, an e-mail address and an
// IBAN scrolling out of and into the picture at both edges, a card number
// resting cut by the top edge for 5 s, a phone number that stays whole),
// with a pop-up holding a second address from 6.2 s to 8 s.
Take shortTake()
{
    constexpr int size = 26;
    Take take{.name = QStringLiteral("short"), .size = {960, 540}, .pageSize = {960, 800},
              .scroll = {{{0, 0}, {2, 0}, {4, 200}, {9, 200}, {11, 0}}}};
    const QStringList plain = {"Einstellungen", "Versand und Lieferung", "Datenschutz und Sicherheit"};
    for (int i = 0; i < plain.size(); ++i)
        take.page.append(drawText(plain[i], "120", QString::number(290 + 180 * i), size));
    addLines(take,
             {
                 {"link", "Link\\:", "https\\://example.com/reset?token=8f3kQ9zLx2PmV7wRt4Yb", "token=8f3k", 40},
                 {"email", "E-Mail\\:", "max.mustermann@example.de", "mustermann", 110},
                 {"card (cut at the top)", "Karte\\:", "5105 1051 0510 5100", "51051051", 190},
                 {"phone", "Telefon\\:", "+49 30 12345678", "12345678", 380},
                 {"iban", "IBAN\\:", "DE89 3704 0044 0532 0130 00", "DE893704", 560},
             },
             120, 300, size);
    const QRect popup(280, 200, 560, 90);
    const auto popupFilters = [&](const QString& enable) {
        return QStringList{QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:color=0xE4E6EC:t=fill%5")
                               .arg(popup.x()).arg(popup.y()).arg(popup.width()).arg(popup.height()).arg(enable),
                           drawText("Kontakt\\:", "300", "230", size, "black", enable),
                           drawText("lena.berg@example.org", "440", "230", size, "black", enable)};
    };
    take.secrets.append({.name = "pop-up email", .readAs = "lena.berg", .region = QRect(436, 226, 404, size * 3 / 2),
                         .onPage = false, .canvas = popupFilters({}), .from = 6.2, .to = 8.0, .fontSize = size});
    QStringList filters{QStringLiteral("color=c=white:s=960x800:r=30:d=12")};
    filters += take.page;
    filters.append(QStringLiteral("crop=960:540:0:'%1'").arg(take.scroll.expression()));
    filters += popupFilters(QStringLiteral(":enable='between(t\\,6.2\\,7.999)'"));
    take.movie = bench::cachedTake(QStringLiteral("privacy-cover-short-960x540.mp4"), filters.join(','));
    return take;
}

constexpr int newLabel = 160;
constexpr int newValue = 420;
constexpr int newFont = 22;
constexpr int smallFont = 13;

Take newTake()
{
    // Down 400 px from 2 s to 6 s, resting, back up from 12 s to 16 s.
    Take take{.name = QStringLiteral("new"), .size = {1920, 1080}, .pageSize = {1920, 1500},
              .scroll = {{{0, 0}, {2, 0}, {6, 400}, {12, 400}, {16, 0}}}};
    take.terms = {QStringLiteral("Tr0ub4dor&3")};
    const QStringList plain = {"Kontoeinstellungen", "Versand und Lieferung", "Datenschutz und Sicherheit"};
    const int plainTops[] = {260, 820, 1420};
    for (int i = 0; i < plain.size(); ++i)
        take.page.append(drawText(plain[i], QString::number(newLabel), QString::number(plainTops[i]), newFont));
    // The card's digits rest 7 of their 16 rows above the picture.
    addLines(take,
             {
                 {"email (out/in at top)", "E-Mail\\:", "anna.schmidt@example.com", "anna.schmidt", 120},
                 {"card (cut at the top)", "Karte\\:", "5105 1051 0510 5100", "51051051", 393},
                 {"term", "Passwort\\:", "Tr0ub4dor&3", "ub4dor", 560},
                 {"iban (in/out at bottom)", "IBAN\\:", "DE89 3704 0044 0532 0130 00", "DE893704", 1120},
                 {"phone (in/out at bottom)", "Telefon\\:", "+49 30 12345678", "12345678", 1300},
             },
             newLabel, newValue, newFont);

    // The pop-up, right of the page's words, from 7 s to 9.5 s.
    const QRect popup(1100, 300, 760, 110);
    const QString popupOn = QStringLiteral(":enable='between(t\\,7\\,9.499)'");
    const auto popupFilters = [&](const QString& enable) {
        return QStringList{QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:color=0xE4E6EC:t=fill%5")
                               .arg(popup.x()).arg(popup.y()).arg(popup.width()).arg(popup.height()).arg(enable),
                           drawText("Kontakt\\:", "1130", "340", newFont, "black", enable),
                           drawText("jonas.weber@example.net", "1280", "340", newFont, "black", enable)};
    };
    take.secrets.append({.name = "pop-up email", .readAs = "jonas.weber", .region = QRect(1276, 336, 580, 33),
                         .onPage = false, .canvas = popupFilters({}), .from = 7, .to = 9.5});

    // The dark window on a dark desktop, from 16.5 s to the end.
    take.darkWindow = QRect(560, 300, 800, 400);
    take.darkFrom = 16.5;
    take.pageHiddenFrom = take.darkFrom;
    take.pageHiddenTo = 1e9;
    const QString darkOn = QStringLiteral(":enable='gte(t\\,16.5)'");
    const auto darkFilters = [&](const QString& enable) {
        QStringList filters{
            QStringLiteral("drawbox=x=0:y=0:w=iw:h=ih:color=0x1D2330:t=fill%1").arg(enable),
            QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:color=0x2D2D2D:t=fill%5")
                .arg(take.darkWindow.x()).arg(take.darkWindow.y()).arg(take.darkWindow.width())
                .arg(take.darkWindow.height()).arg(enable),
            drawText("Konto - Einstellungen", "590", "316", smallFont, "0xDEDEDE", enable)};
        return filters;
    };
    struct Small {
        const char* name;
        QString label, words, readAs;
        SensitiveKind kind;
    };
    const Small small[] = {
        {"dark email", "E-Mail\\:", "lena.koch@example.org", "lena.koch", SensitiveKind::email},
        {"dark card", "Karte\\:", "4111 1111 1111 1111", "41111111", SensitiveKind::card},
        {"dark iban", "IBAN\\:", "DE44 5001 0517 5407 3249 31", "DE445001", SensitiveKind::iban},
        {"dark phone", "Telefon\\:", "+49 89 12345678", "12345678", SensitiveKind::phone},
        {"dark term", "Passwort\\:", "Tr0ub4dor&3", "ub4dor", SensitiveKind::term},
    };
    QStringList window = darkFilters({});
    QStringList windowOn = darkFilters(darkOn);
    for (int i = 0; i < int(std::size(small)); ++i) {
        const int top = 370 + 40 * i;
        for (const auto& [list, enable] : {std::pair{&window, QString()}, std::pair{&windowOn, darkOn}}) {
            list->append(drawText(small[i].label, "590", QString::number(top), smallFont, "0xDEDEDE", enable));
            list->append(drawText(small[i].words, "700", QString::number(top), smallFont, "0xDEDEDE", enable));
        }
        take.darkKinds.insert(small[i].kind);
    }
    for (int i = 0; i < int(std::size(small)); ++i) {
        const int top = 370 + 40 * i;
        take.secrets.append({.name = small[i].name, .readAs = small[i].readAs,
                             .region = QRect(696, top - 3, 600, smallFont * 3 / 2), .onPage = false,
                             .canvas = window, .from = take.darkFrom, .fontSize = smallFont});
    }

    QStringList filters{QStringLiteral("color=c=white:s=1920x1500:r=30:d=24")};
    filters += take.page;
    filters.append(QStringLiteral("crop=1920:1080:0:'%1'").arg(take.scroll.expression()));
    filters += popupFilters(popupOn);
    filters += windowOn;
    take.movie = bench::cachedTake(QStringLiteral("privacy-cover-new-1080p.mp4"), filters.join(','));
    return take;
}

// Down 60 px every half second (each step over 0.15 s) from 2 s to 10 s,
// resting until 13 s, up two steps and resting again until 17 s, and back
// up the rest of the way until 24 s, 25 s in all.
bench::ScrollPath wheelSteps()
{
    bench::ScrollPath path{{{0, 0}}};
    const auto steps = [&](double from, int first, int count, int direction) {
        for (int i = 0; i < count; ++i)
            path.keys += {{from + 0.5 * i, 60.0 * (first + direction * i)},
                          {from + 0.5 * i + 0.15, 60.0 * (first + direction * (i + 1))}};
    };
    steps(2, 0, 16, 1);
    steps(13, 16, 2, -1);
    steps(17, 14, 14, -1);
    return path;
}

Take barsTake()
{
    constexpr int header = 80;
    constexpr int status = 40;
    Take take{.name = QStringLiteral("bars"), .size = {1920, 1080}, .pageSize = {1920, 2100}, .scroll = wheelSteps(),
              .pageRows = {header, 1080 - status}};
    take.terms = {QStringLiteral("Tr0ub4dor&3")};
    const QStringList plain = {"Kontoeinstellungen", "Versand und Lieferung", "Datenschutz und Sicherheit",
                               "Bestellungen der letzten Monate", "Bitte pruefen Sie Ihre Angaben."};
    const int plainTops[] = {150, 450, 850, 1350, 1800};
    for (int i = 0; i < plain.size(); ++i)
        take.page.append(drawText(plain[i], QString::number(newLabel), QString::number(plainTops[i]), newFont));
    // Resting from 10 s to 13 s 960 px down, the second address stands at 70
    // to 92 on the screen across the header's edge; from 14 s to 17 s 840 px
    // down, the phone number at 1030 to 1052 across the status bar's. Both
    // were seen whole before.
    addLines(take,
             {
                 {"email (under the header)", "E-Mail\\:", "max.mustermann@example.de", "mustermann", 300},
                 {"iban (under the header)", "IBAN\\:", "DE89 3704 0044 0532 0130 00", "DE893704", 600},
                 {"term (under the header)", "Passwort\\:", "Tr0ub4dor&3", "ub4dor", 750},
                 {"email (resting half under)", "Kontakt\\:", "lena.koch@example.org", "lena.koch", 1030},
                 {"link (over the status bar)", "Link\\:", "https\\://example.com/reset?token=8f3kQ9zLx2PmV7wRt4Yb",
                  "token=8f3k", 1200},
                 {"card (over the status bar)", "Karte\\:", "5105 1051 0510 5100", "51051051", 1500},
                 {"phone (resting half under)", "Telefon\\:", "+49 30 12345678", "12345678", 1870},
             },
             newLabel, newValue, newFont);
    QStringList filters{QStringLiteral("color=c=white:s=1920x2100:r=30:d=25")};
    filters += take.page;
    filters.append(QStringLiteral("crop=1920:1080:0:'%1'").arg(take.scroll.expression()));
    filters += {QStringLiteral("drawbox=x=0:y=0:w=iw:h=%1:color=0x2B3A55:t=fill").arg(header),
                drawText("Kundenportal - Mein Konto", "40", "26", 26, "white"),
                QStringLiteral("drawbox=x=0:y=%1:w=iw:h=%2:color=0xE1E3E8:t=fill").arg(1080 - status).arg(status),
                drawText("Bereit - angemeldet seit 09\\:14", "40", QString::number(1080 - status + 10), 18, "0x333333")};
    take.movie = bench::cachedTake(QStringLiteral("privacy-cover-bars-1080p-v2.mp4"), filters.join(','));
    return take;
}

// The grabbed GTK window: "window X Y W H" and "secret KIND X Y W H" lines
// of `boxes`, the window standing from the take's start to its end.
Take windowTake(const QString& movie, const QString& boxes)
{
    Take take{.name = QStringLiteral("window"), .movie = movie, .size = {1920, 1080}};
    take.pageHiddenFrom = 0;
    take.terms = {QStringLiteral("Tr0ub4dor&3")};
    const std::map<QString, QString> readAs = {{"email", "lena.koch"}, {"card", "41111111"}, {"iban", "DE445001"},
                                               {"phone", "12345678"}, {"term", "ub4dor"}};
    QFile file(boxes);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        take.movie.reset();
        return take;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(' ');
        const auto box = [&](int at) {
            return QRect(words[at].toInt(), words[at + 1].toInt(), words[at + 2].toInt(), words[at + 3].toInt());
        };
        if (words.size() == 5 && words[0] == QStringLiteral("window")) {
            take.darkWindow = box(1);
        } else if (words.size() == 6 && words[0] == QStringLiteral("secret") && readAs.count(words[1])) {
            const auto kind = enumFromRaw<SensitiveKind>(words[1].toStdString());
            take.darkKinds.insert(*kind);
            take.secrets.append({.name = words[1], .readAs = readAs.at(words[1]),
                                 .region = box(2).adjusted(-3, -3, 3, 3), .onPage = false, .fontSize = 13});
        }
    }
    if (take.darkWindow.isEmpty() || take.secrets.isEmpty())
        take.movie.reset();
    return take;
}

// ---- the checker ----

// How far the page is scrolled in `frame`: where it matches the page best
// near where it should be (the crop may round its place).
int pageOffset(const media::LumaFrame& frame, const QByteArray& page, int pageWidth, int expected,
               std::pair<int, int> rows)
{
    int best = expected;
    long bestDistance = -1;
    for (int dy = -scrollSlack; dy <= scrollSlack; ++dy) {
        const int offset = expected + dy;
        if (offset < 0 || offset + frame.height > page.size() / pageWidth)
            continue;
        long distance = 0;
        for (int y = std::max(rows.first, 0); y < std::min(rows.second, frame.height); y += 3)
            for (int x = 0; x < frame.width; x += 5)
                distance += std::abs(int(frame.data[y * frame.stride + x])
                                     - int(uchar(page[qsizetype(offset + y) * pageWidth + x])));
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = offset;
        }
    }
    return best;
}

struct Tally {
    int shown = 0;         // frames with ≥ 30 % of its height in the picture
    int readable = 0;      // of them, frames with ≥ 30 % of its height uncovered
    double worst = 0;      // the largest share of its height left uncovered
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

QString kindNames(const std::set<SensitiveKind>& kinds)
{
    QStringList names;
    for (const SensitiveKind kind : kinds)
        names.append(QString::fromLatin1(rawValue(kind)));
    return names.join(' ');
}

bool check(Take& take, const QString& keep, bool read)
{
    QTemporaryDir scratch;
    if (!take.movie) {
        std::fprintf(stderr, "The %s take could not be made.\n", qPrintable(take.name));
        return false;
    }
    const auto page = take.page.isEmpty()
                          ? std::optional<QByteArray>(QByteArray())
                          : still(QStringLiteral("color=c=white:s=%1x%2").arg(take.pageSize.width()).arg(take.pageSize.height()),
                                  take.page, scratch.path());
    if (!page || !measureAll(take, *page, scratch.path()))
        return false;
    std::printf("== take %s (%s)\n", qPrintable(take.name), qPrintable(*take.movie));

    ocr::TesseractRecognizer recognizer;
    PrivacyScanner::Result result;
    const double scanned = seconds(
        [&] { result = PrivacyScanner::scan(*take.movie, {}, take.terms, {}, recognizer, {}, {}); });
    std::map<QString, int> byKind;
    std::set<SensitiveKind> inDark;
    const QRectF dark(double(take.darkWindow.x()) / take.size.width(), double(take.darkWindow.y()) / take.size.height(),
                      double(take.darkWindow.width()) / take.size.width(),
                      double(take.darkWindow.height()) / take.size.height());
    for (const PrivacyFinding& finding : result.findings) {
        ++byKind[QString::fromLatin1(rawValue(finding.kind))];
        if (!take.darkWindow.isEmpty() && finding.end > take.darkFrom && dark.contains(finding.rect))
            inDark.insert(finding.kind);
    }
    QStringList kinds;
    for (const auto& [kind, count] : byKind)
        kinds.append(QStringLiteral("%1 %2").arg(count).arg(kind));
    std::printf("scan %.1f s: %lld suggestions (%s)\n", scanned, static_cast<long long>(result.findings.size()),
                qPrintable(kinds.join(QStringLiteral(", "))));
    if (!take.darkWindow.isEmpty())
        std::printf("suggested in the dark window: %s (of %s)\n", qPrintable(kindNames(inDark)),
                    qPrintable(kindNames(take.darkKinds)));

    QList<MovingCover> covers;
    const SensitiveText detector(take.terms, {});
    const double tracked = seconds([&] {
        for (const PrivacyFinding& finding : result.findings) {
            CoverRegion cover;
            try {
                cover = MaskTracker::track(finding, *take.movie, CoverRegion::Style::solid, detector, recognizer,
                                           &makeTemplateTracker, {});
            } catch (const std::exception&) {
                cover = MaskTracker::placeholderCover(finding, CoverRegion::Style::solid);
            }
            std::printf("  %-10s %6.2f–%6.2f s → cover %6.2f–%6.2f s\n",
                        qPrintable(QString::fromLatin1(rawValue(finding.kind))), finding.start, finding.end,
                        cover.start, cover.end);
            covers.append(MovingCover(cover));
        }
    });
    std::printf("tracking %.1f s\n", tracked);

    const QString pictures = keep.isEmpty() ? scratch.path() : keep + QLatin1Char('/') + take.name;
    QDir().mkpath(pictures);
    QStringList saved;
    std::vector<Tally> tallies(size_t(take.secrets.size()));
    int frames = 0, black = 0, uncovered = 0;
    QStringList blackAt;
    media::VideoFrameReader reader(*take.movie, 0, {});
    media::LumaFrame frame;
    while (reader.next(frame)) {
        const double t = frame.time;
        const bool pageSeen = !(take.pageHiddenFrom <= t + 1e-6 && t < take.pageHiddenTo);
        const int offset =
            pageSeen ? pageOffset(frame, *page, take.pageSize.width(), take.scroll.at(frames / 30.0), take.pageRows)
                     : 0;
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
        for (qsizetype i = 0; i < take.secrets.size(); ++i) {
            const Secret& secret = take.secrets[i];
            const bool shownNow = secret.onPage ? pageSeen : secret.from <= t + 1e-6 && t < secret.to - 1e-6;
            if (!shownNow)
                continue;
            const QRect ink = secret.onPage ? secret.ink.translated(0, -offset) : secret.ink;
            const QRect picture(0, 0, frame.width, frame.height);
            const QRect seen = ink
                             & (secret.onPage ? picture & QRect(0, take.pageRows.first, frame.width,
                                                                take.pageRows.second - take.pageRows.first)
                                              : picture);
            // A row stays readable where its ink stands on its own ground:
            // most of the row's ground unchanged (a solid cover may be as
            // dark as the ink, so the ink alone does not tell).
            int uncoveredRows = 0;
            for (int y = seen.top(); y <= seen.bottom(); ++y) {
                int inked = 0, ground = 0, groundKept = 0;
                for (int x = seen.left(); x <= seen.right(); ++x) {
                    const int source = frame.data[y * frame.stride + x];
                    if (std::abs(source - secret.ground) > inkStep) {
                        ++inked;
                        continue;
                    }
                    ++ground;
                    groundKept += std::abs(luma(x, y) - source) <= 24;
                }
                if (inked > 0 && groundKept * 2 >= ground)
                    ++uncoveredRows;
            }
            Tally& tally = tallies[size_t(i)];
            const double shown = seen.isEmpty() ? 0 : double(seen.height()) / ink.height();
            const double open = double(uncoveredRows) / ink.height();
            tally.worst = std::max(tally.worst, open);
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
        if (!keep.isEmpty() || read) {
            saved.append(pictures + QStringLiteral("/%1.png").arg(frames, 4, 10, QLatin1Char('0')));
            const ConstImageView pixels = std::as_const(exported).view();
            QImage(pixels.data, pixels.width, pixels.height, pixels.stride, QImage::Format_RGBA8888_Premultiplied)
                .convertToFormat(QImage::Format_Grayscale8)
                .save(saved.back());
        }
        ++frames;
    }

    if (read) {
        const QStringList texts = bench::tesseractPages(saved, scratch.path());
        for (qsizetype i = 0; i < take.secrets.size(); ++i)
            for (const QString& text : texts)
                tallies[size_t(i)].tesseract += bench::pageHolds(text, take.secrets[i].readAs);
    }

    std::printf("%d frames exported: %d with a secret readable by eye (>= 30 %% of its height uncovered), "
                "%d hidden whole%s%s\n",
                frames, uncovered, black, black ? " at " : "", qPrintable(blackAt.join(' ')));
    for (qsizetype i = 0; i < take.secrets.size(); ++i) {
        Tally& tally = tallies[size_t(i)];
        tally.close();
        std::printf("  %-26s shown in %4d frames, readable in %4d, most uncovered %3.0f %% of height%s%s%s\n",
                    qPrintable(take.secrets[i].name), tally.shown, tally.readable, tally.worst * 100,
                    read ? qPrintable(QStringLiteral("; tesseract reads it in %1").arg(tally.tesseract)) : "",
                    tally.at.isEmpty() ? "" : "; readable at ", qPrintable(tally.at.join(' ')));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::restartWithOneOcrThread(argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto option = [&](const char* name) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at > 0 ? arguments.value(at + 1) : QString();
    };
    const QString keep = option("--frames");
    const QString only = option("--take");
    const double minutes = std::max(0.1, option("--minutes").isEmpty() ? 1.0 : option("--minutes").toDouble());
    const bool read = arguments.contains(QStringLiteral("--read"));
    bool fine = true;
    if (only.isEmpty() || only == QStringLiteral("old")) {
        Take take = oldTake(minutes);
        fine = check(take, keep, read) && fine;
    }
    if (only.isEmpty() || only == QStringLiteral("short")) {
        Take take = shortTake();
        fine = check(take, keep, read) && fine;
    }
    if (only.isEmpty() || only == QStringLiteral("new")) {
        Take take = newTake();
        fine = check(take, keep, read) && fine;
    }
    if (only.isEmpty() || only == QStringLiteral("bars")) {
        Take take = barsTake();
        fine = check(take, keep, read) && fine;
    }
    if (only == QStringLiteral("window")) {
        Take take = windowTake(option("--movie"), option("--boxes"));
        fine = check(take, keep, read) && fine;
    }
    return fine ? 0 : 1;
}
