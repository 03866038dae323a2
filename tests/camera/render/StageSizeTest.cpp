#include "CanvasPixels.h"
#include "UpperHalfPerson.h"
#include "annotations/ProjectAnnotationRenderer.h"
#include "camera/render/CameraRenderServices.h"
#include "composition/EditorVideo.h"
#include "composition/MediaServices.h"
#include "composition/PreviewPlan.h"
#include "composition/VideoReader.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "render/effects/FrameTestSupport.h"
#include "render/raster/QImageConversion.h"
#include "speech/captions/CaptionServices.h"
#include "support/media/ImageCompare.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace vido;

namespace stage_size_test {

using Layout = CameraPlacement::Layout;

// The camera layers, captions and annotations the application installs.
MediaServices cameraAndCaptions()
{
    ProjectAnnotationRenderer::installForProcess();
    MediaServices services;
    installCameraRenderServices(services);
    installCaptionServices(services);
    return services;
}

// A 2 s screen recording of each size (dark blue, a lighter box in the
// middle), each in a folder of its own with a camera beside it, red with its
// right half green, made by one ffmpeg run; the screens' paths, none when
// ffmpeg failed.
QStringList recordings(const QList<QSize>& sizes)
{
    const QString folder = test::freshScratchFolder(QStringLiteral("stage-size"));
    // Two frames a second, every one a key frame: few to encode, and each
    // read without decoding others.
    const QStringList encode{"-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", "-g", "1"};
    QStringList arguments{"-f", "lavfi", "-i",
                          "color=c=red:s=640x360:r=2:d=2,drawbox=x=320:w=320:h=360:color=green:t=fill"};
    QStringList outputs = QStringList{"-map", "0"} + encode + QStringList{folder + "/camera.mov"};
    QStringList takes;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QString take = QStringLiteral("%1/%2x%3/take.mp4").arg(folder).arg(sizes[i].width()).arg(sizes[i].height());
        if (!QDir().mkpath(QFileInfo(take).path()))
            return {};
        arguments += QStringList{"-f", "lavfi", "-i",
                                 QStringLiteral("color=c=0x2a4a6a:s=%1x%2:r=2:d=2,"
                                                "drawbox=x=iw/4:y=ih/4:w=iw/2:h=ih/2:color=0x8090a0:t=fill")
                                     .arg(sizes[i].width())
                                     .arg(sizes[i].height())};
        outputs += QStringList{"-map", QString::number(i + 1)} + encode + QStringList{take};
        takes.append(take);
    }
    if (!test::runFfmpeg(arguments + outputs))
        return {};
    for (const QString& take : takes)
        if (!QFile::copy(folder + "/camera.mov", QFileInfo(take).path() + "/camera.mov"))
            return {};
    return takes;
}

TranscriptWord spoken(const QString& text, double start, double end)
{
    TranscriptWord word = TranscriptWord::recognized(text, {start, end});
    word.id = Uuid::create();
    return word;
}

void captions(EditingProject& project)
{
    project.transcript = QList<TranscriptWord>{spoken("Willkommen", 0.2, 0.8), spoken("zur", 0.8, 1.0),
                                               spoken("Einführung.", 1.0, 1.8)};
}

void avoidingBubble(EditingProject& project)
{
    project.camera = CameraPlacement();
    project.camera->smartFraming = CameraPlacement::SmartFraming::avoid;
}

// The pointer rests in the bottom-right corner, where the camera's home is.
void pointerInTheCorner(EditingProject& project)
{
    project.pointer = test::restingPointer(0, 2, 0.92, 0.9);
    project.pointerStyle = test::plainStyle();
}

Annotation rectangle(Annotation::Anchor anchor, double x, double y)
{
    Annotation a;
    a.kind = Annotation::Kind::rectangle;
    a.anchor = anchor;
    a.start = 0;
    a.duration = 2;
    a.points = {{x, y}, {x + 0.2, y + 0.15}};
    return a;
}

struct LayerCase {
    const char* name;
    std::function<void(EditingProject&)> add;
    double time = 1.0;
};

