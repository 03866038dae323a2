#pragma once

#include <QWidget>
// moc cannot parse the standard library's concepts that these bring.
#ifndef Q_MOC_RUN
#include "export/ExportQueue.h"
#endif

class QLabel;

namespace vido {

class BriskButton;
class MiddleElidedLabel;
class PlaybackProgressTrack;

// A row's progress: the playback track, seen by assistive technology as one
// progress element "Exportfortschritt" valued by its percentage.
class ExportProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ExportProgressBar(QWidget* parent = nullptr);

    void setFraction(double fraction);
    QString percent() const;

private:
    PlaybackProgressTrack* track_;
};

// One entry of the export queue window: file name, progress bar while it
// runs, status text and the entry's button.
class ExportQueueRow : public QWidget {
    Q_OBJECT
public:
    explicit ExportQueueRow(QWidget* parent = nullptr);

    void display(const ExportQueue::Entry& entry);

signals:
    void cancelPressed();
    void revealPressed();

private:
    MiddleElidedLabel* name_;
    ExportProgressBar* progress_;
    QLabel* status_;
    BriskButton* cancel_;
    BriskButton* reveal_;
};

} // namespace vido
