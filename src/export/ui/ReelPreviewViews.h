#pragma once

#include "export/session/ExportFacet.h"
#include "export/types/SafeZones.h"
#include "ui/kit/SyncScheduler.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace vido {

// The platform picker "Plattform-Vorschau" above a portrait preview: "Aus"
// and one item per platform, bound to the session's reel platform. Hidden
// while the preview is not portrait.
class ReelPreviewPicker : public QComboBox {
    Q_OBJECT
public:
    explicit ReelPreviewPicker(ExportFacet session, QWidget* parent = nullptr);
    void sync();

private:
    ExportFacet session_;
};

// The chosen platform's controls drawn over the video, and a warning when
// the frame's captions, camera or keystroke display reach into them. Takes
// no mouse input.
class ReelPreviewOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ReelPreviewOverlay(ExportFacet session, QWidget* parent = nullptr);

    // The warned labels of the frame at the playhead, in item order.
    QStringList warnings() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    ExportFacet session_;
};

} // namespace vido
