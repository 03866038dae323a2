#include "editor/inspectors/PointerInspector.h"

#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/core/ClickAudition.h"
#include "editor/inspectors/core/PointerRules.h"
#include "editor/session/EditorSession.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Theme::TypeScale::headline.font());
    return label;
}

QVBoxLayout* section(QBoxLayout* into)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(6);
    into->addLayout(layout);
    return layout;
}

} // namespace

PointerInspector::PointerInspector(EditorSession& editor, QWidget* parent)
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

    controls_ = new QWidget(this);
    auto* stack = new QVBoxLayout(controls_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);
    layout->addWidget(controls_);
    layout->addStretch(1);

    QVBoxLayout* motion = section(stack);
    motion->addWidget(heading(tr("Bewegung"), controls_));
    forms_.append(sessionForm(editor_, pointerMotionSettings(), controls_));
    motion->addWidget(forms_.last());

    auto* more = new EditorMoreOptions(editor_, QStringLiteral("pointer."), controls_);
    stack->addWidget(more);
    QVBoxLayout* clicks = section(more->contentLayout());
    clicks->addWidget(heading(tr("Klicks"), more));
    forms_.append(sessionForm(editor_, pointerClickSettings(), more));
    clicks->addWidget(forms_.last());
    auto* preview = new QToolButton(more);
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
            forms_.last()->control(QStringLiteral("pointer.sound"))->parentWidget()->layout()))
        soundRow->addWidget(preview_);

    auto* divider = new QFrame(more);
    divider->setFrameShape(QFrame::HLine);
    more->contentLayout()->addWidget(divider);

    QVBoxLayout* loop = section(more->contentLayout());
    loop->addWidget(heading(tr("Loop"), more));
    forms_.append(sessionForm(editor_, pointerLoopSettings(), more));
    loop->addWidget(forms_.last());
    loopNote_ = wrappedLabel(tr("Der Cursor-Loop braucht mindestens 3 Sekunden Ausgabezeit."), Theme::TypeScale::caption,
                             Theme::textSecondary, more);
    // Under the loop switch, the form's first row.
    if (auto* loopRows = qobject_cast<QBoxLayout*>(forms_.last()->layout()))
        loopRows->insertWidget(loopRows->indexOf(forms_.last()->row(0)) + 1, loopNote_);

    // Loop availability follows the output length, which trims, cuts and tempo change.
    for (const auto signal : {&EditorSession::projectChanged, &EditorSession::durationChanged})
        connect(&editor_, signal, this, [this] { scheduler_.schedule(); });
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
    for (InspectorForm* form : forms_)
        form->sync();
}

} // namespace vido
