#include "speech/captions/CaptionFile.h"

#include "CaptionTestWords.h"
#include "support/media/MediaFixtures.h"
#include "speech/captions/CaptionTimeline.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>

namespace vido {
namespace {

using test::shown;

CaptionCue cue(QList<QStringList> lines, double start, double end)
{
    CaptionCue c;
    int n = 0;
    for (const QStringList& line : lines) {
        c.lines.append(QList<CaptionCue::Word>());
        for (const QString& text : line) {
            c.lines.back().append(shown(++n, text, start, end));
            c.words.append(c.lines.back().back());
        }
    }
    c.start = start;
    c.end = end;
    return c;
}

const QList<CaptionCue> example = {cue({{"Hallo", "Welt"}}, 1, 2.5),
                                   cue({{"Zweite", "Zeile"}, {"hier"}}, 62.25, 3725.5)};

TEST(CaptionFile, KindsAndTheirRawValues)
{
    EXPECT_EQ(allCases<CaptionFile>(), (std::array{CaptionFile::srt, CaptionFile::vtt, CaptionFile::txt}));
    EXPECT_EQ(fileExtension(CaptionFile::vtt), "vtt");
    EXPECT_EQ(enumFromRaw<CaptionFile>("txt"), CaptionFile::txt);
    EXPECT_EQ(enumFromRaw<CaptionFile>("SRT"), std::nullopt);
    EXPECT_EQ(enumFromRaw<CaptionFile>(".srt"), std::nullopt);
}

TEST(CaptionFile, TheExampleByteForByte)
{
    EXPECT_EQ(captionFileText(example, CaptionFile::srt),
              "1\n00:00:01,000 --> 00:00:02,500\nHallo Welt\n\n"
              "2\n00:01:02,250 --> 01:02:05,500\nZweite Zeile\nhier\n");
    EXPECT_EQ(captionFileText(example, CaptionFile::vtt),
              "WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nHallo Welt\n\n"
              "00:01:02.250 --> 01:02:05.500\nZweite Zeile\nhier\n");
    EXPECT_EQ(captionFileText(example, CaptionFile::txt), "Hallo Welt Zweite Zeile hier\n");

    EXPECT_EQ(captionFileText({}, CaptionFile::srt), "");
    EXPECT_EQ(captionFileText({}, CaptionFile::txt), "");
    EXPECT_EQ(captionFileText({}, CaptionFile::vtt), "WEBVTT\n\n");
}

TEST(CaptionFile, Timestamps)
{
    const struct {
        double seconds;
        const char* srt;
    } cases[] = {
        {1, "00:00:01,000"},       {62.25, "00:01:02,250"}, {3725.5, "01:02:05,500"}, {-3, "00:00:00,000"},
        {0.0005, "00:00:00,001"},  {59.9996, "00:01:00,000"}, {360000, "100:00:00,000"}, {NAN, "00:00:00,000"},
        {INFINITY, "00:00:00,000"}, {1e300, "277777777:46:40,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captionTimestamp(c.seconds, CaptionFile::srt), c.srt) << c.seconds;
    EXPECT_EQ(captionTimestamp(1, CaptionFile::vtt), "00:00:01.000");
}

TEST(CaptionFile, EscapingEmptyCuesAndCutTokens)
{
    const QList<CaptionCue> cues = {cue({{"a", "&lt;b>"}}, 0, 1), cue({}, 1, 2), cue({{"c"}}, 3, 4)};
    EXPECT_EQ(captionFileText(cues, CaptionFile::vtt),
              "WEBVTT\n\n00:00:00.000 --> 00:00:01.000\na &amp;lt;b&gt;\n\n00:00:01.000 --> 00:00:02.000\n\n\n"
              "00:00:03.000 --> 00:00:04.000\nc\n");
    EXPECT_TRUE(captionFileText(cues, CaptionFile::srt).startsWith("1\n00:00:00,000 --> 00:00:01,000\na &lt;b>\n"));
    EXPECT_EQ(captionFileText(cues, CaptionFile::txt), "a &lt;b>  c\n");

    // A 30-character token at 9:16 is cut into two parts; read as text it
    // stays one word, in the subtitle files it keeps its line break.
    const QString token = "Verkehrsinfrastrukturprojekte!";
    ASSERT_EQ(token.size(), 30);
    const CaptionTimeline timeline = CaptionTimeline::build({test::spoken(1, token, 0, 1), test::spoken(2, "ok", 5, 6)},
                                                            test::straight(10), {}, {}, 9.0 / 16);
    EXPECT_EQ(captionFileText(timeline.cues, CaptionFile::txt), token + " ok\n");
    EXPECT_TRUE(captionFileText(timeline.cues, CaptionFile::srt).contains(token.left(24) + "\n" + token.mid(24) + "\n"));
}

// The cues as Debian's SubRip or WebVTT reader for Python reads `path`:
// [[start, end, text], …].
QJsonArray readBack(const QString& path, CaptionFile format)
{
    const QString script = format == CaptionFile::srt
        ? QStringLiteral("import json,sys,srt\n"
                         "print(json.dumps([[c.start.total_seconds(),c.end.total_seconds(),c.content]"
                         " for c in srt.parse(open(sys.argv[1],encoding='utf-8').read())]))")
        : QStringLiteral("import html,json,sys,webvtt\n"
                         "print(json.dumps([[c.start_in_seconds,c.end_in_seconds,html.unescape(c.text)]"
                         " for c in webvtt.read(sys.argv[1])]))");
    QProcess process;
    // Debian's interpreter, where the packages are installed.
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

TEST(CaptionFile, FfmpegAndSubtitleReadersReadTheWrittenFiles)
{
    const QList<CaptionCue> cues = {cue({{"Hallo", "Welt"}}, 1, 2.5), cue({{"Zweite", "Zeile"}, {"hier"}}, 62.25, 70.125),
                                    cue({{"Ä", "&", "<b>"}}, 3600.001, 3601)};
    const QString folder = test::freshScratchFolder("caption-files");
    for (CaptionFile format : {CaptionFile::srt, CaptionFile::vtt}) {
        const QString path = folder + "/captions." + fileExtension(format);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(captionFileText(cues, format).toUtf8());
        file.close();
        const QJsonArray packets =
            test::probeJson(path, {"-f", format == CaptionFile::srt ? "srt" : "webvtt", "-show_entries",
                             "packet=pts_time,duration_time"})
                .value("packets")
                .toArray();
        ASSERT_EQ(packets.size(), cues.size()) << fileExtension(format).toStdString();
        for (qsizetype i = 0; i < cues.size(); ++i) {
            const QJsonObject packet = packets[i].toObject();
            EXPECT_NEAR(packet.value("pts_time").toString().toDouble(), cues[i].start, 0.001) << i;
            EXPECT_NEAR(packet.value("duration_time").toString().toDouble(), cues[i].end - cues[i].start, 0.001) << i;
        }
        const QJsonArray read = readBack(path, format);
        ASSERT_EQ(read.size(), cues.size()) << fileExtension(format).toStdString();
        for (qsizetype i = 0; i < cues.size(); ++i) {
            const QJsonArray one = read[i].toArray();
            EXPECT_NEAR(one[0].toDouble(), cues[i].start, 0.0005) << i;
            EXPECT_NEAR(one[1].toDouble(), cues[i].end, 0.0005) << i;
            EXPECT_EQ(one[2].toString(), cues[i].text()) << i;
        }
    }
}

// User text in a subtitle file is the text of its cue, and nothing else:
// neither markup nor a cue of its own.
TEST(CaptionFile, HostileWordsStayTheTextOfTheirCue)
{
    const struct {
        const char* name;
        QString word;
        QString read; // as a subtitle reader gives the cue back
    } cases[] = {
        {"markup", "<b>fett</b>", "<b>fett</b>"},
        {"entities and quotes", "A &amp; B \"x\" 'y'", "A &amp; B \"x\" 'y'"},
        {"script end", "</script><img src=x>", "</script><img src=x>"},
        {"Markdown", "# *x* [a](b) `c`", "# *x* [a](b) `c`"},
        {"RTF", "{\\rtf1 \\b x}\\par", "{\\rtf1 \\b x}\\par"},
        {"path", "../../etc/passwd", "../../etc/passwd"},
        {"timing arrow", "a --> b", "a --> b"},
        {"a cue smuggled in", "Ende\n\n99\n00:00:09,000 --> 00:00:10,000\nFremd",
         "Ende  99 00:00:09,000 --> 00:00:10,000 Fremd"},
        {"other line breaks", "a\r\nb\u2028c", "a  b c"},
    };
    const QString folder = test::freshScratchFolder("caption-hostile");
    for (const auto& c : cases) {
        const QList<CaptionCue> cues = {cue({{"vor", c.word}, {"nach"}}, 1, 2), cue({{"zweite"}}, 3, 4)};
        for (CaptionFile format : {CaptionFile::srt, CaptionFile::vtt}) {
            SCOPED_TRACE(std::string(c.name) + " in " + fileExtension(format).toStdString());
            const QString path = folder + "/captions." + fileExtension(format);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(captionFileText(cues, format).toUtf8());
            file.close();
            const QJsonArray read = readBack(path, format);
            ASSERT_EQ(read.size(), 2);
            EXPECT_EQ(read[0].toArray()[2].toString(), "vor " + c.read + "\nnach");
            EXPECT_EQ(read[1].toArray()[2].toString(), "zweite");
        }
    }
}

} // namespace
} // namespace vido
