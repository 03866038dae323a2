#pragma once

#include "base/Image.h"
#include "input/KeyboardPolicy.h"
#include "input/types/KeyboardStyle.h"
#include "render/timing/CursorTiming.h"

#include <QCache>
#include <QHash>
#include <QList>
#include <QRectF>
#include <memory>
#include <mutex>
#include <optional>

namespace vido {

struct EditingProject;

// The keystroke overlay of one render plan: the project's key presses as
// moments on the output timeline, of which the latest due one is drawn as a
// key-cap sprite near the edge of the frame. Canvas rectangles are y-up.
// Safe for concurrent use: the sprite cache guards itself.
class KeyboardOverlay {
public:
    struct Moment {
        double time = 0;
        QString text;
        bool chord = false;

        bool operator==(const Moment&) const = default;
    };

    struct Placement {
        std::shared_ptr<const Image> image;
        QRectF frame;
        QRectF safeArea;
        double scale = 1;
        double opacity = 0;
    };

    // Nothing without a visible style, recorded input or time map, or when
    // no key becomes a moment.
    static std::shared_ptr<const KeyboardOverlay> create(const EditingProject& project,
                                                         const std::optional<CursorTiming>& timing,
                                                         const QHash<QString, KeyboardPolicy::Layout>& layouts);

    const QList<Moment>& moments() const { return moments_; }
    const KeyboardStyle& style() const { return style_; }

    std::optional<Placement> sprite(double time, const QRectF& canvas) const;
    // Draws the due sprite over `image` (canvas = the image's own rectangle),
    // moved off the obstacles; not at all when it cannot stay clear of `clearOf`.
    void composite(ImageView image, const QList<QRectF>& obstacles, const std::optional<QRectF>& clearOf,
                   double time) const;
    std::optional<QRectF> frame(double time, const QRectF& canvas) const;
    std::optional<QRectF> placedFrame(double time, const QRectF& canvas, const QList<QRectF>& obstacles,
                                      const std::optional<QRectF>& clearOf) const;

    // One sprite of key caps at font size `size`; nothing when too large to draw.
    static std::optional<Image> renderSprite(const QString& text, bool chord, double size, KeyboardStyle::Look look);
    // The sprite rectangle moved to the nearest place free of the obstacles;
    // nothing when it would cover `clearOf`.
    static std::optional<QRectF> place(const QRectF& sprite, const QRectF& safeArea, const QRectF& canvas,
                                       QList<QRectF> obstacles, const std::optional<QRectF>& clearOf);

    KeyboardOverlay(QList<Moment> moments, KeyboardStyle style);

private:
    QList<Moment> moments_;
    KeyboardStyle style_;
    mutable std::mutex cacheMutex_;
    mutable QCache<QString, std::shared_ptr<const Image>> sprites_;
};

// The moments of a recording's key presses (empty when none are shown).
QList<KeyboardOverlay::Moment> keystrokeMoments(const EditingProject& project, const CursorTiming& timing,
                                                const QHash<QString, KeyboardPolicy::Layout>& layouts);

} // namespace vido
