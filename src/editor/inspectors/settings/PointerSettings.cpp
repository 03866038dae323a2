#include "editor/inspectors/settings/PointerSettings.h"

#include "editor/inspectors/core/PointerRules.h"
#include "editor/session/SessionFacet.h"
#include "ui/theme/PercentText.h"

#include <QCoreApplication>
#include <QLocale>

namespace vido {

namespace {

QString pointerInspectorTr(const char* text) { return QCoreApplication::translate("PointerInspector", text); }

PointerStyle styleOf(const SessionFacet& session) { return pointerStyleOrDefaults(session); }

bool hasPulse(const SessionFacet& session)
{
    return session.project().pointerStyle && session.project().pointerStyle->pulse;
}

bool hasRightColour(const SessionFacet& session)
{
    return session.project().pointerStyle && session.project().pointerStyle->rightClickColor;
}

bool loopStored(const SessionFacet& session)
{
    return session.project().pointerStyle && session.project().pointerStyle->loop;
}

bool loopAllowed(const SessionFacet& session) { return cursorLoopAvailable(session.outputDuration()); }

PointerStyle::CursorLoop loopOf(const SessionFacet& session)
{
    return styleOf(session).loop.value_or(PointerStyle::CursorLoop());
}

void changeLoop(SessionFacet session, const std::function<void(PointerStyle::CursorLoop&)>& edit)
{
    PointerStyle::CursorLoop loop = loopOf(session);
    edit(loop);
    changePointerStyle(session, [&](PointerStyle& style) { style.loop = loop; });
}

QColor colourOf(const SrgbColor& c) { return settingColour(c.red, c.green, c.blue); }

SrgbColor clickColourOf(const SettingValue& value)
{
    const auto c = colourComponents(std::get<QColor>(value));
    return { c[0], c[1], c[2] };
}

QString noValueText(double) { return QString(); }

bool styled(const SessionFacet& session) { return session.project().pointerStyle.has_value(); }

// The palette's switches change a stored style only: they are offered only with one.
void flip(SessionFacet session, const std::function<void(PointerStyle&)>& change)
{
    if (styled(session))
        changePointerStyle(session, change);
}

bool clickSound(const SessionFacet& s) { return styled(s) && s.project().pointerStyle->clickSound; }
bool motionBlur(const SessionFacet& s) { return styled(s) && s.project().pointerStyle->motionBlur.value_or(0) > 0; }
bool loopOn(const SessionFacet& s) { return loopStored(s) && loopAllowed(s); }
bool loopPossible(const SessionFacet& s) { return styled(s) && loopAllowed(s); }

// A setting's palette command; with `change`, a switch of the stored style.
SettingCommand pointerCommand(const char* title, const char* keywords, std::function<bool(const SessionFacet&)> offered,
                              std::function<void(PointerStyle&)> change = {})
{
    SettingCommand command{pointerInspectorTr(title), QString::fromUtf8(keywords), std::move(offered)};
    if (change)
        command.toggle = [change](SessionFacet s) { flip(s, change); };
    return command;
}

} // namespace

QList<InspectorSetting> pointerMotionSettings()
{
    return {
        { .shape = { .identifier = QStringLiteral("pointer.visible"),
              .label = pointerInspectorTr("Mauszeiger anzeigen"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return styleOf(s).visible; },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.visible = std::get<bool>(v); });
                },
            .command = pointerCommand("Mauszeiger anzeigen", "cursor pointer visible mouse", styled,
                [](PointerStyle& p) { p.visible = !p.visible; }) },
        { .shape = { .identifier = QStringLiteral("pointer.smoothing"),
              .label = pointerInspectorTr("Glättung"),
              .kind = SettingKind::slider,
              .minimum = fieldOf(&PointerStyle::smoothing).range->minimum,
              .maximum = fieldOf(&PointerStyle::smoothing).range->maximum,
              .step = 1,
              .valueText = noValueText },
            .read = [](const SessionFacet& s) -> SettingValue { return double(styleOf(s).effectiveSmoothing()); },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { storeSmoothing(style, std::get<double>(v)); });
                },
            .command = pointerCommand("Cursor-Glättung", "cursor pointer smoothing spring", styled) },
        { .shape = { .identifier = QStringLiteral("pointer.blur"),
              .label = pointerInspectorTr("Bewegungsunschärfe"),
              .kind = SettingKind::slider,
              .minimum = fieldOf(&PointerStyle::motionBlur).range->minimum,
              .maximum = fieldOf(&PointerStyle::motionBlur).range->maximum,
              .step = 1,
              .valueText = noValueText },
            .read = [](const SessionFacet& s) -> SettingValue { return styleOf(s).motionBlur.value_or(0); },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.motionBlur = std::get<double>(v); });
                },
            .command = pointerCommand("Cursor-Bewegungsunschärfe", "cursor pointer motion blur", styled) },
        { .shape = { .identifier = QStringLiteral("pointer.cameraBlur"),
              .label = pointerInspectorTr("Auch auf Kamerafahrt"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return styleOf(s).cameraBlur.value_or(false); },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.cameraBlur = std::get<bool>(v); });
                },
            .enabled = [](const SessionFacet& s) { return cameraBlurAvailable(styleOf(s)); },
            .command = pointerCommand("Bewegungsunschärfe auf Kamerafahrt", "camera motion blur zoom", motionBlur,
                [](PointerStyle& p) { p.cameraBlur = !p.cameraBlur.value_or(false); }) },
        { .shape = { .identifier = QStringLiteral("pointer.idle"),
              .label = pointerInspectorTr("Bei Inaktivität ausblenden"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return styleOf(s).hideIdle.value_or(false); },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.hideIdle = std::get<bool>(v); });
                },
            .command = pointerCommand("Zeiger bei Inaktivität ausblenden", "cursor hide idle", styled,
                [](PointerStyle& p) { p.hideIdle = !p.hideIdle.value_or(false); }) },
        enumPicker<PointerStyle::Kind>(
            { .identifier = QStringLiteral("pointer.kind"),
                .label = pointerInspectorTr("Zeigerstil"),
                .kind = SettingKind::picker },
            { { PointerStyle::Kind::classic, pointerInspectorTr("Systemzeiger") },
                { PointerStyle::Kind::touch, pointerInspectorTr("Touch-Punkt") },
                { PointerStyle::Kind::pixel, pointerInspectorTr("Pixel") } },
            [](const SessionFacet& s) { return styleOf(s).kind.value_or(PointerStyle::Kind::classic); },
            [](SessionFacet s, PointerStyle::Kind kind) {
                changePointerStyle(s, [kind](PointerStyle& style) { style.kind = kind; });
            },
            pointerCommand("Zeigerstil", "cursor pointer style shape", styled)),
        { .shape = { .identifier = QStringLiteral("pointer.size"),
              .label = pointerInspectorTr("Größe "),
              .kind = SettingKind::stepper,
              .minimum = fieldOf(&PointerStyle::size).range->minimum,
              .maximum = fieldOf(&PointerStyle::size).range->maximum,
              .step = 0.05,
              .valueText = [](double size) { return percentText(size); } },
            .read = [](const SessionFacet& s) -> SettingValue { return styleOf(s).size; },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.size = std::get<double>(v); });
                },
            .command = pointerCommand("Zeigergröße", "cursor pointer size", styled) },
    };
}

