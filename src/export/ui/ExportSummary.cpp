#include "export/ui/ExportSummary.h"

#include "commands/ui/CommandKeyScope.h"
#include "composition/ExportServices.h"
#include "composition/MediaServices.h"
#include "editor/session/EditorSession.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/EditorSegments.h"
#include "export/session/VariantEditing.h"
#include "export/types/ExportVariant.h"
#include "export/ui/ExportSheetRules.h"
#include "export/ui/SheetCheckBox.h"
#include "model/ProjectPackage.h"
#include "store/RecordingThumbnail.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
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

// Fills a picker when its titles changed; values are ints, none as -1.
void fill(QComboBox* combo, const QList<std::pair<QString, int>>& items)
{
    bool same = combo->count() == items.size();
    for (qsizetype index = 0; same && index < items.size(); ++index)
        same = combo->itemText(int(index)) == items[index].first && combo->itemData(int(index)).toInt() == items[index].second;
    if (same)
        return;
    combo->clear();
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

ExportSummary::ExportSummary(EditorSession& session, std::function<void()> openExports, QWidget* parent)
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
    for (const auto signal :
         {&EditorSessionState::exportSettingsChanged, &EditorSessionState::variantConfigurationsChanged,
          &EditorSessionState::activeExportAspectChanged, &EditorSessionState::gifAspectChanged,
          &EditorSessionState::gifShortEdgeChanged, &EditorSessionState::projectChanged,
          &EditorSessionState::durationChanged, &EditorSessionState::videoSizeChanged, &EditorSessionState::urlChanged,
          &EditorSessionState::captionRevisionChanged})
        connect(&session_, signal, this, schedule);
    for (const auto signal : {&EditorSessionState::exportSettingsChanged, &EditorSessionState::variantConfigurationsChanged,
                              &EditorSessionState::activeExportAspectChanged})
        connect(&session_, signal, this, &ExportSummary::codecMayHaveChanged);
    connect(&session_, &EditorSessionState::urlChanged, this, &ExportSummary::loadThumbnail);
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
    auto* right = new QWidget(this);
    right->setFont(calloutFont.font());
    // Holds the sheet at its width.
    right->setMinimumWidth(int(Theme::Size::exportSummaryWidth) - 2 * sheetInset - leftColumnWidth - columnSpacing);
    form_ = new QFormLayout(right);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setVerticalSpacing(12);
    form_->setLabelAlignment(Qt::AlignLeft);

    codec_ = new EditorSegments(tr("Codec"), true, right);
    codec_->setObjectName(QStringLiteral("codec"));
    connect(codec_, &EditorSegments::picked, this, [this](int index) {
        const QList<Format> codecs = ExportSheetRules::singleCodecs(session_.activeExportAspect().has_value());
        if (index >= 0 && index < codecs.size())
            VariantEditing::variantCodec(session_, codecs[index]);
    });
    form_->addRow(tr("Codec"), codec_);

    resolution_ = picker(tr("Auflösung"), right);
    resolution_->setObjectName(QStringLiteral("resolution"));
    connect(resolution_, &QComboBox::activated, this,
            [this](int index) { VariantEditing::variantResolution(session_, optionalOf(resolution_->itemData(index))); });
    form_->addRow(tr("Auflösung"), resolution_);

    variantList_ = buildVariantList();
    form_->addRow(variantList_);

    fps_ = picker(tr("Bildrate"), right);
    fps_->setObjectName(QStringLiteral("fps"));
    QList<std::pair<QString, int>> rates;
    for (const std::optional<int>& rate : ExportSheetRules::frameRates())
        rates.append({ExportSheetRules::frameRateTitle(rate), valueOf(rate)});
    fill(fps_, rates);
    connect(fps_, &QComboBox::activated, this, [this](int index) {
        const std::optional<int> fps = optionalOf(fps_->itemData(index));
        writeSettings([fps](VideoExportSettings& settings) { settings.fps = fps; });
    });
    form_->addRow(tr("Bildrate"), fps_);

    ownBitrate_ = sheetCheckBox(tr("Eigene Bitrate"), right);
    ownBitrate_->setObjectName(QStringLiteral("ownBitrate"));
    connect(ownBitrate_, &QCheckBox::toggled, this, [this](bool on) {
        writeSettings([on](VideoExportSettings& settings) {
            settings.bitrateMbps = on ? std::optional<double>(16) : std::nullopt;
        });
    });
    form_->addRow(ownBitrate_);

    quality_ = picker(tr("Qualität"), right);
    quality_->setObjectName(QStringLiteral("quality"));
    for (const auto quality : {VideoExportSettings::Quality::compact, VideoExportSettings::Quality::high,
                               VideoExportSettings::Quality::maximum})
        quality_->addItem(VideoExportSettings::title(quality), int(quality));
    connect(quality_, &QComboBox::activated, this, [this](int index) {
        const auto quality = VideoExportSettings::Quality(quality_->itemData(index).toInt());
        writeSettings([quality](VideoExportSettings& settings) { settings.quality = quality; });
    });
    form_->addRow(tr("Qualität"), quality_);

    bitrateBox_ = new QWidget(right);
    auto* bitrateColumn = new QVBoxLayout(bitrateBox_);
    bitrateColumn->setContentsMargins(0, 0, 0, 0);
    bitrate_ = new QSlider(Qt::Horizontal, bitrateBox_);
    bitrate_->setObjectName(QStringLiteral("bitrate"));
    bitrate_->setAccessibleName(tr("Bitrate"));
    bitrate_->setRange(1, 120);
    bitrate_->setSingleStep(1);
    connect(bitrate_, &QSlider::valueChanged, this, [this](int value) {
        writeSettings([value](VideoExportSettings& settings) { settings.bitrateMbps = value; });
    });
    bitrateText_ = new QLabel(bitrateBox_);
    bitrateText_->setObjectName(QStringLiteral("bitrateText"));
    bitrateText_->setFont(Theme::TypeScale::mono.font());
    bitrateColumn->addWidget(bitrate_);
    bitrateColumn->addWidget(bitrateText_);
    form_->addRow(tr("Bitrate"), bitrateBox_);

    sizeLine_ = new QLabel(right);
    sizeLine_->setObjectName(QStringLiteral("sizeLine"));
    sizeLine_->setFont(Theme::TypeScale::mono.font());
    setTextColor(sizeLine_, Theme::textSecondary);
    form_->addRow(sizeLine_);

    cursorLoop_ = new BriskButton(tr("Cursor-Loop für das GIF aktivieren"), BriskButton::Kind::Secondary, right);
    cursorLoop_->setObjectName(QStringLiteral("cursorLoop"));
    connect(cursorLoop_, &QAbstractButton::clicked, this, [this] {
        EditingProject project = session_.project();
        if (!project.pointerStyle)
            return;
        project.pointerStyle->loop = PointerStyle::CursorLoop{0.8, false};
        session_.setProject(project);
        session_.refreshPreview();
    });
    form_->addRow(cursorLoop_);

    burnCaptions_ = sheetCheckBox(tr("Untertitel einbrennen"), right);
    burnCaptions_->setObjectName(QStringLiteral("burnCaptions"));
    connect(burnCaptions_, &QCheckBox::toggled, this,
            [this](bool on) { writeSettings([on](VideoExportSettings& settings) { settings.burnCaptions = on; }); });
    form_->addRow(burnCaptions_);

    captionLanguage_ = picker(tr("Sprache einbrennen"), right);
    captionLanguage_->setObjectName(QStringLiteral("captionLanguage"));
    connect(captionLanguage_, &QComboBox::activated, this, [this](int index) {
        const QString language = captionLanguage_->itemData(index).toString();
        writeSettings([language](VideoExportSettings& settings) { settings.captionLanguage = language; });
    });
    form_->addRow(tr("Sprache einbrennen"), captionLanguage_);

    captionTracks_ = sheetCheckBox(tr("Umschaltbare Untertitelspuren (MP4/MOV)"), right);
    captionTracks_->setObjectName(QStringLiteral("captionTracks"));
    connect(captionTracks_, &QCheckBox::toggled, this,
            [this](bool on) { writeSettings([on](VideoExportSettings& settings) { settings.embedCaptionTracks = on; }); });
    form_->addRow(captionTracks_);

    captionFile_ = picker(tr("Zusätzlich pro Sprache"), right);
    captionFile_->setObjectName(QStringLiteral("captionFile"));
    captionFile_->addItem(tr("Aus"), noValue);
    captionFile_->addItem(QStringLiteral("SRT"), int(CaptionFile::srt));
    captionFile_->addItem(QStringLiteral("VTT"), int(CaptionFile::vtt));
    captionFile_->addItem(QStringLiteral("TXT"), int(CaptionFile::txt));
    connect(captionFile_, &QComboBox::activated, this, [this](int index) {
        const std::optional<int> file = optionalOf(captionFile_->itemData(index));
        writeSettings([file](VideoExportSettings& settings) {
            settings.captionFile = file ? std::optional<CaptionFile>(CaptionFile(*file)) : std::nullopt;
        });
    });
    form_->addRow(tr("Zusätzlich pro Sprache"), captionFile_);

    copyFile_ = new ThemeSwitch(tr("Datei in Zwischenablage kopieren"), right);
    copyFile_->setObjectName(QStringLiteral("copyFile"));
    connect(copyFile_, &QAbstractButton::toggled, this,
            [this](bool on) { writeSettings([on](VideoExportSettings& settings) { settings.copyFile = on; }); });
    form_->addRow(copyFile_);
    return right;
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
    const bool aspectPreviewed = session_.activeExportAspect().has_value();
    ExportSheetRules::Choices choices;
    choices.batch = batch_;
    choices.includeGif = includeGif_;
    choices.codec = VariantEditing::variantCodec(session_);
    choices.bitrateMbps = settings.bitrateMbps;
    const std::shared_ptr<const MediaServices> media = MediaServices::current();
    const EditingProject& project = session_.project();
    choices.hasCaptionWords = media && media->hasCaptionWords && media->hasCaptionWords(project);
    const QStringList languages = media && media->exports && media->exports->captionLanguages
                                      ? media->exports->captionLanguages(project)
                                      : QStringList();
    choices.burnCaptions = settings.burnCaptions;
    choices.captionLanguageCount = int(languages.size());
    choices.outputDuration = session_.outputDuration();
    choices.pointer = project.pointerStyle;
    choices.variants = session_.variantConfigurations();
    const ExportSheetRules::Rows rows = ExportSheetRules::rows(choices);

    std::vector<QSignalBlocker> blockers;
    for (QObject* control : std::initializer_list<QObject*>{
             mode_, codec_, resolution_, gif_, gifAspect_, gifResolution_, fps_, ownBitrate_, quality_, bitrate_,
             burnCaptions_, captionLanguage_, captionTracks_, captionFile_, copyFile_})
        blockers.emplace_back(control);

    const std::optional<QString> url = session_.url();
    name_->setFullText(
        url ? QFileInfo(ProjectPackage::documentURL(*url)).completeBaseName() : tr("Video"));
    mode_->setSelectedIndex(batch_ ? 1 : 0);

    const QList<Format> codecs = ExportSheetRules::singleCodecs(aspectPreviewed);
    QStringList codecTitles;
    for (const Format codec : codecs)
        codecTitles.append(ExportSheetRules::codecTitle(codec));
    if (codec_->titles() != codecTitles)
        codec_->setTitles(codecTitles);
    const qsizetype codecIndex = codecs.indexOf(choices.codec);
    codec_->setSelectedIndex(codecIndex >= 0 ? std::optional<int>(int(codecIndex)) : std::nullopt);
    fill(resolution_, resolutionItems(rows.gifResolutions));
    select(resolution_, valueOf(VariantEditing::variantResolution(session_)));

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

    select(fps_, valueOf(settings.fps));
    ownBitrate_->setChecked(settings.bitrateMbps.has_value());
    select(quality_, int(settings.quality));
    if (settings.bitrateMbps)
        bitrate_->setValue(int(std::clamp(*settings.bitrateMbps, 1.0, 120.0)));
    bitrateText_->setText(ExportSheetRules::bitrateText(settings.bitrateMbps.value_or(0)));
    sizeLine_->setText(ExportSheetRules::sizeLine(
        ExportSheetRules::outputSize(session_.variantProject(), session_.croppedVideoSize(),
                                     session_.variantExportSettings()),
        choices.outputDuration));
    burnCaptions_->setChecked(settings.burnCaptions);
    captionLanguage_->clear();
    for (const QString& language : languages)
        captionLanguage_->addItem(language, language);
    captionLanguage_->setCurrentIndex(captionLanguage_->findData(settings.captionLanguage));
    captionTracks_->setChecked(settings.embedCaptionTracks);
    select(captionFile_, settings.captionFile ? int(*settings.captionFile) : noValue);
    copyFile_->setChecked(settings.copyFile);

    form_->setRowVisible(codec_, rows.codec);
    form_->setRowVisible(resolution_, rows.resolution);
    form_->setRowVisible(variantList_, rows.variantList);
    form_->setRowVisible(ownBitrate_, rows.ownBitrate);
    form_->setRowVisible(quality_, rows.quality);
    form_->setRowVisible(bitrateBox_, rows.bitrateSlider);
    form_->setRowVisible(sizeLine_, rows.sizeLine);
    form_->setRowVisible(cursorLoop_, rows.cursorLoop);
    form_->setRowVisible(burnCaptions_, rows.burnCaptions);
    form_->setRowVisible(captionLanguage_, rows.captionLanguage);
    form_->setRowVisible(captionTracks_, rows.captionTracks);
    form_->setRowVisible(captionFile_, rows.captionFile);
    form_->setRowVisible(copyFile_, rows.copyFile);
    start_->setEnabled(ExportSheetRules::canStart(choices));
}

void ExportSummary::startExport()
{
    if (!start_->isEnabled())
        return;
    // Everything the start needs outlives the sheet: it may close meanwhile.
    EditorSession& session = session_;
    const std::function<void()> openExports = openExports_;
    const QPointer<ExportSummary> self(this);
    const QList<ExportVariant> variants = batch_ ? session_.variantConfigurations() : QList<ExportVariant>();
    const bool gif = batch_ && includeGif_;
    const auto run = [](EditorSession& session, QList<ExportVariant> variants, bool gif,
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
