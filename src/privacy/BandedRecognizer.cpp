#include "privacy/BandedRecognizer.h"

#include "privacy/FrameSignature.h"

#include <algorithm>
#include <functional>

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
// Backgrounds that a blank row cannot span are two (a window on a desktop,
// however near in colour: rows across both are never blank, so only blocks
// part such a band); blank columns this wide part a band on them into blocks.
constexpr int backgroundStep = ocr::LumaView::codingNoise + 1;
constexpr int partingColumns = 24;

// The boxes of a part of the picture (normalised to it, y upwards) placed in
// the whole picture.
QRectF placed(const QRectF& box, const QRect& part, const ocr::LumaView& picture)
{
    const double width = double(part.width()) / picture.width;
    const double height = double(part.height()) / picture.height;
    const double left = double(part.x()) / picture.width;
    const double bottom = double(picture.height - part.y() - part.height()) / picture.height;
    return QRectF(left + box.x() * width, bottom + box.y() * height, box.width() * width, box.height() * height);
}

// Ranges [first, second) of the lines (rows or columns) `count` long that
// are not blank, joined through blank gaps narrower than `joined`.
std::vector<std::pair<int, int>> inkedRuns(int count, const std::function<bool(int)>& blank, int joined)
{
    std::vector<std::pair<int, int>> found;
    int i = 0;
    while (i < count) {
        while (i < count && blank(i))
            ++i;
        if (i == count)
            break;
        const int first = i;
        int last = i;
        // Through the run and any gap too narrow to part it.
        while (i < count) {
            if (!blank(i)) {
                last = ++i;
                continue;
            }
            int gap = i;
            while (gap < count && blank(gap))
                ++gap;
            if (gap - i >= joined || gap == count)
                break;
            i = gap;
        }
        found.emplace_back(first, last);
        i = last;
    }
    return found;
}

} // namespace

std::vector<std::pair<int, int>> BandedRecognizer::bands(const ocr::LumaView& picture)
{
    const std::vector<std::pair<int, int>> found =
        inkedRuns(picture.height, [&](int y) { return picture.isBlankRow(y); }, joinedGap);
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

std::vector<std::pair<int, int>> BandedRecognizer::blocks(const ocr::LumaView& band)
{
    int top = 0;
    int bottom = band.height;
    while (top < bottom && band.isBlankRow(top))
        ++top;
    while (bottom > top && band.isBlankRow(bottom - 1))
        --bottom;
    const ocr::LumaView core = band.sub(QRect(0, top, band.width, bottom - top));
    if (core.isEmpty())
        return {};
    std::vector<bool> blank(size_t(core.width), true);
    const uint8_t* first = core.row(0);
    for (int y = 1; y < core.height; ++y) {
        const uint8_t* pixels = core.row(y);
        for (int x = 0; x < core.width; ++x) {
            if (std::abs(pixels[x] - first[x]) > ocr::LumaView::codingNoise)
                blank[size_t(x)] = false;
        }
    }
    // A ground is a wide stretch of blank columns of one brightness; a
    // glyph's stem standing the band's full height is none.
    int darkest = 255;
    int lightest = 0;
    for (int x = 0; x < core.width;) {
        int end = x;
        while (end < core.width && blank[size_t(end)]
               && std::abs(first[end] - first[x]) <= ocr::LumaView::codingNoise)
            ++end;
        if (end - x >= partingColumns) {
            darkest = std::min(darkest, int(first[x]));
            lightest = std::max(lightest, int(first[x]));
        }
        x = std::max(end, x + 1);
    }
    if (lightest - darkest < backgroundStep)
        return {};
    return inkedRuns(core.width, [&](int x) { return bool(blank[size_t(x)]); }, partingColumns);
}

QList<ocr::TextPart> BandedRecognizer::recognize(const ocr::LumaView& picture, std::stop_token stop)
{
    QList<ocr::TextPart> parts;
    const int wholeKey = recognizer_.partKey(picture);
    for (const auto& [top, bottom] : bands(picture)) {
        const QRect band(0, top, picture.width, bottom - top);
        const std::vector<std::pair<int, int>> parted = blocks(picture.sub(band));
        if (parted.empty()) {
            read(picture, band, picture, wholeKey, parts, stop);
            continue;
        }
        // Each block as a picture of its own, as a crop of it reads.
        for (const auto& [left, right] : parted) {
            const QRect block(left, top, right - left, bottom - top);
            const ocr::LumaView blockView = picture.sub(block);
            const int blockKey = recognizer_.partKey(blockView);
            for (const auto& [first, last] : bands(blockView))
                read(picture, QRect(left, top + first, right - left, last - first), blockView, blockKey, parts, stop);
        }
    }
    return parts;
}

void BandedRecognizer::read(const ocr::LumaView& picture, const QRect& rect, const ocr::LumaView& scaleOf, int key,
                            QList<ocr::TextPart>& parts, std::stop_token stop)
{
    const ocr::LumaView part = picture.sub(rect);
    const QByteArray digest = FrameSignature::digest(part) + QByteArray::number(rect.width()) + '/'
        + QByteArray::number(key);
    auto known = known_.find(digest);
    if (known == known_.end()) {
        QList<ocr::TextPart> read = recognizer_.recognizePart(part, scaleOf, stop);
        ++reads_;
        if (order_.size() >= rememberedBands) {
            known_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(digest);
        known = known_.emplace(digest, std::move(read)).first;
    }
    for (ocr::TextPart found : known->second) {
        found.rect = placed(found.rect, rect, picture);
        for (ocr::TextPart::Symbol& symbol : found.symbols)
            symbol.box = placed(symbol.box, rect, picture);
        parts.append(std::move(found));
    }
}

} // namespace vido
