#include "speech/captions/ui/CaptionSettings.h"

#include "editor/session/ProjectEdit.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"
#include "export/session/VariantEditing.h"
#include "speech/captions/CaptionFont.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/session/CaptionFacet.h"

#include <QCoreApplication>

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

InspectorSetting percentRow(QString identifier, QString label, double CaptionStyle::*member, SettingCommand command)
{
    const FieldRange range = *fieldOf(member).range;
    return {.shape = {.identifier = std::move(identifier),
                      .label = std::move(label),
                      .kind = SettingKind::percentSlider,
                      .minimum = range.minimum,
                      .maximum = range.maximum},
            .read = [member](const CaptionFacet& s) -> SettingValue { return styleOf(s).*member; },
            .write = [member](const SessionFacet& s, const SettingValue& v) {
                changeStyle(s, [&](CaptionStyle& style) { style.*member = std::get<double>(v); });
            },
            .command = std::move(command)};
}

InspectorSetting colourWell(QString identifier, QString label, SrgbColor CaptionStyle::*member,
                            SettingCommand command)
{
    return {.shape = {.identifier = std::move(identifier), .label = std::move(label), .kind = SettingKind::colour},
            .read = [member](const CaptionFacet& s) -> SettingValue {
                const SrgbColor c = styleOf(s).*member;
                return settingColour(c.red, c.green, c.blue);
            },
            .write = [member](const SessionFacet& s, const SettingValue& v) {
                const QColor colour = std::get<QColor>(v);
                if (!colour.isValid())
                    return;
                const auto [red, green, blue] = colourComponents(colour);
                changeStyle(s, [&](CaptionStyle& style) { style.*member = {red, green, blue}; });
            },
            .command = std::move(command)};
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

// The palette offers the caption settings while the project has caption words.
SettingCommand captionCommand(QString title, const char* keywords,
                              std::function<void(const SessionFacet&)> toggle = {})
{
    return {std::move(title), QString::fromUtf8(keywords), &captionWords, std::move(toggle)};
}

// A minimal look draws no box.
bool boxShown(CaptionFacet session)
{
    const std::optional<CaptionStyle>& style = session.project().captionStyle;
    return !style || style->look != CaptionStyle::Look::minimal;
}

} // namespace

QList<InspectorSetting> captionLookSettings()
{
    return {
        enumPicker<CaptionStyle::Look>(
            {.identifier = QStringLiteral("captions.style"), .label = captionsTr("Stil"), .kind = SettingKind::picker},
            allCases<CaptionStyle::Look>(), [](const CaptionFacet& s) { return styleOf(s).look; },
            [](const SessionFacet& s, CaptionStyle::Look look) {
                changeStyle(s, [look](CaptionStyle& style) { style.look = look; });
            },
            captionCommand(captionsTr("Untertitel-Stil"), "captions subtitles karaoke pop-in classic minimal")),
        // The previewed export variant's position, else the project's.
        enumPicker<CaptionStyle::Position>(
            {.identifier = QStringLiteral("captions.position"), .label = captionsTr("Position"),
             .kind = SettingKind::picker},
            allCases<CaptionStyle::Position>(),
            [](const SessionFacet& s) { return VariantEditing::variantCaptionPosition(s); },
            [](const SessionFacet& s, CaptionStyle::Position position) {
                VariantEditing::variantCaptionPosition(s, position);
            },
            captionCommand(captionsTr("Untertitel-Position"), "captions subtitles position safe zone")),
    };
}

QList<InspectorSetting> captionMoreSettings()
{
    InspectorSetting box = percentRow(
        QStringLiteral("captions.box"), captionsTr("Box-Deckkraft"), &CaptionStyle::opacity,
        {captionsTr("Untertitel-Box-Deckkraft"), QStringLiteral("captions subtitles box opacity"),
         [](const CaptionFacet& s) { return captionWords(s) && boxShown(s); }});
    box.visible = boxShown;
    return {
        choicePicker<QString>(
            {.identifier = QStringLiteral("captions.font"), .label = captionsTr("Schrift"), .kind = SettingKind::picker},
            [installed = CaptionFont::installedNames()](const CaptionFacet& s) {
                return fontChoices(styleOf(s).font, installed);
            },
            [](const CaptionFacet& s) { return styleOf(s).font; },
            [](const SessionFacet& s, QString font) {
                changeStyle(s, [&](CaptionStyle& style) { style.font = font; });
            },
            captionCommand(captionsTr("Untertitel-Schrift"), "captions subtitles typography font")),
        percentRow(QStringLiteral("captions.size"), captionsTr("Schriftgröße"), &CaptionStyle::size,
                   captionCommand(captionsTr("Untertitel-Schriftgröße"), "captions subtitles font size")),
        colourWell(QStringLiteral("captions.color"), captionsTr("Textfarbe"), &CaptionStyle::color,
                   captionCommand(captionsTr("Untertitel-Textfarbe"), "captions subtitles text color")),
        colourWell(QStringLiteral("captions.accent"), captionsTr("Akzentfarbe"), &CaptionStyle::accent,
                   captionCommand(captionsTr("Untertitel-Akzentfarbe"), "captions subtitles karaoke accent color")),
        box,
        percentRow(QStringLiteral("captions.outline"), captionsTr("Kontur"), &CaptionStyle::outline,
                   captionCommand(captionsTr("Untertitel-Kontur"), "captions subtitles outline stroke")),
        {.shape = {.identifier = QStringLiteral("captions.uppercase"), .label = captionsTr("GROSSBUCHSTABEN"),
                   .kind = SettingKind::toggle},
         .read = [](const CaptionFacet& s) -> SettingValue { return styleOf(s).uppercase; },
         .write = [](const SessionFacet& s, const SettingValue& v) {
             changeStyle(s, [&](CaptionStyle& style) { style.uppercase = std::get<bool>(v); });
         },
         // The palette's switch stores the style without a preview refresh.
         .command = captionCommand(captionsTr("Untertitel großschreiben"), "captions subtitles uppercase kapitalien",
                                   [](const SessionFacet& editor) {
                                       const CaptionFacet s(editor);
                                       EditingProject edited = s.project();
                                       CaptionStyle style = edited.captionStyle.value_or(CaptionStyle());
                                       style.uppercase = !style.uppercase;
                                       edited.captionStyle = style;
                                       s.setProject(std::move(edited));
                                   })},
    };
}

QList<InspectorSetting> captionBurnSettings()
{
    return {
        {.shape = {.identifier = QStringLiteral("captions.burn"), .label = captionsTr("Untertitel einblenden"),
                   .kind = SettingKind::toggle},
         .read = [](const ExportFacet& s) -> SettingValue { return s.exportSettings().burnCaptions; },
         .write = [](const SessionFacet& s, const SettingValue& v) {
             ExportFacet(s).exports().modifyExportSettings(
                 [&](VideoExportSettings& settings) { settings.burnCaptions = std::get<bool>(v); });
         },
         .command = captionCommand(captionsTr("Untertitel einblenden"), "captions subtitles show burn toggle",
                                   [](const SessionFacet& s) {
                                       ExportFacet(s).exports().modifyExportSettings([](VideoExportSettings& settings) {
                                           settings.burnCaptions = !settings.burnCaptions;
                                       });
                                   })},
    };
}

} // namespace vido
