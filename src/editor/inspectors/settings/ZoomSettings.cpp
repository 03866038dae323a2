#include "editor/inspectors/settings/ZoomSettings.h"

#include "editor/inspectors/settings/ZoomBindings.h"
#include "editor/session/ProjectEdit.h"
#include "input/types/KeyboardRecordingMode.h"

#include <QCoreApplication>
#include <QLocale>

namespace vido {

namespace {

QString zoomInspectorTr(const char* text) { return QCoreApplication::translate("ZoomInspector", text); }

const QList<ZoomSegment::Style> styles{ZoomSegment::Style::fullscreen, ZoomSegment::Style::loupe};
const QList<ZoomSegment::Easing> easings{ZoomSegment::Easing::slow, ZoomSegment::Easing::mellow,
                                         ZoomSegment::Easing::quick, ZoomSegment::Easing::rapid};
const QList<LoupeOptions::Shape> shapes{LoupeOptions::Shape::circle, LoupeOptions::Shape::rounded};

template <class T> QStringList titles(const QList<T>& cases)
{
    QStringList result;
    for (const T& item : cases)
        result.append(title(item));
    return result;
}

// The selected zoom as the editor shows it; a plain zoom while none is selected.
ZoomSegment selected(const ZoomFacet& session) { return session.selectedZoom().value_or(ZoomSegment()); }

bool isLoupe(const ZoomFacet& session) { return selected(session).resolvedStyle() == ZoomSegment::Style::loupe; }

std::optional<Uuid> selectedID(const ZoomFacet& session)
{
    const std::optional<ZoomSegment> zoom = session.selectedZoom();
    return zoom ? std::optional(zoom->id) : std::nullopt;
}

template <class T> void writeSelected(ZoomFacet session, T ZoomSegment::*field, T value, bool trims)
{
    if (const auto id = selectedID(session))
        writeZoomField(session, *id, field, value, trims);
}

// The selected zoom's lens, the defaults when it has none.
LoupeOptions selectedLoupe(const ZoomFacet& session)
{
    const std::optional<ZoomSegment> zoom = session.selectedZoom();
    return zoom ? zoomLoupe(session, zoom->id) : LoupeOptions();
}

template <class T> SettingValue readLoupe(const ZoomFacet& session, T LoupeOptions::*field)
{
    return selectedLoupe(session).*field;
}

template <class T> void writeLoupe(ZoomFacet session, T LoupeOptions::*field, T value)
{
    if (const auto id = selectedID(session))
        writeLoupeField(session, *id, field, value);
}

InspectorSetting loupeSlider(const char* identifier, const char* label, SettingKind kind, double minimum,
                             double maximum, double LoupeOptions::*field, SettingCommand command)
{
    return {.shape = {.identifier = QString::fromLatin1(identifier),
                      .label = zoomInspectorTr(label),
                      .kind = kind,
                      .minimum = minimum,
                      .maximum = maximum},
            .read = [field](const ZoomFacet& s) { return readLoupe(s, field); },
            .write = [field](ZoomFacet s, const SettingValue& v) { writeLoupe(s, field, std::get<double>(v)); },
            .command = std::move(command)};
}

bool anyZoom(const ZoomFacet& s, std::optional<ZoomSegment::Style> style)
{
    for (const ZoomSegment& zoom : s.project().zooms)
        if (!style || zoom.resolvedStyle() == *style)
            return true;
    return false;
}

// The palette offers a zoom's settings while the project has a zoom of their style.
bool hasZoom(const ZoomFacet& s) { return anyZoom(s, std::nullopt); }
bool hasFullscreenZoom(const ZoomFacet& s) { return anyZoom(s, ZoomSegment::Style::fullscreen); }
bool hasLoupeZoom(const ZoomFacet& s) { return anyZoom(s, ZoomSegment::Style::loupe); }

} // namespace

QString magnificationText(double magnification)
{
    return QLocale().toString(magnification, 'f', 2) + QStringLiteral("×");
}

QList<InspectorSetting> selectedZoomSettings()
{
    const auto fullscreen = [](const ZoomFacet& s) { return !isLoupe(s); };
    return {
        {.shape = {.identifier = QStringLiteral("zoom.style"),
                   .label = zoomInspectorTr("Zoomstil"),
                   .kind = SettingKind::segments,
                   .options = titles(styles)},
         .read = [](const ZoomFacet& s) -> SettingValue { return int(styles.indexOf(selected(s).resolvedStyle())); },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 if (const auto id = selectedID(s))
                     s.setZoomStyle(styles.value(std::get<int>(v)), *id);
             },
         .command = {zoomInspectorTr("Zoomstil"), QStringLiteral("zoom lupe loupe fullscreen"), hasZoom}},
        {.shape = {.identifier = QStringLiteral("zoom.strength"),
                   .label = zoomInspectorTr("Stärke"),
                   .kind = SettingKind::slider,
                   .minimum = 1,
                   .maximum = 4,
                   .valueText = magnificationText},
         .read = [](const ZoomFacet& s) -> SettingValue { return selected(s).magnification; },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeSelected(s, &ZoomSegment::magnification, std::get<double>(v), false);
             },
         .visible = fullscreen,
         .command = {zoomInspectorTr("Zoomstärke"), QStringLiteral("zoom magnification strength"), hasFullscreenZoom}},
        {.shape = {.identifier = QStringLiteral("zoom.loupe.magnification"),
                   .label = zoomInspectorTr("Stärke"),
                   .kind = SettingKind::slider,
                   .minimum = 1.5,
                   .maximum = 4,
                   .valueText = magnificationText},
         .read = [](const ZoomFacet& s) { return readLoupe(s, &LoupeOptions::magnification); },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeLoupe(s, &LoupeOptions::magnification, std::get<double>(v));
             },
         .visible = isLoupe,
         .command = {zoomInspectorTr("Lupenvergrößerung"), QStringLiteral("zoom lupe loupe magnification"), hasLoupeZoom}},
        {.shape = {.identifier = QStringLiteral("zoom.duration"),
                   .label = zoomInspectorTr("Dauer"),
                   .kind = SettingKind::slider,
                   .minimum = 0.1,
                   .maximum = 0.1,
                   .valueText = [](double seconds) { return QLocale().toString(seconds, 'f', 1) + QStringLiteral(" s"); }},
         .read = [](const ZoomFacet& s) -> SettingValue { return selected(s).duration; },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeSelected(s, &ZoomSegment::duration, std::get<double>(v), true);
             },
         .range =
             [](const ZoomFacet& s) {
                 return std::pair{0.1, std::max(0.1, s.duration() - selected(s).start)};
             },
         .command = {zoomInspectorTr("Zoomdauer"), QStringLiteral("zoom duration timeline"), hasZoom}},
        {.shape = {.identifier = QStringLiteral("zoom.curve"),
                   .label = zoomInspectorTr("Tempo der Fahrt"),
                   .kind = SettingKind::segments,
                   .options = titles(easings),
                   .heading = zoomInspectorTr("Tempo der Fahrt")},
         .read = [](const ZoomFacet& s) -> SettingValue {
             return int(easings.indexOf(selected(s).easing.value_or(ZoomSegment::Easing::mellow)));
         },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeSelected(s, &ZoomSegment::easing, std::optional(easings.value(std::get<int>(v))), false);
             },
         .visible = fullscreen,
         .command = {zoomInspectorTr("Zoomkurve"), QStringLiteral("zoom easing ramp speed"), hasFullscreenZoom}},
        {.shape = {.identifier = QStringLiteral("zoom.enabled"),
                   .label = zoomInspectorTr("Zoom für dieses Segment anzeigen"),
                   .kind = SettingKind::toggle},
         .read = [](const ZoomFacet& s) -> SettingValue { return selected(s).enabled; },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeSelected(s, &ZoomSegment::enabled, std::get<bool>(v), true);
             },
         .command = {zoomInspectorTr("Zoom-Segment aktivieren"), QStringLiteral("zoom enabled toggle"), hasZoom,
                     [](ZoomFacet s) {
                         // One step: the flipped zoom and the others trimmed around it.
                         if (const std::optional<ZoomSegment> zoom = s.selectedZoom())
                             writeZoomField(s, zoom->id, &ZoomSegment::enabled, !zoom->enabled, true);
                     }}},
    };
}

