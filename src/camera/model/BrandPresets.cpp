#include "camera/model/BrandPresets.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "platform/fs/ApplicationSupportFolder.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <cerrno>

namespace vido::BrandPresets {

QString fileLocation() { return applicationSupportFolder() + QStringLiteral("/brand-presets.json"); }

QList<BrandPreset> load(FileSystem& fs)
{
    const QString path = fileLocation();
    QByteArray bytes;
    const int read = fs.readFile(path, fileLimit, bytes);
    if (read == ENOENT)
        return {};
    throwIfFailed(read, "read", path);
    return json::Document::parse(bytes).root().as<QList<BrandPreset>>();
}

void save(const QList<BrandPreset>& presets, FileSystem& fs)
{
    const QString path = fileLocation();
    ProjectMetadata::makeFolders(applicationSupportFolder(), fs);
    json::Writer writer;
    writer.write(presets);
    ProjectMetadata::writeFileAtomically(path, writer.takeBytes(), fs);
}

} // namespace vido::BrandPresets
