#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// A 128-bit identifier written as 36 upper-case hexadecimal characters with
// hyphens, read in either case. Version and variant bits are neither checked nor set.
class Uuid {
public:
    using Bytes = std::array<uint8_t, 16>;

    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes)
        : bytes_(bytes)
    {
    }

    static Uuid create(); // random
    static std::optional<Uuid> fromString(QStringView text);
    static std::optional<Uuid> fromString(std::string_view text);

    QString toString() const;
    const Bytes& bytes() const { return bytes_; }
    bool isNull() const { return bytes_ == Bytes{}; }

    friend auto operator<=>(const Uuid&, const Uuid&) = default;
    friend bool operator==(const Uuid&, const Uuid&) = default;

    static Uuid fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;

private:
    Bytes bytes_{};
};

size_t qHash(const Uuid& uuid, size_t seed = 0) noexcept;

} // namespace vido

template <> struct std::hash<vido::Uuid> {
    size_t operator()(const vido::Uuid& uuid) const noexcept { return vido::qHash(uuid); }
};