QList<InspectorSetting> loupeSettings()
{
    return {
        {.shape = {.identifier = QStringLiteral("zoom.loupe.shape"),
                   .label = zoomInspectorTr("Lupenform"),
                   .kind = SettingKind::picker,
                   .options = {zoomInspectorTr("Kreis"), zoomInspectorTr("Abgerundetes Rechteck")}},
         .read = [](const ZoomFacet& s) -> SettingValue { return int(shapes.indexOf(selectedLoupe(s).shape)); },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeLoupe(s, &LoupeOptions::shape, shapes.value(std::get<int>(v)));
             },
         .command = {zoomInspectorTr("Lupenform"), QStringLiteral("zoom lupe loupe shape"), hasLoupeZoom}},
        {.shape = {.identifier = QStringLiteral("zoom.loupe.follow"),
                   .label = zoomInspectorTr("Lupe folgt dem Zeiger"),
                   .kind = SettingKind::toggle},
         .read = [](const ZoomFacet& s) { return readLoupe(s, &LoupeOptions::followsCursor); },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 writeLoupe(s, &LoupeOptions::followsCursor, std::get<bool>(v));
             },
         .command = {zoomInspectorTr("Lupe folgt dem Zeiger"), QStringLiteral("zoom lupe loupe mouse follow"), hasLoupeZoom,
                     [](ZoomFacet s) {
                         const std::optional<ZoomSegment> zoom = s.selectedZoom();
                         if (zoom && zoom->resolvedStyle() == ZoomSegment::Style::loupe)
                             writeLoupeField(s, zoom->id, &LoupeOptions::followsCursor,
                                             !zoomLoupe(s, zoom->id).followsCursor);
                     }}},
        loupeSlider("zoom.loupe.size", "Lupengröße", SettingKind::percentSlider, 0.15, 0.45, &LoupeOptions::size,
                    {zoomInspectorTr("Lupengröße"), QStringLiteral("zoom lupe loupe size"), hasLoupeZoom}),
        [] {
            InspectorSetting border
                = loupeSlider("zoom.loupe.border", "Lupenrand", SettingKind::slider, 0, 16, &LoupeOptions::border,
                              {zoomInspectorTr("Lupenrand"), QStringLiteral("zoom lupe loupe border"), hasLoupeZoom});
            // A width in points of a 1080-point frame, shown with one decimal.
            border.shape.valueText = [](double width) { return QLocale().toString(width, 'f', 1) + QStringLiteral(" pt"); };
            return border;
        }(),
        {.shape = {.identifier = QStringLiteral("zoom.loupe.color"),
                   .label = zoomInspectorTr("Randfarbe"),
                   .kind = SettingKind::colour},
         .read = [](const ZoomFacet& s) -> SettingValue {
             const SrgbColor c = selectedLoupe(s).color;
             return settingColour(c.red, c.green, c.blue);
         },
         .write =
             [](ZoomFacet s, const SettingValue& v) {
                 const auto [red, green, blue] = colourComponents(std::get<QColor>(v));
                 writeLoupe(s, &LoupeOptions::color, SrgbColor{red, green, blue});
             },
         .command = {zoomInspectorTr("Lupenrandfarbe"), QStringLiteral("zoom lupe loupe border color"), hasLoupeZoom}},
        loupeSlider("zoom.loupe.shadow", "Lupenschatten", SettingKind::percentSlider, 0, 1, &LoupeOptions::shadow,
                    {zoomInspectorTr("Lupenschatten"), QStringLiteral("zoom lupe loupe shadow"), hasLoupeZoom}),
    };
}

