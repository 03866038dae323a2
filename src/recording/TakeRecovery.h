#pragma once

#include "base/Error.h"
#include "base/MediaTime.h"
#include "base/Uuid.h"
#include "input/types/InputRecording.h"
#include "model/types/EnumCoding.h"
#include "model/types/PointerSample.h"
#include "model/types/RecordedClick.h"
#include "platform/fs/FileSystem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vido {

namespace media {
class MediaProber;
}

// The kind of device whose screen a take recorded, for the video's framing.
enum class FramingDevice { none, phone, tablet };

template <> struct EnumStrings<FramingDevice> {
    static constexpr std::array<EnumCase<FramingDevice>, 3> cases{{
        {FramingDevice::none, "none"},
        {FramingDevice::phone, "phone"},
        {FramingDevice::tablet, "tablet"},
    }};
};

// What a running take keeps beside its segment files, ".take-recovery.json"
// in the take folder, so a take cut short can still become a project.
struct TakeRecovery {
    struct Entry {
        Uuid token; // the segment's files are named after it
        QList<RecordedClick> clicks;
        QList<PointerSample> pointer;
        std::optional<double> cameraOffset;
        std::optional<InputRecording> input;

        bool operator==(const Entry&) const = default;
        static Entry fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // No segment file of the take can be read.
    class Failure : public Error {
    public:
        Failure();

    protected:
        explicit Failure(const QString& message) : Error(message) {}
    };
    // Only parts without a frame were found, and they have been deleted.
    class EmptyPartsRemoved : public Failure {
    public:
        EmptyPartsRemoved();
    };

    // The take has been saved since it was listed, or holds nothing to recover.
    class NotInterrupted : public Error {
    public:
        NotInterrupted();
    };

    static inline const QString fileName = QStringLiteral(".take-recovery.json");
    // A record takes a few hundred bytes.
    static constexpr qint64 fileLimit = qint64(1) << 20;

    bool zoom = false;
    bool editablePointer = false;
    bool pulse = false;
    std::optional<FramingDevice> device;
    QList<Entry> entries;

    bool operator==(const TakeRecovery&) const = default;

    static TakeRecovery fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
    // Compact JSON in the order of the fields. Throws on a non-finite number.
    QByteArray encoded() const;
    // Throws DecodingError when the text is not such a record.
    static TakeRecovery decoded(const QByteArray& json);

    // Replaces the record in `folder` at once and whole. Throws FileSystemError.
    void write(const QString& folder, FileSystem& fs = FileSystem::real()) const;
    // The last entry with what its segment recorded.
    TakeRecovery updatingLastEntry(const QList<RecordedClick>& clicks, const QList<PointerSample>& pointer,
                                   std::optional<double> cameraOffset, const std::optional<InputRecording>& input) const;
    // Removes the record from `folder`; a missing one is no error.
    static void remove(const QString& folder, FileSystem& fs = FileSystem::real());

    // The screen movies of the segments in `folder` (".part-…" plain files
    // ending in "mp4" or "mov"), in recording order: by creation time, then
    // by name. Empty when the folder cannot be listed.
    static QStringList segmentFiles(const QString& folder, FileSystem& fs = FileSystem::real());
    // A regular file, not a symbolic link.
    static bool isPlainFile(const QString& path, FileSystem& fs = FileSystem::real());
    // The length of the movie's first video track. Throws the prober's Error
    // when the file cannot be read, Failure without a video track of length.
    static MediaTime playableDuration(const QString& path, const media::MediaProber& prober);
};

} // namespace vido
