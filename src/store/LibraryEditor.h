#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace vido {

// What the library needs of the editor session, which comes after the store
// and implements this interface.
class LibraryEditor {
public:
    virtual ~LibraryEditor() = default;

    virtual bool isBusy() const = 0;
    virtual std::optional<QString> url() const = 0;
    // Loads a package, a package's movie or a loose movie; reports its own failures.
    virtual QCoro::Task<> open(QString url) = 0;
    // Lets the user pick a movie or package and opens it; false when cancelled or busy.
    virtual QCoro::Task<bool> openVideo() = 0;
};

} // namespace vido
