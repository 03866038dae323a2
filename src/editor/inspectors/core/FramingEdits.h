#pragma once

#include <QJsonObject>
#include <QStringList>
#include <functional>

namespace vido {

class EditorSession;
struct EditingProject;

// The output framing as the image inspector edits it. The document still
// keeps the framing as its JSON, so edits go by member name and keep every
// other member.

// The project's framing members, or those of the default framing (aspect
// original, backdrop black, padding, corners and shadow 0).
QJsonObject framingMembers(const EditingProject& project);
// The changed framing stored as one project edit, then the preview refreshed.
void changeFraming(EditorSession& session, const std::function<void(QJsonObject&)>& change);

// Raw values in declaration order, with their German titles.
QStringList framingBackdrops();
QString framingBackdropTitle(const QString& backdrop);
QStringList framingAspects();
QString framingAspectTitle(const QString& aspect);
QStringList framingDevices();
QString framingDeviceTitle(const QString& device);

// Switching a device frame on ("phone", "tablet" after none) fills the
// defaults still at zero: aspect 16:9 from original, padding 0.09, shadow
// 0.42, and the slate backdrop for a project without framing.
void setFramingDevice(EditorSession& session, const QString& device);

} // namespace vido
