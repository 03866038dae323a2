#include "store/ProjectLoad.h"

#include "base/Background.h"
#include "base/JsonReader.h"
#include "model/ProjectFile.h"
#include "model/ProjectPackage.h"
#include "model/types/TranscriptDocument.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/MappedFile.h"
#include "platform/fs/PackageLock.h"
#include "store/LegacySteps.h"
#include "store/ProjectLocations.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>

namespace vido::ProjectMetadata {

namespace {

// Below this version a project comes from before the metadata folder.
constexpr int64_t firstCurrentLayoutVersion = 18;

// From this many bytes of metadata on, the files are decoded side by side.
constexpr qsizetype sideBySideBytes = 1 << 20;

// Where the parts of one project are read from.
struct ProjectFiles {
    QString project;
    QString transcript;
    QString steps;
    // A package's metadata folder and the package itself; empty for a loose movie.
    QString metadata;
    QString package;
};

std::optional<QByteArray> readIfPresent(const QString& path, FileSystem& fs)
{
    QByteArray bytes;
    const int error = fs.readFile(path, metadataFileLimit, bytes);
    if (error == ENOENT)
        return std::nullopt;
    throwIfFailed(error, "read", path);
    return bytes;
}

// The bytes of a file mapped, not read: a long recording's tens of
// megabytes are not copied into fresh memory, which the kernel would first
// have to clear. They lie in `mapping` and are valid while it is held.
std::optional<QByteArray> mapIfPresent(const QString& path, FileSystem& fs, std::shared_ptr<const MappedFile>& mapping)
{
    int error = 0;
    mapping = MappedFile::open(path, metadataFileLimit, error, fs);
    if (error == ENOENT)
        return std::nullopt;
    throwIfFailed(error, "read", path);
    return mapping->size() > 0 ? QByteArray::fromRawData(mapping->data(), static_cast<qsizetype>(mapping->size()))
                               : QByteArray();
}

// A damaged file's error names the file as well as the place inside it.
template <class Decode> auto naming(const QString& path, const Decode& decode)
{
    const auto damaged = [&path] {
        return QCoreApplication::translate("ProjectLoad", "Die Datei „%1“ ist beschädigt.").arg(path);
    };
    try {
        return decode();
    } catch (const json::DecodingError& error) {
        // Without a place inside, the detail says it all: the file as a whole is no JSON.
        const bool whole = error.path().isEmpty() && error.kind() == json::DecodingError::Kind::DataCorrupted;
        const QString what = whole ? error.detail() : error.message();
        throw Error(what.isEmpty() ? damaged() : damaged() + u' ' + what);
    } catch (const Error& error) {
        // A format this build cannot read, said by the file's own reader.
        throw Error(damaged() + u' ' + error.message());
    }
}

template <class T> std::optional<T> decodeIfPresent(const QString& path, FileSystem& fs)
{
    const std::optional<QByteArray> bytes = readIfPresent(path, fs);
    if (!bytes)
        return std::nullopt;
    return naming(path, [&] { return json::Document::parse(*bytes).root().as<T>(); });
}

void settleCoverKeyframes(EditingProject& project)
{
    if (!project.covers)
        return;
    const auto earlier = [](const MaskKeyframe& a, const MaskKeyframe& b) { return a.time < b.time; };
    for (CoverRegion& cover : *project.covers) {
        if (!cover.keyframes || cover.keyframes->isEmpty())
            cover.keyframes = QList<MaskKeyframe>{cover.fixedKeyframe()};
        else if (!std::is_sorted(cover.keyframes->cbegin(), cover.keyframes->cend(), earlier))
            std::stable_sort(cover.keyframes->begin(), cover.keyframes->end(), earlier);
    }
}

// Older projects kept manual caption edges as times; they become overrides
// relative to the edge word's span.
void convertCaptionEdges(EditingProject& project)
{
    if (!project.captionEdges || !project.transcript)
        return;
    QHash<Uuid, SpeechSpan> spans;
    for (const TranscriptWord& word : *project.transcript)
        spans.emplace(word.id, word.span); // a repeated id: the first counts
    for (const CaptionEdgeEdit& edge : *project.captionEdges) {
        const auto span = spans.constFind(edge.word);
        if (span == spans.cend())
            continue;
        if (edge.start)
            storeCaptionOverride(project.captionOverrides,
                                 {CaptionOverride::Kind::leading, {edge.word}, std::nullopt, *edge.start - span->start});
        if (edge.end)
            storeCaptionOverride(project.captionOverrides,
                                 {CaptionOverride::Kind::trailing, {edge.word}, std::nullopt, *edge.end - span->end});
    }
    project.captionEdges.reset();
}

// One metadata file read in turn and decoded beside the others. `error` holds
// what reading or decoding it threw, raised where a one-by-one load meets it.
template <class T> struct PendingFile {
    PendingFile(bool wanted, QString path, bool mapped = false)
        : wanted(wanted)
        , mapped(mapped)
        , path(std::move(path))
    {
    }

    bool wanted;
    bool mapped;
    QString path;
    std::optional<QByteArray> bytes; // none: the file does not exist
    std::shared_ptr<const MappedFile> mapping; // holds `bytes` of a mapped file
    std::optional<T> value;
    std::exception_ptr error;

    const std::optional<T>& take()
    {
        if (error)
            std::rethrow_exception(error);
        return value;
    }
};

struct TranscriptRead {
    TranscriptDocument document;
    // Words stored without an identifier get a fresh one at every load.
    QSet<Uuid> madeUpWordIDs;
};

TranscriptRead decodeTranscript(const QByteArray& bytes)
{
    const json::Document document = json::Document::parse(bytes);
    TranscriptRead read{.document = document.root().as<TranscriptDocument>(), .madeUpWordIDs = {}};
    if (read.document.schemaVersion != TranscriptDocument::currentSchemaVersion)
        document.root()["schemaVersion"].failCorrupted(
            QCoreApplication::translate("ProjectLoad", "Das Transkript hat ein nicht unterstütztes Format."));
    const json::Node words = document.root()["words"];
    for (qsizetype i = 0; i < read.document.words.size(); ++i) {
        if (!words.at(i).contains("id"))
            read.madeUpWordIDs.insert(read.document.words.at(i).id);
    }
    return read;
}

void markRightClicks(EditingProject& project, const InputRecording& recording)
{
    std::vector<double> rightPresses;
    for (const RecordedInputEvent& event : recording.events)
        if (event.kind == RecordedInputEvent::Kind::buttonDown && event.code == 1)
            rightPresses.push_back(event.seconds);
    if (rightPresses.empty())
        return;
    std::sort(rightPresses.begin(), rightPresses.end());
    for (RecordedClick& click : project.clicks)
        if (std::binary_search(rightPresses.begin(), rightPresses.end(), click.seconds))
            click.right = true;
}

void mergeInput(EditingProject& project, bool legacy, std::optional<InputRecording> recording,
                const ProjectFiles& files, FileSystem& fs)
{
    if (!recording) {
        if (legacy && (!project.pointer || project.pointer->isEmpty())) {
            const QString legacyPointer = inFolder(files.package, legacyPointerFileName);
            if (auto pointer = decodeIfPresent<QList<PointerSample>>(legacyPointer, fs))
                project.pointer = std::move(pointer);
        }
        return;
    }
    recording->readCursorImages(files.metadata, fs);
    // Samples of the project file stay when the recording has none and no pointer style asks for them.
    if (!recording->pointer.isEmpty() || project.pointerStyle)
        project.pointer = std::move(recording->pointer);
    markRightClicks(project, *recording);
    const bool worthKeeping = !recording->events.isEmpty() || !recording->cursors.isEmpty() || recording->keyboardMode
        || recording->recordsSteps || (recording->focusSamples && !recording->focusSamples->isEmpty());
    if (worthKeeping) {
        recording->pointer.clear();
        project.input = std::move(recording);
    }
}

EditingProject readProject(const ProjectFiles& files, FileSystem& fs, QSet<Uuid>& madeUpWordIDs)
{
    const std::optional<QByteArray> bytes = readIfPresent(files.project, fs);
    const bool inPackage = !files.metadata.isEmpty();
    if (!bytes && !inPackage)
        return EditingProject(QList<RecordedClick>());
    const auto readBytes = [&](auto& file) {
        if (!file.wanted)
            return true;
        try {
            file.bytes = file.mapped ? mapIfPresent(file.path, fs, file.mapping) : readIfPresent(file.path, fs);
        } catch (...) {
            file.error = std::current_exception();
        }
        return !file.error; // a failed read ends the load: the files after it are not needed
    };
    const auto decodeFile = [](auto& file, const auto& decoder) {
        if (!file.bytes || file.error)
            return;
        try {
            file.value = naming(file.path, [&] { return decoder(*file.bytes); });
        } catch (...) {
            file.error = std::current_exception();
        }
        file.bytes.reset();
        // Unmapping tens of megabytes takes a millisecond the load need not wait for.
        if (file.mapping && file.mapping->size() >= sideBySideBytes)
            startInBackground([mapping = std::move(file.mapping)]() mutable { mapping.reset(); });
        file.mapping.reset();
    };
    const auto size = [](const auto& file) { return file.bytes ? file.bytes->size() : 0; };

    // A package's input is read whatever its project file says. A long one,
    // nearly all bytes of a recording, is decoded while the project file is.
    PendingFile<InputRecording> input(inPackage, inFolder(files.metadata, inputFileName), true);
    const bool inputRead = readBytes(input);
    const bool inputFirst = size(input) >= sideBySideBytes;
    QFuture<void> inputDecoded;
    if (inputFirst)
        inputDecoded = startInBackground([&] { decodeFile(input, InputRecording::decoded); });
    // It decodes into this frame: waited for however the load ends.
    const auto waitForInput = qScopeGuard([&] {
        if (inputFirst)
            inputDecoded.waitForFinished();
    });

    // A package without its project file starts a fresh project that still
    // takes the package's other files, so its next save drops none of them.
    EditingProject project =
        bytes ? naming(files.project, [&] { return ProjectFile::decode(*bytes); }) : EditingProject(QList<RecordedClick>());
    if (!bytes)
        project.transcriptExternal = true;
    else
        ProjectFile::migrateAudio(project);
    const bool legacy = bytes && (!project.schemaVersion || *project.schemaVersion < firstCurrentLayoutVersion);

    settleCoverKeyframes(project);

    // The other files are read one after the other and decoded side by side.
    PendingFile<TranscriptRead> transcript(project.transcriptExternal.value_or(legacy), files.transcript);
    // Loose movies of the current layout keep their steps inside the project file.
    PendingFile<StepDocument> steps(inPackage || legacy, files.steps);
    project.transcriptExternal.reset();
    if (readBytes(transcript) && inputRead)
        readBytes(steps);
    const auto decodeOthers = [&] {
        decodeFile(transcript, decodeTranscript);
        decodeFile(steps, [](const QByteArray& json) { return json::Document::parse(json).root().as<StepDocument>(); });
    };
    if (inputFirst) {
        decodeOthers();
        inputDecoded.waitForFinished();
    } else if (size(transcript) + size(input) + size(steps) >= sideBySideBytes) {
        // The input reads its pointer samples side by side on the shared pool,
        // which a band of that pool could not: the others are decoded beside it.
        QFuture<void> others = startInBackground(decodeOthers);
        decodeFile(input, InputRecording::decoded);
        others.waitForFinished();
    } else {
        // Small files are decoded in turn: another thread costs more than it saves.
        decodeFile(input, InputRecording::decoded);
        decodeOthers();
    }

    if (const std::optional<TranscriptRead>& words = transcript.take()) {
        project.transcript = words->document.words;
        project.transcriptLanguage = words->document.language;
        project.transcriptTrack = words->document.track;
        madeUpWordIDs = words->madeUpWordIDs;
    }
    convertCaptionEdges(project);
    if (inPackage)
        mergeInput(project, legacy, input.take(), files, fs);
    if (project.input) {
        project.input->upgradeStepFlag();
        project.input->assignStepEventIDs();
    }
    if (std::optional<StepDocument> document = steps.take())
        project.steps = std::move(document);
    else if (legacy)
        rebuildLegacySteps(project);
    return project;
}

// Identifiers made up at this load are not on disk yet: the baseline names
// those words without them, so the next save writes the transcript.
void forgetMadeUpIDs(SaveBaseline& baseline, const QSet<Uuid>& madeUpWordIDs)
{
    if (madeUpWordIDs.isEmpty() || !baseline.project.transcript)
        return;
    for (TranscriptWord& word : *baseline.project.transcript) {
        if (madeUpWordIDs.contains(word.id))
            word.id = Uuid();
    }
}

} // namespace

EditingProject loadPackage(const QString& package, std::optional<SaveBaseline>& baseline, FileSystem& fs)
{
    baseline.reset();
    return withPackageLock(
        package, LockMode::Shared,
        [&](bool) {
            const QString metadata = metadataDirectory(package, fs);
            QSet<Uuid> madeUpWordIDs;
            EditingProject project = readProject({.project = inFolder(metadata, projectFileName),
                                                  .transcript = transcriptFileURL(package, fs),
                                                  .steps = inFolder(metadata, stepsFileName),
                                                  .metadata = metadata,
                                                  .package = package},
                                                 fs, madeUpWordIDs);
            const std::optional<int64_t> schemaVersion = std::exchange(project.schemaVersion, std::nullopt);
            if (const std::optional<SaveGeneration> generation = SaveGeneration::read(metadata, fs)) {
                baseline = SaveBaseline{.project = project, .generation = *generation, .schemaVersion = schemaVersion};
                forgetMadeUpIDs(*baseline, madeUpWordIDs);
            }
            return project;
        },
        fs);
}

EditingProject loadSidecar(const QString& movie, FileSystem& fs)
{
    QSet<Uuid> madeUpWordIDs; // a loose movie has no baseline
    EditingProject project = readProject({.project = besideMovie(movie, sidecarProjectName),
                                          .transcript = transcriptFileURL(movie, fs),
                                          .steps = besideMovie(movie, stepsFileName),
                                          .metadata = {},
                                          .package = {}},
                                         fs, madeUpWordIDs);
    project.schemaVersion.reset();
    return project;
}

QList<EditingProject> loadClipFolderSharers(const QString& movie, FileSystem& fs)
{
    const QFileInfo own(QDir::cleanPath(movie));
    const QString clips = VoiceoverClip::audioFolder(movie);
    QStringList names;
    throwIfFailed(fs.list(own.path(), names), "list", own.path());
    const QString ending = QLatin1Char('.') + QLatin1String(sidecarProjectName);
    QList<EditingProject> projects;
    for (const QString& name : std::as_const(names)) {
        if (name.size() <= ending.size() || !name.endsWith(ending))
            continue;
        const QString other = own.path() + QLatin1Char('/') + name.chopped(ending.size());
        if (other != own.filePath() && VoiceoverClip::audioFolder(other) == clips)
            projects.append(loadSidecar(other, fs));
    }
    return projects;
}

EditingProject load(const QString& media, std::optional<SaveBaseline>& baseline, FileSystem& fs)
{
    const QString document = ProjectPackage::documentURL(media);
    if (ProjectPackage::isPackage(document))
        return loadPackage(document, baseline, fs);
    baseline.reset();
    return loadSidecar(document, fs);
}

} // namespace vido::ProjectMetadata
