#pragma once

#include "model/types/EnumCoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace vido::RecordMembers {

// The caption records are still kept as their JSON:
// the export edits their members by name and keeps every other member.
template <class Record> QJsonObject read(const Record& record)
{
    return QJsonDocument::fromJson(record.encoded()).object();
}

template <class Record> Record make(const QJsonObject& members)
{
    return Record::fromEncoded(QJsonDocument(members).toJson(QJsonDocument::Compact));
}

template <class E> QString raw(E value)
{
    const std::string_view text = rawValue(value);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

template <class E> std::optional<E> value(const QJsonObject& members, const QString& key)
{
    return enumFromRaw<E>(members.value(key).toString().toStdString());
}

} // namespace vido::RecordMembers
