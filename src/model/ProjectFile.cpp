#include "model/ProjectFile.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/types/MapCoding.h"

namespace vido {

EditingProject EditingProject::fromJson(const json::Node& node)
{
    EditingProject p;
    p.schemaVersion = node.getOptional<int64_t>("schemaVersion");
    p.annotations = node.getOptional<QList<Annotation>>("annotations");
    p.annotationStyle = node.getOptional<Annotation::Style>("annotationStyle");
    p.inspectorTool = node.getOptional<QString>("inspectorTool");
    p.inPoint = node.get<double>("inPoint");
    p.outPoint = node.getOptional<double>("outPoint");
    p.zoomEnabled = node.get<bool>("zoomEnabled");
    p.clicks = node.get<QList<RecordedClick>>("clicks");
    p.zooms = node.get<QList<ZoomSegment>>("zooms");
    p.cuts = node.getOptional<QList<CutRange>>("cuts");
    p.splitPoints = node.getOptional<QList<double>>("splitPoints");
    p.covers = node.getOptional<QList<CoverRegion>>("covers");
    p.privacyReview = node.getOptional<PrivacyReview>("privacyReview");
    p.pointer = node.getOptional<QList<PointerSample>>("pointer");
    p.input = node.getOptional<InputRecording>("input");
    p.steps = node.getOptional<StepDocument>("steps");
    p.guide = node.getOptional<GuideDocument>("guide");
    p.pointerStyle = node.getOptional<PointerStyle>("pointerStyle");
    p.audio = node.getOptional<QList<TrackSettings>>("audio");
    p.audioEdits = node.getOptional<AudioEdits>("audioEdits");
    p.camera = node.getOptional<CameraPlacement>("camera");
    p.framing = node.getOptional<VideoFraming>("framing");
    p.speed = node.getOptional<QList<SpeedSection>>("speed");
    p.smoothSpeed = node.getOptional<bool>("smoothSpeed");
    p.music = node.getOptional<BackgroundMusic>("music");
    p.transcript = node.getOptional<QList<TranscriptWord>>("transcript");
    p.transcriptExternal = node.getOptional<bool>("transcriptExternal");
    p.captionStyle = node.getOptional<CaptionStyle>("captionStyle");
    p.captionTranslations = node.getOptional<QList<CaptionTranslation>>("captionTranslations");
    p.chapters = node.getOptional<ChapterDocument>("chapters");
    p.captionOverrides = node.getOptional<QList<CaptionOverride>>("captionOverrides");
    p.captionEdges = node.getOptional<QList<CaptionEdgeEdit>>("captionEdges");
    p.transcriptLanguage = node.getOptional<QString>("transcriptLanguage");
    p.transcriptTrack = node.getOptional<int64_t>("transcriptTrack");
    p.microphoneTrack = node.getOptional<int64_t>("microphoneTrack");
    p.fillerCuts = node.getOptional<QList<CutRange>>("fillerCuts");
    p.keyboardStyle = node.getOptional<KeyboardStyle>("keyboardStyle");
    p.sourceCrop = node.getOptional<SourceCrop>("sourceCrop");
    p.zoomDefaults = node.getOptional<ZoomDefaults>("zoomDefaults");
    p.preferredZoomStyle = json::readOptionalEnum<ZoomSegment::Style>(node, "preferredZoomStyle");
    if (const auto variants = node.find("exportVariants"))
        p.exportVariants = json::readMap<ExportVariantOverride>(*variants);
    p.scripts = node.getOptional<ProjectScripts>("scripts");
    p.voiceovers = node.getOptional<QList<VoiceoverClip>>("voiceovers");
    p.voiceoverCaptions = node.getOptional<bool>("voiceoverCaptions");
    p.voiceoverOriginal = node.getOptional<VoiceoverOriginal>("voiceoverOriginal");
    p.hiddenKeys = node.getOptional<QList<double>>("hiddenKeys");
    return p;
}

void EditingProject::toJson(json::Writer& w) const
{
    w.beginObject();
    w.field("schemaVersion", schemaVersion);
    w.field("annotations", annotations);
    w.field("annotationStyle", annotationStyle);
    w.field("inspectorTool", inspectorTool);
    w.field("inPoint", inPoint);
    w.field("outPoint", outPoint);
    w.field("zoomEnabled", zoomEnabled);
    w.field("clicks", clicks);
    w.field("zooms", zooms);
    w.field("cuts", cuts);
    w.field("splitPoints", splitPoints);
    w.field("covers", covers);
    w.field("privacyReview", privacyReview);
    w.field("pointer", pointer);
    w.field("input", input);
    w.field("steps", steps);
    w.field("guide", guide);
    w.field("pointerStyle", pointerStyle);
    w.field("audio", audio);
    w.field("audioEdits", audioEdits);
    w.field("camera", camera);
    w.field("framing", framing);
    w.field("speed", speed);
    w.field("smoothSpeed", smoothSpeed);
    w.field("music", music);
    w.field("transcript", transcript);
    w.field("transcriptExternal", transcriptExternal);
    w.field("captionStyle", captionStyle);
    w.field("captionTranslations", captionTranslations);
    w.field("chapters", chapters);
    w.field("captionOverrides", captionOverrides);
    w.field("captionEdges", captionEdges);
    w.field("transcriptLanguage", transcriptLanguage);
    w.field("transcriptTrack", transcriptTrack);
    w.field("microphoneTrack", microphoneTrack);
    w.field("fillerCuts", fillerCuts);
    w.field("keyboardStyle", keyboardStyle);
    w.field("sourceCrop", sourceCrop);
    w.field("zoomDefaults", zoomDefaults);
    json::writeEnum(w, "preferredZoomStyle", preferredZoomStyle);
    if (exportVariants) {
        w.key("exportVariants");
        json::writeMap(w, *exportVariants);
    }
    w.field("scripts", scripts);
    w.field("voiceovers", voiceovers);
    w.field("voiceoverCaptions", voiceoverCaptions);
    w.field("voiceoverOriginal", voiceoverOriginal);
    w.field("hiddenKeys", hiddenKeys);
    w.endObject();
}

namespace ProjectFile {

QByteArray encode(const EditingProject& project)
{
    json::Writer writer;
    project.toJson(writer);
    return writer.takeBytes();
}

EditingProject decode(const QByteArray& json)
{
    return json::Document::parse(json).root().as<EditingProject>();
}

void migrateAudio(EditingProject& project)
{
    const auto olderThan = [&project](int64_t version) {
        return !project.schemaVersion || *project.schemaVersion < version;
    };
    if (olderThan(23))
        project.migrateLegacyTrackSettings();
    if (olderThan(25))
        project.markLegacyPreChainAutomation();
}

} // namespace ProjectFile

} // namespace vido
