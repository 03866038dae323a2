#include "speech/captions/ui/CaptionsInspector.h"

#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/inspectors/SessionForm.h"
#include "platform/settings/SettingsStore.h"
#include "platform/translate/ApertiumTranslation.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/ui/CaptionExport.h"
#include "speech/captions/ui/CaptionFontNotice.h"
#include "speech/captions/ui/CaptionSettings.h"
#include "speech/captions/ui/CaptionTranslationControls.h"
#include "speech/types/CaptionTranslation.h"
#include "ui/theme/Theme.h"
#include "ui/kit/DividerLine.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

void registerCaptionsTab(InspectorTabs& tabs, std::shared_ptr<const TranslationBackend> backend,
                         SettingsStore& settings)
{
    tabs.add(
        Inspector::captions,
        [backend, &settings](SessionFacet session, const InspectorContext& context) -> QWidget* {
            return new CaptionsInspector(session, backend, settings, context.parent);
        },
        captionLookSettings() + captionMoreSettings() + captionBurnSettings());
}

void registerDesktopCaptionsTab(InspectorTabs& tabs)
{
    registerCaptionsTab(tabs, std::make_shared<ApertiumTranslation>(), SettingsStore::shared());
}

CaptionsInspector::CaptionsInspector(CaptionFacet session, std::shared_ptr<const TranslationBackend> backend,
                                     SettingsStore& settings, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (backend) {
        translation_ = new CaptionTranslationControls(session_, std::move(backend), this);
        layout->addWidget(translation_);
        layout->addWidget(dividerLine(Qt::Horizontal, this));
    }
    auto* heading = new QLabel(tr("Untertitel gestalten"), this);
    heading->setFont(Theme::TypeScale::headline.font());
    layout->addWidget(heading);
    layout->addWidget(sessionForm(session_, captionLookSettings(), this));

    more_ = new EditorMoreOptions(session_, QStringLiteral("captions."), this);
    // The font notice stands right under the font row.
    const QList<InspectorSetting> moreRows = captionMoreSettings();
    more_->contentLayout()->addWidget(sessionForm(session_, moreRows.mid(0, 1), more_));
    fontNotice_ = new CaptionFontNotice(session_, settings, more_);
    more_->contentLayout()->addWidget(fontNotice_);
    more_->contentLayout()->addWidget(sessionForm(session_, moreRows.mid(1), more_));
    layout->addWidget(more_);
    layout->addWidget(sessionForm(session_, captionBurnSettings(), this));

    export_ = new QToolButton(this);
    export_->setText(tr("Untertitel exportieren …"));
    export_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(export_);
    for (const CaptionFile format : {CaptionFile::srt, CaptionFile::vtt, CaptionFile::txt}) {
        menu->addAction(fileExtension(format).toUpper(), this, [this, format] {
            exportCaptions(session_, format, CaptionTranslation::originalLanguageKey());
        });
    }
    export_->setMenu(menu);
    layout->addWidget(export_);
    layout->addStretch(1);
}

} // namespace vido

#include "moc_CaptionsInspector.cpp"