QList<InspectorSetting> pointerClickSettings()
{
    QList<std::pair<std::optional<PointerStyle::ClickSound>, QString>> sounds { { std::nullopt, pointerInspectorTr("Aus") } };
    for (const auto sound :
        { PointerStyle::ClickSound::soft, PointerStyle::ClickSound::mechanical, PointerStyle::ClickSound::tap })
        sounds.append({ sound, title(sound) });
    return {
        { .shape = { .identifier = QStringLiteral("pointer.pulse"),
              .label = pointerInspectorTr("Klicks hervorheben"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return styleOf(s).pulse; },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.pulse = std::get<bool>(v); });
                },
            .command = pointerCommand("Klicks hervorheben", "mouse click highlight pulse", styled,
                [](PointerStyle& p) { p.pulse = !p.pulse; }) },
        [] {
            InspectorSetting row = enumPicker<PointerStyle::ClickStyle>(
                { .identifier = QStringLiteral("pointer.clickStyle"),
                    .label = pointerInspectorTr("Klick-Stil"),
                    .kind = SettingKind::picker },
                { { PointerStyle::ClickStyle::circle, pointerInspectorTr("Kreis") },
                    { PointerStyle::ClickStyle::ripple, pointerInspectorTr("Ripple") },
                    { PointerStyle::ClickStyle::spotlight, pointerInspectorTr("Spotlight") } },
                [](const SessionFacet& s) { return styleOf(s).clickStyle.value_or(PointerStyle::ClickStyle::circle); },
                [](SessionFacet s, PointerStyle::ClickStyle clickStyle) {
                    changePointerStyle(s, [clickStyle](PointerStyle& style) { style.clickStyle = clickStyle; });
                },
                pointerCommand("Klick-Stil", "click style ripple spotlight", hasPulse));
            row.visible = hasPulse;
            return row;
        }(),
        { .shape = { .identifier = QStringLiteral("pointer.clickSize"),
              .label = pointerInspectorTr("Effektgröße"),
              .kind = SettingKind::slider,
              .minimum = fieldOf(&PointerStyle::clickSize).range->minimum,
              .maximum = fieldOf(&PointerStyle::clickSize).range->maximum,
              .step = 0.05,
              .valueText = noValueText },
            .read = [](const SessionFacet& s) -> SettingValue {
                const PointerStyle style = styleOf(s);
                return style.clickSize.value_or(style.size);
            },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.clickSize = std::get<double>(v); });
                },
            .visible = hasPulse,
            .command = pointerCommand("Klick-Effektgröße", "click effect size radius", hasPulse) },
        { .shape = { .identifier = QStringLiteral("pointer.clickColor"),
              .label = pointerInspectorTr("Klickfarbe"),
              .kind = SettingKind::colour },
            .read = [](const SessionFacet& s) -> SettingValue {
                return colourOf(styleOf(s).clickColor.value_or(PointerStyle::defaultClickColor));
            },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.clickColor = clickColourOf(v); });
                },
            .visible = hasPulse,
            .command = pointerCommand("Klickfarbe", "click color tint", hasPulse) },
        { .shape = { .identifier = QStringLiteral("pointer.rightCustom"),
              .label = pointerInspectorTr("Eigene Rechtsklickfarbe"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return hasRightColour(s); },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    const bool on = std::get<bool>(v);
                    changePointerStyle(s, [on](PointerStyle& style) {
                        style.rightClickColor
                            = on ? std::optional(PointerStyle::defaultRightClickColor) : std::nullopt;
                    });
                },
            .visible = hasPulse,
            .command = pointerCommand("Eigene Rechtsklickfarbe", "right click custom color", hasPulse,
                [](PointerStyle& p) {
                    p.rightClickColor
                        = p.rightClickColor ? std::nullopt : std::optional(PointerStyle::defaultRightClickColor);
                }) },
        { .shape = { .identifier = QStringLiteral("pointer.rightColor"),
              .label = pointerInspectorTr("Rechtsklickfarbe"),
              .kind = SettingKind::colour },
            .read = [](const SessionFacet& s) -> SettingValue {
                return colourOf(styleOf(s).rightClickColor.value_or(PointerStyle::defaultRightClickColor));
            },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.rightClickColor = clickColourOf(v); });
                },
            .visible = [](const SessionFacet& s) { return hasPulse(s) && hasRightColour(s); },
            .command = pointerCommand("Rechtsklickfarbe", "right click color", hasRightColour) },
        enumPicker<std::optional<PointerStyle::ClickSound>>(
            { .identifier = QStringLiteral("pointer.sound"),
                .label = pointerInspectorTr("Klick-Sound"),
                .kind = SettingKind::picker },
            sounds, [](const SessionFacet& s) { return styleOf(s).clickSound; },
            [](SessionFacet s, std::optional<PointerStyle::ClickSound> sound) {
                changePointerStyle(s, [sound](PointerStyle& style) { style.clickSound = sound; });
            },
            pointerCommand("Klick-Sound", "click audio sound", styled)),
        { .shape = { .identifier = QStringLiteral("pointer.volume"),
              .label = pointerInspectorTr("Klick-Lautstärke"),
              .kind = SettingKind::slider,
              .minimum = fieldOf(&PointerStyle::clickVolume).range->minimum,
              .maximum = fieldOf(&PointerStyle::clickVolume).range->maximum,
              .step = 1,
              .valueText =
                  [](double volume) {
                      PointerStyle style;
                      style.clickVolume = volume;
                      return QStringLiteral("%1 dB").arg(QLocale().toString(shownClickVolume(style)));
                  } },
            .read = [](const SessionFacet& s) -> SettingValue {
                return styleOf(s).clickVolume.value_or(PointerStyle::defaultClickVolume);
            },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changePointerStyle(s, [&](PointerStyle& style) { style.clickVolume = std::get<double>(v); });
                },
            .visible =
                [](const SessionFacet& s) {
                    return s.project().pointerStyle && s.project().pointerStyle->clickSound.has_value();
                },
            .command = pointerCommand("Klick-Lautstärke", "click sound volume", clickSound) },
    };
}

