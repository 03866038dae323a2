#include "store/ProjectSave.h"

#include "base/JsonWriter.h"
#include "model/ProjectFile.h"
#include "model/ProjectPackage.h"
#include "model/types/TranscriptDocument.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/fs/PackageLock.h"
#include "platform/fs/ProjectMetadataFiles.h"
#include "store/MetadataPublication.h"
#include "store/ProjectLocations.h"

#include <QMap>
#include <cerrno>

namespace vido::ProjectMetadata {

namespace {

// Long files go to the file piece by piece as they are encoded, never joined.
template <class T> void writeEncoded(const QString& path, const T& value, FileSystem& fs)
{
    writeNewFile(path, [&](const std::function<void(std::string_view)>& write) {
        json::Writer writer(write);
        value.toJson(writer);
        writer.flush();
    }, fs);
}

void writeEncoded(const QString& path, const EditingProject& project, FileSystem& fs)
{
    writeNewFile(path, ProjectFile::encode(project), fs);
}

// The input recording a package keeps in "input.json": the project's own or
// an empty one, holding the project's pointer samples.
std::optional<InputRecording> inputToSave(const EditingProject& project)
{
    if (!project.pointer && !project.input)
        return std::nullopt;
    InputRecording input = project.input.value_or(InputRecording());
    input.pointer = project.pointer.value_or(QList<PointerSample>());
    return input;
}

QMap<QString, QByteArray> cursorImages(const std::optional<InputRecording>& input)
{
    QMap<QString, QByteArray> images;
    if (input)
        for (auto it = input->cursors.cbegin(); it != input->cursors.cend(); ++it)
            if (it->png)
                images.insert(it.key(), *it->png);
    return images;
}

std::optional<TranscriptDocument> transcriptDocument(const EditingProject& project)
{
    if (!project.transcript)
        return std::nullopt;
    return TranscriptDocument{.words = *project.transcript,
                              .language = project.transcriptLanguage,
                              .track = project.transcriptTrack};
}

// Writes, clones or leaves out one file of the new folder; true when it
// differs from the file of the folder being replaced.
template <class T>
bool stageFile(const char* name, const std::optional<T>& value, const std::optional<T>& base,
               const QString& staging, const QString& current, FileSystem& fs)
{
    const QString previous = inFolder(current, name);
    if (!value)
        return itemExists(previous, fs);
    if (base && *value == *base && itemExists(previous, fs)) {
        shareOrCopy(previous, inFolder(staging, name), fs);
        return false;
    }
    writeEncoded(inFolder(staging, name), *value, fs);
    return true;
}

} // namespace

EditingProject projectFileForPackage(const EditingProject& project)
{
    EditingProject copy = project;
    copy.schemaVersion = EditingProject::currentSchemaVersion;
    copy.pointer.reset();
    copy.input.reset();
    copy.steps.reset();
    copy.transcript.reset();
    copy.transcriptExternal = project.transcript.has_value();
    return copy;
}

void stage(const QString& staging, const QString& current, const std::optional<SaveBaseline>& baseline,
           SaveGeneration& generation, const EditingProject& project, const std::function<void(SaveFile)>& progress,
           FileSystem& fs)
{
    const auto staged = [&](SaveFile file, bool changed, bool present) {
        generation.bump(file, changed);
        if (present && progress)
            progress(file);
    };

    // A baseline counts only while the folder on disk is the one it was made from.
    const std::optional<SaveGeneration> onDisk = SaveGeneration::read(current, fs);
    const bool baselineHolds = baseline && onDisk && onDisk->id == baseline->generation.id;
    const std::optional<EditingProject> base = baselineHolds ? std::optional(baseline->project) : std::nullopt;
    generation = SaveGeneration{.id = Uuid::create(), .revisions = {}};
    if (onDisk)
        generation.revisions = onDisk->revisions;

    const std::optional<InputRecording> input = inputToSave(project);
    const std::optional<InputRecording> baseInput = base ? inputToSave(*base) : std::nullopt;
    if (input)
        input->writeCursorImages(staging, baseInput, current, fs);
    staged(SaveFile::Cursors, cursorImages(input) != cursorImages(baseInput), input.has_value());

    const auto diskForm = [](const std::optional<InputRecording>& recording) {
        return recording ? std::optional(recording->prepareForSave()) : std::nullopt;
    };
    staged(SaveFile::Input, stageFile(inputFileName, diskForm(input), diskForm(baseInput), staging, current, fs),
           input.has_value());

    const std::optional<StepDocument> baseSteps = base ? base->steps : std::nullopt;
    staged(SaveFile::Steps, stageFile(stepsFileName, project.steps, baseSteps, staging, current, fs),
           project.steps.has_value());

    const std::optional<TranscriptDocument> transcript = transcriptDocument(project);
    const std::optional<TranscriptDocument> baseTranscript = base ? transcriptDocument(*base) : std::nullopt;
    staged(SaveFile::Transcript, stageFile(transcriptFileName, transcript, baseTranscript, staging, current, fs),
           transcript.has_value());

    // A project read from an older schema rewrites its file once.
    std::optional<EditingProject> baseFile;
    if (base && baseline->schemaVersion == EditingProject::currentSchemaVersion)
        baseFile = projectFileForPackage(*base);
    staged(SaveFile::Project,
           stageFile(projectFileName, std::optional(projectFileForPackage(project)), baseFile, staging, current, fs),
           true);

    writeNewFile(inFolder(staging, generationFileName), generation.encoded(), fs);
}

SaveBaseline writePackage(const EditingProject& project, const QString& package,
                          const std::optional<SaveBaseline>& baseline, FileSystem& fs)
{
    SaveGeneration generation;
    withPackageLock(
        package, LockMode::Exclusive,
        [&](bool locked) {
            publish(
                package, locked,
                [&](const QString& staging, const QString& current) {
                    stage(staging, current, baseline, generation, project, {}, fs);
                },
                {}, fs);
        },
        fs);
    return SaveBaseline{.project = project,
                        .generation = generation,
                        .schemaVersion = EditingProject::currentSchemaVersion};
}

void writeSidecar(const EditingProject& project, const QString& movie, FileSystem& fs)
{
    EditingProject copy = project;
    copy.schemaVersion = EditingProject::currentSchemaVersion;
    copy.transcriptExternal = false;
    writeFileAtomically(besideMovie(movie, sidecarProjectName), ProjectFile::encode(copy), fs);
    for (const char* name : {transcriptFileName, stepsFileName}) {
        try {
            removeItem(besideMovie(movie, name), fs);
        } catch (const Error&) {
        }
    }
}

std::optional<SaveBaseline> write(const EditingProject& project, const QString& media,
                                  const std::optional<SaveBaseline>& baseline, FileSystem& fs)
{
    const QString document = ProjectPackage::documentURL(media);
    if (ProjectPackage::isPackage(document))
        return writePackage(project, document, baseline, fs);
    writeSidecar(project, document, fs);
    return std::nullopt;
}

void save(const EditingProject& project, const QString& media, FileSystem& fs)
{
    write(project, media, std::nullopt, fs);
}

} // namespace vido::ProjectMetadata
