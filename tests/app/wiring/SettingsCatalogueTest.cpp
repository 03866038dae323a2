#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "camera/ui/CameraInspector.h"
#include "camera/ui/ImageInspector.h"
#include "commands/palette/EditorCommandList.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/session/ZoomFacet.h"
#include "editor/session/ZoomFixture.h"
#include "input/ui/KeyboardInspector.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/ui/MaskInspector.h"
#include "speech/captions/ui/CaptionsInspector.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>

using namespace vido;
using namespace vido::test;

namespace {

// Every inspector tab and its settings, registered as main.cpp does, over a
// project where the rows have something to show: a selected zoom, music, a
// pointer style with highlighted clicks, a sound, blur and the loop, a
// keystroke style, a caption style and a cover.
struct SettingsCatalogue : SessionEdits {
    InspectorTabs tabs;
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};

    SettingsCatalogue()
    {
        CameraFacet(session).camera().setCameraAvailable(true);
        registerInspectorTabs(tabs);
        registerFramingTab(tabs);
        registerCoverTab(tabs);
        registerCameraTab(tabs);
        registerKeyboardTab(tabs);
        registerCaptionsTab(tabs, nullptr, settings);
    }

    void open(ZoomSegment::Style style)
    {
        const ZoomSegment zoom = zoomAt(2, 3, QStringLiteral("click"), style);
        installChanged([&](EditingProject& p) {
            p.zooms = {zoom};
            BackgroundMusic music;
            music.filename = QStringLiteral("music-a.m4a");
            p.music = music;
            PointerStyle pointer;
            pointer.pulse = true;
            pointer.rightClickColor = PointerStyle::defaultRightClickColor;
            pointer.motionBlur = 50;
            pointer.clickSound = PointerStyle::ClickSound::soft;
            pointer.loop = PointerStyle::CursorLoop();
            p.pointerStyle = pointer;
            p.keyboardStyle = KeyboardStyle();
            p.captionStyle = CaptionStyle();
            // A camera on which every camera row shows.
            p.camera = CameraPlacement{
                .border = true,
                .background = CameraPlacement::Background::virtual_,
                .virtualBackdrop = VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::custom,
                                                         .image = QByteArray("jpeg")},
                .layout = CameraLayout::cutout,
                .scenes = QList{CameraScene{Uuid::create(), 4, CameraLayout::split, CameraScene::Transition::morph, {}}},
                .cutout = CameraPlacement::CutoutStyle{.position = CameraPlacement::CutoutStyle::Position::custom}};
            p.covers = QList<CoverRegion>{CoverRegion()};
        });
        ZoomFacet(session).selectZoom(zoom.id, false);
    }
};

// A value of the row's kind other than `current`, inside its range.
std::optional<SettingValue> otherValue(const InspectorSetting& setting, const SessionFacet& session,
                                       const SettingValue& current)
{
    const SettingShape& shape = setting.shape;
    switch (shape.kind) {
    case SettingKind::toggle:
    case SettingKind::checkbox:
        return !std::get<bool>(current);
    case SettingKind::segments:
    case SettingKind::picker: {
        // The next option that can be chosen: never a divider.
        const QStringList options = setting.options ? setting.options(session) : shape.options;
        for (int step = 1; step < int(options.size()); ++step) {
            const int index = (std::get<int>(current) + step) % int(options.size());
            if (options[index] != pickerDivider)
                return index;
        }
        return std::nullopt;
    }
    case SettingKind::colour:
        return std::get<QColor>(current) == QColor::fromRgbF(0.2f, 0.4f, 0.6f) ? QColor::fromRgbF(0.6f, 0.4f, 0.2f)
                                                                                : QColor::fromRgbF(0.2f, 0.4f, 0.6f);
    case SettingKind::slider:
    case SettingKind::percentSlider:
    case SettingKind::stepper: {
        const auto [low, high] = setting.range ? setting.range(session) : std::pair{shape.minimum, shape.maximum};
        const double step = shape.kind == SettingKind::stepper ? shape.step : (high - low) / 4;
        const double candidate = low + step;
        return std::abs(candidate - std::get<double>(current)) > 1e-9 ? candidate : high - step;
    }
    case SettingKind::button:
        return std::nullopt;
    }
    return std::nullopt;
}

bool same(const SettingValue& a, const SettingValue& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* x = std::get_if<double>(&a))
        return std::abs(*x - std::get<double>(b)) < 1e-6;
    if (const auto* x = std::get_if<QColor>(&a)) {
        const auto p = colourComponents(*x);
        const auto q = colourComponents(std::get<QColor>(b));
        return std::abs(p[0] - q[0]) < 1e-3 && std::abs(p[1] - q[1]) < 1e-3 && std::abs(p[2] - q[2]) < 1e-3;
    }
    return a == b;
}

TEST_F(SettingsCatalogue, EverySettingHasAUniqueIdentifierATitleAndASoundRange)
{
    const QList<InspectorTabs::Entry> catalogue = tabs.catalogue();
    ASSERT_FALSE(catalogue.isEmpty());
    QSet<QString> seen;
    QSet<Inspector> tabsWithSettings;
    for (const auto& [tab, setting] : catalogue) {
        const SettingShape& shape = setting.shape;
        SCOPED_TRACE(shape.identifier.toStdString());
        EXPECT_FALSE(seen.contains(shape.identifier));
        seen.insert(shape.identifier);
        EXPECT_TRUE(tabs.contains(tab)) << "a list registered without its tab's view";
        tabsWithSettings.insert(tab);
        EXPECT_FALSE(shape.label.trimmed().isEmpty());
        // A control the view draws itself only needs its palette title.
        EXPECT_TRUE(drawnByView(setting) || (setting.read && (setting.write || shape.kind == SettingKind::button)));
        for (const QString& option : shape.options)
            EXPECT_FALSE(option.trimmed().isEmpty());
        // A range that follows the model is checked on a project below.
        if (!setting.range && (shape.kind == SettingKind::slider || shape.kind == SettingKind::percentSlider
                               || shape.kind == SettingKind::stepper)) {
            EXPECT_TRUE(std::isfinite(shape.minimum) && std::isfinite(shape.maximum));
            EXPECT_LT(shape.minimum, shape.maximum);
            EXPECT_GE(shape.step, 0);
        }
    }
    // Each tab that draws settings offers them to the catalogue.
    EXPECT_EQ(tabsWithSettings, (QSet<Inspector>{Inspector::zoom, Inspector::audio, Inspector::framing, Inspector::camera,
                                                 Inspector::cover,
                                                 Inspector::pointer, Inspector::keyboard, Inspector::captions}));
}

