#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vido {

// The one error type: carries the German text the user is shown.
class Error : public std::exception {
public:
    explicit Error(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The German text of any error: ours carry it; the others (the allocator's,
// a library's) speak English, so the user is told in German instead.
QString errorMessage(const std::exception& error);

} // namespace vido
