#pragma once

#include "platform/ocr/TextRecognizer.h"

#include <memory>
#include <mutex>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace vido::ocr {

// Tesseract 5 with its German and English LSTM models, sparse text, no
// dictionaries: screen text is names, numbers and codes more than words.
// Light text on a dark ground is read inverted, as dark text on light.
// Engines are kept in a pool, one per caller at a time (an engine is not
// thread-safe), so parallel callers never wait for each other's loading.
// Start processes with OMP_THREAD_LIMIT=1: Tesseract's own threads would
// compete with ours, and the limit is read when the process loads.
class TesseractRecognizer final : public TextRecognizer {
public:
    TesseractRecognizer();
    ~TesseractRecognizer() override;

    QList<TextPart> recognize(const LumaView& picture, std::stop_token stop) override;
    QList<TextPart> recognizePart(const LumaView& part, const LumaView& whole, std::stop_token stop) override;
    // The scale `whole` is read at.
    int partKey(const LumaView& whole) const override;

private:
    QList<TextPart> recognizeAt(const LumaView& picture, int scale, std::stop_token stop);
    std::unique_ptr<tesseract::TessBaseAPI> acquire();
    void release(std::unique_ptr<tesseract::TessBaseAPI> engine);

    std::mutex mutex_;
    std::vector<std::unique_ptr<tesseract::TessBaseAPI>> idle_;
};

} // namespace vido::ocr
