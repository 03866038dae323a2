#pragma once

#include "guides/GuideContent.h"
#include "guides/export/GuideExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stop_token>

namespace vido {

class FileSystem;

namespace json {
class Writer;
}

// The closing link of a demo page.
struct DemoLink {
    // An absolute web address.
    QString href;
    QString label;

    // None unless the address is http or https with a host and without a user
    // name or password; a blank label becomes the host.
    static std::optional<DemoLink> from(const QString& address, const QString& label);

    bool operator==(const DemoLink&) const = default;
    void toJson(json::Writer& writer) const;
};

namespace InteractiveGuide {

// One file that steps through the pictures: click the hotspot to go on. The
// pictures are inline JPEG, the steps JSON, and nothing may be loaded from
// elsewhere. `stop` is honoured before each part (Cancelled). Throws
// GuideExportError::image for a picture that does not convert, and the file
// system's errors.
void write(const GuideContent& content, const QList<GuideExport::Part>& parts, const std::optional<DemoLink>& link,
           const QString& output, FileSystem& fs, std::stop_token stop = {});

// How to put the demo folder on a web page, in German.
QString embedSnippet(const QString& title);

// The bytes each of `pictures` JPEG pictures may use.
qsizetype pictureBudget(qsizetype pictures);
// The picture as JPEG: the largest size and best quality within the budget,
// else the smallest attempt.
QByteArray jpegData(const QString& picture, qsizetype maximumBytes, FileSystem& fs);

} // namespace InteractiveGuide

} // namespace vido
