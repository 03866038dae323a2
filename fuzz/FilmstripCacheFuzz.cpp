// The filmstrip's JPEG cache in a package's ".timeline-v1" folder, which
// outlives the build and the movie that wrote it: both pictures of a
// two-second movie come from the cache, and whatever it gives must fit the
// strip's box.
#include "FuzzFile.h"
#include "editor/timeline/base/TimelineThumbnails.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace vido;

// Nothing decodes: a picture the cache does not give stays missing.
class NoFrames final : public media::FrameGrabber {
public:
    Image image(const QString&, const Request&, std::stop_token) const override { return {}; }
    std::vector<Image> images(const QString&, const std::vector<Request>& requests, std::stop_token) const override
    {
        return std::vector<Image>(requests.size());
    }
};

// A movie in a package, and its cache's key folder, made once.
struct Package {
    QTemporaryDir folder;
    QString movie;
    QString key;

    Package()
    {
        const QString package = folder.filePath(QStringLiteral("Fuzz.btlive"));
        QDir().mkpath(package);
        movie = package + QStringLiteral("/recording.mp4");
        QFile file(movie);
        if (!file.open(QIODevice::WriteOnly) || file.write("not decoded") != 11)
            std::abort();
        file.close();
        const NoFrames grabber;
        TimelineThumbnails::frames(movie, 2, {}, {grabber, FileSystem::real()});
        const QDir cache(package + u'/' + QLatin1String(TimelineThumbnails::folderName));
        const QStringList keys = cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (keys.size() != 1)
            std::abort();
        key = cache.filePath(keys.first());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Package package;
    for (const char* name : {"/0.jpg", "/1.jpg"}) {
        QFile file(package.key + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const NoFrames grabber;
    for (const QImage& picture : TimelineThumbnails::frames(package.movie, 2, {}, {grabber, FileSystem::real()}))
        if (picture.width() > TimelineThumbnails::maximumSize.width()
            || picture.height() > TimelineThumbnails::maximumSize.height()) {
            std::fprintf(stderr, "a cached picture of %dx%d beyond the strip's box\n", picture.width(), picture.height());
            std::abort();
        }
    return 0;
}
