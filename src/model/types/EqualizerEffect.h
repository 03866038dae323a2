#pragma once

#include "base/Uuid.h"
#include "model/types/FieldTable.h"

#include <QList>
#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

// Its editor is the curve with its bands.
struct EqualizerEffect {
    static constexpr std::string_view kindName = "equalizer";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Equalizer");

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

        static constexpr auto fields()
        {
            return std::tuple{
                Field{"id", &Band::id}.required(),
                Field{"type", &Band::type}.required(),
                Field{"frequency", &Band::frequency, FieldRange{20, 20000}}.required(),
                // A gain that is not a number leaves the band flat.
                Field{"gain", &Band::gain, FieldRange{-18, 18, 0}}.required(),
                Field{"q", &Band::q, FieldRange{0.3, 10}}.required(),
                Field{"steep", &Band::steep}.required(),
            };
        }

        bool operator==(const Band&) const = default;
        static Band fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // Low shelf at 110 Hz, peak at 1000 Hz, high shelf at 7500 Hz, each flat.
    static QList<Band> defaultBands();

    QList<Band> bands = defaultBands();

    static constexpr auto fields() { return std::tuple{Field{"bands", &EqualizerEffect::bands}.required()}; }

    bool operator==(const EqualizerEffect&) const = default;
    static EqualizerEffect fromJson(const json::Node& node) { return readFields<EqualizerEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

template <> struct EnumStrings<EqualizerEffect::Band::Shape> {
    using Shape = EqualizerEffect::Band::Shape;
    static constexpr std::array<EnumCase<Shape>, 5> cases{{
        {Shape::lowCut, "lowCut"},
        {Shape::lowShelf, "lowShelf"},
        {Shape::peak, "peak"},
        {Shape::highShelf, "highShelf"},
        {Shape::highCut, "highCut"},
    }};
};

size_t qHash(EqualizerEffect::Band::Shape shape, size_t seed = 0) noexcept;

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const EqualizerEffect& settings, int channels, double sampleRate);

} // namespace vido
