#pragma once

#include "base/Error.h"

namespace vido::json {

// A read that failed, with the coding path of the value, e.g. "zooms[3].easing".
class DecodingError : public Error {
public:
    enum class Kind { KeyNotFound, ValueNotFound, TypeMismatch, DataCorrupted };

    DecodingError(Kind kind, QString path, QString detail = {});

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    const QString& detail() const { return detail_; }

private:
    Kind kind_;
    QString path_;
    QString detail_;
};

// A value that JSON cannot hold (NaN, infinity), with its coding path.
class EncodingError : public Error {
public:
    explicit EncodingError(QString path);
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace vido::json
