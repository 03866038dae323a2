#pragma once

#include "annotations/types/Annotation.h"
#include "base/Error.h"
#include "base/Uuid.h"
#include "camera/types/CameraLook.h"
#include "camera/types/VideoFraming.h"
#include "input/types/KeyboardStyle.h"
#include "model/types/LookTypes.h"
#include "model/types/PointerStyle.h"
#include "platform/fs/FileSystem.h"
#include "speech/types/CaptionStyle.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <set>

namespace vido {

struct BrandPreset;
struct EditingProject;

// The saved design of a project: any subset of its areas, one JSON file
// with the extension "btpreset".
struct LookPreset {
    enum class Area { image, cursor, zoom, camera, keyboard, captions, annotations };
    using Areas = std::set<Area>;

    // A look that cannot be read, written or accepted, with its German text.
    class Failure : public Error {
    public:
        enum class Kind { tooLarge, invalid, schema, invalidImage };
        explicit Failure(Kind kind);
        Kind kind() const { return kind_; }

    private:
        Kind kind_;
    };

    // A brand marker: no settings, only present or not.
    struct Brand {
        bool operator==(const Brand&) const = default;
    };

    static constexpr int currentSchema = 1;
    // 15 MiB: a file, the bytes decoded, the bytes encoded and all images together.
    static constexpr qint64 maxBytes = 15 * 1048576;

    int64_t schemaVersion = currentSchema;
    Uuid id = Uuid::create();
    int64_t version = 1;
    QString name{};
    std::optional<VideoFraming> image{};
    std::optional<PointerStyle> cursor{};
    std::optional<ZoomDefaults> zoom{};
    std::optional<CameraLook> camera{};
    std::optional<KeyboardStyle> keyboard{};
    std::optional<CaptionStyle> captions{};
    std::optional<Annotation::Style> annotationStyle{};
    std::optional<Brand> brand{};

    bool operator==(const LookPreset&) const = default;

    Areas includedAreas() const;

    // Throws Failure, or FileSystemError when the file cannot be opened or read.
    static LookPreset read(const QString& path, FileSystem& fs = FileSystem::real());
    // Throws Failure.
    static LookPreset decode(const QByteArray& bytes);
    // The file's bytes: sorted keys, indented. Throws Failure.
    QByteArray encoded() const;
    // Throws Failure for the first rule broken.
    void validate() const;

    // The project's whole design as a new look with all seven areas.
    static LookPreset capture(const QString& name, const EditingProject& project);
    // Writes the chosen areas the look carries into the project.
    void apply(EditingProject& project, const Areas& areas, bool restyleZooms) const;
    // "Nebula": the application's sample look, only its image area.
    static const LookPreset& sample();
    static const Uuid sampleId;
    static LookPreset fromBrandPreset(const BrandPreset& preset);

    static LookPreset fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(LookPreset::Area area);
// The areas in their fixed order.
const std::array<LookPreset::Area, 7>& allAreas();

template <> struct EnumStrings<LookPreset::Area> {
    static constexpr std::array<EnumCase<LookPreset::Area>, 7> cases{{
        {LookPreset::Area::image, "image"},
        {LookPreset::Area::cursor, "cursor"},
        {LookPreset::Area::zoom, "zoom"},
        {LookPreset::Area::camera, "camera"},
        {LookPreset::Area::keyboard, "keyboard"},
        {LookPreset::Area::captions, "captions"},
        {LookPreset::Area::annotations, "annotations"},
    }};
};

} // namespace vido
