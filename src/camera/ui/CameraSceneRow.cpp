#include "camera/ui/CameraSceneRow.h"

#include "camera/session/CameraEdits.h"
#include "camera/types/CameraPlacement.h"
#include "camera/ui/CameraSettings.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

CameraSceneRow::CameraSceneRow(SessionFacet session, const Uuid& scene, bool anchored, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scene_(scene)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::six));
    auto* line = new QHBoxLayout;
    auto* time = new QToolButton(this);
    time->setAutoRaise(true);
    time->setFont(Theme::TypeScale::body.font());
    time_ = time;
    connect(time_, &QAbstractButton::clicked, this, [this] { session_.seek(seconds_); });
    layout_ = new QLabel(this);
    auto* remove = new QToolButton(this);
    remove->setAutoRaise(true);
    remove->setIcon(symbolIcon(QStringLiteral("trash"), Theme::danger));
    remove->setAccessibleName(tr("Layoutwechsel löschen"));
    remove->setToolTip(remove->accessibleName());
    delete_ = remove;
    connect(delete_, &QAbstractButton::clicked, this, [this] { removeScene(session_, scene_); });
    line->addWidget(time_);
    line->addWidget(layout_);
    line->addStretch(1);
    line->addWidget(delete_);
    column->addLayout(line);

    FormHooks hooks = sessionFormHooks(session_);
    if (!anchored)
        hooks.anchor = nullptr;
    form_ = new InspectorForm(boundSettings(cameraSceneSettings(scene_), session_), hooks, this);
    form_->setSpacing(int(Theme::Space::six));
    column->addWidget(form_);
}

void CameraSceneRow::sync(const CameraScene& scene)
{
    seconds_ = scene.time;
    time_->setText(formatEditorTime(scene.time));
    layout_->setText(title(scene.layout));
    form_->sync();
}

} // namespace vido

#include "moc_CameraSceneRow.cpp"