// A row describes its palette command itself: one added without it would
// still be listed, under its bare label and without search words.
TEST_F(SettingsCatalogue, EverySettingCarriesItsOwnSearchWords)
{
    for (const auto& [tab, setting] : tabs.catalogue())
        EXPECT_FALSE(setting.command.keywords.trimmed().isEmpty()) << setting.shape.identifier.toStdString();
}

// What the palette changes reads back, and each change of the project is one
// undo step.
TEST_F(SettingsCatalogue, EveryShownSettingReadsBackWhatItWroteAsOneUndoStep)
{
    // The typing-passage search's own values, the session's speech switch and
    // the export's burn-in switch.
    const QSet<QString> notInProject{QStringLiteral("keyboard.threshold"), QStringLiteral("keyboard.speed"),
                                     QStringLiteral("keyboard.speech"), QStringLiteral("captions.burn")};
    QSet<QString> exercised;
    for (const ZoomSegment::Style style : {ZoomSegment::Style::fullscreen, ZoomSegment::Style::loupe}) {
        for (const auto& [tab, setting] : tabs.catalogue()) {
            SCOPED_TRACE(setting.shape.identifier.toStdString());
            open(style); // an earlier row may have hidden this one
            if (drawnByView(setting))
                continue;
            if ((setting.visible && !setting.visible(session)) || (setting.enabled && !setting.enabled(session)))
                continue;
            const SettingValue before = setting.read(session);
            const std::optional<SettingValue> next = otherValue(setting, session, before);
            if (!next)
                continue;
            if (setting.range) {
                const auto [low, high] = setting.range(session);
                EXPECT_TRUE(std::isfinite(low) && std::isfinite(high) && low < high);
            }
            const qsizetype steps = session.undoStack().size();
            setting.write(session, *next);
            EXPECT_TRUE(same(setting.read(session), *next));
            EXPECT_EQ(session.undoStack().size(), steps + (notInProject.contains(setting.shape.identifier) ? 0 : 1));
            exercised.insert(setting.shape.identifier);
        }
    }
    // Only rows that need the movie's own sound tracks stay hidden here.
    const QSet<QString> needSound{QStringLiteral("audio.noise"), QStringLiteral("audio.duck"),
                                  QStringLiteral("audio.speech")};
    for (const auto& [tab, setting] : tabs.catalogue())
        EXPECT_TRUE(exercised.contains(setting.shape.identifier) || needSound.contains(setting.shape.identifier)
                    || drawnByView(setting))
            << setting.shape.identifier.toStdString();
}

// The palette reveals a setting by its identifier: each tab's view carries
// an anchor for every setting it registered, never two, so a mistyped
// identifier on either side shows here.
TEST_F(SettingsCatalogue, EachTabsViewAnchorsItsSettingsOnce)
{
    session.setAudioTrackCount(2);
    QSet<QString> anchored;
    for (const ZoomSegment::Style style : {ZoomSegment::Style::fullscreen, ZoomSegment::Style::loupe}) {
        open(style);
        for (const Inspector tab : allInspectors()) {
            if (!tabs.contains(tab))
                continue;
            QWidget parent;
            const std::unique_ptr<QWidget> view(tabs.factory(tab)(session, {.parent = &parent}));
            QHash<QString, int> anchors;
            for (const CommandAnchor* anchor : view->findChildren<CommandAnchor*>())
                ++anchors[anchor->identifier()];
            for (const auto& [owner, setting] : tabs.catalogue()) {
                if (owner != tab)
                    continue;
                const QString& id = setting.shape.identifier;
                EXPECT_LE(anchors.value(id), 1) << id.toStdString();
                if (anchors.value(id) > 0)
                    anchored.insert(id);
            }
        }
    }
    for (const auto& [tab, setting] : tabs.catalogue())
        EXPECT_TRUE(anchored.contains(setting.shape.identifier)) << setting.shape.identifier.toStdString();
}

// The palette finds each camera setting it lists in the camera tab, at one place.
TEST_F(SettingsCatalogue, EveryPaletteCameraIdIsAnchoredOnceByTheCameraTab)
{
    open(ZoomSegment::Style::fullscreen);
    QWidget parent;
    const std::unique_ptr<QWidget> view(tabs.factory(Inspector::camera)(session, {.parent = &parent}));
    QHash<QString, int> anchors;
    for (const CommandAnchor* anchor : view->findChildren<CommandAnchor*>())
        ++anchors[anchor->identifier()];
    for (const auto& [tab, setting] : tabs.catalogue()) {
        const QString& id = setting.shape.identifier;
        EXPECT_EQ(id.startsWith(QStringLiteral("camera.")), tab == Inspector::camera) << id.toStdString();
        if (tab == Inspector::camera) {
            EXPECT_EQ(anchors.value(id), 1) << id.toStdString();
        }
    }
}

} // namespace
