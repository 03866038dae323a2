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
    p.voiceoverOriginal = json::readOptionalEnum<VoiceoverOriginal>(node, "voiceoverOriginal");
    p.hiddenKeys = node.getOptional<QList<double>>("hiddenKeys");
    return p;
}

namespace {

// Writes the members for which `keep(&EditingProject::member)` holds, in member order.
template <class Keep> void writeMembers(const EditingProject& p, json::Writer& w, Keep&& keep)
{
    const auto field = [&](std::string_view name, auto member) {
        if (keep(member))
            w.field(name, p.*member);
    };
    w.beginObject();
    field("schemaVersion", &EditingProject::schemaVersion);
    field("annotations", &EditingProject::annotations);
    field("annotationStyle", &EditingProject::annotationStyle);
    field("inspectorTool", &EditingProject::inspectorTool);
    field("inPoint", &EditingProject::inPoint);
    field("outPoint", &EditingProject::outPoint);
    field("zoomEnabled", &EditingProject::zoomEnabled);
    field("clicks", &EditingProject::clicks);
    field("zooms", &EditingProject::zooms);
    field("cuts", &EditingProject::cuts);
    field("splitPoints", &EditingProject::splitPoints);
    field("covers", &EditingProject::covers);
    field("privacyReview", &EditingProject::privacyReview);
    field("pointer", &EditingProject::pointer);
    field("input", &EditingProject::input);
    field("steps", &EditingProject::steps);
    field("guide", &EditingProject::guide);
    field("pointerStyle", &EditingProject::pointerStyle);
    field("audio", &EditingProject::audio);
    field("audioEdits", &EditingProject::audioEdits);
    field("camera", &EditingProject::camera);
    field("framing", &EditingProject::framing);
    field("speed", &EditingProject::speed);
    field("smoothSpeed", &EditingProject::smoothSpeed);
    field("music", &EditingProject::music);
    field("transcript", &EditingProject::transcript);
    field("transcriptExternal", &EditingProject::transcriptExternal);
    field("captionStyle", &EditingProject::captionStyle);
    field("captionTranslations", &EditingProject::captionTranslations);
    field("chapters", &EditingProject::chapters);
    field("captionOverrides", &EditingProject::captionOverrides);
    field("captionEdges", &EditingProject::captionEdges);
    field("transcriptLanguage", &EditingProject::transcriptLanguage);
    field("transcriptTrack", &EditingProject::transcriptTrack);
    field("microphoneTrack", &EditingProject::microphoneTrack);
    field("fillerCuts", &EditingProject::fillerCuts);
    field("keyboardStyle", &EditingProject::keyboardStyle);
    field("sourceCrop", &EditingProject::sourceCrop);
    field("zoomDefaults", &EditingProject::zoomDefaults);
    if (keep(&EditingProject::preferredZoomStyle))
        json::writeEnum(w, "preferredZoomStyle", p.preferredZoomStyle);
    if (p.exportVariants && keep(&EditingProject::exportVariants)) {
        w.key("exportVariants");
        json::writeMap(w, *p.exportVariants);
    }
    field("scripts", &EditingProject::scripts);
    field("voiceovers", &EditingProject::voiceovers);
    field("voiceoverCaptions", &EditingProject::voiceoverCaptions);
    if (keep(&EditingProject::voiceoverOriginal))
        json::writeEnum(w, "voiceoverOriginal", p.voiceoverOriginal);
    field("hiddenKeys", &EditingProject::hiddenKeys);
    w.endObject();
}

} // namespace

void EditingProject::toJson(json::Writer& w) const
{
    writeMembers(*this, w, [](auto) { return true; });
}

namespace ProjectFile {

QByteArray encode(const EditingProject& project)
{
    json::Writer writer;
    project.toJson(writer);
    return writer.takeBytes();
}

bool storesFiniteNumbers(const EditingProject& project, const EditingProject& checked)
{
    json::Writer writer = json::Writer::checkingNumbers();
    try {
        writeMembers(project, writer, [&](auto member) { return !(project.*member == checked.*member); });
    } catch (const json::EncodingError&) {
        return false;
    }
    return true;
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
