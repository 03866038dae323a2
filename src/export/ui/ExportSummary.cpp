#include "export/ui/ExportSummary.h"

#include "commands/ui/CommandKeyScope.h"
#include "composition/ExportServices.h"
#include "composition/MediaServices.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/EditorSegments.h"
#include "export/session/VariantEditing.h"
#include "export/types/ExportVariant.h"
#include "export/ui/SheetChoice.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SheetCheckBox.h"
#include "model/ProjectPackage.h"
#include "store/RecordingThumbnail.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

namespace vido {

namespace {

using Format = VideoExportSettings::Format;
constexpr int noValue = -1;
constexpr int leftColumnWidth = 220;
constexpr int sheetInset = 20;
constexpr int columnSpacing = 18;
constexpr int variantLabelWidth = 67;
const Theme::FontToken calloutFont{13, QFont::Normal};

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    filled(line, Theme::hairline);
    return line;
}

QComboBox* picker(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    namePicker(combo, name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

// Values are ints, none as -1.
void fill(QComboBox* combo, const QList<std::pair<QString, int>>& items)
{
    for (const auto& [title, value] : items)
        combo->addItem(title, value);
}

void select(QComboBox* combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

int valueOf(std::optional<int> value)
{
    return value.value_or(noValue);
}

std::optional<int> optionalOf(const QVariant& data)
{
    const int value = data.toInt();
    return value == noValue ? std::nullopt : std::optional<int>(value);
}

QList<std::pair<QString, int>> resolutionItems(bool gif)
{
    QList<std::pair<QString, int>> items;
    for (const std::optional<int>& edge : ExportSheetRules::resolutions(gif))
        items.append({ExportSheetRules::resolutionTitle(edge), valueOf(edge)});
    return items;
}

QList<std::pair<QString, int>> codecItems(const QList<Format>& codecs)
{
    QList<std::pair<QString, int>> items;
    for (const Format codec : codecs)
        items.append({ExportSheetRules::codecTitle(codec), int(codec)});
    return items;
}

} // namespace

ExportSummary::ExportSummary(ExportFacet session, std::function<void()> openExports, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , openExports_(std::move(openExports))
    , scheduler_(this, [this] { sync(); })
    , seenCodec_(VariantEditing::variantCodec(session))
{
    setObjectName(QStringLiteral("exportSummary"));
    setWindowTitle(tr("Exportieren"));
    build();
    // Return starts the export, as the default button.
    confirmOnReturn(this, [this] { startExport(); });
    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &ExportFacet::onExportSettingsChanged,
                               &ExportFacet::onVariantConfigurationsChanged, &ExportFacet::onActiveExportAspectChanged,
                               &ExportFacet::onGifAspectChanged, &ExportFacet::onGifShortEdgeChanged,
                               &ExportFacet::onProjectChanged, &ExportFacet::onDurationChanged,
                               &ExportFacet::onVideoSizeChanged, &ExportFacet::onUrlChanged,
                               &ExportFacet::onCaptionRevisionChanged);
    SessionFacet::onAnyChanged(session_, this, [this] { codecMayHaveChanged(); }, &ExportFacet::onExportSettingsChanged,
                               &ExportFacet::onVariantConfigurationsChanged, &ExportFacet::onActiveExportAspectChanged);
    session_.onUrlChanged(this, [this] { loadThumbnail(); });
    loadThumbnail();
    sync();
}

ExportSummary::~ExportSummary()
{
    thumbnailStop_.request_stop();
}

void ExportSummary::build()
{
    filled(this, Theme::surface);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetInset, sheetInset, sheetInset, sheetInset);
    column->setSpacing(17);
    // The sheet is as high as the rows shown: rows that hide leave no gap.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* title = new QLabel(tr("Exportieren"), this);
    title->setFont(Theme::FontToken{19, QFont::DemiBold}.font());
    setTextColor(title, Theme::textPrimary);
    column->addWidget(title);

    auto* modeRow = new QHBoxLayout;
    auto* modeLabel = new QLabel(tr("Ausgabe"), this);
    setTextColor(modeLabel, Theme::textSecondary);
    mode_ = new EditorSegments(tr("Ausgabe"), true, this);
    mode_->setObjectName(QStringLiteral("mode"));
    mode_->setTitles({tr("Einzel-Export"), tr("Mehrere Formate")});
    connect(mode_, &EditorSegments::picked, this, [this](int index) {
        batch_ = index == 1;
        scheduler_.schedule();
    });
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(mode_, 1);
    column->addLayout(modeRow);
    column->addWidget(divider(this));

    auto* columns = new QHBoxLayout;
    columns->setSpacing(columnSpacing);
    columns->addWidget(buildLeftColumn(), 0, Qt::AlignTop);
    columns->addWidget(buildRightColumn(), 1, Qt::AlignTop);
    column->addLayout(columns);
    column->addWidget(divider(this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        session_.setShowingExport(false);
        reject();
    });
    start_ = new BriskButton(tr("Zielordner wählen …"), BriskButton::Kind::Primary, this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setSymbol(QStringLiteral("square.and.arrow.up"));
    connect(start_, &QAbstractButton::clicked, this, &ExportSummary::startExport);
    buttons->addWidget(cancel);
    buttons->addWidget(start_);
    column->addLayout(buttons);
}

QWidget* ExportSummary::buildLeftColumn()
{
    auto* left = new QWidget(this);
    left->setFixedWidth(leftColumnWidth);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    poster_ = new QLabel(left);
    poster_->setObjectName(QStringLiteral("thumbnail"));
    poster_->setFixedSize(leftColumnWidth, leftColumnWidth * 9 / 16);
    poster_->setAlignment(Qt::AlignCenter);
    poster_->setStyleSheet(QStringLiteral("background: black; border-radius: 8px;"));
    name_ = new MiddleElidedLabel({}, left);
    name_->setObjectName(QStringLiteral("name"));
    name_->setFont(Theme::FontToken{13, QFont::DemiBold}.font());
    setTextColor(name_, Theme::textPrimary);
    column->addWidget(poster_);
    column->addWidget(name_);
    showThumbnail();
    return left;
}

QWidget* ExportSummary::buildRightColumn()
{
    const FormLayout layout{formRow(QStringLiteral("codec")),     formRow(QStringLiteral("resolution")),
                            formSlot(QStringLiteral("variants")), formRow(QStringLiteral("fps")),
                            formRow(QStringLiteral("ownBitrate")), formRow(QStringLiteral("quality")),
                            formRow(QStringLiteral("bitrate")),   formSlot(QStringLiteral("size"))};
    form_ = new InspectorForm(settingRows(), layout, {.gesture = {}, .anchor = {}, .labelColumn = true}, this);
    form_->setFont(calloutFont.font());
    // Holds the sheet at its width.
    form_->setMinimumWidth(int(Theme::Size::exportSummaryWidth) - 2 * sheetInset - leftColumnWidth - columnSpacing);
    for (const FormSetting& setting : form_->settings())
        form_->control(setting.shape.identifier)->setObjectName(setting.shape.identifier);

    variantList_ = buildVariantList();
    form_->slot(QStringLiteral("variants"))->addWidget(variantList_);
    sizeLine_ = new QLabel(form_);
    sizeLine_->setObjectName(QStringLiteral("sizeLine"));
    sizeLine_->setFont(Theme::TypeScale::mono.font());
    setTextColor(sizeLine_, Theme::textSecondary);
    form_->slot(QStringLiteral("size"))->addWidget(sizeLine_);
    return form_;
}

// Every option of the sheet, shown while its row of the sheet's rules is.
QList<FormSetting> ExportSummary::settingRows()
{
    const auto shown = [this](bool ExportSheetRules::Rows::*row) { return [this, row] { return rows_.*row; }; };
    const auto settings = [this] { return session_.exportSettings(); };
    const auto shape = [](const char* identifier, const QString& label, SettingKind kind) {
        return SettingShape{.identifier = QString::fromLatin1(identifier), .label = label, .kind = kind};
    };
    const auto flag = [&](const char* identifier, const QString& label, SettingKind kind, bool VideoExportSettings::*field,
                          bool ExportSheetRules::Rows::*row) {
        FormSetting setting{.shape = shape(identifier, label, kind),
                            .read = [settings, field]() -> SettingValue { return settings().*field; },
                            .write = [this, field](const SettingValue& value) {
                                writeSettings([&](VideoExportSettings& s) { s.*field = std::get<bool>(value); });
                            }};
        setting.visible = shown(row);
        return setting;
    };
    QList<FormSetting> rows;

    rows.append(sheetChoice<Format>(
        shape("codec", tr("Codec"), SettingKind::segments),
        [this] {
            QList<std::pair<Format, QString>> codecs;
            for (const Format codec : ExportSheetRules::singleCodecs(session_.activeExportAspect().has_value()))
                codecs.append({codec, ExportSheetRules::codecTitle(codec)});
            return codecs;
        },
        [this] { return VariantEditing::variantCodec(session_); },
        [this](Format codec) { VariantEditing::variantCodec(session_, codec); }));
    rows.last().visible = shown(&ExportSheetRules::Rows::codec);

    rows.append(sheetChoice<std::optional<int>>(
        shape("resolution", tr("Auflösung"), SettingKind::picker),
        [this] {
            QList<std::pair<std::optional<int>, QString>> edges;
            for (const std::optional<int>& edge : ExportSheetRules::resolutions(rows_.gifResolutions))
                edges.append({edge, ExportSheetRules::resolutionTitle(edge)});
            return edges;
        },
        [this] { return VariantEditing::variantResolution(session_); },
        [this](std::optional<int> edge) { VariantEditing::variantResolution(session_, edge); }));
    rows.last().visible = shown(&ExportSheetRules::Rows::resolution);

    QList<std::pair<std::optional<int>, QString>> rates;
    for (const std::optional<int>& rate : ExportSheetRules::frameRates())
        rates.append({rate, ExportSheetRules::frameRateTitle(rate)});
    rows.append(sheetChoice<std::optional<int>>(
        shape("fps", tr("Bildrate"), SettingKind::picker), rates, [settings] { return settings().fps; },
        [this](std::optional<int> fps) { writeSettings([fps](VideoExportSettings& s) { s.fps = fps; }); }));

    FormSetting ownBitrate{
        .shape = shape("ownBitrate", tr("Eigene Bitrate"), SettingKind::checkbox),
        .read = [settings]() -> SettingValue { return settings().bitrateMbps.has_value(); },
        .write = [this](const SettingValue& value) {
            const bool on = std::get<bool>(value);
            writeSettings([on](VideoExportSettings& s) { s.bitrateMbps = on ? std::optional<double>(16) : std::nullopt; });
        }};
    ownBitrate.visible = shown(&ExportSheetRules::Rows::ownBitrate);
    rows.append(ownBitrate);

    using Quality = VideoExportSettings::Quality;
    QList<std::pair<Quality, QString>> qualities;
    for (const Quality quality : {Quality::compact, Quality::high, Quality::maximum})
        qualities.append({quality, VideoExportSettings::title(quality)});
    rows.append(sheetChoice<Quality>(
        shape("quality", tr("Qualität"), SettingKind::picker), qualities, [settings] { return settings().quality; },
        [this](Quality quality) { writeSettings([quality](VideoExportSettings& s) { s.quality = quality; }); }));
    rows.last().visible = shown(&ExportSheetRules::Rows::quality);

    SettingShape bitrateShape = shape("bitrate", tr("Bitrate"), SettingKind::slider);
    bitrateShape.minimum = 1;
    bitrateShape.maximum = 120;
    bitrateShape.step = 1;
    bitrateShape.valueText = &ExportSheetRules::bitrateText;
    FormSetting bitrate{
        .shape = bitrateShape,
        .read = [settings]() -> SettingValue { return std::clamp(settings().bitrateMbps.value_or(16), 1.0, 120.0); },
        .write = [this](const SettingValue& value) {
            const double mbps = std::get<double>(value);
            writeSettings([mbps](VideoExportSettings& s) { s.bitrateMbps = mbps; });
        }};
    bitrate.visible = shown(&ExportSheetRules::Rows::bitrateSlider);
    rows.append(bitrate);

    FormSetting cursorLoop{.shape = shape("cursorLoop", tr("Cursor-Loop für das GIF aktivieren"), SettingKind::button),
                           .write = [this](const SettingValue&) {
                               EditingProject project = session_.project();
                               if (!project.pointerStyle)
                                   return;
                               project.pointerStyle->loop = PointerStyle::CursorLoop{0.8, false};
                               session_.setProject(project);
                               session_.refreshPreview();
                           }};
    cursorLoop.visible = shown(&ExportSheetRules::Rows::cursorLoop);
    rows.append(cursorLoop);

    rows.append(flag("burnCaptions", tr("Untertitel einbrennen"), SettingKind::checkbox,
                     &VideoExportSettings::burnCaptions, &ExportSheetRules::Rows::burnCaptions));

    rows.append(sheetChoice<QString>(
        shape("captionLanguage", tr("Sprache einbrennen"), SettingKind::picker),
        [this] { return captionLanguages_; },
        [settings] { return settings().captionLanguage; },
        [this](QString language) { writeSettings([&](VideoExportSettings& s) { s.captionLanguage = language; }); }));
    rows.last().visible = shown(&ExportSheetRules::Rows::captionLanguage);

    rows.append(flag("captionTracks", tr("Umschaltbare Untertitelspuren (MP4/MOV)"), SettingKind::checkbox,
                     &VideoExportSettings::embedCaptionTracks, &ExportSheetRules::Rows::captionTracks));

    rows.append(sheetChoice<std::optional<CaptionFile>>(
        shape("captionFile", tr("Zusätzlich pro Sprache"), SettingKind::picker),
        {{std::nullopt, tr("Aus")},
         {CaptionFile::srt, QStringLiteral("SRT")},
         {CaptionFile::vtt, QStringLiteral("VTT")},
         {CaptionFile::txt, QStringLiteral("TXT")}},
        [settings] { return settings().captionFile; },
        [this](std::optional<CaptionFile> file) { writeSettings([file](VideoExportSettings& s) { s.captionFile = file; }); }));
    rows.last().visible = shown(&ExportSheetRules::Rows::captionFile);

    rows.append(flag("copyFile", tr("Datei in Zwischenablage kopieren"), SettingKind::toggle,
                     &VideoExportSettings::copyFile, &ExportSheetRules::Rows::copyFile));
    return rows;
}

QWidget* ExportSummary::buildVariantList()
{
    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("variantList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const auto addRow = [column](QCheckBox* check, QComboBox* first, QComboBox* second) {
        auto* row = new QHBoxLayout;
        check->setFixedWidth(variantLabelWidth);
        row->addWidget(check);
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch();
        column->addLayout(row);
    };
    for (const ExportAspect aspect : allExportAspects()) {
        const int index = int(variantRows_.size());
        VariantRow row{sheetCheckBox(exportAspectRatioTitle(aspect), list), picker(tr("Auflösung"), list),
                       picker(tr("Codec"), list)};
        row.enabled->setObjectName(QStringLiteral("variant%1").arg(index));
        fill(row.resolution, resolutionItems(false));
        fill(row.codec, codecItems(ExportSheetRules::variantCodecs()));
        connect(row.enabled, &QCheckBox::toggled, this,
                [this, index](bool on) { writeVariant(index, [on](ExportVariant& variant) { variant.enabled = on; }); });
        connect(row.resolution, &QComboBox::activated, this, [this, index, combo = row.resolution](int item) {
            const std::optional<int> edge = optionalOf(combo->itemData(item));
            writeVariant(index, [edge](ExportVariant& variant) { variant.resolution = edge; });
        });
        connect(row.codec, &QComboBox::activated, this, [this, index, combo = row.codec](int item) {
            const auto codec = Format(combo->itemData(item).toInt());
            writeVariant(index, [codec](ExportVariant& variant) { variant.codec = codec; });
        });
        addRow(row.enabled, row.resolution, row.codec);
        variantRows_.append(row);
    }
    gif_ = sheetCheckBox(QStringLiteral("GIF"), list);
    gif_->setObjectName(QStringLiteral("includeGif"));
    connect(gif_, &QCheckBox::toggled, this, [this](bool on) {
        includeGif_ = on;
        scheduler_.schedule();
    });
    gifAspect_ = picker(tr("GIF-Seitenverhältnis"), list);
    gifAspect_->setObjectName(QStringLiteral("gifAspect"));
    for (const ExportAspect aspect : allExportAspects())
        gifAspect_->addItem(exportAspectRatioTitle(aspect), int(aspect));
    connect(gifAspect_, &QComboBox::activated, this,
            [this](int index) { session_.setGifAspect(ExportAspect(gifAspect_->itemData(index).toInt())); });
    gifResolution_ = picker(tr("GIF-Auflösung"), list);
    gifResolution_->setObjectName(QStringLiteral("gifResolution"));
    fill(gifResolution_, resolutionItems(true));
    connect(gifResolution_, &QComboBox::activated, this,
            [this](int index) { session_.setGifShortEdge(optionalOf(gifResolution_->itemData(index))); });
    addRow(gif_, gifAspect_, gifResolution_);
    return list;
}

void ExportSummary::writeVariant(int index, const std::function<void(ExportVariant&)>& change)
{
    QList<ExportVariant> variants = session_.variantConfigurations();
    if (index < 0 || index >= variants.size())
        return;
    change(variants[index]);
    session_.setVariantConfigurations(variants);
}

void ExportSummary::writeSettings(const std::function<void(VideoExportSettings&)>& change)
{
    VideoExportSettings settings = session_.exportSettings();
    change(settings);
    session_.setExportSettings(settings);
}

void ExportSummary::codecMayHaveChanged()
{
    const Format codec = VariantEditing::variantCodec(session_);
    if (codec == seenCodec_)
        return;
    seenCodec_ = codec;
    if (codec != Format::gif)
        return;
    const std::optional<int> resolution = VariantEditing::variantResolution(session_);
    const std::optional<int> capped = ExportSheetRules::gifCappedResolution(resolution);
    if (capped != resolution)
        VariantEditing::variantResolution(session_, capped);
}

void ExportSummary::loadThumbnail()
{
    const std::optional<QString> url = session_.url();
    if (thumbnail_ && url == thumbnailUrl_)
        return;
    thumbnailStop_.request_stop();
    thumbnailStop_ = std::stop_source();
    thumbnailUrl_ = url;
    if (thumbnail_)
        thumbnail_->deleteLater();
    thumbnail_ = new RecordingThumbnail(RecordingThumbnail::Media::real(), this);
    connect(thumbnail_, &RecordingThumbnail::changed, this, &ExportSummary::showThumbnail);
    showThumbnail();
    const std::optional<double> at = session_.thumbnailTime();
    if (!url || !at)
        return;
    thumbnail_->load(*url, session_.variantProject(), *at, thumbnailStop_.get_token());
}

void ExportSummary::showThumbnail()
{
    if (!poster_)
        return;
    const std::optional<QImage>& image = thumbnail_ ? thumbnail_->image() : std::nullopt;
    if (image && !image->isNull()) {
        poster_->setPixmap(QPixmap::fromImage(
            image->scaled(poster_->size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        poster_->setPixmap(symbolPixmap(QStringLiteral("film"), 32, Theme::accent, devicePixelRatioF()));
    }
}

void ExportSummary::sync()
{
    scheduler_.clear();
    const VideoExportSettings settings = session_.exportSettings();
    ExportSheetRules::Choices choices;
    choices.batch = batch_;
    choices.includeGif = includeGif_;
    choices.codec = VariantEditing::variantCodec(session_);
    choices.bitrateMbps = settings.bitrateMbps;
    const std::shared_ptr<const MediaServices> media = MediaServices::current();
    const EditingProject& project = session_.project();
    choices.hasCaptionWords = media && media->hasCaptionWords && media->hasCaptionWords(project);
    captionLanguages_.clear();
    if (media && media->exports && media->exports->captionLanguages && media->exports->captionLanguageTitle) {
        for (const QString& language : media->exports->captionLanguages(project))
            captionLanguages_.append({language, media->exports->captionLanguageTitle(language, project)});
    }
    choices.burnCaptions = settings.burnCaptions;
    choices.captionLanguageCount = int(captionLanguages_.size());
    choices.outputDuration = session_.outputDuration();
    choices.pointer = project.pointerStyle;
    choices.variants = session_.variantConfigurations();
    rows_ = ExportSheetRules::rows(choices);

    std::vector<QSignalBlocker> blockers;
    for (QObject* control : std::initializer_list<QObject*>{mode_, gif_, gifAspect_, gifResolution_})
        blockers.emplace_back(control);

    const std::optional<QString> url = session_.url();
    name_->setFullText(
        url ? QFileInfo(ProjectPackage::documentURL(*url)).completeBaseName() : tr("Video"));
    mode_->setSelectedIndex(batch_ ? 1 : 0);

    for (qsizetype index = 0; index < variantRows_.size(); ++index) {
        const VariantRow& row = variantRows_[index];
        const bool present = index < choices.variants.size();
        const QSignalBlocker blockEnabled(row.enabled);
        const QSignalBlocker blockResolution(row.resolution);
        const QSignalBlocker blockCodec(row.codec);
        row.enabled->setVisible(present);
        row.resolution->setVisible(present);
        row.codec->setVisible(present);
        if (!present)
            continue;
        const ExportVariant& variant = choices.variants[index];
        row.enabled->setText(exportAspectRatioTitle(variant.aspect));
        row.enabled->setChecked(variant.enabled);
        select(row.resolution, valueOf(variant.resolution));
        select(row.codec, int(variant.codec));
        row.resolution->setEnabled(variant.enabled);
        row.codec->setEnabled(variant.enabled);
    }
    gif_->setChecked(includeGif_);
    select(gifAspect_, int(session_.gifAspect()));
    select(gifResolution_, valueOf(session_.gifShortEdge()));
    gifAspect_->setEnabled(includeGif_);
    gifResolution_->setEnabled(includeGif_);
    variantList_->setVisible(rows_.variantList);

    sizeLine_->setText(ExportSheetRules::sizeLine(
        ExportSheetRules::outputSize(session_.variantProject(), session_.croppedVideoSize(),
                                     session_.variantExportSettings()),
        choices.outputDuration));
    sizeLine_->setVisible(rows_.sizeLine);
    form_->sync();
    start_->setEnabled(ExportSheetRules::canStart(choices));
}

void ExportSummary::startExport()
{
    if (!start_->isEnabled())
        return;
    // Everything the start needs outlives the sheet: it may close meanwhile.
    ExportFacet session = session_;
    const std::function<void()> openExports = openExports_;
    const QPointer<ExportSummary> self(this);
    const QList<ExportVariant> variants = batch_ ? session_.variantConfigurations() : QList<ExportVariant>();
    const bool gif = batch_ && includeGif_;
    const auto run = [](ExportFacet session, QList<ExportVariant> variants, bool gif,
                        std::function<void()> openExports, QPointer<ExportSummary> self) -> QCoro::Task<> {
        auto queueing = session.enqueueExports(variants, gif);
        const bool queued = co_await queueing;
        if (!queued)
            co_return;
        session.setShowingExport(false);
        if (self)
            self->accept();
        if (openExports)
            openExports();
    };
    run(session, variants, gif, openExports, self);
}

} // namespace vido
