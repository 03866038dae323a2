#pragma once

#include "platform/ocr/TextRecognizer.h"

#include <QByteArray>
#include <deque>
#include <map>

namespace vido {

// Reads a picture band by band, cut at full-width rows of one colour, each
// as reading the whole picture would read it; a band on two backgrounds (a
// window on a desktop) is parted into blocks, and each line of a block,
// without the window's frame, is read as a picture of its own; and
// remembers each band's text by its pixels wherever the band stands: a
// ticking clock costs one band, a scrolled line one read. A picture with no
// such rows, or of one colour, is one band. One caller at a time.
class BandedRecognizer final : public ocr::TextRecognizer {
public:
    explicit BandedRecognizer(ocr::TextRecognizer& recognizer) : recognizer_(recognizer) {}

    QList<ocr::TextPart> recognize(const ocr::LumaView& picture, std::stop_token stop) override;

    // Row ranges [first, second) of the bands of a picture, top to bottom.
    static std::vector<std::pair<int, int>> bands(const ocr::LumaView& picture);
    // Column ranges [first, second) of the blocks of a band that lies on
    // backgrounds of more than one brightness (a window on a desktop, or a
    // window's own ground beside the desktop's), parted at wide blank
    // columns; none for a band on one background.
    static std::vector<std::pair<int, int>> blocks(const ocr::LumaView& band);
    // Bands read by the wrapped recognizer so far.
    int reads() const { return reads_; }

private:
    // Reads `rect` of `picture` at the scale of `scaleOf` (`key` its part
    // key), or takes what was read of the same pixels before, and adds its
    // parts placed in the picture.
    void read(const ocr::LumaView& picture, const QRect& rect, const ocr::LumaView& scaleOf, int key,
              QList<ocr::TextPart>& parts, std::stop_token stop);

    ocr::TextRecognizer& recognizer_;
    std::map<QByteArray, QList<ocr::TextPart>> known_;
    std::deque<QByteArray> order_;
    int reads_ = 0;
};

} // namespace vido
