#include "looks/CloudFiles.h"

#include "base/Error.h"

#include <QCoreApplication>

namespace vido {

namespace {

class NoCloudFiles final : public CloudFiles {
public:
    std::optional<State> state(const QString&) override { return State{}; }
    void startDownloading(const QString&) override
    {
        throw Error(QCoreApplication::translate(
            "PresetLibrary", "Diese Vorlage liegt nur in der Cloud und ist auf diesem Computer nicht verfügbar."));
    }
};

} // namespace

CloudFiles& CloudFiles::none()
{
    static NoCloudFiles files;
    return files;
}

} // namespace vido