QList<InspectorSetting> pointerLoopSettings()
{
    return {
        { .shape = { .identifier = QStringLiteral("pointer.loop"),
              .label = pointerInspectorTr("Zeiger am Ende zur Startposition zurückführen"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return loopStored(s); },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    const bool on = std::get<bool>(v);
                    changePointerStyle(s, [on](PointerStyle& style) {
                        style.loop = on ? std::optional(PointerStyle::CursorLoop()) : std::nullopt;
                    });
                },
            .enabled = loopAllowed,
            .command = pointerCommand("Cursor zur Startposition zurückführen", "cursor loop return", loopPossible,
                [](PointerStyle& p) { p.loop = p.loop ? std::nullopt : std::optional(PointerStyle::CursorLoop()); }) },
        { .shape = { .identifier = QStringLiteral("pointer.loopDuration"),
              .label = pointerInspectorTr("Loop-Dauer"),
              .kind = SettingKind::slider,
              .minimum = fieldOf(&PointerStyle::CursorLoop::duration).range->minimum,
              .maximum = fieldOf(&PointerStyle::CursorLoop::duration).range->maximum,
              .step = 0.1,
              .valueText = [](double seconds) { return QLocale().toString(seconds, 'f', 1) + QStringLiteral(" s"); } },
            .read = [](const SessionFacet& s) -> SettingValue { return loopOf(s).duration; },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changeLoop(s, [&](PointerStyle::CursorLoop& loop) { loop.duration = std::get<double>(v); });
                },
            .visible = loopStored,
            .enabled = loopAllowed,
            .command = pointerCommand("Cursor-Loop-Dauer", "cursor loop duration", loopOn) },
        { .shape = { .identifier = QStringLiteral("pointer.loopCamera"),
              .label = pointerInspectorTr("Zoom ebenfalls zurückführen"),
              .kind = SettingKind::toggle },
            .read = [](const SessionFacet& s) -> SettingValue { return loopOf(s).camera; },
            .write =
                [](SessionFacet s, const SettingValue& v) {
                    changeLoop(s, [&](PointerStyle::CursorLoop& loop) { loop.camera = std::get<bool>(v); });
                },
            .visible = loopStored,
            .enabled = loopAllowed,
            .command = pointerCommand("Loop-Zoom ebenfalls zurückführen", "cursor loop camera return", loopOn,
                [](PointerStyle& p) {
                    if (p.loop)
                        p.loop->camera = !p.loop->camera;
                }) },
    };
}

} // namespace vido
