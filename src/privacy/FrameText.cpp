#include "privacy/FrameText.h"

#include "base/Cancelled.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double sameLine = 0.32;
constexpr double smallestRunGap = 0.022;
constexpr double runGapPerHeight = 1.8;

QList<PrivacyFinding> runFindings(const QList<const ocr::TextPart*>& run, const SensitiveText& detector, double time)
{
    QString text;
    std::optional<QRectF> all;
    double confidence = 1;
    for (const ocr::TextPart* part : run) {
        if (!text.isEmpty())
            text.append(u' ');
        text.append(part->text);
        all = all ? all->united(part->rect) : part->rect;
        confidence = std::min(confidence, part->confidence);
    }
    QList<PrivacyFinding> findings;
    for (const SensitiveText::Hit& hit : detector.hits(text)) {
        std::optional<QRectF> box;
        qsizetype offset = 0;
        for (const ocr::TextPart* part : run) {
            const qsizetype length = part->text.size();
            const qsizetype from = std::max(hit.start, offset);
            const qsizetype to = std::min(hit.start + hit.length, offset + length);
            if (from < to) {
                const QRectF taken = part->bounds(from - offset, to - from).value_or(part->rect);
                box = box ? box->united(taken) : taken;
            }
            offset += length + 1;
        }
        if (!box)
            box = all;
        if (!box)
            continue;
        const QRectF flipped(box->x(), 1 - (box->y() + box->height()), box->width(), box->height());
        const QRectF clipped = flipped.intersected(QRectF(0, 0, 1, 1));
        if (clipped.isEmpty())
            continue;
        findings.append(PrivacyFinding{
            .kind = hit.kind, .rect = clipped, .start = time, .end = time, .confidence = confidence, .trackingSeed = std::nullopt});
    }
    return findings;
}

} // namespace

QList<PrivacyFinding> lineFindings(const QList<ocr::TextPart>& parts, const SensitiveText& detector, double time)
{
    QList<const ocr::TextPart*> sorted;
    for (const ocr::TextPart& part : parts)
        sorted.append(&part);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ocr::TextPart* a, const ocr::TextPart* b) { return a->rect.center().y() > b->rect.center().y(); });
    QList<QList<const ocr::TextPart*>> lines;
    for (const ocr::TextPart* part : sorted) {
        const auto joins = [&](const QList<const ocr::TextPart*>& line) {
            return std::any_of(line.begin(), line.end(), [&](const ocr::TextPart* other) {
                return std::abs(other->rect.center().y() - part->rect.center().y())
                    <= sameLine * std::max(other->rect.height(), part->rect.height());
            });
        };
        const auto line = std::find_if(lines.begin(), lines.end(), joins);
        if (line != lines.end())
            line->append(part);
        else
            lines.append({part});
    }
    QList<PrivacyFinding> findings;
    for (QList<const ocr::TextPart*>& line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const ocr::TextPart* a, const ocr::TextPart* b) { return a->rect.left() < b->rect.left(); });
        QList<const ocr::TextPart*> run;
        for (const ocr::TextPart* part : line) {
            if (!run.isEmpty()) {
                const ocr::TextPart* last = run.back();
                const double gap = part->rect.left() - last->rect.right();
                if (gap > std::max(smallestRunGap, runGapPerHeight * last->rect.height())) {
                    findings += runFindings(run, detector, time);
                    run.clear();
                }
            }
            run.append(part);
        }
        if (!run.isEmpty())
            findings += runFindings(run, detector, time);
    }
    return findings;
}

QList<PrivacyFinding> mapFromRegion(QList<PrivacyFinding> findings, const std::optional<QRectF>& region)
{
    if (!region)
        return findings;
    for (PrivacyFinding& finding : findings) {
        const QRectF r = finding.rect;
        finding.rect = QRectF(region->left() + r.left() * region->width(), region->top() + r.top() * region->height(),
                              r.width() * region->width(), r.height() * region->height());
    }
    return findings;
}

QList<PrivacyFinding> recognizeFindings(ocr::TextRecognizer& recognizer, const ocr::LumaView& picture,
                                        const SensitiveText& detector, const std::optional<QRectF>& region,
                                        double time, std::stop_token stop)
{
    throwIfStopped(stop);
    if (!region)
        return lineFindings(recognizer.recognize(picture, stop), detector, time);
    // Whole pixels of the region, and the region they really are.
    const QRect pixels = QRectF(region->left() * picture.width, region->top() * picture.height,
                                region->width() * picture.width, region->height() * picture.height)
                             .toAlignedRect()
                             .intersected(QRect(0, 0, picture.width, picture.height));
    if (pixels.isEmpty())
        return {};
    const QRectF cropped(double(pixels.left()) / picture.width, double(pixels.top()) / picture.height,
                         double(pixels.width()) / picture.width, double(pixels.height()) / picture.height);
    const auto parts = recognizer.recognize(picture.sub(pixels), stop);
    return mapFromRegion(lineFindings(parts, detector, time), cropped);
}

} // namespace vido
