#pragma once

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QByteArray>

namespace vido {

// A record whose content belongs to another part of the program, carried
// through the document as its compact JSON text: copied cheaply, compared by
// that text and written back as read. Each such record is its own type,
//   struct Name : OpaqueJson<Name> {};
// so the owner can replace it without touching the records that hold it.
template <class Self> class OpaqueJson {
public:
    OpaqueJson() = default;

    static Self fromJson(const json::Node& node)
    {
        Self value;
        value.json_ = node.toJson();
        return value;
    }
    static Self fromEncoded(QByteArray json)
    {
        Self value;
        value.json_ = std::move(json);
        return value;
    }
    void toJson(json::Writer& writer) const { writer.raw(json_); }

    const QByteArray& encoded() const { return json_; }

    bool operator==(const OpaqueJson&) const = default;

private:
    QByteArray json_ = QByteArrayLiteral("{}");
};

} // namespace vido
