#include "platform/ocr/TesseractRecognizer.h"

#include "base/Cancelled.h"
#include "base/Error.h"

#include <QCoreApplication>
#include <algorithm>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>
#include <vector>

namespace vido::ocr {

namespace {

// Small screen text reads better twice as large; larger pictures gain little,
// and text lines taller than this grow past the sizes the recognizer reads
// well (64 px capitals, 47 rows, doubled lose their underscores and spaces).
constexpr int upscaledHeightLimit = 2000;
constexpr int tallestDoubledLine = 40;

// The most consecutive rows with ink: about the tallest line of text.
int tallestInkedRun(const LumaView& picture)
{
    int tallest = 0;
    int run = 0;
    for (int y = 0; y < picture.height; ++y) {
        run = picture.isBlankRow(y) ? 0 : run + 1;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

bool stopRequested(void* stop, int)
{
    return static_cast<const std::stop_token*>(stop)->stop_requested();
}

// The recognizer reads dark text on light ground best: light text on a
// ground darker than this is read inverted.
constexpr int darkGround = 110;

// Whether most of the picture is dark: its text is then light.
bool isOnDarkGround(const LumaView& picture)
{
    return picture.mostCommon() < darkGround;
}

// The picture at `scale` times its size, each new pixel the mean of its
// neighbours, inverted when asked.
std::vector<uint8_t> prepared(const LumaView& picture, int scale, bool inverted)
{
    const int w = picture.width * scale;
    const int h = picture.height * scale;
    const int flip = inverted ? 255 : 0;
    std::vector<uint8_t> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = out.data() + size_t(y) * size_t(w);
        if (scale == 1) {
            const uint8_t* pixels = picture.row(y);
            for (int x = 0; x < w; ++x)
                row[x] = uint8_t(std::abs(flip - pixels[x]));
            continue;
        }
        const uint8_t* above = picture.row(y / 2);
        const uint8_t* below = picture.row(std::min(y / 2 + (y & 1), picture.height - 1));
        for (int x = 0; x < w; ++x) {
            const int left = x / 2;
            const int right = std::min(left + (x & 1), picture.width - 1);
            row[x] = uint8_t(std::abs(flip - (above[left] + above[right] + below[left] + below[right] + 2) / 4));
        }
    }
    return out;
}

} // namespace

TesseractRecognizer::TesseractRecognizer() = default;

TesseractRecognizer::~TesseractRecognizer()
{
    for (auto& engine : idle_)
        engine->End();
}

std::unique_ptr<tesseract::TessBaseAPI> TesseractRecognizer::acquire()
{
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto engine = std::move(idle_.back());
            idle_.pop_back();
            return engine;
        }
    }
    auto engine = std::make_unique<tesseract::TessBaseAPI>();
    std::vector<std::string> names = {"load_system_dawg", "load_freq_dawg"};
    std::vector<std::string> values = {"0", "0"};
    if (engine->Init(nullptr, "deu+eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0)
        throw Error(QCoreApplication::translate("TextRecognizer",
                                                "Die Texterkennung ist auf diesem Computer nicht verfügbar."));
    engine->SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
    return engine;
}

void TesseractRecognizer::release(std::unique_ptr<tesseract::TessBaseAPI> engine)
{
    engine->Clear();
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(engine));
}

int TesseractRecognizer::partKey(const LumaView& whole) const
{
    return whole.height * 2 <= upscaledHeightLimit && tallestInkedRun(whole) <= tallestDoubledLine ? 2 : 1;
}

QList<TextPart> TesseractRecognizer::recognize(const LumaView& picture, std::stop_token stop)
{
    return recognizeAt(picture, partKey(picture), stop);
}

QList<TextPart> TesseractRecognizer::recognizePart(const LumaView& part, const LumaView& whole, std::stop_token stop)
{
    return recognizeAt(part, partKey(whole), stop);
}

QList<TextPart> TesseractRecognizer::recognizeAt(const LumaView& picture, int scale, std::stop_token stop)
{
    throwIfStopped(stop);
    if (picture.isEmpty())
        return {};
    auto engine = acquire();
    struct Returner {
        TesseractRecognizer* owner;
        std::unique_ptr<tesseract::TessBaseAPI>& engine;
        ~Returner() { owner->release(std::move(engine)); }
    } returner{this, engine};

    std::vector<uint8_t> copy;
    if (const bool inverted = isOnDarkGround(picture); scale == 2 || inverted) {
        copy = prepared(picture, scale, inverted);
        engine->SetImage(copy.data(), picture.width * scale, picture.height * scale, 1, picture.width * scale);
    } else {
        engine->SetImage(picture.data, picture.width, picture.height, 1, int(picture.stride));
    }
    const double width = picture.width * scale;
    const double height = picture.height * scale;

    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &stopRequested;
    monitor.cancel_this = &stop;
    const int failed = engine->Recognize(&monitor);
    throwIfStopped(stop);
    if (failed != 0)
        throw Error(QCoreApplication::translate("TextRecognizer", "Der Text des Bildes konnte nicht gelesen werden."));

    // y upwards, normalised: the convention the privacy code is written in.
    const auto normalised = [&](int left, int top, int right, int bottom) {
        return QRectF(left / width, 1 - bottom / height, (right - left) / width, (bottom - top) / height);
    };
    QList<TextPart> parts;
    std::unique_ptr<tesseract::ResultIterator> it(engine->GetIterator());
    if (!it)
        return parts;
    using tesseract::RIL_SYMBOL;
    using tesseract::RIL_TEXTLINE;
    using tesseract::RIL_WORD;
    do {
        if (it->Empty(RIL_SYMBOL))
            continue;
        int left = 0, top = 0, right = 0, bottom = 0;
        if (it->IsAtBeginningOf(RIL_TEXTLINE) || parts.isEmpty()) {
            TextPart line;
            line.confidence = std::clamp(double(it->Confidence(RIL_TEXTLINE)) / 100.0, 0.0, 1.0);
            if (it->BoundingBox(RIL_TEXTLINE, &left, &top, &right, &bottom))
                line.rect = normalised(left, top, right, bottom);
            parts.append(line);
        } else if (it->IsAtBeginningOf(RIL_WORD)) {
            parts.back().text.append(u' ');
        }
        TextPart& line = parts.back();
        const std::unique_ptr<char[]> symbol(it->GetUTF8Text(RIL_SYMBOL));
        const QString text = symbol ? QString::fromUtf8(symbol.get()) : QString();
        TextPart::Symbol placed{.offset = line.text.size(), .length = text.size(), .box = {}};
        if (it->BoundingBox(RIL_SYMBOL, &left, &top, &right, &bottom))
            placed.box = normalised(left, top, right, bottom);
        line.text.append(text);
        if (placed.length > 0 && !placed.box.isEmpty())
            line.symbols.append(placed);
    } while (it->Next(RIL_SYMBOL));
    parts.removeIf([](const TextPart& part) { return part.text.trimmed().isEmpty(); });
    return parts;
}

} // namespace vido::ocr
