#include "store/ui/RecordingGrid.h"

#include <QScrollBar>
#include <cmath>

namespace vido {

RecordingGrid::RecordingGrid(const RecordingThumbnail::Media& media, TileSetup setup, QWidget* parent)
    : QScrollArea(parent)
    , media_(media)
    , setup_(std::move(setup))
    , canvas_(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    canvas_->setAutoFillBackground(false);
    setWidget(canvas_);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RecordingGrid::placeTiles);
}

LibraryGridLayout RecordingGrid::layout() const
{
    return LibraryGridLayout::make(viewport()->width(), int(recordings_.size()), RecordingTile::infoHeight());
}

void RecordingGrid::setRecordings(const QList<RecordingLibrary::Recording>& recordings)
{
    recordings_ = recordings;
    placeTiles();
}

void RecordingGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeTiles();
}

void RecordingGrid::placeTiles()
{
    const LibraryGridLayout grid = layout();
    canvas_->resize(viewport()->width(), int(std::ceil(grid.contentHeight())));
    const auto [first, last] = grid.indicesNear(verticalScrollBar()->value(), viewport()->height());

    QHash<QString, RecordingTile*> kept;
    for (int i = first; i < last; ++i) {
        const RecordingLibrary::Recording& recording = recordings_[i];
        RecordingTile* tile = tiles_.take(recording.url);
        if (!tile)
            tile = new RecordingTile(media_, canvas_);
        setup_(recording, *tile);
        tile->setGeometry(grid.tileRect(i).toAlignedRect());
        tile->show();
        kept.insert(recording.url, tile);
    }
    // Tiles of rows far from view go, and their thumbnail loads stop with them.
    qDeleteAll(tiles_);
    tiles_ = std::move(kept);
}

} // namespace vido

#include "moc_RecordingGrid.cpp"
