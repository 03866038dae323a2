#include "privacy/BandedRecognizer.h"

#include "privacy/FrameSignature.h"

#include <algorithm>

namespace vido {

namespace {

// One-colour rows kept around a band, as a margin the recognizer reads
// better with: at least `margin`, and a quarter of the band's height, since
// a line of large text cut tightly is split and loses a letter at the split.
// Gaps narrower than `joinedGap` (the dot of an i) do not part.
constexpr int margin = 8;
constexpr int marginPerHeight = 4;
constexpr int joinedGap = 6;
constexpr int rememberedBands = 512;

// A band's boxes (y upwards in the band) placed in the whole picture.
QRectF placed(const QRectF& box, int top, int rows, int height)
{
    const double scale = double(rows) / height;
    const double bottom = double(height - top - rows) / height;
    return QRectF(box.x(), bottom + box.y() * scale, box.width(), box.height() * scale);
}

} // namespace

std::vector<std::pair<int, int>> BandedRecognizer::bands(const ocr::LumaView& picture)
{
    std::vector<std::pair<int, int>> found;
    int y = 0;
    while (y < picture.height) {
        while (y < picture.height && picture.isBlankRow(y))
            ++y;
        if (y == picture.height)
            break;
        const int first = y;
        int last = y;
        // Through the band and any gap too narrow to part it.
        while (y < picture.height) {
            if (!picture.isBlankRow(y)) {
                last = ++y;
                continue;
            }
            int gap = y;
            while (gap < picture.height && picture.isBlankRow(gap))
                ++gap;
            if (gap - y >= joinedGap || gap == picture.height)
                break;
            y = gap;
        }
        found.emplace_back(first, last);
        y = last;
    }
    if (found.empty() && picture.height > 0)
        return {{0, picture.height}};
    // The margins, never past the middle of a gap.
    std::vector<std::pair<int, int>> widened = found;
    for (size_t i = 0; i < found.size(); ++i) {
        const int above = i == 0 ? 0 : found[i - 1].second;
        const int below = i + 1 == found.size() ? picture.height : found[i + 1].first;
        const int kept = std::max(margin, (found[i].second - found[i].first) / marginPerHeight);
        widened[i].first = std::max(found[i].first - kept, (above + found[i].first + 1) / 2);
        widened[i].second = std::min(found[i].second + kept, (found[i].second + below + 1) / 2);
    }
    return widened;
}

QList<ocr::TextPart> BandedRecognizer::recognize(const ocr::LumaView& picture, std::stop_token stop)
{
    QList<ocr::TextPart> parts;
    const QByteArray readAs = QByteArray::number(picture.width) + '/' + QByteArray::number(recognizer_.partKey(picture));
    for (const auto& [top, bottom] : bands(picture)) {
        const ocr::LumaView band = picture.sub(QRect(0, top, picture.width, bottom - top));
        const QByteArray digest = FrameSignature::digest(band) + readAs;
        auto known = known_.find(digest);
        if (known == known_.end()) {
            QList<ocr::TextPart> read = recognizer_.recognizePart(band, picture, stop);
            ++reads_;
            if (order_.size() >= rememberedBands) {
                known_.erase(order_.front());
                order_.pop_front();
            }
            order_.push_back(digest);
            known = known_.emplace(digest, std::move(read)).first;
        }
        for (ocr::TextPart part : known->second) {
            part.rect = placed(part.rect, top, band.height, picture.height);
            for (ocr::TextPart::Symbol& symbol : part.symbols)
                symbol.box = placed(symbol.box, top, band.height, picture.height);
            parts.append(std::move(part));
        }
    }
    return parts;
}

} // namespace vido
