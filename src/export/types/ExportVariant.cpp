#include "export/types/ExportVariant.h"

namespace vido {

QList<ExportAspect> allExportAspects()
{
    return {ExportAspect::wide, ExportAspect::vertical, ExportAspect::square, ExportAspect::portrait};
}

QString exportAspectKey(ExportAspect aspect)
{
    switch (aspect) {
    case ExportAspect::wide: return QStringLiteral("wide");
    case ExportAspect::vertical: return QStringLiteral("vertical");
    case ExportAspect::square: return QStringLiteral("square");
    case ExportAspect::portrait: return QStringLiteral("portrait");
    }
    return {};
}

QList<ExportVariant> defaultExportVariants()
{
    QList<ExportVariant> variants;
    for (ExportAspect aspect : allExportAspects())
        variants.append(ExportVariant{aspect});
    return variants;
}

} // namespace vido
