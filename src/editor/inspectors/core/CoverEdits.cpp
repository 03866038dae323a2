#include "editor/inspectors/core/CoverEdits.h"

#include "composition/playback/types/Placement.h"
#include "privacy/session/CoverFacet.h"

#include <algorithm>

namespace vido {

QList<std::pair<qsizetype, CoverRegion>> numberedCovers(const QList<CoverRegion>& covers)
{
    QList<std::pair<qsizetype, CoverRegion>> numbered;
    numbered.reserve(covers.size());
    for (qsizetype i = 0; i < covers.size(); ++i)
        numbered.append({i, covers[i]});
    return numbered;
}

QList<std::pair<qsizetype, CoverRegion>> numberedCovers(const std::optional<QList<CoverRegion>>& covers)
{
    return covers ? numberedCovers(*covers) : QList<std::pair<qsizetype, CoverRegion>>();
}

void setCoverStartAtPlayhead(CoverFacet session, const Uuid& id)
{
    const double p = session.position();
    const double span = session.minimumSpan();
    session.updateCover(id, [p, span](CoverRegion& cover) { cover.start = std::max(std::min(p, cover.end - span), 0.0); });
}

void setCoverEndAtPlayhead(CoverFacet session, const Uuid& id)
{
    const double p = session.position();
    const double span = session.minimumSpan();
    const double length = session.duration();
    session.updateCover(id, [p, span, length](CoverRegion& cover) {
        cover.end = std::min(std::max(p, cover.start + span), length);
    });
}

bool canCorrectCoverKeyframe(const CoverRegion& cover, double position)
{
    return cover.start <= position && position < cover.end;
}

void correctCoverKeyframe(CoverFacet session, const Uuid& id)
{
    const double p = session.position();
    session.selectCover(id);
    session.drawCoverKeyframe(id, p);
}

} // namespace vido
