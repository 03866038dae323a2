#pragma once

#include "platform/ocr/TextRecognizer.h"
#include "privacy/SensitiveText.h"
#include "privacy/types/PrivacyFinding.h"

#include <QList>
#include <optional>
#include <stop_token>

namespace vido {

// The privacy findings of one picture: its text is read, put back together
// into runs as they stand side by side, searched, and every hit boxed by
// exactly the characters it covers. Rectangles are normalised to the whole
// picture, y downwards; every finding starts and ends at `time`.
QList<PrivacyFinding> recognizeFindings(ocr::TextRecognizer& recognizer, const ocr::LumaView& picture,
                                        const SensitiveText& detector, const std::optional<QRectF>& region,
                                        double time, std::stop_token stop);

// Groups recognised parts (boxes y upwards) into lines and runs and returns
// the findings of every run, line by line, runs left to right.
QList<PrivacyFinding> lineFindings(const QList<ocr::TextPart>& parts, const SensitiveText& detector, double time);

// Rectangles of a region's picture placed in the whole picture.
QList<PrivacyFinding> mapFromRegion(QList<PrivacyFinding> findings, const std::optional<QRectF>& region);

} // namespace vido
