#pragma once

#include "guides/GuideImagePlan.h"
#include "model/types/CoverRegion.h"
#include "render/types/SourceCrop.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace vido {

// A row's step image, drawn from the recording as the exported guides draw
// it, once the request has stayed the same for 180 ms.
class GuidePreview : public QWidget {
    Q_OBJECT
public:
    struct Request {
        QString movie;
        GuideImagePlan plan;
        std::optional<SourceCrop> crop;
        QList<CoverRegion> covers;

        bool operator==(const Request&) const = default;
    };
    // Renders the PNG of a request; blocking, on a low-priority thread; throws on failure.
    using Renderer = std::function<QByteArray(const Request& request)>;
    // Runs `then` after the wait on the main thread.
    using Timer = std::function<void(QObject* context, int milliseconds, std::function<void()> then)>;

    static constexpr int wait = 180;

    GuidePreview(Renderer renderer, Timer timer, QWidget* parent = nullptr);
    ~GuidePreview() override;

    // An equal request changes nothing; another starts a new load.
    void setRequest(const Request& request);
    const std::optional<Request>& request() const { return request_; }
    bool failed() const { return failed_; }
    const QImage& image() const { return image_; }

    // The frame of the movie at the plan's time, marked.
    static QByteArray render(const Request& request);
    static Timer realTimer();

signals:
    // The image, the failure or the wait for them began to show.
    void lookChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load(quint64 generation);

    Renderer renderer_;
    Timer timer_;
    std::optional<Request> request_;
    QImage image_;
    // The frame with the image as last painted, and the image it shows.
    QPixmap picture_;
    qint64 pictureOf_ = -1;
    bool failed_ = false;
    quint64 generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QWidget* unavailable_;
    QWidget* busy_;
};

} // namespace vido
