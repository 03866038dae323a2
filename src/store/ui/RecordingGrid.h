#pragma once

#include "store/ui/LibraryGridLayout.h"
#include "store/ui/RecordingTile.h"

#include <QHash>
#include <QScrollArea>
#include <functional>

namespace vido {

// The scrolling grid of the library. Tiles exist only for the rows near the
// visible part and are kept by the recording's URL while they stay there,
// so a rescan or a scroll reuses them with their thumbnails.
class RecordingGrid : public QScrollArea {
    Q_OBJECT
public:
    // The actions and star state of one recording's tile.
    using TileSetup = std::function<void(const RecordingLibrary::Recording&, RecordingTile&)>;

    RecordingGrid(const RecordingThumbnail::Media& media, TileSetup setup, QWidget* parent = nullptr);

    void setRecordings(const QList<RecordingLibrary::Recording>& recordings);
    LibraryGridLayout layout() const;
    // The live tile of a URL, if its row is near the visible part.
    RecordingTile* tile(const QString& url) const { return tiles_.value(url); }
    QList<RecordingTile*> tiles() const { return tiles_.values(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    const RecordingThumbnail::Media& media_;
    TileSetup setup_;
    QList<RecordingLibrary::Recording> recordings_;
    QHash<QString, RecordingTile*> tiles_;
    QWidget* canvas_;
};

} // namespace vido
