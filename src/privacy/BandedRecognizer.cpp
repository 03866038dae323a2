#include "privacy/BandedRecognizer.h"

#include "privacy/FrameSignature.h"

#include <algorithm>
#include <functional>
#include <optional>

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

// The lines `found` of a picture `height` rows tall with their margins,
// never past the middle of a gap; the whole picture when none.
std::vector<std::pair<int, int>> spread(const std::vector<std::pair<int, int>>& found, int height)
{
    if (found.empty() && height > 0)
        return {{0, height}};
    std::vector<std::pair<int, int>> widened = found;
    for (size_t i = 0; i < found.size(); ++i) {
        const int above = i == 0 ? 0 : found[i - 1].second;
        const int below = i + 1 == found.size() ? height : found[i + 1].first;
        const int kept = std::max(margin, (found[i].second - found[i].first) / marginPerHeight);
        widened[i].first = std::max(found[i].first - kept, (above + found[i].first + 1) / 2);
        widened[i].second = std::min(found[i].second + kept, (found[i].second + below + 1) / 2);
    }
    return widened;
}

// `view` without the blank rows above and below its ink.
ocr::LumaView withoutBlankEdges(const ocr::LumaView& view)
{
    int top = 0;
    int bottom = view.height;
    while (top < bottom && view.isBlankRow(top))
        ++top;
    while (bottom > top && view.isBlankRow(bottom - 1))
        --bottom;
    return view.sub(QRect(0, top, view.width, bottom - top));
}

// The ground of each column of a block (a window): what most of its rows
// show between the desktop rows above and below, so that a window's frame
// and title bar, though of other colours, are no ink of its text.
std::vector<uint8_t> columnGrounds(const ocr::LumaView& block)
{
    const ocr::LumaView core = withoutBlankEdges(block);
    std::vector<uint8_t> grounds(size_t(block.width));
    for (int x = 0; x < core.width; ++x)
        grounds[size_t(x)] = uint8_t(core.sub(QRect(x, 0, 1, core.height)).mostCommon());
    return grounds;
}

// Whether `count` pixels, the first in column `x`, lie on their columns'
// grounds.
bool onGrounds(const uint8_t* pixels, const std::vector<uint8_t>& grounds, int x, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::abs(pixels[i] - grounds[size_t(x + i)]) > ocr::LumaView::codingNoise)
            return false;
    }
    return true;
}

// The lines of a block, parted at rows on the grounds, with their margins.
std::vector<std::pair<int, int>> blockLines(const ocr::LumaView& block, const std::vector<uint8_t>& grounds)
{
    return spread(
        inkedRuns(block.height, [&](int y) { return onGrounds(block.row(y), grounds, 0, block.width); }, joinedGap),
        block.height);
}

// The columns [first, second) of a line that hold its text, with a margin:
// the frame of its window left out. None for a line all on its grounds.
std::optional<std::pair<int, int>> lineSpan(const ocr::LumaView& line, const std::vector<uint8_t>& grounds)
{
    const auto inked = [&](int x) {
        for (int y = 0; y < line.height; ++y) {
            if (!onGrounds(line.row(y) + x, grounds, x, 1))
                return true;
        }
        return false;
    };
    int left = 0;
    int right = line.width;
    while (left < right && !inked(left))
        ++left;
    while (right > left && !inked(right - 1))
        --right;
    if (left == right)
        return std::nullopt;
    return std::pair{std::max(0, left - margin), std::min(line.width, right + margin)};
}

} // namespace

std::vector<std::pair<int, int>> BandedRecognizer::bands(const ocr::LumaView& picture)
{
    return spread(inkedRuns(picture.height, [&](int y) { return picture.isBlankRow(y); }, joinedGap), picture.height);
}

std::vector<std::pair<int, int>> BandedRecognizer::blocks(const ocr::LumaView& band)
{
    const ocr::LumaView core = withoutBlankEdges(band);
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
    // A ground is a wide stretch of blank columns of one brightness, or the
    // brightness most of a block stands on (a window framed by its border
    // has no blank column); a glyph's stem standing the band's full height
    // is none.
    int darkest = 255;
    int lightest = 0;
    const auto ground = [&](int value) {
        darkest = std::min(darkest, value);
        lightest = std::max(lightest, value);
    };
    for (int x = 0; x < core.width;) {
        int end = x;
        while (end < core.width && blank[size_t(end)]
               && std::abs(first[end] - first[x]) <= ocr::LumaView::codingNoise)
            ++end;
        if (end - x >= partingColumns)
            ground(first[x]);
        x = std::max(end, x + 1);
    }
    const std::vector<std::pair<int, int>> parted =
        inkedRuns(core.width, [&](int x) { return bool(blank[size_t(x)]); }, partingColumns);
    if (darkest > lightest)
        return {}; // no blank stretch: the band is one block
    for (const auto& [left, right] : parted)
        ground(core.sub(QRect(left, 0, right - left, core.height)).mostCommon());
    if (lightest - darkest < backgroundStep)
        return {};
    return parted;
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
        // Each line of each block as a picture of its own, as a crop of it
        // reads: a window's frame and title bar do not decide its scale.
        for (const auto& [left, right] : parted) {
            const ocr::LumaView blockView = picture.sub(QRect(left, top, right - left, bottom - top));
            const std::vector<uint8_t> grounds = columnGrounds(blockView);
            for (const auto& [first, last] : blockLines(blockView, grounds)) {
                const auto span = lineSpan(blockView.sub(QRect(0, first, blockView.width, last - first)), grounds);
                if (!span)
                    continue;
                const QRect line(left + span->first, top + first, span->second - span->first, last - first);
                const ocr::LumaView lineView = picture.sub(line);
                read(picture, line, lineView, recognizer_.partKey(lineView), parts, stop);
            }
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
