#include "camera/ui/CameraSettings.h"

#include "camera/session/CameraEdits.h"
#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "camera/types/CameraLookFields.h"
#include "export/session/VariantEditing.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/UnitText.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

using Background = CameraPlacement::Background;
using Shape = CameraPlacement::Shape;
using SmartFraming = CameraPlacement::SmartFraming;
using CutoutStyle = CameraPlacement::CutoutStyle;
using Transition = CameraScene::Transition;
using Style = VirtualCameraBackdrop::Style;

QString cameraTr(const char* text) { return QCoreApplication::translate("CameraInspector", text); }

// --- The palette's rules read the project's camera.

bool hasCamera(const SessionFacet& s) { return CameraFacet(s).cameraAvailable() && s.project().camera.has_value(); }
bool cameraShown(const SessionFacet& s) { return hasCamera(s) && s.project().camera->visible; }
bool cutoutInUse(const SessionFacet& s) { return hasCamera(s) && s.project().camera->usesCutout(); }
bool matteInUse(const SessionFacet& s)
{
    if (!cameraShown(s))
        return false;
    const CameraPlacement& camera = *s.project().camera;
    return camera.usesCutout() || (camera.background && camera.background != Background::original);
}
bool customCutout(const SessionFacet& s)
{
    return cutoutInUse(s) && s.project().camera->cutout
        && s.project().camera->cutout->position == CutoutStyle::Position::custom;
}
bool virtualBackground(const SessionFacet& s)
{
    return cameraShown(s) && s.project().camera->background == Background::virtual_;
}
bool customBackdrop(const SessionFacet& s)
{
    return virtualBackground(s) && s.project().camera->virtualBackdrop
        && s.project().camera->virtualBackdrop->style == Style::custom;
}
bool blendingTransition(const SessionFacet& s)
{
    if (!hasCamera(s))
        return false;
    const auto& scenes = s.project().camera->scenes;
    return scenes && std::any_of(scenes->begin(), scenes->end(), [](const CameraScene& c) { return blends(c); });
}
bool cameraScenes(const SessionFacet& s)
{
    return hasCamera(s) && s.project().camera->scenes && !s.project().camera->scenes->isEmpty();
}
bool borderShown(const SessionFacet& s) { return cameraShown(s) && s.project().camera->border; }

// The palette's switch of an on/off member of the camera.
std::function<void(const SessionFacet&)> flipped(bool CameraPlacement::*member)
{
    return [member](const SessionFacet& s) { changeCamera(s, [&](CameraPlacement& c) { c.*member = !(c.*member); }); };
}

// --- The form's rules read the shown camera.

bool shownBackground(const SessionFacet& s, Background background)
{
    const auto camera = shownCamera(s);
    return camera && camera->background.value_or(Background::original) == background;
}

VirtualCameraBackdrop shownBackdrop(const SessionFacet& s)
{
    const auto camera = shownCamera(s);
    return camera ? camera->virtualBackdrop.value_or(VirtualCameraBackdrop()) : VirtualCameraBackdrop();
}

template <class T> T cameraField(const SessionFacet& s, std::optional<T> CameraPlacement::*member, T fallback)
{
    const auto& camera = s.project().camera;
    return camera ? ((*camera).*member).value_or(fallback) : fallback;
}

template <class T> T cameraField(const SessionFacet& s, T CameraPlacement::*member, T fallback)
{
    const auto& camera = s.project().camera;
    return camera ? (*camera).*member : fallback;
}

CutoutStyle cutoutOf(const SessionFacet& s) { return cameraField(s, &CameraPlacement::cutout, CutoutStyle()); }
CameraMatte matteOf(const SessionFacet& s) { return cameraField(s, &CameraPlacement::matte, CameraMatte()); }

void changeCutout(const SessionFacet& s, const std::function<void(CutoutStyle&)>& change)
{
    changeCamera(s, [&](CameraPlacement& c) {
        CutoutStyle style = c.cutout.value_or(CutoutStyle());
        change(style);
        c.cutout = style;
    });
}

