#pragma once

#include "base/Alert.h"

#include <QObject>
#include <functional>
#include <memory>

namespace vido {

class SettingsStore;

// The updater behind the consent: created stopped, started once, with an
// automatic-check flag, and a check the user asks for.
class UpdaterController {
public:
    virtual ~UpdaterController() = default;
    virtual void startUpdater() = 0;
    virtual void setAutomaticallyChecksForUpdates(bool automatic) = 0;
    virtual void checkForUpdates() = 0;
};

// This build has no update server: the controller keeps the flag, and a
// check the user asks for says so.
class LocalUpdaterController : public UpdaterController {
public:
    explicit LocalUpdaterController(AlertPresenter& alerts);

    bool automaticallyChecksForUpdates() const { return automatic_; }

    void startUpdater() override {}
    void setAutomaticallyChecksForUpdates(bool automatic) override { automatic_ = automatic; }
    void checkForUpdates() override;

private:
    QCoro::Task<> tellNoSource();

    AlertPresenter& alerts_;
    bool automatic_ = false;
};

// Asks once whether updates may be looked for automatically, keeps the
// answer, and starts the updater with it.
class ReleaseUpdates : public QObject {
    Q_OBJECT
public:
    static constexpr char consentKey[] = "brisktallowAutomaticUpdateConsent";
    using ControllerFactory = std::function<std::unique_ptr<UpdaterController>()>;

    // `alerts` must show application-modal alerts.
    ReleaseUpdates(SettingsStore& settings, AlertPresenter& alerts, ControllerFactory makeController,
                   QString updateHost, QObject* parent = nullptr);
    ~ReleaseUpdates() override;

    UpdaterController* controller() const { return controller_.get(); }

    // Asks when no answer is stored, then creates and starts the controller;
    // later calls, also those made while the question is open, change nothing.
    QCoro::Task<> start();
    // Starts first, then checks at the user's request.
    QCoro::Task<> checkForUpdates();

    Alert consentAlert() const;

signals:
    void started();

private:
    SettingsStore& settings_;
    AlertPresenter& alerts_;
    ControllerFactory makeController_;
    QString updateHost_;
    std::unique_ptr<UpdaterController> controller_;
    bool starting_ = false;
};

} // namespace vido
