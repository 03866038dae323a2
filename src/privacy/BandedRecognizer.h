#pragma once

#include "platform/ocr/TextRecognizer.h"

#include <QByteArray>
#include <deque>
#include <map>

namespace vido {

// Reads a picture band by band, cut at full-width rows of one colour, each
// as reading the whole picture would read it, and
// remembers each band's text by its pixels wherever the band stands: a
// ticking clock costs one band, a scrolled line one read. A picture with no
// such rows, or of one colour, is one band. One caller at a time.
class BandedRecognizer final : public ocr::TextRecognizer {
public:
    explicit BandedRecognizer(ocr::TextRecognizer& recognizer) : recognizer_(recognizer) {}

    QList<ocr::TextPart> recognize(const ocr::LumaView& picture, std::stop_token stop) override;

    // Row ranges [first, second) of the bands of a picture, top to bottom.
    static std::vector<std::pair<int, int>> bands(const ocr::LumaView& picture);
    // Bands read by the wrapped recognizer so far.
    int reads() const { return reads_; }

private:
    ocr::TextRecognizer& recognizer_;
    std::map<QByteArray, QList<ocr::TextPart>> known_;
    std::deque<QByteArray> order_;
    int reads_ = 0;
};

} // namespace vido
