#include "export/ui/ExportSummary.h"

#include "commands/ui/CommandKeyScope.h"
#include "composition/MovieCaptions.h"
#include "editor/session/ProjectEdit.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/EditorSegments.h"
#include "export/session/VariantEditing.h"
#include "export/types/ExportVariant.h"
#include "export/ui/ExportOptions.h"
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
    column->addWidget(dividerLine(Qt::Horizontal, this));

    auto* columns = new QHBoxLayout;
    columns->setSpacing(columnSpacing);
    columns->addWidget(buildLeftColumn(), 0, Qt::AlignTop);
    columns->addWidget(buildRightColumn(), 1, Qt::AlignTop);
    column->addLayout(columns);
    column->addWidget(dividerLine(Qt::Horizontal, this));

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

// Every option of the sheet, bound to the session and shown while its rule says.
QList<FormSetting> ExportSummary::settingRows()
{
    const ExportOptionBinding binding{
        .settings = [this] { return session_.exportSettings(); },
        .writeSettings = [this](const std::function<void(VideoExportSettings&)>& change) { writeSettings(change); },
        .aspectPreviewed = [this] { return session_.activeExportAspect().has_value(); },
        .codec = [this] { return VariantEditing::variantCodec(session_); },
        .setCodec = [this](Format codec) { VariantEditing::variantCodec(session_, codec); },
        .resolution = [this] { return VariantEditing::variantResolution(session_); },
        .setResolution = [this](std::optional<int> edge) { VariantEditing::variantResolution(session_, edge); },
        .loopCursor =
            [this] {
                if (!session_.project().pointerStyle)
                    return;
                editProject(session_, [](EditingProject& project) {
                    project.pointerStyle->loop = PointerStyle::CursorLoop{0.8, false};
                });
            },
        .choices = [this]() -> const ExportSheetRules::Choices& { return choices_; }};
    QList<FormSetting> rows;
    for (const ExportOption& option : exportOptions()) {
        FormSetting row = option.row(binding);
        if (option.shown)
            row.visible = [this, key = option.key] { return rows_.options.contains(key); };
        rows.append(std::move(row));
    }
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
        // Four rows of the same two pickers: each is named with its format.
        const QString format = exportAspectRatioTitle(aspect);
        VariantRow row{sheetCheckBox(format, list), picker(tr("Auflösung für %1").arg(format), list),
                       picker(tr("Codec für %1").arg(format), list)};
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
    thumbnail_ = new RecordingThumbnail(RecordingThumbnail::Media::edited(session_.media()), this);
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
    // Here, not on the URL's change: the new movie's project, whose look the
    // picture shows, is installed after its URL.
    loadThumbnail();
    ExportSheetRules::Choices choices;
    choices.batch = batch_;
    choices.includeGif = includeGif_;
    choices.codec = VariantEditing::variantCodec(session_);
    choices.settings = session_.exportSettings();
    const std::shared_ptr<const MovieCaptions> captions = session_.media().captions;
    const EditingProject& project = session_.project();
    choices.hasCaptionWords = captions && captions->hasWords(project);
    if (captions) {
        for (const QString& language : captions->languages(project))
            choices.captionLanguages.append({language, captions->languageTitle(language, project)});
    }
    choices.outputDuration = session_.outputDuration();
    choices.pointer = project.pointerStyle;
    choices.variants = session_.variantConfigurations();
    choices_ = choices;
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

#include "moc_ExportSummary.cpp"
