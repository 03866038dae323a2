#include "export/ui/AudioExportSheet.h"

#include "commands/ui/CommandKeyScope.h"
#include "editor/session/EditorSession.h"
#include "export/ui/SheetCheckBox.h"
#include "model/ProjectPackage.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vido {

using AudioFormat = AudioFileExport::Format;
using Range = AudioExportPlan::Range;

AudioExportSheet::AudioExportSheet(EditorSession& session, QList<AudioExportPlan::Track> tracks,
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

    form_ = new QFormLayout;
    const auto picker = [this](const QString& label, const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        namePicker(combo, label);
        form_->addRow(label, combo);
        return combo;
    };
    format_ = picker(tr("Format"), "format");
    format_->addItem(tr("WAV · PCM 16 Bit"), int(AudioFormat::wav16));
    format_->addItem(tr("WAV · PCM 24 Bit"), int(AudioFormat::wav24));
    format_->addItem(tr("M4A · AAC"), int(AudioFormat::aac));
    format_->setCurrentIndex(1);
    rate_ = picker(tr("Abtastrate"), "rate");
    rate_->addItem(tr("44,1 kHz"), 44100);
    rate_->addItem(tr("48 kHz"), 48000);
    rate_->setCurrentIndex(1);
    bitrate_ = picker(tr("Bitrate"), "bitrate");
    for (const int kbits : {128, 160, 192, 224, 256, 288, 320})
        bitrate_->addItem(tr("%1 kbit/s").arg(kbits), kbits);
    bitrate_->setCurrentIndex(bitrate_->findData(256));
    scope_ = picker(tr("Spuren"), "scope");
    scope_->addItem(tr("Master"), QStringLiteral("master"));
    scope_->addItem(tr("Alle Einzelspuren"), QStringLiteral("all"));
    for (const AudioExportPlan::Track& track : tracks_)
        scope_->addItem(track.title, track.id);
    range_ = picker(tr("Bereich"), "range");
    range_->addItem(tr("Alles"), int(Range::all));
    range_->addItem(tr("In–Out"), int(Range::inOut));
    if (selection_)
        range_->addItem(tr("Aktuelle Auswahl"), int(Range::selection));
    range_->setCurrentIndex(1);
    effects_ = sheetCheckBox(tr("Mit Effekten"), this);
    effects_->setObjectName(QStringLiteral("effects"));
    effects_->setChecked(true);
    form_->addRow(effects_);
    normalize_ = sheetCheckBox(tr("Lautheit normalisieren"), this);
    normalize_->setObjectName(QStringLiteral("normalize"));
    const EditingProject& project = session_.project();
    normalize_->setChecked(project.audioEdits && project.audioEdits->normalization);
    form_->addRow(normalize_);
    column->addLayout(form_);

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

    connect(format_, &QComboBox::activated, this, &AudioExportSheet::syncRows);
    syncRows();
}

void AudioExportSheet::syncRows()
{
    form_->setRowVisible(bitrate_, format_->currentData().toInt() == int(AudioFormat::aac));
    export_->setEnabled(!choosingFolder_);
}

AudioExportPlan::Choices AudioExportSheet::choices() const
{
    AudioExportPlan::Choices choices;
    choices.format = AudioFormat(format_->currentData().toInt());
    choices.rate = rate_->currentData().toInt();
    choices.bitrate = bitrate_->currentData().toInt();
    choices.scope = scope_->currentData().toString();
    choices.range = Range(range_->currentData().toInt());
    choices.effects = effects_->isChecked();
    choices.normalize = normalize_->isChecked();
    return choices;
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
    fixed.range = AudioExportPlan::timeRange(Range(range_->currentData().toInt()), session_.duration(),
                                             fixed.project.inPoint, session_.effectiveOutPoint());
    choosingFolder_ = true;
    syncRows();
    const QPointer<AudioExportSheet> self(this);
    services_.chooseFolder(this, [self, fixed](std::optional<QString> folder) {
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
    const QList<ExportRequest> requests = AudioExportPlan::requests(fixed, choices(), tracks_, selection_, *folder);
    // A scope whose track has gone queues nothing; the sheet stays for another choice.
    if (requests.isEmpty())
        return;
    services_.enqueue(requests);
    accept();
}

void AudioExportSheet::chooseFolderInPanel(QWidget* parent, std::function<void(std::optional<QString>)> done)
{
    auto* panel = new QFileDialog(parent);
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
