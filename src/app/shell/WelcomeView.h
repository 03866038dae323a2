#pragma once

#include "app/shell/core/SetupPermission.h"
#include "app/shell/core/ShellServices.h"
#include "base/WindowId.h"
#include "store/WelcomeFlag.h"

#include <QCoroTask>
#include <QScrollArea>
#include <QSet>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QAbstractButton;

namespace vido {

class BriskButton;
class SettingsStore;

// The start page: the ways in on the left, the machine's checklist on the
// right. Refreshes when shown, when the application becomes active again,
// after each "Freigeben" and after a document was handed to the editor.
class WelcomeView : public QScrollArea {
    Q_OBJECT
public:
    struct Services {
        ShellEditorSession& editor;
        SetupPermissions& permissions;
        SettingsStore& settings;
        OpenWindow openWindow;
        std::function<QCoro::Task<QString>()> sampleProject; // a fresh sample copy; throws Error
    };

    // With `fixturePermissions` every refresh takes that set as granted and
    // no recent projects, and the view never writes "hasShownWelcome".
    explicit WelcomeView(Services services, std::optional<QSet<SetupPermission>> fixturePermissions = {},
                         QWidget* parent = nullptr);

    void refresh();
    QCoro::Task<> open(QString document);

    const QSet<SetupPermission>& granted() const { return permissions_; }
    const QString& notice() const { return notice_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QLabel* restartHint;
        QWidget* granted;
        BriskButton* request;
    };

    QWidget* buildWaysIn();
    QWidget* buildChecklist();
    void sync();
    QCoro::Task<> requestPermission(SetupPermission permission);
    QCoro::Task<> openVideo();
    QCoro::Task<> openSample();

    Services services_;
    std::optional<QSet<SetupPermission>> fixture_;
    QSet<SetupPermission> permissions_;
    QSet<SetupPermission> restart_;
    QStringList recent_;
    QString notice_;
    bool opening_ = false;

    QAbstractButton* sampleButton_ = nullptr;
    QLabel* noRecent_ = nullptr;
    QList<BriskButton*> recentRows_;
    QLabel* noticeLabel_ = nullptr;
    QLabel* counter_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QHash<SetupPermission, Row> rows_;
};

} // namespace vido
