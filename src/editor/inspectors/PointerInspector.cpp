#include "editor/inspectors/PointerInspector.h"

#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/core/ClickAudition.h"
#include "editor/inspectors/core/PointerRules.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

const QString loopNoteSlot = QStringLiteral("loopNote");

} // namespace

PointerInspector::PointerInspector(SessionFacet editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , scheduler_(this, [this] { sync(); })
    , audition_(std::make_unique<ClickAudition>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    notice_ = new QLabel(
        tr("Aktiviere vor der Aufnahme „Mauszeiger im Editor bearbeiten“, um diese Regler zu nutzen."), this);
    notice_->setWordWrap(true);
    setTextColor(notice_, Theme::textSecondary);
    layout->addWidget(notice_);

    const QList<InspectorSetting> motion = pointerMotionSettings();
    const QList<InspectorSetting> clicks = pointerClickSettings();
    const QList<InspectorSetting> loop = pointerLoopSettings();
    FormLayout loopRows = formRows(loop);
    // Under the loop switch, the list's first row.
    loopRows.insert(loopRows.begin() + 1, formSlot(loopNoteSlot));
    controls_ = sessionForm(editor_, motion + clicks + loop,
                            {formSection(tr("Bewegung"), formRows(motion)),
                             formMoreOptions(QStringLiteral("pointer."), {formSection(tr("Klicks"), formRows(clicks)),
                                                                         formDivider(),
                                                                         formSection(tr("Loop"), loopRows)})},
                            this);
    controls_->setSpacing(14);
    layout->addWidget(controls_);
    layout->addStretch(1);

    auto* preview = new QToolButton(controls_);
    preview->setIcon(symbolIcon(QStringLiteral("speaker.wave.2"), Theme::textPrimary));
    preview->setToolTip(tr("Klick-Sound vorhören"));
    preview->setAccessibleName(tr("Klick-Sound vorhören"));
    connect(preview, &QAbstractButton::clicked, this, [this] {
        if (editor_.project().pointerStyle)
            audition_->play(*editor_.project().pointerStyle);
    });
    preview_ = preview;
    // Beside the sound picker, in its labelled row.
    if (auto* soundRow = qobject_cast<QBoxLayout*>(
            controls_->control(QStringLiteral("pointer.sound"))->parentWidget()->layout()))
        soundRow->addWidget(preview_);

    loopNote_ = wrappedLabel(tr("Der Cursor-Loop braucht mindestens 3 Sekunden Ausgabezeit."), Theme::TypeScale::caption,
                             Theme::textSecondary, controls_);
    controls_->slot(loopNoteSlot)->addWidget(loopNote_);

    // Loop availability follows the output length, which trims, cuts and tempo change.
    SessionFacet::onAnyChanged(editor_, this, [this] { scheduler_.schedule(); }, &SessionFacet::onProjectChanged,
                               &SessionFacet::onDurationChanged);
    sync();
}

PointerInspector::~PointerInspector() = default;

void PointerInspector::sync()
{
    scheduler_.clear();
    const std::optional<PointerStyle>& style = editor_.project().pointerStyle;
    notice_->setVisible(!style);
    controls_->setVisible(style.has_value());
    preview_->setEnabled(style && style->clickSound);
    loopNote_->setVisible(!cursorLoopAvailable(editor_.outputDuration()));
    controls_->sync();
}

} // namespace vido

#include "moc_PointerInspector.cpp"
