#pragma once

#include "platform/ocr/LumaView.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>
#include <stop_token>

namespace vido::ocr {

// One recognised line of text. Boxes are normalised to the recognised
// picture with the origin at the bottom left, y growing upwards.
struct TextPart {
    QString text;
    double confidence = 0; // 0…1
    QRectF rect;
    struct Symbol {
        qsizetype offset = 0; // UTF-16 units into `text`
        qsizetype length = 0;
        QRectF box{};
    };
    QList<Symbol> symbols{};

    // The union of the boxes of the symbols within the range; none when the
    // recognizer boxed none of them.
    std::optional<QRectF> bounds(qsizetype start, qsizetype length) const;
};

// Reads the text of a picture on this computer. One instance serves one
// caller at a time; throws Cancelled once `stop` is requested and the
// German error when the recognizer cannot run.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    virtual QList<TextPart> recognize(const LumaView& picture, std::stop_token stop) = 0;
    // Reads `part`, a stretch of rows of `whole`, as reading all of `whole`
    // reads it: at the same scale. By default `part` alone.
    virtual QList<TextPart> recognizePart(const LumaView& part, const LumaView& whole, std::stop_token stop)
    {
        (void)whole;
        return recognize(part, stop);
    }
    // Parts of pictures read alike for equal keys (see recognizePart).
    virtual int partKey(const LumaView& whole) const
    {
        (void)whole;
        return 0;
    }
};

} // namespace vido::ocr