void changeMatte(const SessionFacet& s, const std::function<void(CameraMatte&)>& change)
{
    changeCamera(s, [&](CameraPlacement& c) {
        CameraMatte matte = c.matte.value_or(CameraMatte());
        change(matte);
        c.matte = matte;
    });
}

bool finite(const std::array<double, 3>& c)
{
    return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
}

QString pixelText(double value) { return QLocale().toString(value, 'f', 1) + QStringLiteral(" px"); }

InspectorSetting toggle(QString identifier, QString label, bool CameraPlacement::*member, bool fallback,
                        SettingCommand command)
{
    return {.shape = {.identifier = std::move(identifier), .label = std::move(label), .kind = SettingKind::toggle},
            .read = [member, fallback](const SessionFacet& s) -> SettingValue {
                return cameraField(s, member, fallback);
            },
            .write = [member](const SessionFacet& s, const SettingValue& v) {
                changeCamera(s, [&](CameraPlacement& c) { c.*member = std::get<bool>(v); });
            },
            .command = std::move(command)};
}

InspectorSetting slider(SettingShape shape, std::function<double(const SessionFacet&)> read,
                        std::function<void(const SessionFacet&, double)> write, SettingCommand command)
{
    return {.shape = std::move(shape),
            .read = [read = std::move(read)](const SessionFacet& s) -> SettingValue { return read(s); },
            .write = [write = std::move(write)](const SessionFacet& s, const SettingValue& v) {
                write(s, std::get<double>(v));
            },
            .command = std::move(command)};
}

InspectorSetting matteSlider(QString identifier, QString label, double CameraMatte::*member, SettingCommand command)
{
    return slider({.identifier = std::move(identifier), .label = std::move(label), .kind = SettingKind::slider,
                   .minimum = 0, .maximum = 5, .step = 0.1, .valueText = pixelText},
                  [member](const SessionFacet& s) { return matteOf(s).*member; },
                  [member](const SessionFacet& s, double value) {
                      changeMatte(s, [&](CameraMatte& m) { m.*member = std::clamp(value, 0.0, 5.0); });
                  },
                  std::move(command));
}

InspectorSetting cutoutPlace(QString identifier, QString label, double CutoutStyle::*member, SettingCommand command)
{
    InspectorSetting setting = slider(
        {.identifier = std::move(identifier), .label = std::move(label), .kind = SettingKind::percentSlider},
        [member](const SessionFacet& s) { return cutoutOf(s).*member; },
        [member](const SessionFacet& s, double value) { changeCutout(s, [&](CutoutStyle& c) { c.*member = value; }); },
        std::move(command));
    // The free place follows the project, not the previewed variant.
    setting.visible = [](const SessionFacet& s) {
        const auto& camera = s.project().camera;
        return camera && camera->cutout && camera->cutout->position == CutoutStyle::Position::custom;
    };
    return setting;
}

std::optional<CameraScene> sceneFor(const SessionFacet& s, const std::optional<Uuid>& id)
{
    const QList<CameraScene> scenes = sortedScenes(s.project().camera);
    if (!id)
        return scenes.isEmpty() ? std::nullopt : std::optional(scenes.first());
    for (const CameraScene& scene : scenes)
        if (scene.id == *id)
            return scene;
    return std::nullopt;
}

QList<InspectorSetting> disabledWhileHidden(QList<InspectorSetting> settings)
{
    for (InspectorSetting& setting : settings)
        setting.enabled = shownCameraVisible;
    return settings;
}

} // namespace

