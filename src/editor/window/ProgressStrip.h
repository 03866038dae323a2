#pragma once

#include "ui/kit/SyncScheduler.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QProgressBar;

namespace vido {

class BriskButton;
class EditorSession;
class SessionFacet;

// What the bottom strip of the editor window reads of the session.
struct ProgressStripInput {
    bool busy = false;
    std::optional<double> maskTracking;
    std::optional<double> privacyScan;
    std::optional<double> audioRender;
    std::optional<double> cameraCutOut;
    int privacyFindings = 0;
    QString playbackNotice;
    QString status;

    static ProgressStripInput of(const SessionFacet& session);
};

struct ProgressStripItem {
    enum class Kind { spinner, bar, privacyButton, message };
    Kind kind;
    QString text;                // bar label, button title or message
    std::optional<double> value; // bars
    int width = 0;               // bars, in points

    bool operator==(const ProgressStripItem&) const = default;
};

// The strip's items, leading to trailing.
QList<ProgressStripItem> progressStripItems(const ProgressStripInput& input);

// The strip: the items above, left aligned; its button opens the privacy review.
class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit ProgressStrip(EditorSession& session, QWidget* parent = nullptr);

    void sync();

signals:
    void privacyReviewRequested();

private:
    EditorSession& session_;
    SyncScheduler scheduler_;
    QHBoxLayout* layout_;
    QWidget* spinner_;
    QList<QProgressBar*> bars_;
    BriskButton* privacyButton_;
    QLabel* message_;
};

} // namespace vido
