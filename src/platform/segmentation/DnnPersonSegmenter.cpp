#include "platform/segmentation/PersonSegmenter.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace vido {

namespace {

struct ModelShape {
    const char* resource;
    int width;
    int height;
};

ModelShape shapeOf(SegmentationLevel level)
{
    if (level == SegmentationLevel::detailed)
        return {":/Segmentation/general.onnx", 256, 256};
    return {":/Segmentation/landscape.onnx", 256, 144};
}

Error unavailable()
{
    return Error(QCoreApplication::translate("PersonSegmenter",
                                             "Personenerkennung ist in dieser Ausgabe nicht verfügbar."));
}

// The first run of each level in the process runs alone: the library sets
// up its kernels then, and two first runs at once race for it.
class Warmup {
public:
    template <class F> void perform(SegmentationLevel level, F run)
    {
        std::unique_lock lock(mutex_);
        if (done_.contains(int(level))) {
            lock.unlock();
            run();
            return;
        }
        run();
        done_.insert(int(level));
    }

private:
    std::mutex mutex_;
    QSet<int> done_;
};

Warmup& warmup()
{
    static Warmup shared;
    return shared;
}

class DnnPersonSegmenter final : public PersonSegmenter {
public:
    explicit DnnPersonSegmenter(SegmentationLevel level) : level_(level), shape_(shapeOf(level))
    {
        QFile file(QString::fromLatin1(shape_.resource));
        if (!file.open(QIODevice::ReadOnly))
            throw unavailable();
        const QByteArray model = file.readAll();
        try {
            net_ = cv::dnn::readNetFromONNX(model.constData(), size_t(model.size()));
        } catch (const cv::Exception&) {
            throw unavailable();
        }
        net_.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        net_.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        input_.create(std::vector<int>{1, 3, shape_.height, shape_.width}, CV_32F);
    }

    PersonMaskRaster segment(const Image& picture) override
    {
        if (picture.isNull())
            throw Error(QCoreApplication::translate("PersonSegmenter", "Das Kamerabild ist leer."));
        fillInput(picture);
        cv::Mat output;
        warmup().perform(level_, [&] {
            try {
                net_.setInput(input_);
                output = net_.forward();
            } catch (const cv::Exception&) {
                // OpenCV's own text is English.
                throw Error(QCoreApplication::translate("PersonSegmenter", "Die Personenerkennung ist gescheitert."));
            }
        });
        const int count = shape_.width * shape_.height;
        if (output.total() != size_t(count))
            throw Error(QCoreApplication::translate("PersonSegmenter", "Die Personenerkennung lieferte keine Maske."));
        const float* p = output.ptr<float>();
        const bool lean = previous_.size() == size_t(count);
        previous_.resize(size_t(count));
        PersonMaskRaster raster{shape_.width, shape_.height, QByteArray(count, Qt::Uninitialized)};
        auto* bytes = reinterpret_cast<uint8_t*>(raster.bytes.data());
        for (int i = 0; i < count; ++i) {
            float value = std::clamp(p[i], 0.0f, 1.0f);
            if (lean) {
                const float weight = (1.0f - std::abs(2.0f * value - 1.0f)) / 2.0f;
                value = value * (1.0f - weight) + previous_[size_t(i)] * weight;
            }
            previous_[size_t(i)] = value;
            bytes[i] = uint8_t(std::lround(value * 255.0f));
        }
        return raster;
    }

    void restart() override { previous_.clear(); }

private:
    // The picture stretched over the model's input (bilinear), RGB in 0…1, planar.
    void fillInput(const Image& picture)
    {
        const int w = shape_.width;
        const int h = shape_.height;
        float* planes = input_.ptr<float>();
        const size_t plane = size_t(w) * size_t(h);
        const double sx = double(picture.width()) / w;
        const double sy = double(picture.height()) / h;
        for (int y = 0; y < h; ++y) {
            const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(picture.height() - 1));
            const int y0 = int(fy);
            const int y1 = std::min(y0 + 1, picture.height() - 1);
            const float ty = float(fy - y0);
            const Rgba8* row0 = reinterpret_cast<const Rgba8*>(picture.row(y0));
            const Rgba8* row1 = reinterpret_cast<const Rgba8*>(picture.row(y1));
            for (int x = 0; x < w; ++x) {
                const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(picture.width() - 1));
                const int x0 = int(fx);
                const int x1 = std::min(x0 + 1, picture.width() - 1);
                const float tx = float(fx - x0);
                const auto mix = [&](uint8_t Rgba8::*c) {
                    const float top = float(row0[x0].*c) * (1 - tx) + float(row0[x1].*c) * tx;
                    const float bottom = float(row1[x0].*c) * (1 - tx) + float(row1[x1].*c) * tx;
                    return (top * (1 - ty) + bottom * ty) / 255.0f;
                };
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                planes[i] = mix(&Rgba8::r);
                planes[plane + i] = mix(&Rgba8::g);
                planes[2 * plane + i] = mix(&Rgba8::b);
            }
        }
    }

    SegmentationLevel level_;
    ModelShape shape_;
    cv::dnn::Net net_;
    cv::Mat input_;
    std::vector<float> previous_;
};

} // namespace

bool personSegmentationAvailable()
{
    return QFile::exists(QString::fromLatin1(shapeOf(SegmentationLevel::balanced).resource))
        && QFile::exists(QString::fromLatin1(shapeOf(SegmentationLevel::detailed).resource));
}

std::unique_ptr<PersonSegmenter> openPersonSegmenter(SegmentationLevel level)
{
    return std::make_unique<DnnPersonSegmenter>(level);
}

} // namespace vido
