#pragma once

#include "base/Uuid.h"
#include "model/types/CompressorEffect.h"
#include "model/types/DeEsserEffect.h"
#include "model/types/DehumEffect.h"
#include "model/types/DenoiseEffect.h"
#include "model/types/EqualizerEffect.h"
#include "model/types/GateEffect.h"
#include "model/types/JSONValue.h"
#include "model/types/LimiterEffect.h"
#include "model/types/UtilityEffect.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace vido {

// One effect of an effect chain: its kind with that kind's parameters, a
// bypass switch and an identity within the chain. The records hold numbers
// as given; the audio engine bounds them where it uses them.
struct AudioEffect {
    // The place of the kind's record among the alternatives of Parameters:
    // kindOf names it for a record.
    enum class Kind : int {};

    using Equalizer = EqualizerEffect;
    using Compressor = CompressorEffect;
    using DeEsser = DeEsserEffect;
    using Gate = GateEffect;
    using Limiter = LimiterEffect;
    using Utility = UtilityEffect;
    using Denoise = DenoiseEffect;
    using Dehum = DehumEffect;

    // A kind this version does not process, kept to be written back as read.
    struct Unknown {
        QString name;
        JSONValue parameters; // null when there were none

        bool operator==(const Unknown&) const = default;
    };

    // Every kind this version processes, each a record with its field table
    // and its stage, in the order the add menu lists them; then Unknown.
    using Parameters = std::variant<EqualizerEffect, CompressorEffect, DeEsserEffect, GateEffect, LimiterEffect,
                                    UtilityEffect, DenoiseEffect, DehumEffect, Unknown>;
    static constexpr size_t kindCount = std::variant_size_v<Parameters> - 1;

    template <class Record>
    static constexpr Kind kindOf = []<size_t... I>(std::index_sequence<I...>) {
        int found = -1;
        ((std::is_same_v<Record, std::variant_alternative_t<I, Parameters>> ? found = int(I) : 0), ...);
        return Kind(found);
    }(std::make_index_sequence<kindCount>());

    Uuid id;
    bool bypass = false;
    Parameters parameters;

    // A new effect with the default parameters of the kind.
    explicit AudioEffect(Kind kind);
    explicit AudioEffect(Parameters parameters);

    AudioEffect withNewID() const;

    // None for an unknown kind, whatever its name.
    std::optional<Kind> kind() const;
    // The name written as "kind".
    QString kindName() const;
    bool isActive() const;
    // Its editor charts the audio measured at the playhead (the equaliser's
    // spectrum, the dynamics' gain reduction): the audio before the chain is
    // rendered beside it for that.
    bool showsMeasuredChart() const;

    bool operator==(const AudioEffect&) const = default;

    // Also reads the bare string of older files, with an identifier derived
    // from where the string stands in the document.
    static AudioEffect fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;

private:
    AudioEffect(Uuid id, bool bypass, Parameters parameters);
};

// The stored names are the records' own.
template <> struct EnumStrings<AudioEffect::Kind> {
    static constexpr auto cases = []<size_t... I>(std::index_sequence<I...>) {
        return std::array<EnumCase<AudioEffect::Kind>, sizeof...(I)>{
            {{AudioEffect::Kind(I), std::variant_alternative_t<I, AudioEffect::Parameters>::kindName}...}};
    }(std::make_index_sequence<AudioEffect::kindCount>());
};

// Hashes as its name text, so it can key maps.
size_t qHash(AudioEffect::Kind kind, size_t seed = 0) noexcept;

} // namespace vido
