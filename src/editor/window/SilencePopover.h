#pragma once

#include "audio/session/AudioAnalysisFacet.h"
#include "ui/kit/EditorPopover.h"

#include <QList>
#include <QScrollArea>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vido {

// The pauses as a list of fixed row height that makes row widgets only for
// the rows in view: an hour of recording has hundreds of pauses.
class SilenceList : public QScrollArea {
    Q_OBJECT
public:
    using Pause = AudioOverview::Pause;

    explicit SilenceList(QWidget* parent = nullptr);

    void setSuggestions(const QList<Pause>& suggestions);
    const QList<Pause>& suggestions() const { return suggestions_; }
    // The rows made so far.
    int rowWidgetCount() const { return int(rows_.size()); }

signals:
    void previewRequested(double start, double end);
    void removeRequested(double start, double end);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QWidget* widget;
        QPushButton* play;
    };
    void placeRows();

    QList<Pause> suggestions_;
    QList<Row> rows_;
    int first_ = 0;
};

// "Pausen prüfen": the pauses in the kept part to listen to, cut out or fill
// with room tone.
class SilencePopover : public EditorPopover {
    Q_OBJECT
public:
    SilencePopover(AudioAnalysisFacet session, QWidget* anchor);

    // Reads the suggestions and the analysis state anew.
    void sync();

    SilenceList* list() const { return list_; }
    QLabel* message() const { return message_; }
    // Shown while the sound is analysed.
    QProgressBar* analysing() const { return analysing_; }
    QPushButton* fillButton() const { return fill_; }

private:
    AudioAnalysisFacet session_;
    QLabel* message_;
    QProgressBar* analysing_;
    QLabel* hint_;
    SilenceList* list_;
    QPushButton* fill_;
};

} // namespace vido
