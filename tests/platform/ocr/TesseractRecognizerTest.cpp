#include "platform/ocr/TesseractRecognizer.h"

#include "base/Cancelled.h"
#include "support/media/MediaFixtures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// A white picture with black words drawn by ffmpeg, as its brightness.
QImage page()
{
    const QString path = test::scratchFolder() + u"/ocr-page.png"_qs;
    test::runFfmpeg({u"-y"_qs, u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                     u"color=c=white:s=640x360,drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:"
                     "text='Konto max.mustermann@example.de':x=40:y=100:fontsize=24:fontcolor=black,"
                     "drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:"
                     "text='Einstellungen':x=300:y=260:fontsize=24:fontcolor=black"_qs,
                     u"-frames:v"_qs, u"1"_qs, u"-pix_fmt"_qs, u"gray"_qs, path});
    return QImage(path).convertToFormat(QImage::Format_Grayscale8);
}

ocr::LumaView viewOf(const QImage& image)
{
    return {image.constBits(), image.width(), image.height(), image.bytesPerLine()};
}

} // namespace

TEST(TesseractRecognizer, ReadsLinesWithBoxesOfTheirCharacters)
{
    const QImage picture = page();
    ASSERT_FALSE(picture.isNull());
    ocr::TesseractRecognizer recognizer;
    const auto parts = recognizer.recognize(viewOf(picture), {});
    const auto line = std::find_if(parts.begin(), parts.end(),
                                   [](const ocr::TextPart& p) { return p.text.contains(u"max.mustermann@example.de"_qs); });
    ASSERT_NE(line, parts.end()) << parts.size();
    EXPECT_GT(line->confidence, 0.5);
    EXPECT_LE(line->confidence, 1.0);
    // y upwards: the line 100 px below the top sits high in the picture.
    EXPECT_NEAR(line->rect.top(), 1 - (100 + 24.0) / 360, 0.04);
    EXPECT_NEAR(line->rect.left(), 40.0 / 640, 0.02);
    // The address alone is boxed to the right of "Konto ".
    const qsizetype at = line->text.indexOf(u"max."_qs);
    const auto address = line->bounds(at, 25);
    ASSERT_TRUE(address);
    EXPECT_GT(address->left(), line->rect.left() + 0.05);
    EXPECT_NEAR(address->right(), line->rect.right(), 0.01);

    const bool plain = std::any_of(parts.begin(), parts.end(),
                                   [](const ocr::TextPart& p) { return p.text.contains(u"Einstellungen"_qs); });
    EXPECT_TRUE(plain);

    // A region's own picture is read on its own.
    const auto below = recognizer.recognize(viewOf(picture).sub(QRect(0, 200, 640, 160)), {});
    ASSERT_EQ(below.size(), 1);
    EXPECT_EQ(below[0].text, u"Einstellungen"_qs);
}

TEST(TesseractRecognizer, AStoppedCallerGetsNothing)
{
    const QImage picture = page();
    ocr::TesseractRecognizer recognizer;
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(recognizer.recognize(viewOf(picture), stop.get_token()), Cancelled);
    EXPECT_TRUE(recognizer.recognize({}, {}).isEmpty());
}
