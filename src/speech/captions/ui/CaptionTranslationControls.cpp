#include "speech/captions/ui/CaptionTranslationControls.h"

#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionTranslationController.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

namespace {

QLabel* secondaryLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    setTextColor(label, Theme::textSecondary);
    return label;
}

} // namespace

CaptionTranslationControls::CaptionTranslationControls(CaptionFacet session,
                                                       std::shared_ptr<const TranslationBackend> backend,
                                                       QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , controller_(new CaptionTranslationController(session, std::move(backend), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    previewBlock_ = new QWidget(this);
    auto* preview = new QVBoxLayout(previewBlock_);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->addWidget(new QLabel(tr("Sprache in der Vorschau"), previewBlock_));
    preview_ = new QComboBox(previewBlock_);
    namePicker(preview_, tr("Sprache in der Vorschau"));
    preview->addWidget(preview_);
    classicNote_ = secondaryLabel(previewBlock_);
    classicNote_->setText(tr("Karaoke und Pop-in verwenden in Übersetzungen den Stil „Klassisch“."));
    preview->addWidget(classicNote_);
    layout->addWidget(previewBlock_);
    connect(preview_, &QComboBox::currentIndexChanged, this, [this] {
        if (syncing_ || preview_->currentIndex() < 0)
            return;
        const QString language = preview_->currentData().toString();
        ExportFacet(session_).exports().modifyExportSettings(
            [&](VideoExportSettings& settings) { settings.captionLanguage = language; });
    });

    translateBlock_ = new QWidget(this);
    auto* translate = new QVBoxLayout(translateBlock_);
    translate->setContentsMargins(0, 0, 0, 0);
    translate->addWidget(new QLabel(tr("Übersetzen nach"), translateBlock_));
    target_ = new QComboBox(translateBlock_);
    namePicker(target_, tr("Übersetzen nach"));
    translate->addWidget(target_);
    translate_ = new QPushButton(tr("Übersetzen oder aktualisieren"), translateBlock_);
    translate->addWidget(translate_);
    layout->addWidget(translateBlock_);
    connect(target_, &QComboBox::currentIndexChanged, this, [this] {
        if (!syncing_ && target_->currentIndex() >= 0)
            controller_->setTarget(target_->currentData().toString());
    });
    connect(translate_, &QPushButton::clicked, controller_, &CaptionTranslationController::translate);

    staleLayout_ = new QVBoxLayout;
    layout->addLayout(staleLayout_);
    progress_ = secondaryLabel(this);
    layout->addWidget(progress_);
    message_ = secondaryLabel(this);
    layout->addWidget(message_);

    connect(controller_, &CaptionTranslationController::changed, this, &CaptionTranslationControls::sync);
    connect(controller_, &CaptionTranslationController::confirmationNeeded, this,
            &CaptionTranslationControls::askForDownload, Qt::QueuedConnection);
    session_.onProjectChanged(this, [this] { sync(); });
    ExportFacet(session_).onExportSettingsChanged(this, [this] { sync(); });
    sync();
}

CaptionTranslationControls::~CaptionTranslationControls() { controller_->cancel(); }

void CaptionTranslationControls::sync()
{
    syncing_ = true;
    const EditingProject project = session_.project();
    const QStringList languages = captionLanguages(project);
    const QString previewed = ExportFacet(session_).exportSettings().captionLanguage;
    previewBlock_->setVisible(languages.size() >= 2);
    preview_->clear();
    for (const QString& language : languages)
        preview_->addItem(captionLanguageTitle(language, project), language);
    preview_->setCurrentIndex(int(languages.indexOf(previewed)));
    classicNote_->setVisible(!previewed.isEmpty());

    const bool busy = controller_->busy();
    translateBlock_->setVisible(hasCaptionWords(project));
    target_->clear();
    for (const QString& language : controller_->available())
        target_->addItem(captionLanguageTitle(language, project), language);
    target_->setCurrentIndex(int(controller_->available().indexOf(controller_->target())));
    target_->setEnabled(!busy);
    translate_->setEnabled(!busy && controller_->available().contains(controller_->target()));

    while (QLayoutItem* item = staleLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const CaptionTranslation& translation : project.captionTranslations.value_or(QList<CaptionTranslation>())) {
        const int count = controller_->staleCounts().value(translation.language);
        if (count < 1)
            continue;
        auto* label = new QLabel(captionLanguageTitle(translation.language, project) + QStringLiteral(" · ")
                                     + QString::number(count) + tr(" veraltete Sätze"),
                                 this);
        staleLayout_->addWidget(label);
        auto* again = new QPushButton(tr("Neu übersetzen"), this);
        again->setEnabled(!busy);
        const QString language = translation.language;
        connect(again, &QPushButton::clicked, this, [this, language] {
            controller_->setTarget(language);
            controller_->translate();
        });
        staleLayout_->addWidget(again);
    }

    progress_->setVisible(busy);
    progress_->setText(controller_->downloading() ? tr("Sprachpakete vorbereiten …") : tr("Untertitel übersetzen …"));
    message_->setVisible(!controller_->message().isEmpty());
    message_->setText(controller_->message());
    syncing_ = false;
}

void CaptionTranslationControls::askForDownload()
{
    const QString title = captionLanguageTitle(controller_->target(), session_.project());
    QMessageBox box(QMessageBox::Question, tr("Sprachpakete laden?"),
                    tr("Die fehlenden Pakete für %1 werden geladen. Danach läuft die Übersetzung lokal.").arg(title),
                    QMessageBox::NoButton, this);
    QPushButton* load = box.addButton(tr("Laden"), QMessageBox::AcceptRole);
    box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    box.exec();
    controller_->confirmDownload(box.clickedButton() == load);
}

} // namespace vido

#include "moc_CaptionTranslationControls.cpp"
