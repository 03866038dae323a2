#include "camera/ui/FramingActions.h"

#include "commands/palette/ActionRows.h"
#include "editor/inspectors/core/CropDraft.h"
#include "export/session/ExportFacet.h"
#include "export/session/VariantEditing.h"

namespace vido {

void registerFramingActions(CommandRegistry& registry, FramingFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<FramingFacet>>{
        {"action.formatOriginal", QT_TRANSLATE_NOOP("EditorCommand", "Projektformat anzeigen"), "Show Project Format",
         Inspector::framing, true, "format original source seitenverhältnis",
         [](const FramingFacet& s) { return ExportFacet(s).activeExportAspect().has_value(); },
         [](const FramingFacet& s) { ExportFacet(s).setActiveExportAspect(std::nullopt); }},
        {"action.formatReset", QT_TRANSLATE_NOOP("EditorCommand", "Format-Anpassungen zurücksetzen"),
         "Reset Format Adjustments", Inspector::framing, true, "format reset variant overrides",
         [](const FramingFacet& s) {
             const auto aspect = ExportFacet(s).activeExportAspect();
             const auto& variants = s.project().exportVariants;
             return aspect && variants && variants->contains(exportAspectKey(*aspect));
         },
         &VariantEditing::resetVariantOverrides},
        {"action.crop", QT_TRANSLATE_NOOP("EditorCommand", "Zuschneiden …"), "Crop …", Inspector::framing, true,
         "crop framing", {}, [](const FramingFacet& s) { s.beginPlacement(Placement::crop()); }},
        {"action.cropReset", QT_TRANSLATE_NOOP("EditorCommand", "Zuschnitt zurücksetzen"), "Reset Crop",
         Inspector::framing, true, "crop reset",
         [](const FramingFacet& s) { return s.project().sourceCrop.has_value(); },
         [](const FramingFacet& s) { resetCrop(s); }},
        {"action.image", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundbild öffnen …"), "Open Background Image …",
         Inspector::framing, true, "background image wallpaper", {},
         [](const FramingFacet& s) { s.chooseFramingImage(false); }},
        {"action.logo", QT_TRANSLATE_NOOP("EditorCommand", "Logo öffnen …"), "Open Logo …", Inspector::framing, true,
         "logo brand watermark", {}, [](const FramingFacet& s) { s.chooseFramingImage(true); }},
        {"action.logoRemove", QT_TRANSLATE_NOOP("EditorCommand", "Logo entfernen"), "Remove Logo",
         Inspector::framing, true, "remove logo",
         [](const FramingFacet& s) { return s.project().framing && s.project().framing->logo.has_value(); },
         [](const FramingFacet& s) { s.changeFraming([](VideoFraming& f) { f.logo.reset(); }); }},
    });
}

} // namespace vido