const QList<LayerCase> layerCases{
    {"captions at the bottom", captions},
    {"captions at the top",
     [](EditingProject& p) {
         captions(p);
         p.captionStyle = CaptionStyle();
         p.captionStyle->position = CaptionStyle::Position::top;
     }},
    {"the avoiding bubble at rest", avoidingBubble},
    {"the avoiding bubble avoiding the pointer",
     [](EditingProject& p) {
         avoidingBubble(p);
         pointerInTheCorner(p);
     },
     1.5},
    {"the avoiding cut-out",
     [](EditingProject& p) {
         avoidingBubble(p);
         p.camera->layout = Layout::cutout;
         pointerInTheCorner(p);
     },
     1.5},
    {"a hard cut to the full camera",
     [](EditingProject& p) {
         p.camera = CameraPlacement();
         CameraScene scene;
         scene.time = 0.5;
         scene.layout = Layout::full;
         scene.transition = CameraScene::Transition::cut;
         p.camera->scenes = QList<CameraScene>{scene};
     }},
    {"keystrokes",
     [](EditingProject& p) {
         p.keyboardStyle = KeyboardStyle();
         InputRecording input;
         input.keyboardMode = KeyboardRecordingMode::shortcuts;
         input.events = {test::keyDown(0.8, 36, 0x100000)};
         p.input = input;
     }},
    {"annotations on the screen and on the canvas",
     [](EditingProject& p) {
         p.annotations = QList<Annotation>{rectangle(Annotation::Anchor::content, 0.1, 0.1),
                                           rectangle(Annotation::Anchor::screen, 0.6, 0.6)};
     }},
    {"a cover",
     [](EditingProject& p) {
         CoverRegion cover;
         cover.end = 2;
         cover.x = 0.65;
         cover.y = 0.1;
         cover.width = 0.25;
         cover.height = 0.2;
         p.covers = QList<CoverRegion>{cover};
     }},
    {"the pointer and a loupe",
     [](EditingProject& p) {
         p.pointer = test::restingPointer(0, 2, 0.3, 0.6);
         p.pointerStyle = test::plainStyle();
         p.zooms = {test::loupeAt(0, 2, 0.3, 0.6)};
     }},
    {"framing with a bubble",
     [](EditingProject& p) {
         p.framing = VideoFraming();
         p.framing->backdrop = VideoFraming::Backdrop::slate;
         p.framing->padding = 0.1;
         p.framing->corners = 0.12;
         p.camera = CameraPlacement();
     }},
};

// The plan the editor previews and exports `project` with.
EditorVideo::RenderPlan planOf(const MediaServices& services, const QString& take, const EditingProject& project)
{
    const media::FFmpegProber prober;
    const MediaAsset asset = EditorVideo::makeSourceComposition(take, project, prober);
    VideoExportSettings settings;
    settings.fps = 30;
    return EditorVideo::makeRenderPlan(asset, project, MediaTimeRange::fromSeconds(0, 2), settings,
                                       {.alwaysCompose = true,
                                        .maskCache = std::make_shared<const test::UpperHalfPerson>(),
                                        .services = services});
}

// The frames of one plan, as the stage draws them at `size` (the plan's own
// size: as the export draws them).
class Frames {
public:
    explicit Frames(const EditorVideo::RenderPlan& plan)
        : plan_(plan)
        , reader_(plan)
    {
    }
    QSize full() const { return plan_.composition->renderSize; }
    Image at(double seconds, QSize size) const
    {
        const auto composition =
            size == full() ? plan_.composition : EditorVideo::atStageSize(*plan_.composition, size);
        return reader_.composeAt(MediaTime::fromSeconds(seconds), *composition, size).rgba;
    }

private:
    EditorVideo::RenderPlan plan_;
    VideoReader reader_;
};

// The grid both pictures are compared on: a short side of 48 pixels, so
// that text laid out for another size (a few pixels wider or narrower) still
// matches, while a layer out of place or of another size does not.
QSize coarseSize(QSize full)
{
    const double scale = 48.0 / std::min(full.width(), full.height());
    return QSize(int(std::lround(full.width() * scale)), int(std::lround(full.height() * scale)));
}

