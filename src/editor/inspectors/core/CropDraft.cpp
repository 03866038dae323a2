#include "editor/inspectors/core/CropDraft.h"

#include "editor/session/CropFacet.h"
#include "editor/session/ProjectEdit.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

QRectF videoBounds(CropFacet session) { return {QPointF(0, 0), session.videoSize()}; }

void storeSourceCrop(CropFacet session, const std::optional<SourceCrop>& crop)
{
    editProject(session, [&](EditingProject& project) { project.sourceCrop = crop; });
}

} // namespace

void setCropDraft(CropFacet session, const QRectF& rect, const QRectF& bounds)
{
    const double wb = bounds.width();
    const double hb = bounds.height();
    if (!finite(rect) || !finite(bounds) || !(wb > 0) || !(hb > 0))
        return;
    // Not normalised first: a negative size ends at the 1 % minimum.
    const double width = std::max(0.01 * wb, std::min(rect.width(), wb));
    const double height = std::max(0.01 * hb, std::min(rect.height(), hb));
    const double x = std::min(std::max(rect.x(), 0.0), wb - width);
    const double y = std::min(std::max(rect.y(), 0.0), hb - height);
    session.setCropDraft(SourceCrop{x / wb, y / hb, width / wb, height / hb});
}

void applyCropDraft(CropFacet session)
{
    if (!session.cropping())
        return;
    const SourceCrop c = session.cropDraft().clamped();
    storeSourceCrop(session, c == SourceCrop().clamped() ? std::nullopt : std::optional<SourceCrop>(c));
    session.endPlacement();
}

QRectF cropDraftPixels(const CropFacet& session)
{
    const SourceCrop c = session.cropDraft().clamped();
    const QSizeF size = session.videoSize();
    return {c.x * size.width(), c.y * size.height(), c.width * size.width(), c.height * size.height()};
}

void chooseCropPreset(CropFacet session, CropPreset preset)
{
    session.setCropPreset(preset);
    const std::optional<double> ratio = cropAspectRatio(preset, session.videoSize());
    if (!ratio)
        return;
    const QRectF r = cropDraftPixels(session);
    const double width = std::min(*ratio * r.height(), r.width());
    const double height = width / *ratio;
    setCropDraft(session, QRectF(r.center().x() - width / 2, r.center().y() - height / 2, width, height),
                 videoBounds(session));
}

double cropFieldValue(const QRectF& pixels, CropField field)
{
    switch (field) {
    case CropField::x: return pixels.x();
    case CropField::y: return pixels.y();
    case CropField::width: return pixels.width();
    case CropField::height: return pixels.height();
    }
    return 0;
}

void commitCropField(CropFacet session, CropField field, double value)
{
    if (!std::isfinite(value))
        return;
    QRectF r = cropDraftPixels(session);
    switch (field) {
    case CropField::x: r.moveLeft(value); break;
    case CropField::y: r.moveTop(value); break;
    case CropField::width: r.setWidth(value); break;
    case CropField::height: r.setHeight(value); break;
    }
    const QRectF bounds = videoBounds(session);
    const std::optional<double> ratio = cropAspectRatio(session.cropPreset(), session.videoSize());
    if (ratio) {
        if (field == CropField::width)
            r.setHeight(std::abs(r.width()) / *ratio);
        else if (field == CropField::height)
            r.setWidth(*ratio * std::abs(r.height()));
        const double w = bounds.width();
        const double h = bounds.height();
        const double tall = std::abs(r.height()) >= 1 ? h / std::abs(r.height()) : h;
        const double f = std::min({1.0, w / std::max(std::abs(r.width()), 1.0), tall});
        r.setSize(r.size() * f);
    }
    setCropDraft(session, r, bounds);
}

void resetCrop(CropFacet session)
{
    if (session.cropping()) {
        session.setCropPreset(CropPreset::free);
        session.setCropDraft(SourceCrop());
        return;
    }
    storeSourceCrop(session, std::nullopt);
}

} // namespace vido
