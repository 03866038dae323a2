#pragma once
// Small helpers shared by the model's tests.
#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <gtest/gtest.h>

namespace vido::testing {

template <class T> QByteArray encoded(const T& value)
{
    json::Writer writer;
    writer.write(value);
    return writer.takeBytes();
}

template <class T> T decoded(const QByteArray& json) { return json::Document::parse(json).root().as<T>(); }

template <class T> T roundTripped(const T& value) { return decoded<T>(encoded(value)); }

struct ReadFailure {
    json::DecodingError::Kind kind;
    QString path;
};

template <class T> std::optional<ReadFailure> readFailure(const QByteArray& json)
{
    try {
        decoded<T>(json);
    } catch (const json::DecodingError& error) {
        return ReadFailure{error.kind(), error.path()};
    }
    return std::nullopt;
}

} // namespace vido::testing
