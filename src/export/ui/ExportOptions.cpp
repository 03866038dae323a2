#include "export/ui/ExportOptions.h"

#include "export/ui/SheetChoice.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

namespace {

using Format = VideoExportSettings::Format;
using Quality = VideoExportSettings::Quality;
using Choices = ExportSheetRules::Choices;
using Binding = ExportOptionBinding;

constexpr double defaultBitrate = 16;
constexpr double lowestBitrate = 1;
constexpr double highestBitrate = 120;

QString exportSheetTr(const char* text) { return QCoreApplication::translate("vido::ExportSummary", text); }

SettingShape shape(const char* key, const char* label, SettingKind kind)
{
    return {.identifier = QString::fromLatin1(key), .label = exportSheetTr(label), .kind = kind};
}

// A switch over one member of the settings.
std::function<FormSetting(const Binding&)> flag(const char* key, const char* label, SettingKind kind,
                                                 bool VideoExportSettings::*member)
{
    return [=](const Binding& b) {
        return FormSetting{.shape = shape(key, label, kind),
                           .read = [b, member]() -> SettingValue { return b.settings().*member; },
                           .write = [b, member](const SettingValue& value) {
                               b.writeSettings([&](VideoExportSettings& s) { s.*member = std::get<bool>(value); });
                           }};
    };
}

// A picker over one member of the settings and its allowed values.
template <class T>
std::function<FormSetting(const Binding&)> choice(const char* key, const char* label, T VideoExportSettings::*member,
                                                  std::function<QList<std::pair<T, QString>>(const Binding&)> cases)
{
    return [=](const Binding& b) {
        return sheetChoice<T>(
            shape(key, label, SettingKind::picker), [b, cases] { return cases(b); },
            [b, member] { return b.settings().*member; },
            [b, member](T value) { b.writeSettings([&](VideoExportSettings& s) { s.*member = value; }); });
    };
}

bool single(const Choices& c) { return !c.batch; }
using ExportSheetRules::gifChosen;
bool ownBitrateOffered(const Choices& c)
{
    return c.batch || c.codec == Format::h264 || c.codec == Format::hevc;
}
bool captionsOffered(const Choices& c) { return c.hasCaptionWords; }

QList<ExportOption> buildOptions()
{
    return {
        {QStringLiteral("codec"), single,
         [](const Binding& b) {
             return sheetChoice<Format>(
                 shape("codec", "Codec", SettingKind::segments),
                 [b] {
                     QList<std::pair<Format, QString>> codecs;
                     for (const Format codec : ExportSheetRules::singleCodecs(b.aspectPreviewed()))
                         codecs.append({codec, ExportSheetRules::codecTitle(codec)});
                     return codecs;
                 },
                 b.codec, b.setCodec);
         }},
        {QStringLiteral("resolution"), single,
         [](const Binding& b) {
             return sheetChoice<std::optional<int>>(
                 shape("resolution", "Auflösung", SettingKind::picker),
                 [b] {
                     QList<std::pair<std::optional<int>, QString>> edges;
                     for (const std::optional<int>& edge : ExportSheetRules::resolutions(gifChosen(b.choices())))
                         edges.append({edge, ExportSheetRules::resolutionTitle(edge)});
                     return edges;
                 },
                 b.resolution, b.setResolution);
         }},
        {QStringLiteral("fps"), {},
         choice<std::optional<int>>("fps", "Bildrate", &VideoExportSettings::fps, [](const Binding&) {
             QList<std::pair<std::optional<int>, QString>> rates;
             for (const std::optional<int>& rate : ExportSheetRules::frameRates())
                 rates.append({rate, ExportSheetRules::frameRateTitle(rate)});
             return rates;
         })},
        {QStringLiteral("ownBitrate"), ownBitrateOffered,
         [](const Binding& b) {
             return FormSetting{
                 .shape = shape("ownBitrate", "Eigene Bitrate", SettingKind::checkbox),
                 .read = [b]() -> SettingValue { return b.settings().bitrateMbps.has_value(); },
                 .write = [b](const SettingValue& value) {
                     const bool on = std::get<bool>(value);
                     b.writeSettings([on](VideoExportSettings& s) {
                         s.bitrateMbps = on ? std::optional<double>(defaultBitrate) : std::nullopt;
                     });
                 }};
         }},
        {QStringLiteral("quality"), [](const Choices& c) { return ownBitrateOffered(c) && !c.settings.bitrateMbps; },
         choice<Quality>("quality", "Qualität", &VideoExportSettings::quality, [](const Binding&) {
             QList<std::pair<Quality, QString>> qualities;
             for (const Quality quality : {Quality::compact, Quality::high, Quality::maximum})
                 qualities.append({quality, VideoExportSettings::title(quality)});
             return qualities;
         })},
        {QStringLiteral("bitrate"),
         [](const Choices& c) { return ownBitrateOffered(c) && c.settings.bitrateMbps.has_value(); },
         [](const Binding& b) {
             SettingShape bitrate = shape("bitrate", "Bitrate", SettingKind::slider);
             bitrate.minimum = lowestBitrate;
             bitrate.maximum = highestBitrate;
             bitrate.step = 1;
             bitrate.valueText = &ExportSheetRules::bitrateText;
             return FormSetting{
                 .shape = bitrate,
                 .read = [b]() -> SettingValue {
                     return std::clamp(b.settings().bitrateMbps.value_or(defaultBitrate), lowestBitrate, highestBitrate);
                 },
                 .write = [b](const SettingValue& value) {
                     const double mbps = std::get<double>(value);
                     b.writeSettings([mbps](VideoExportSettings& s) { s.bitrateMbps = mbps; });
                 }};
         }},
        {QStringLiteral("cursorLoop"), &ExportSheetRules::offersCursorLoop,
         [](const Binding& b) {
             return FormSetting{.shape = shape("cursorLoop", "Cursor-Loop für das GIF aktivieren", SettingKind::button),
                                .write = [b](const SettingValue&) { b.loopCursor(); }};
         }},
        {QStringLiteral("burnCaptions"), captionsOffered,
         flag("burnCaptions", "Untertitel einbrennen", SettingKind::checkbox, &VideoExportSettings::burnCaptions)},
        {QStringLiteral("captionLanguage"),
         [](const Choices& c) {
             return captionsOffered(c) && c.settings.burnCaptions && c.captionLanguages.size() > 1;
         },
         choice<QString>("captionLanguage", "Sprache einbrennen", &VideoExportSettings::captionLanguage,
                         [](const Binding& b) { return b.choices().captionLanguages; })},
        {QStringLiteral("captionTracks"), [](const Choices& c) { return captionsOffered(c) && !gifChosen(c); },
         flag("captionTracks", "Umschaltbare Untertitelspuren (MP4/MOV)", SettingKind::checkbox,
              &VideoExportSettings::embedCaptionTracks)},
        {QStringLiteral("captionFile"), captionsOffered,
         choice<std::optional<CaptionFile>>("captionFile", "Zusätzlich pro Sprache", &VideoExportSettings::captionFile,
                                            [](const Binding&) {
                                                return QList<std::pair<std::optional<CaptionFile>, QString>>{
                                                    {std::nullopt, exportSheetTr("Aus")},
                                                    {CaptionFile::srt, QStringLiteral("SRT")},
                                                    {CaptionFile::vtt, QStringLiteral("VTT")},
                                                    {CaptionFile::txt, QStringLiteral("TXT")}};
                                            })},
        {QStringLiteral("copyFile"), single,
         flag("copyFile", "Datei in Zwischenablage kopieren", SettingKind::toggle, &VideoExportSettings::copyFile)},
    };
}

} // namespace

const QList<ExportOption>& exportOptions()
{
    static const QList<ExportOption> options = buildOptions();
    return options;
}

} // namespace vido
