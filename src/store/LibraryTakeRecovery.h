#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace vido {

// What the library needs of the take recovery, which comes with the
// recorder after the store and implements this interface.
class LibraryTakeRecovery {
public:
    struct Recovered {
        QString movie;
        int skipped = 0; // video segments that could not be used
    };

    virtual ~LibraryTakeRecovery() = default;

    // The take packages in `folder` left by an interrupted recording, without `excluding`.
    virtual QStringList interruptedTakes(const QString& folder, const std::optional<QString>& excluding) const = 0;
    // Rebuilds the take; throws vido::Error with the German text.
    virtual QCoro::Task<Recovered> recover(QString take) = 0;
};

} // namespace vido
