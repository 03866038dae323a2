#include "speech/captions/ui/CaptionSettings.h"

#include "editor/session/ProjectEdit.h"
#include "export/session/VariantEditing.h"
#include "speech/captions/CaptionFont.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/session/CaptionFacet.h"

#include <QCoreApplication>
#include <QHash>

namespace vido {

namespace {

QString captionsTr(const char* text) { return QCoreApplication::translate("CaptionsInspector", text); }

CaptionStyle styleOf(CaptionFacet session) { return session.project().captionStyle.value_or(CaptionStyle()); }

// The first change creates the project's style from the defaults.
void changeStyle(CaptionFacet session, const std::function<void(CaptionStyle&)>& change)
{
    editProject(session, [&](EditingProject& project) {
        CaptionStyle style = project.captionStyle.value_or(CaptionStyle());
        change(style);
        project.captionStyle = style;
    });
}

InspectorSetting percentRow(QString identifier, QString label, double CaptionStyle::*member)
{
    const FieldRange range = *fieldOf(member).range;
    return {.shape = {.identifier = std::move(identifier),
                      .label = std::move(label),
                      .kind = SettingKind::percentSlider,
                      .minimum = range.minimum,
                      .maximum = range.maximum},
            .read = [member](const EditorSession& s) -> SettingValue { return styleOf(s).*member; },
            .write = [member](EditorSession& s, const SettingValue& v) {
                changeStyle(s, [&](CaptionStyle& style) { style.*member = std::get<double>(v); });
            }};
}

InspectorSetting colourWell(QString identifier, QString label, PointerStyle::ClickColor CaptionStyle::*member)
{
    return {.shape = {.identifier = std::move(identifier), .label = std::move(label), .kind = SettingKind::colour},
            .read = [member](const EditorSession& s) -> SettingValue {
                const PointerStyle::ClickColor c = styleOf(s).*member;
                return settingColour(c.red, c.green, c.blue);
            },
            .write = [member](EditorSession& s, const SettingValue& v) {
                const QColor colour = std::get<QColor>(v);
                if (!colour.isValid())
                    return;
                const auto [red, green, blue] = colourComponents(colour);
                changeStyle(s, [&](CaptionStyle& style) { style.*member = {red, green, blue}; });
            }};
}

// The default names with their labels; the current font as named when it
// is neither a default nor installed; a divider; the installed fonts as named.
QList<std::pair<QString, QString>> fontChoices(const QString& current, const QStringList& installed)
{
    QList<std::pair<QString, QString>> choices;
    for (const QString& name : CaptionFont::defaultNames())
        choices.append({name, CaptionFont::label(name)});
    if (!CaptionFont::defaultNames().contains(current) && !installed.contains(current))
        choices.append({current, current});
    choices.append({QString(), pickerDivider});
    for (const QString& name : installed)
        choices.append({name, name});
    return choices;
}

bool captionWords(CaptionFacet session) { return hasCaptionWords(session.project()); }

// The palette's commands of the caption settings: offered while the project
// has caption words; the two switches act at once.
const QHash<QString, SettingCommand>& captionCommands()
{
    const auto command = [](const char* title, const char* keywords) {
        return SettingCommand{captionsTr(title), QString::fromUtf8(keywords), &captionWords};
    };
    static const QHash<QString, SettingCommand> commands = [&command] {
        QHash<QString, SettingCommand> made{
            {QStringLiteral("captions.burn"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel einblenden"),
                     "captions subtitles show burn toggle")},
            {QStringLiteral("captions.uppercase"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel großschreiben"),
                     "captions subtitles uppercase kapitalien")},
            {QStringLiteral("captions.outline"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Kontur"), "captions subtitles outline stroke")},
            {QStringLiteral("captions.box"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Box-Deckkraft"),
                     "captions subtitles box opacity")},
            {QStringLiteral("captions.accent"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Akzentfarbe"),
                     "captions subtitles karaoke accent color")},
            {QStringLiteral("captions.color"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Textfarbe"), "captions subtitles text color")},
            {QStringLiteral("captions.size"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Schriftgröße"), "captions subtitles font size")},
            {QStringLiteral("captions.font"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Schrift"), "captions subtitles typography font")},
            {QStringLiteral("captions.position"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Position"),
                     "captions subtitles position safe zone")},
            {QStringLiteral("captions.style"),
             command(QT_TRANSLATE_NOOP("CaptionsInspector", "Untertitel-Stil"),
                     "captions subtitles karaoke pop-in classic minimal")},
        };
        made[QStringLiteral("captions.box")].offered = [](const EditorSession& s) {
            const std::optional<CaptionStyle>& style = CaptionFacet(s).project().captionStyle;
            return captionWords(s) && (!style || style->look != CaptionStyle::Look::minimal);
        };
        made[QStringLiteral("captions.burn")].toggle = [](EditorSession& s) {
            CaptionFacet(s).changeExportSettings(
                [](VideoExportSettings& settings) { settings.burnCaptions = !settings.burnCaptions; });
        };
        // Stored without a preview refresh.
        made[QStringLiteral("captions.uppercase")].toggle = [](EditorSession& editor) {
            const CaptionFacet s(editor);
            EditingProject edited = s.project();
            CaptionStyle style = edited.captionStyle.value_or(CaptionStyle());
            style.uppercase = !style.uppercase;
            edited.captionStyle = style;
            s.setProject(std::move(edited));
        };
        return made;
    }();
    return commands;
}

} // namespace

QList<InspectorSetting> captionLookSettings()
{
    return withCommands({
        enumPicker<CaptionStyle::Look>(
            {.identifier = QStringLiteral("captions.style"), .label = captionsTr("Stil"), .kind = SettingKind::picker},
            {CaptionStyle::Look::classic, CaptionStyle::Look::karaoke, CaptionStyle::Look::pop,
             CaptionStyle::Look::minimal},
            [](const EditorSession& s) { return styleOf(s).look; },
            [](EditorSession& s, CaptionStyle::Look look) {
                changeStyle(s, [look](CaptionStyle& style) { style.look = look; });
            }),
        // The previewed export variant's position, else the project's.
        enumPicker<CaptionStyle::Position>(
            {.identifier = QStringLiteral("captions.position"), .label = captionsTr("Position"),
             .kind = SettingKind::picker},
            {CaptionStyle::Position::bottom, CaptionStyle::Position::center, CaptionStyle::Position::top},
            [](const EditorSession& s) { return VariantEditing::variantCaptionPosition(s); },
            [](EditorSession& s, CaptionStyle::Position position) {
                VariantEditing::variantCaptionPosition(s, position);
            }),
    }, captionCommands());
}

QList<InspectorSetting> captionMoreSettings()
{
    InspectorSetting box = percentRow(QStringLiteral("captions.box"), captionsTr("Box-Deckkraft"), &CaptionStyle::opacity);
    box.visible = [](const EditorSession& s) {
        const std::optional<CaptionStyle>& style = CaptionFacet(s).project().captionStyle;
        return !style || style->look != CaptionStyle::Look::minimal;
    };
    return withCommands({
        choicePicker<QString>(
            {.identifier = QStringLiteral("captions.font"), .label = captionsTr("Schrift"), .kind = SettingKind::picker},
            [installed = CaptionFont::installedNames()](const EditorSession& s) {
                return fontChoices(styleOf(s).font, installed);
            },
            [](const EditorSession& s) { return styleOf(s).font; },
            [](EditorSession& s, QString font) {
                changeStyle(s, [&](CaptionStyle& style) { style.font = font; });
            }),
        percentRow(QStringLiteral("captions.size"), captionsTr("Schriftgröße"), &CaptionStyle::size),
        colourWell(QStringLiteral("captions.color"), captionsTr("Textfarbe"), &CaptionStyle::color),
        colourWell(QStringLiteral("captions.accent"), captionsTr("Akzentfarbe"), &CaptionStyle::accent),
        box,
        percentRow(QStringLiteral("captions.outline"), captionsTr("Kontur"), &CaptionStyle::outline),
        {.shape = {.identifier = QStringLiteral("captions.uppercase"), .label = captionsTr("GROSSBUCHSTABEN"),
                   .kind = SettingKind::toggle},
         .read = [](const EditorSession& s) -> SettingValue { return styleOf(s).uppercase; },
         .write = [](EditorSession& s, const SettingValue& v) {
             changeStyle(s, [&](CaptionStyle& style) { style.uppercase = std::get<bool>(v); });
         }},
    }, captionCommands());
}

QList<InspectorSetting> captionBurnSettings()
{
    return withCommands({
        {.shape = {.identifier = QStringLiteral("captions.burn"), .label = captionsTr("Untertitel einblenden"),
                   .kind = SettingKind::toggle},
         .read = [](const EditorSession& s) -> SettingValue { return CaptionFacet(s).exportSettings().burnCaptions; },
         .write = [](EditorSession& s, const SettingValue& v) {
             CaptionFacet(s).changeExportSettings(
                 [&](VideoExportSettings& settings) { settings.burnCaptions = std::get<bool>(v); });
         }},
    }, captionCommands());
}

} // namespace vido