QList<InspectorSetting> zoomDefaultsSettings()
{
    return {
        {.shape = {.identifier = QStringLiteral("zoom.visible"), .label = zoomInspectorTr("Zooms anzeigen"), .kind = SettingKind::toggle},
         .read = [](const ZoomFacet& s) -> SettingValue { return s.project().zoomEnabled; },
         .write = [](ZoomFacet s, const SettingValue& v) {
             editProject(s, [on = std::get<bool>(v)](EditingProject& project) { project.zoomEnabled = on; });
         },
         .command = {zoomInspectorTr("Zooms anzeigen"), QStringLiteral("zoom magnify visible"), {},
                     [](ZoomFacet s) {
                         editProject(s, [](EditingProject& project) { project.zoomEnabled = !project.zoomEnabled; });
                     }}},
        {.shape = {.identifier = QStringLiteral("zoom.defaultStyle"),
                   .label = zoomInspectorTr("Standard für neue Zooms"),
                   .kind = SettingKind::picker,
                   .options = titles(styles)},
         .read = [](const ZoomFacet& s) -> SettingValue {
             return int(styles.indexOf(s.project().preferredZoomStyle.value_or(ZoomSegment::Style::fullscreen)));
         },
         .write = [](ZoomFacet s, const SettingValue& v) {
             EditingProject copy = s.project();
             copy.preferredZoomStyle = styles.value(std::get<int>(v));
             s.setProject(std::move(copy));
         },
         .command = {zoomInspectorTr("Zoom-Standardstil"), QStringLiteral("zoom style lupe loupe default")}},
        {.shape = {.identifier = QStringLiteral("zoom.defaultStrength"),
                   .label = zoomInspectorTr("Stärke neuer Zooms "),
                   .kind = SettingKind::stepper,
                   .minimum = 1,
                   .maximum = 4,
                   .step = 0.1,
                   .valueText = magnificationText},
         .read = [](const ZoomFacet& s) -> SettingValue { return effectiveZoomDefaults(s.project()).strength; },
         .write = [](ZoomFacet s, const SettingValue& v) {
             writeZoomDefaults(s, [&](ZoomDefaults& d) { d.strength = std::get<double>(v); });
         },
         .command = {zoomInspectorTr("Zoom-Standardstärke"), QStringLiteral("zoom strength default magnification")}},
        {.shape = {.identifier = QStringLiteral("zoom.defaultSpeed"),
                   .label = zoomInspectorTr("Tempo neuer Zooms"),
                   .kind = SettingKind::picker,
                   .options = titles(easings)},
         .read = [](const ZoomFacet& s) -> SettingValue {
             return int(easings.indexOf(effectiveZoomDefaults(s.project()).easing));
         },
         .write = [](ZoomFacet s, const SettingValue& v) {
             writeZoomDefaults(s, [&](ZoomDefaults& d) { d.easing = easings.value(std::get<int>(v)); });
         },
         .command = {zoomInspectorTr("Zoom-Standardtempo"), QStringLiteral("zoom speed easing standard default")}},
        {.shape = {.label = zoomInspectorTr("Automatische Klick-Zooms neu erzeugen"), .kind = SettingKind::button},
         .write = [](ZoomFacet s, const SettingValue&) { s.regenerateAutomaticZooms(); },
         .enabled = [](const ZoomFacet& s) { return !s.project().clicks.isEmpty(); }},
        {.shape = {.label = zoomInspectorTr("Tipp-Zooms neu erzeugen"), .kind = SettingKind::button},
         .write = [](ZoomFacet s, const SettingValue&) { s.regenerateKeyboardZooms(); },
         .enabled =
             [](const ZoomFacet& s) {
                 const std::optional<InputRecording>& input = s.project().input;
                 return input && input->keyboardMode == KeyboardRecordingMode::all;
             }},
    };
}

} // namespace vido
