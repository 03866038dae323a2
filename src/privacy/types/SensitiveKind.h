#pragma once

#include "model/types/EnumCoding.h"

#include <QString>

namespace vido {

// What a privacy finding shows.
enum class SensitiveKind { email, phone, iban, card, credential, secretURL, term, pattern, passwordField };

template <> struct EnumStrings<SensitiveKind> {
    static constexpr std::array<EnumCase<SensitiveKind>, 9> cases{{
        {SensitiveKind::email, "email"},
        {SensitiveKind::phone, "phone"},
        {SensitiveKind::iban, "iban"},
        {SensitiveKind::card, "card"},
        {SensitiveKind::credential, "credential"},
        {SensitiveKind::secretURL, "secretURL"},
        {SensitiveKind::term, "term"},
        {SensitiveKind::pattern, "pattern"},
        {SensitiveKind::passwordField, "passwordField"},
    }};
};

// The German name of the kind.
QString title(SensitiveKind kind);
// A sample of the kind with every character hidden; never localised.
QString maskedLabel(SensitiveKind kind);

} // namespace vido