QList<InspectorSetting> cameraBackgroundSettings()
{
    InspectorSetting background = enumPicker<Background>(
        {.identifier = QStringLiteral("camera.background"), .label = cameraTr("Kamerahintergrund"),
         .kind = SettingKind::picker},
        {{Background::original, cameraTr("Original")}, {Background::blur, cameraTr("Weichzeichnen")},
         {Background::virtual_, cameraTr("Virtuell")}},
        [](const SessionFacet& s) { return cameraField(s, &CameraPlacement::background, Background::original); },
        [](const SessionFacet& s, Background value) {
            changeCamera(s, [&](CameraPlacement& c) { c.background = value; });
        },
        {cameraTr("Kamerahintergrund"), QStringLiteral("camera background blur virtual"), cameraShown});
    background.enabled = shownCameraVisible;

    InspectorSetting style = enumPicker<Style>(
        {.identifier = QStringLiteral("camera.virtual.style"), .label = cameraTr("Vorlage"), .kind = SettingKind::picker},
        allCases<Style>(), [](const SessionFacet& s) { return shownBackdrop(s).style; },
        [](const SessionFacet& s, Style value) {
            CameraFacet(s).camera().updateVirtualBackdrop([&](VirtualCameraBackdrop& b) { b.style = value; });
        },
        {cameraTr("Virtueller Kamerahintergrund"), QStringLiteral("virtual camera backdrop preset"), virtualBackground});
    // A picture style without picture data matches no offered option.
    style.read = [read = style.read](const SessionFacet& s) -> SettingValue {
        const VirtualCameraBackdrop backdrop = shownBackdrop(s);
        return backdrop.style == Style::image && !backdrop.image ? SettingValue(-1) : read(s);
    };
    style.visible = [](const SessionFacet& s) { return shownBackground(s, Background::virtual_); };
    style.enabled = shownCameraVisible;

    InspectorSetting colour{
        .shape = {.identifier = QStringLiteral("camera.virtual.color"), .label = cameraTr("Hintergrundfarbe"),
                  .kind = SettingKind::colour},
        .read = [](const SessionFacet& s) -> SettingValue {
            const uint32_t c = shownBackdrop(s).color;
            return QColor::fromRgb(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
        },
        .write = [](const SessionFacet& s, const SettingValue& v) {
            if (const auto colour = backdropColour(std::get<QColor>(v)))
                CameraFacet(s).camera().updateVirtualBackdrop([&](VirtualCameraBackdrop& b) { b.color = *colour; });
        },
        .visible = [](const SessionFacet& s) {
            return shownBackground(s, Background::virtual_) && shownBackdrop(s).style == Style::custom;
        },
        .enabled = shownCameraVisible,
        .command = {cameraTr("Kamera-Hintergrundfarbe"), QStringLiteral("virtual background color"), customBackdrop}};

    return {toggle(QStringLiteral("camera.visible"), cameraTr("Kamera anzeigen"), &CameraPlacement::visible, true,
                   {cameraTr("Kamera anzeigen"), QStringLiteral("webcam camera visible"), hasCamera,
                    flipped(&CameraPlacement::visible)}),
            background, style, colour};
}

QList<InspectorSetting> cameraMatteSettings()
{
    InspectorSetting quality = enumPicker<CameraMatte::Quality>(
        {.identifier = QStringLiteral("camera.matte.quality"), .label = cameraTr("Qualität"), .kind = SettingKind::picker},
        {{CameraMatte::Quality::balanced, cameraTr("Ausgewogen")}, {CameraMatte::Quality::detailed, cameraTr("Feindetail")}},
        [](const SessionFacet& s) { return matteOf(s).quality; },
        [](const SessionFacet& s, CameraMatte::Quality value) {
            changeMatte(s, [&](CameraMatte& m) { m.quality = value; });
        },
        {cameraTr("Freistellung-Qualität"), QStringLiteral("mask segmentation quality"), matteInUse});
    return disabledWhileHidden({
        quality,
        matteSlider(QStringLiteral("camera.matte.feather"), cameraTr("Kante weicher"), &CameraMatte::feather,
                    {cameraTr("Freistellung-Kante weicher"), QStringLiteral("matte feather soften"), matteInUse}),
        matteSlider(QStringLiteral("camera.matte.trim"), cameraTr("Saum zurücknehmen"), &CameraMatte::trim,
                    {cameraTr("Freistellung-Saum zurücknehmen"), QStringLiteral("matte trim remove edges"), matteInUse}),
    });
}

QList<InspectorSetting> cameraBubbleSettings()
{
    InspectorSetting shape = enumPicker<Shape>(
        {.identifier = QStringLiteral("camera.shape"), .label = cameraTr("Form"), .kind = SettingKind::segments},
        {{Shape::circle, cameraTr("Kreis")}, {Shape::rounded, cameraTr("Abgerundet")}, {Shape::square, cameraTr("Quadrat")}},
        [](const SessionFacet& s) { return cameraField(s, &CameraPlacement::shape, Shape::circle); },
        [](const SessionFacet& s, Shape value) { changeCamera(s, [&](CameraPlacement& c) { c.shape = value; }); },
        {cameraTr("Kamera-Form"), QStringLiteral("webcam bubble shape"), cameraShown});
    static constexpr FieldRange sizes = *cameraLookFields::size.range;
    InspectorSetting size = slider(
        {.identifier = QStringLiteral("camera.size"), .label = cameraTr("Größe"), .kind = SettingKind::percentSlider,
         .minimum = sizes.minimum, .maximum = sizes.maximum},
        [](const SessionFacet& s) { return cameraField(s, &CameraPlacement::size, CameraLook().size); },
        [](const SessionFacet& s, double value) {
            changeCamera(s, [&](CameraPlacement& c) { c.size = std::clamp(value, sizes.minimum, sizes.maximum); });
        },
        {cameraTr("Kameragröße"), QStringLiteral("camera bubble size"), cameraShown});
    return disabledWhileHidden({shape, size});
}

InspectorSetting cameraAnchorSetting()
{
    InspectorSetting anchor = enumPicker<CameraAnchor>(
        {.identifier = QStringLiteral("camera.anchor"), .label = cameraTr("Position"), .kind = SettingKind::picker},
        allCases<CameraAnchor>(), [](const SessionFacet& s) { return VariantEditing::variantCameraAnchor(s); },
        [](const SessionFacet& s, CameraAnchor value) {
            if (s.project().camera)
                VariantEditing::variantCameraAnchor(s, value);
        },
        {cameraTr("Kamera-Position"), QStringLiteral("camera anchor position bubble"), cameraShown});
    anchor.enabled = shownCameraVisible;
    return anchor;
}

QList<InspectorSetting> cameraMoreSettings()
{
    InspectorSetting mirror{
        .shape = {.identifier = QStringLiteral("camera.mirror"), .label = cameraTr("Horizontal spiegeln"),
                  .kind = SettingKind::toggle},
        .read = [](const SessionFacet& s) -> SettingValue { return cameraField(s, &CameraPlacement::mirrored, false); },
        .write = [](const SessionFacet& s, const SettingValue& v) {
            changeCamera(s, [&](CameraPlacement& c) { c.mirrored = std::get<bool>(v); });
        },
        .enabled = shownCameraVisible,
        .command = {cameraTr("Kamera horizontal spiegeln"), QStringLiteral("mirror flip webcam"), cameraShown,
                    [](const SessionFacet& s) {
                        changeCamera(s, [](CameraPlacement& c) { c.mirrored = !c.mirrored || !*c.mirrored; });
                    }}};
    InspectorSetting border
        = toggle(QStringLiteral("camera.border"), cameraTr("Rahmen"), &CameraPlacement::border, true,
                 {cameraTr("Kamera-Rahmen"), QStringLiteral("webcam border"), cameraShown, flipped(&CameraPlacement::border)});
    border.enabled = shownCameraVisible;
    InspectorSetting borderWidth = slider(
        {.identifier = QStringLiteral("camera.borderWidth"), .label = cameraTr("Rahmenstärke"), .kind = SettingKind::slider,
         .minimum = 0.002, .maximum = 0.07, .valueText = precisePercentText},
        [](const SessionFacet& s) { return cameraField(s, &CameraPlacement::borderWidth, 0.012); },
        [](const SessionFacet& s, double value) {
            changeCamera(s, [&](CameraPlacement& c) { c.borderWidth = std::clamp(value, 0.002, 0.07); });
        },
        {cameraTr("Kamera-Rahmenstärke"), QStringLiteral("camera border width"), borderShown});
    borderWidth.visible = [](const SessionFacet& s) {
        const auto camera = shownCamera(s);
        return camera && camera->border;
    };
    InspectorSetting shadow = slider(
        {.identifier = QStringLiteral("camera.shadow"), .label = cameraTr("Kameraschatten"),
         .kind = SettingKind::percentSlider, .minimum = cameraLookFields::shadow.range->minimum,
         .maximum = cameraLookFields::shadow.range->maximum},
        [](const SessionFacet& s) { return cameraField(s, &CameraPlacement::shadow, 0.0); },
        [](const SessionFacet& s, double value) { changeCamera(s, [&](CameraPlacement& c) { c.shadow = value; }); },
        {cameraTr("Kameraschatten"), QStringLiteral("camera shadow"), cameraShown});
    InspectorSetting smart = enumPicker<SmartFraming>(
        {.identifier = QStringLiteral("camera.smart"), .label = cameraTr("Smart Framing"), .kind = SettingKind::picker},
        allCases<SmartFraming>(),
        [](const SessionFacet& s) {
            const auto shown = shownCamera(s);
            const SmartFraming fallback = shown ? shown->effectiveSmartFraming() : SmartFraming::off;
            return cameraField(s, &CameraPlacement::smartFraming, fallback);
        },
        [](const SessionFacet& s, SmartFraming value) {
            changeCamera(s, [&](CameraPlacement& c) { c.smartFraming = value; });
        },
        {cameraTr("Smart Framing"), QStringLiteral("avoidance ausweichen resize positioning"), cameraShown});
    smart.enabled = shownCameraVisible;
    return {mirror, border, borderWidth, shadow, smart};
}

InspectorSetting cameraLayoutSetting()
{
    InspectorSetting layout = enumPicker<CameraLayout>(
        {.identifier = QStringLiteral("camera.layout"), .label = cameraTr("Grundlayout"), .kind = SettingKind::picker},
        allCases<CameraLayout>(),
        [](const SessionFacet& s) { return VariantEditing::variantCameraLayout(s); },
        [](const SessionFacet& s, CameraLayout value) {
            if (s.project().camera)
                VariantEditing::variantCameraLayout(s, value);
        },
        {cameraTr("Kamera-Grundlayout"), QStringLiteral("layout webcam split fullscreen picture in picture"), hasCamera});
    return layout;
}

QList<InspectorSetting> cameraCutoutSettings()
{
    using Position = CutoutStyle::Position;
    InspectorSetting position = enumPicker<Position>(
        {.identifier = QStringLiteral("camera.cutout.position"), .label = cameraTr("Freistellerposition"),
         .kind = SettingKind::picker},
        {{Position::left, cameraTr("Unten links")}, {Position::right, cameraTr("Unten rechts")}, {Position::custom, cameraTr("Frei")}},
        [](const SessionFacet& s) { return cutoutOf(s).position; },
        [](const SessionFacet& s, Position value) { changeCutout(s, [&](CutoutStyle& c) { c.position = value; }); },
        {cameraTr("Freistellerposition"), QStringLiteral("cutout position person"), cutoutInUse});
    InspectorSetting outline = slider(
        {.identifier = QStringLiteral("camera.cutout.outline"), .label = cameraTr("Konturstärke"), .kind = SettingKind::slider,
         .minimum = 0, .maximum = 32, .valueText = pixelText},
        [](const SessionFacet& s) { return cutoutOf(s).outline; },
        [](const SessionFacet& s, double value) {
            changeCutout(s, [&](CutoutStyle& c) { c.outline = std::clamp(value, 0.0, 32.0); });
        },
        {cameraTr("Freisteller-Konturstärke"), QStringLiteral("cutout outline width"), cutoutInUse});
    InspectorSetting colour{
        .shape = {.identifier = QStringLiteral("camera.cutout.color"), .label = cameraTr("Konturfarbe"),
                  .kind = SettingKind::colour},
        .read = [](const SessionFacet& s) -> SettingValue {
            const SrgbColor c = cutoutOf(s).outlineColor;
            return settingColour(c.red, c.green, c.blue);
        },
        .write = [](const SessionFacet& s, const SettingValue& v) {
            const QColor picked = std::get<QColor>(v);
            const auto c = colourComponents(picked);
            if (picked.isValid() && finite(c))
                changeCutout(s, [&](CutoutStyle& style) { style.outlineColor = {c[0], c[1], c[2]}; });
        },
        .command = {cameraTr("Freisteller-Konturfarbe"), QStringLiteral("cutout outline color"), cutoutInUse}};
    return {position,
            cutoutPlace(QStringLiteral("camera.cutout.x"), cameraTr("Horizontal"), &CutoutStyle::x,
                        {cameraTr("Freisteller horizontal verschieben"), QStringLiteral("cutout x horizontal"), customCutout}),
            cutoutPlace(QStringLiteral("camera.cutout.y"), cameraTr("Vertikal"), &CutoutStyle::y,
                        {cameraTr("Freisteller vertikal verschieben"), QStringLiteral("cutout y vertical"), customCutout}),
            outline, colour};
}

QList<InspectorSetting> cameraSceneSettings(std::optional<Uuid> scene)
{
    InspectorSetting transition = enumPicker<Transition>(
        {.identifier = QStringLiteral("camera.transition"), .label = cameraTr("Übergang"), .kind = SettingKind::picker},
        QList<Transition>{Transition::morph, Transition::dissolve, Transition::cut},
        [scene](const SessionFacet& s) {
            const auto found = sceneFor(s, scene);
            return found ? found->transition.value_or(Transition::cut) : Transition::cut;
        },
        [scene](const SessionFacet& s, Transition value) {
            if (const auto found = sceneFor(s, scene))
                CameraFacet(s).camera().updateCameraScene(found->id, value, std::nullopt);
        },
        {cameraTr("Kamera-Übergang"), QStringLiteral("camera transition morph crossfade"), cameraScenes});
    InspectorSetting length = slider(
        {.identifier = QStringLiteral("camera.transitionLength"), .label = cameraTr("Übergangsdauer"),
         .kind = SettingKind::slider, .minimum = 0, .maximum = 1.2,
         .valueText = [](double seconds) { return unitValueText(seconds, QStringLiteral("s")); }},
        [scene](const SessionFacet& s) {
            const auto found = sceneFor(s, scene);
            return found ? found->transitionDuration.value_or(newSceneTransitionLength) : newSceneTransitionLength;
        },
        [scene](const SessionFacet& s, double value) {
            if (const auto found = sceneFor(s, scene))
                CameraFacet(s).camera().updateCameraScene(found->id, std::nullopt, value);
        },
        {cameraTr("Kamera-Übergangsdauer"), QStringLiteral("camera transition duration"), blendingTransition});
    length.visible = [scene](const SessionFacet& s) {
        const auto found = sceneFor(s, scene);
        return found && blends(*found);
    };
    return {transition, length};
}

QList<InspectorSetting> cameraSettings()
{
    return cameraBackgroundSettings() + cameraMatteSettings() + cameraBubbleSettings() + QList{cameraAnchorSetting()}
        + cameraMoreSettings() + QList{cameraLayoutSetting()} + cameraCutoutSettings() + cameraSceneSettings(std::nullopt);
}

int colourByte(double component)
{
    if (component >= 1)
        return 255;
    return int(std::round(std::max(component, 0.0) * 255));
}

std::optional<uint32_t> backdropColour(const QColor& colour)
{
    const auto c = colourComponents(colour);
    if (!colour.isValid() || !finite(c))
        return std::nullopt;
    return uint32_t(colourByte(c[0])) << 16 | uint32_t(colourByte(c[1])) << 8 | uint32_t(colourByte(c[2]));
}

} // namespace vido
