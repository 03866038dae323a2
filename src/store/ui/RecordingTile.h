#pragma once

#include "store/RecordingLibrary.h"
#include "store/RecordingThumbnail.h"

#include <QLocale>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#ifndef Q_MOC_RUN
#include <stop_token>
#endif

class QAction;
class QLabel;
class QToolButton;

namespace vido {

class TileNameButton;
class TileThumbnailButton;

// One cell of the library grid: the poster with its duration badge, the
// name with the favourite star, and the date. Its thumbnail lives as long as
// the tile and loads again whenever the recording's date changes.
class RecordingTile : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open;
        std::function<void()> toggleFavorite;
        std::function<void(const QString& path)> reveal;
    };

    RecordingTile(const RecordingThumbnail::Media& media, QWidget* parent = nullptr);
    ~RecordingTile() override;

    void setRecording(const RecordingLibrary::Recording& recording, bool favorite, Actions actions);

    const RecordingLibrary::Recording& recording() const { return recording_; }
    const RecordingThumbnail& thumbnail() const { return thumbnail_; }
    // "Bearbeiten" and "Im Dateimanager zeigen", for the context menu.
    QList<QAction*> contextActions() const;
    // The tile's height below its thumbnail.
    static double infoHeight();
    // The name shown: the package or movie name without its extension.
    static QString displayName(const RecordingLibrary::Recording& recording);
    // The date line, abbreviated date and short time.
    static QString dateText(const QDateTime& modified, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                            const QLocale& locale = QLocale());

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void describePoster();
    void loadThumbnail();

    RecordingLibrary::Recording recording_;
    std::optional<QDateTime> loadedFor_;
    Actions actions_;
    RecordingThumbnail thumbnail_;
    std::stop_source loading_;
    TileThumbnailButton* poster_;
    TileNameButton* name_;
    QToolButton* star_;
    QLabel* date_;
    QAction* edit_;
    QAction* reveal_;
};

} // namespace vido
