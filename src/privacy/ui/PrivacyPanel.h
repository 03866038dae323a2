#pragma once

#include "model/types/CoverRegion.h"
#include "privacy/session/PrivacyFacet.h"
#include "privacy/session/PrivacySession.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace vido {

class BriskButton;
class ThemeSwitch;

// "Datenschutz prüfen": the open suggestions of the privacy review with a
// masked still of the selected one, to reject or accept (one, or all of a
// kind) under a cover that follows the text; scans, rules and the automatic
// scan after each take. Everything shown is read from the session.
class PrivacyPanel : public QWidget {
    Q_OBJECT
public:
    PrivacyPanel(PrivacyFacet session, PrivacySession::Workers workers, QWidget* parent = nullptr);
    ~PrivacyPanel() override;

    std::optional<Uuid> selected() const { return selected_; }
    CoverRegion::Style style() const { return style_; }
    bool hasPreview() const { return hasPreview_; }

private:
    void update();
    void updateList();
    void updateDetail();
    void keepSelectionValid();
    void loadPreview();
    std::optional<PrivacyFinding> selectedFinding() const;
    void accept(const QSet<Uuid>& ids);
    static QCoro::Task<> showPreview(QPointer<PrivacyPanel> self, Uuid key, QCoro::Task<QImage> loading);

    PrivacyFacet session_;
    PrivacySession::Workers workers_;
    std::optional<Uuid> selected_;
    CoverRegion::Style style_ = CoverRegion::Style::blur;
    std::optional<QString> shownUrl_;
    QList<Uuid> shownIds_;
    std::optional<Uuid> previewFor_;
    bool hasPreview_ = false;
    std::shared_ptr<std::stop_source> previewStop_;

    BriskButton* scanButton_ = nullptr;
    QPushButton* cancelScanButton_ = nullptr;
    ThemeSwitch* autoScan_ = nullptr;
    QWidget* trackingRow_ = nullptr;
    QProgressBar* trackingBar_ = nullptr;
    QWidget* scanRow_ = nullptr;
    QProgressBar* scanBar_ = nullptr;
    QLabel* scanLabel_ = nullptr;
    QLabel* notice_ = nullptr;
    QStackedWidget* main_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* detail_ = nullptr;
    QWidget* detailContent_ = nullptr;
    QLabel* preview_ = nullptr;
    QComboBox* styleBox_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QToolButton* byKind_ = nullptr;
};

} // namespace vido
