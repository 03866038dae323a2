#include "editor/inspectors/SessionForm.h"

#include "camera/session/CameraFacet.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/session/ZoomFacet.h"
#include "export/session/ExportFacet.h"

#include <QPointer>
#include <QVBoxLayout>

namespace vido {

FormHooks sessionFormHooks(const SessionFacet& session)
{
    // The control may outlive the session at shutdown: its last gesture end is then dropped.
    return {.gesture =
                [session, guarded = session.guard()](bool active) {
                    if (guarded)
                        session.setEffectGestureActive(active);
                },
            .anchor = [session](const QString& identifier, QWidget* control) -> QWidget* {
                return new CommandAnchor(session, identifier, control);
            },
            .moreOptions = [session](const QString& prefix, QWidget* content) -> QWidget* {
                auto* block = new EditorMoreOptions(session, prefix);
                block->contentLayout()->addWidget(content);
                return block;
            }};
}

InspectorForm* sessionForm(const SessionFacet& session, const QList<InspectorSetting>& settings, QWidget* parent)
{
    return sessionForm(session, settings, {}, parent);
}

InspectorForm* sessionForm(const SessionFacet& session, const QList<InspectorSetting>& settings,
                           const FormLayout& layout, QWidget* parent)
{
    auto* form = new InspectorForm(boundSettings(settings, session), layout, sessionFormHooks(session), parent);
    const auto schedule = [form] { form->scheduleSync(); };
    SessionFacet::onAnyChanged(ZoomFacet(session), form, schedule, &ZoomFacet::onProjectChanged,
                               &ZoomFacet::onSelectedZoomIDChanged, &ZoomFacet::onDurationChanged,
                               &ZoomFacet::onAudioTrackCountChanged);
    ExportFacet(session).onActiveExportAspectChanged(form, schedule);
    CameraFacet(session).onCameraAvailableChanged(form, schedule);
    return form;
}

} // namespace vido
