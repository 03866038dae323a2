#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"
#include "ui/kit/InspectorForm.h"

namespace vido {

// The form's hooks for the editor session: a drag or a colour pick is one
// undo entry (the session's gesture), and each identified control is a
// palette anchor.
FormHooks sessionFormHooks(const SessionFacet& session);

// A settings form over the session that syncs once per turn after the
// project, the zoom selection, the duration, the previewed aspect, the track
// count or the camera's presence changed; call `scheduleSync` for anything
// else a rule reads.
InspectorForm* sessionForm(const SessionFacet& session, const QList<InspectorSetting>& settings,
                           QWidget* parent = nullptr);
InspectorForm* sessionForm(const SessionFacet& session, const QList<InspectorSetting>& settings,
                           const FormLayout& layout, QWidget* parent = nullptr);

} // namespace vido
