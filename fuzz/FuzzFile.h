#pragma once

#include "base/Error.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace vido::fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The bytes as a file of the given name in a private folder of this process,
// for readers that take a path; rewritten for every input.
QString writeFile(const QString& name, const uint8_t* data, size_t size);

// A thrown error must carry the text the user is shown; an empty one aborts.
void requireMessage(const QString& message);

// Runs one reader of several, so one that refuses the input does not hide
// the others; its error must carry a text.
template <class Read> void guarded(const Read& read)
{
    try {
        read();
    } catch (const Error& error) {
        requireMessage(error.message());
    }
}

} // namespace vido::fuzz
