#include "export/ui/AudioExportSheet.h"

#include "commands/ui/CommandKeyScope.h"
#include "export/ui/SheetChoice.h"
#include "model/ProjectPackage.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vido {

using AudioFormat = AudioFileExport::Format;
using Range = AudioExportPlan::Range;

AudioExportSheet::AudioExportSheet(ExportFacet session, QList<AudioExportPlan::Track> tracks,
                                   std::optional<std::pair<double, double>> selection, Services services,
                                   QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , tracks_(std::move(tracks))
    , selection_(selection)
    , services_(std::move(services))
{
    if (!services_.chooseFolder)
        services_.chooseFolder = &AudioExportSheet::chooseFolderInPanel;
    setObjectName(QStringLiteral("audioExportSheet"));
    setWindowTitle(tr("Ton exportieren"));
    // Its tracks and selection are those of the movie it was opened on.
    session_.onUrlChanged(this, [this] { reject(); });
    // Return presses "Exportieren", as the default button.
    confirmOnReturn(this, [this] {
        if (export_->isEnabled())
            startExport();
    });
    filled(this, Theme::surface);
    setMinimumWidth(int(Theme::Workshop::panelWidth));
    auto* column = new QVBoxLayout(this);
    const int padding = int(Theme::Space::sixteen);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(Theme::Space::ten));
    auto* title = new QLabel(tr("Ton exportieren"), this);
    title->setFont(Theme::TypeScale::headline.font());
    setTextColor(title, Theme::textPrimary);
    column->addWidget(title);

    const EditingProject& project = session_.project();
    choices_.normalize = project.audioEdits && project.audioEdits->normalization;
    form_ = new InspectorForm(settingRows(), {.gesture = {}, .anchor = {}, .labelColumn = true}, this);
    form_->setSpacing(int(Theme::Space::eight));
    for (const FormSetting& setting : form_->settings())
        form_->control(setting.shape.identifier)->setObjectName(setting.shape.identifier);
    column->addWidget(form_);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    export_ = new BriskButton(tr("Exportieren"), BriskButton::Kind::Primary, this);
    export_->setObjectName(QStringLiteral("export"));
    connect(export_, &QAbstractButton::clicked, this, &AudioExportSheet::startExport);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(export_);
    column->addLayout(buttons);

    syncRows();
}

QList<FormSetting> AudioExportSheet::settingRows()
{
    const auto shape = [](const char* identifier, const QString& label, SettingKind kind) {
        return SettingShape{.identifier = QString::fromLatin1(identifier), .label = label, .kind = kind};
    };
    // Each choice shows at once what it changes: the bit rate comes and goes with M4A.
    const auto choice = [&]<class T>(const char* identifier, const QString& label, QList<std::pair<T, QString>> cases,
                                     T AudioExportPlan::Choices::*field) {
        return sheetChoice<T>(
            shape(identifier, label, SettingKind::picker), std::move(cases), [this, field] { return choices_.*field; },
            [this, field](T value) {
                choices_.*field = value;
                syncRows();
            });
    };
    const auto check = [&](const char* identifier, const QString& label, bool AudioExportPlan::Choices::*field) {
        return FormSetting{.shape = shape(identifier, label, SettingKind::checkbox),
                           .read = [this, field]() -> SettingValue { return choices_.*field; },
                           .write = [this, field](const SettingValue& value) { choices_.*field = std::get<bool>(value); }};
    };
    QList<std::pair<int, QString>> bitrates;
    for (const int kbits : {128, 160, 192, 224, 256, 288, 320})
        bitrates.append({kbits, tr("%1 kbit/s").arg(kbits)});
    QList<std::pair<QString, QString>> scopes{{QStringLiteral("master"), tr("Master")},
                                              {QStringLiteral("all"), tr("Alle Einzelspuren")}};
    for (const AudioExportPlan::Track& track : tracks_)
        scopes.append({track.id, track.title});
    QList<std::pair<Range, QString>> ranges{{Range::all, tr("Alles")}, {Range::inOut, tr("In–Out")}};
    if (selection_)
        ranges.append({Range::selection, tr("Aktuelle Auswahl")});

    QList<FormSetting> rows{
        choice("format", tr("Format"),
               QList<std::pair<AudioFormat, QString>>{{AudioFormat::wav16, tr("WAV · PCM 16 Bit")},
                                                      {AudioFormat::wav24, tr("WAV · PCM 24 Bit")},
                                                      {AudioFormat::aac, tr("M4A · AAC")}},
               &AudioExportPlan::Choices::format),
        choice("rate", tr("Abtastrate"), QList<std::pair<int, QString>>{{44100, tr("44,1 kHz")}, {48000, tr("48 kHz")}},
               &AudioExportPlan::Choices::rate),
        choice("bitrate", tr("Bitrate"), bitrates, &AudioExportPlan::Choices::bitrate),
        choice("scope", tr("Spuren"), scopes, &AudioExportPlan::Choices::scope),
        choice("range", tr("Bereich"), ranges, &AudioExportPlan::Choices::range),
        check("effects", tr("Mit Effekten"), &AudioExportPlan::Choices::effects),
        check("normalize", tr("Lautheit normalisieren"), &AudioExportPlan::Choices::normalize)};
    rows[2].visible = [this] { return choices_.format == AudioFormat::aac; };
    return rows;
}

void AudioExportSheet::syncRows()
{
    form_->sync();
    export_->setEnabled(!choosingFolder_);
}

void AudioExportSheet::startExport()
{
    const std::optional<QString> url = session_.url();
    if (!url || choosingFolder_)
        return;
    AudioExportPlan::Fixed fixed;
    fixed.url = *url;
    fixed.project = session_.variantProject();
    fixed.baseName = session_.projectDisplayName().value_or(QFileInfo(*url).completeBaseName());
    fixed.source = services_.source ? services_.source(*url, fixed.project) : nullptr;
    fixed.settings = session_.variantExportSettings();
    fixed.range = AudioExportPlan::timeRange(choices_.range, session_.duration(),
                                             fixed.project.inPoint, session_.effectiveOutPoint());
    choosingFolder_ = true;
    syncRows();
    const QPointer<AudioExportSheet> self(this);
    const QString start = session_.exportStartFolder().value_or(QString());
    services_.chooseFolder(this, start, [self, fixed](std::optional<QString> folder) {
        if (self)
            self->folderChosen(fixed, folder);
    });
}

void AudioExportSheet::folderChosen(const AudioExportPlan::Fixed& fixed, const std::optional<QString>& folder)
{
    choosingFolder_ = false;
    syncRows();
    if (!folder || folder->isEmpty() || session_.url() != std::optional<QString>(fixed.url))
        return;
    const QList<ExportRequest> requests = AudioExportPlan::requests(fixed, choices_, tracks_, selection_, *folder);
    // A scope whose track has gone queues nothing; the sheet stays for another choice.
    if (requests.isEmpty())
        return;
    services_.enqueue(requests);
    accept();
}

void AudioExportSheet::chooseFolderInPanel(QWidget* parent, const QString& start,
                                           std::function<void(std::optional<QString>)> done)
{
    auto* panel = new QFileDialog(parent);
    panel->setDirectory(start);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, AudioExportSheet::tr("Exportieren"));
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, done = std::move(done)](int result) {
        const QStringList chosen = panel->selectedFiles();
        done(result == QDialog::Accepted && !chosen.isEmpty() ? std::optional<QString>(chosen.first()) : std::nullopt);
    });
    panel->open();
}

} // namespace vido

#include "moc_AudioExportSheet.cpp"
