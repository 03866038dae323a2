#include "input/InputDiagnostics.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>

namespace vido {

namespace {

Q_LOGGING_CATEGORY(inputLog, "input")

int64_t count(const std::map<InputDiagnostics::Reason, int64_t>& counters, InputDiagnostics::Reason reason)
{
    const auto it = counters.find(reason);
    return it == counters.end() ? 0 : it->second;
}

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

void InputDiagnostics::record(Reason reason, bool isKey) { ++(isKey ? keys : pointer)[reason]; }

void InputDiagnostics::merge(const InputDiagnostics& other)
{
    receivedKeys += other.receivedKeys;
    savedKeys += other.savedKeys;
    for (const auto& [reason, n] : other.keys)
        keys[reason] += n;
    for (const auto& [reason, n] : other.pointer)
        pointer[reason] += n;
    if (other.unit)
        unit = other.unit;
}

QString InputDiagnostics::summary() const
{
    QStringList counters;
    for (const Reason reason : allCases<Reason>())
        counters << latin1(rawValue(reason)) + QLatin1Char('=') + QString::number(count(keys, reason));
    return QCoreApplication::translate("Input", "Tastatur %1/%2, Zeitbasis %3; %4; Zeiger timestamp=%5 scope=%6; "
                                                "targetPID nur Diagnose")
        .arg(savedKeys)
        .arg(receivedKeys)
        .arg(unit ? latin1(rawValue(*unit)) : QStringLiteral("—"))
        .arg(counters.join(QLatin1Char(' ')))
        .arg(count(pointer, Reason::timestamp))
        .arg(count(pointer, Reason::scope));
}

void InputDiagnostics::log() const { qCDebug(inputLog).noquote() << summary(); }

std::optional<int32_t> InputDiagnostics::secureInputOwner() { return std::nullopt; }

bool InputDiagnostics::secureInputBlocks(bool secureInputOn, std::optional<int32_t> owner,
                                         std::optional<int32_t> frontmost, KeyboardRecordingMode mode)
{
    if (!secureInputOn)
        return false;
    return !(mode == KeyboardRecordingMode::shortcuts && owner && owner != frontmost);
}

} // namespace vido
