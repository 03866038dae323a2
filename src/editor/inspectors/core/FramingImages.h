#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vido {

class EditorSession;

// A picture file read for the project: oriented, its longest edge at most
// the given size, encoded as PNG or as JPEG (quality 86).
struct ChosenImage {
    QByteArray data;
    QString fileName;
};

// The picture at `path`; an unreadable one sets the status line to "Das
// Bild konnte nicht geöffnet werden." and gives none, a failed encoding
// gives none silently.
std::optional<ChosenImage> readImageFile(EditorSession& session, const QString& path, bool png, int maxPixelSize);

// The picture at `path` as the framing's logo (PNG, 1024 px) or background
// (JPEG, 3840 px, which also becomes the backdrop and gives a framing
// without padding 0.06), stored as one edit.
void chooseFramingImage(EditorSession& session, const QString& path, bool logo);

} // namespace vido
