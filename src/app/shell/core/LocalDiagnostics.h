#pragma once

#include "base/Alert.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace vido {

class SettingsStore;

// Keeps crash and hang reports on this machine, the newest 8, and offers the
// newest one once, at a later launch, as an e-mail draft the user may send.
class LocalDiagnostics : public QObject {
    Q_OBJECT
public:
    static constexpr char lastOfferedKey[] = "brisktallowLastOfferedDiagnostic";
    static constexpr int maximumReports = 8;

    // The payloads that arrived since the last call (JSON documents).
    using PayloadSource = std::function<QList<QByteArray>()>;
    // Opens a draft to the recipient with the file attached; false without a mail program.
    using MailComposer = std::function<bool(const QString& recipient, const QString& subject, const QString& file)>;

    // `alerts` must show application-modal alerts.
    LocalDiagnostics(SettingsStore& settings, AlertPresenter& alerts, QString folder, PayloadSource payloads,
                     MailComposer mail, QString supportAddress, QObject* parent = nullptr);

    // "Diagnostics" in the application's data folder.
    static QString defaultFolder();

    // Looks for the newest report, takes in what arrived (stored now,
    // offered at a later launch), and offers the newest once.
    QCoro::Task<> offerReport();

    // Stores the payloads that hold crash or hang diagnostics, in order; one
    // failed store does not stop the next.
    void keep(const QList<QByteArray>& payloads);
    // Writes one report and prunes to the newest 8. Throws Error.
    void store(const QByteArray& json);

    // The report files of `folder` ("<milliseconds>-<UUID>.json"), newest
    // first; absent when the folder cannot be listed.
    static std::optional<QStringList> reports(const QString& folder);

    static Alert offerAlert();

private:
    SettingsStore& settings_;
    AlertPresenter& alerts_;
    QString folder_;
    PayloadSource payloads_;
    MailComposer mail_;
    QString supportAddress_;
};

} // namespace vido
