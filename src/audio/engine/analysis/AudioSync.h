#pragma once

#include <QCoroTask>
#include <QString>
#include <stop_token>
#include <vector>

namespace vido {

// By how many milliseconds one track is shifted against another that
// recorded the same sound: the changes of their 1 ms means are
// cross-correlated over up to three 10 s stretches, lags −2000…+2000 ms.
namespace AudioSync {

struct Suggestion {
    double milliseconds = 0; // positive: the sound comes later in the first file
    double confidence = 0; // 0…1
    bool isConfident() const { return confidence >= 0.45; }
    bool operator==(const Suggestion&) const = default;
};

// Throws the reader's error, or the unreadable failure when a file holds one
// second or less from a probe time on.
Suggestion suggestNow(const QString& first, const QString& second, std::stop_token stop = {});
// The same on the low-priority pool.
QCoro::Task<Suggestion> suggest(QString first, QString second, std::stop_token stop = {});

// Channel 0's mean of every millisecond of the 10 s from `start` seconds on.
std::vector<float> millisecondMeans(const QString& path, double start);
Suggestion correlate(const std::vector<float>& first, const std::vector<float>& second, std::stop_token stop = {});

} // namespace AudioSync

} // namespace vido
