#include "app/shell/core/ReleaseUpdates.h"

#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QCoroSignal>

namespace vido {

LocalUpdaterController::LocalUpdaterController(AlertPresenter& alerts)
    : alerts_(alerts)
{
}

void LocalUpdaterController::checkForUpdates() { tellNoSource(); }

QCoro::Task<> LocalUpdaterController::tellNoSource()
{
    Alert alert;
    alert.message = QCoreApplication::translate("ReleaseUpdates", "Nach Updates suchen");
    alert.informativeText =
        QCoreApplication::translate("ReleaseUpdates", "Für diese Installation ist keine Update-Quelle eingerichtet.");
    alert.buttons = QStringList{QCoreApplication::translate("ReleaseUpdates", "OK")};
    co_await alerts_.ask(alert);
}

ReleaseUpdates::ReleaseUpdates(SettingsStore& settings, AlertPresenter& alerts, ControllerFactory makeController,
                               QString updateHost, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , alerts_(alerts)
    , makeController_(std::move(makeController))
    , updateHost_(std::move(updateHost))
{
}

ReleaseUpdates::~ReleaseUpdates() = default;

Alert ReleaseUpdates::consentAlert() const
{
    Alert alert;
    alert.message = QCoreApplication::translate("ReleaseUpdates", "Automatisch nach Updates suchen?");
    alert.informativeText = QCoreApplication::translate("ReleaseUpdates", "Die App fragt") + u' ' + updateHost_ + u' '
        + QCoreApplication::translate("ReleaseUpdates", "nach neuen Versionen. Du bestätigst die Installation separat.");
    alert.buttons = QStringList{QCoreApplication::translate("ReleaseUpdates", "Ja"),
                                QCoreApplication::translate("ReleaseUpdates", "Nein")};
    return alert;
}

QCoro::Task<> ReleaseUpdates::start()
{
    if (controller_)
        co_return;
    if (starting_) {
        co_await qCoro(this, &ReleaseUpdates::started);
        co_return;
    }
    starting_ = true;
    if (!settings_.contains(QString::fromLatin1(consentKey))) {
        const int response = co_await alerts_.ask(consentAlert());
        settings_.setBool(QString::fromLatin1(consentKey), response == firstButtonResponse);
    }
    controller_ = makeController_();
    controller_->startUpdater();
    controller_->setAutomaticallyChecksForUpdates(settings_.boolValue(QString::fromLatin1(consentKey)).value_or(false));
    starting_ = false;
    emit started();
}

QCoro::Task<> ReleaseUpdates::checkForUpdates()
{
    co_await start();
    if (controller_)
        controller_->checkForUpdates();
}

} // namespace vido

#include "moc_ReleaseUpdates.cpp"
