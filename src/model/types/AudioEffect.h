#pragma once

#include "base/Uuid.h"
#include "model/types/EnumCoding.h"
#include "model/types/JSONValue.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace vido {

// One effect of an effect chain: its kind with that kind's parameters, a
// bypass switch and an identity within the chain. The records hold numbers
// as given; the audio engine bounds them where it uses them.
struct AudioEffect {
    enum class Kind { equalizer, compressor, deEsser, gate, limiter, utility, denoise, dehum };

    struct Equalizer {
        struct Band {
            enum class Shape { lowCut, lowShelf, peak, highShelf, highCut };
            static constexpr double defaultQ = 0.707;

            Uuid id = Uuid::create();
            Shape type = Shape::peak;
            double frequency = 1000; // Hz
            double gain = 0; // dB
            double q = defaultQ;
            // Fourth-order slope for the two cut shapes.
            bool steep = false;

            bool operator==(const Band&) const = default;
            static Band fromJson(const json::Node& node);
            void toJson(json::Writer& writer) const;
        };

        // Low shelf at 110 Hz, peak at 1000 Hz, high shelf at 7500 Hz, each flat.
        static QList<Band> defaultBands();

        QList<Band> bands = defaultBands();

        bool operator==(const Equalizer&) const = default;
        static Equalizer fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct Compressor {
        double threshold = -18; // dBFS
        double ratio = 3;
        double attack = 15; // ms
        double release = 120; // ms
        double knee = 6; // dB
        double makeup = 0; // dB
        bool autoMakeup = false;
        bool rms = true;

        bool operator==(const Compressor&) const = default;
        static Compressor fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct DeEsser {
        double frequency = 6500; // Hz
        double threshold = -24; // dBFS
        double reduction = 8; // dB
        bool listen = false;

        bool operator==(const DeEsser&) const = default;
        static DeEsser fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct Gate {
        double threshold = -42; // dBFS
        double range = 30; // dB
        double attack = 4; // ms
        double hold = 75; // ms
        double release = 130; // ms

        bool operator==(const Gate&) const = default;
        static Gate fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct Limiter {
        static constexpr double defaultRelease = 70;

        double ceiling = -1; // dB true peak
        double release = defaultRelease; // ms

        bool operator==(const Limiter&) const = default;
        static Limiter fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct Utility {
        double gain = 0; // dB
        bool phase = false;
        bool mono = false;
        bool swap = false;

        bool operator==(const Utility&) const = default;
        static Utility fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct Denoise {
        double reduction = 20; // dB
        double sensitivity = 3;
        double smoothing = 0.6;
        bool listen = false;
        // The learned noise spectrum; empty until learned.
        QList<float> profile;

        // The profile compares as numbers: QList<float> would compare bits.
        bool operator==(const Denoise& other) const;
        static Denoise fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    struct Dehum {
        bool mains60Hz = false;
        int64_t harmonics = 4;
        double strength = 36; // dB

        bool operator==(const Dehum&) const = default;
        static Dehum fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // A kind this version does not process, kept to be written back as read.
    struct Unknown {
        QString name;
        JSONValue parameters; // null when there were none

        bool operator==(const Unknown&) const = default;
    };

    // The first eight alternatives stand in the order of Kind.
    using Parameters = std::variant<Equalizer, Compressor, DeEsser, Gate, Limiter, Utility, Denoise, Dehum, Unknown>;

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
    bool isEqCompressorDeEsserOrGate() const;

    bool operator==(const AudioEffect&) const = default;

    // Also reads the bare string of older files, with an identifier derived
    // from where the string stands in the document.
    static AudioEffect fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;

private:
    AudioEffect(Uuid id, bool bypass, Parameters parameters);
};

template <> struct EnumStrings<AudioEffect::Kind> {
    static constexpr std::array<EnumCase<AudioEffect::Kind>, 8> cases{{
        {AudioEffect::Kind::equalizer, "equalizer"},
        {AudioEffect::Kind::compressor, "compressor"},
        {AudioEffect::Kind::deEsser, "deEsser"},
        {AudioEffect::Kind::gate, "gate"},
        {AudioEffect::Kind::limiter, "limiter"},
        {AudioEffect::Kind::utility, "utility"},
        {AudioEffect::Kind::denoise, "denoise"},
        {AudioEffect::Kind::dehum, "dehum"},
    }};
};

template <> struct EnumStrings<AudioEffect::Equalizer::Band::Shape> {
    using Shape = AudioEffect::Equalizer::Band::Shape;
    static constexpr std::array<EnumCase<Shape>, 5> cases{{
        {Shape::lowCut, "lowCut"},
        {Shape::lowShelf, "lowShelf"},
        {Shape::peak, "peak"},
        {Shape::highShelf, "highShelf"},
        {Shape::highCut, "highCut"},
    }};
};

// Both hash as their name text, so they can key maps.
size_t qHash(AudioEffect::Kind kind, size_t seed = 0) noexcept;
size_t qHash(AudioEffect::Equalizer::Band::Shape shape, size_t seed = 0) noexcept;

} // namespace vido
