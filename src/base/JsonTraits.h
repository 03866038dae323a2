#pragma once

#include <QList>
#include <optional>
#include <type_traits>
#include <vector>

namespace vido::json::detail {

template <class T> struct IsOptional : std::false_type { };
template <class T> struct IsOptional<std::optional<T>> : std::true_type { };
template <class T> struct IsList : std::false_type { };
template <class T> struct IsList<QList<T>> : std::true_type { };
template <class T> struct IsList<std::vector<T>> : std::true_type { };

} // namespace vido::json::detail
