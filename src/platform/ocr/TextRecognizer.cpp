#include "platform/ocr/TextRecognizer.h"

namespace vido::ocr {

std::optional<QRectF> TextPart::bounds(qsizetype start, qsizetype length) const
{
    std::optional<QRectF> box;
    for (const Symbol& symbol : symbols) {
        if (symbol.offset < start + length && start < symbol.offset + symbol.length)
            box = box ? box->united(symbol.box) : symbol.box;
    }
    return box;
}

} // namespace vido::ocr