QImage coarse(const Image& picture, QSize size)
{
    return toQImage(picture.view())
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

// Where the coarse pictures `a` and `b` differ clearly, grown by two cells;
// empty when nowhere.
QRect differingBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))})
                > 24)
                box |= QRect(x, y, 1, 1);
        }
    return box.isEmpty() ? box : box.adjusted(-2, -2, 2, 2) & a.rect();
}

double psnrOver(const QImage& a, const QImage& b, const QRect& box)
{
    return test::psnr(imageFromQImage(a.copy(box)).view(), imageFromQImage(b.copy(box)).view());
}

// The preview composes at the stage's size; every layer it draws there is
// where the export draws it, the same size, at every stage size and for
// recordings larger and smaller than the stage.
TEST(StageSize, ThePreviewShowsWhatTheExportShows)
{
    const MediaServices services = cameraAndCaptions();
    const QList<QSize> sizes{{1280, 720}, {1920, 1080}, {2880, 1800}, {1080, 1920}};
    const QStringList takes = recordings(sizes);
    ASSERT_EQ(takes.size(), sizes.size());
    for (qsizetype r = 0; r < sizes.size(); ++r) {
        const QSize recordingSize = sizes[r];
        const QString& take = takes[r];
        const Frames without(planOf(services, take, EditingProject()));
        const QSize full = without.full();
        const QSize grid = coarseSize(full);
        // A stage as large as the picture or larger shows the export's own frames.
        EXPECT_EQ(EditorVideo::stageSize(full, full), full);
        EXPECT_EQ(EditorVideo::stageSize(full, full * 2), full);
        const struct {
            const char* name;
            QSize surface;
        } stages[] = {{"fitted into 1360 × 850", {1360, 850}}, {"fitted into 1100 × 700", {1100, 700}},
                      {"at 50 %", full / 2}};
        for (const LayerCase& layer : layerCases) {
            EditingProject project;
            layer.add(project);
            const Frames frames(planOf(services, take, project));
            ASSERT_EQ(frames.full(), full);
            const QImage exported = coarse(frames.at(layer.time, full), grid);
            const QRect box = differingBox(exported, coarse(without.at(layer.time, full), grid));
            const std::string row = std::string(layer.name) + " on " + std::to_string(recordingSize.width()) + "×"
                                  + std::to_string(recordingSize.height());
            ASSERT_FALSE(box.isEmpty()) << row << ": the export shows the layer";
            for (const auto& stage : stages) {
                const QSize size = EditorVideo::stageSize(full, stage.surface);
                const QImage preview = coarse(frames.at(layer.time, size), grid);
                // Text laid out for the smaller canvas lands at 30 dB or more on the
                // grid; a layer out of place or of another size at 25 dB or less.
                EXPECT_GE(psnrOver(preview, exported, box), 28) << row << ", stage " << stage.name;
            }
        }
    }
}

// A layout change by a cut is drawn from its time on, in the preview as in
// the export; projects of older versions store no transition.
TEST(StageSize, AHardCutShowsTheFullCamera)
{
    const MediaServices services = cameraAndCaptions();
    const QStringList takes = recordings({{640, 360}});
    ASSERT_EQ(takes.size(), 1);
    const QString& take = takes.first();
    for (const std::optional<CameraScene::Transition> transition :
         {std::optional(CameraScene::Transition::cut), std::optional<CameraScene::Transition>()}) {
        EditingProject project;
        project.camera = CameraPlacement();
        CameraScene scene;
        scene.time = 0.5;
        scene.layout = Layout::full;
        scene.transition = transition;
        project.camera->scenes = QList<CameraScene>{scene};
        const Frames frames(planOf(services, take, project));
        for (const QSize size : {frames.full(), QSize(320, 180)}) {
            const Image before = frames.at(0.3, size);
            const Image after = frames.at(1, size);
            // The camera's red half fills the left of the frame; the screen's box is grey.
            const QPoint left(size.width() / 3, size.height() / 2);
            EXPECT_TRUE(test::near(after.pixel(left.x(), left.y()), {255, 0, 0, 255}, 40)) << size.width();
            EXPECT_FALSE(test::near(before.pixel(left.x(), left.y()), {255, 0, 0, 255}, 40)) << size.width();
        }
    }
}

} // namespace stage_size_test
