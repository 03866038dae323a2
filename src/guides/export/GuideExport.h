#pragma once

#include "base/Error.h"
#include "guides/export/GuideHotspot.h"
#include "model/types/EnumCoding.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vido {

// The formats a guide is written in, in the order pickers show them.
enum class GuideFormat { pdf, docx, html, md, demo, embed };

template <> struct EnumStrings<GuideFormat> {
    using Format = GuideFormat;
    static constexpr std::array<EnumCase<Format>, 6> cases{{
        {Format::pdf, "pdf"},
        {Format::docx, "docx"},
        {Format::html, "html"},
        {Format::md, "md"},
        {Format::demo, "demo"},
        {Format::embed, "embed"},
    }};
};

// A failed guide export, with the German text the user is shown.
class GuideExportError : public Error {
public:
    enum class Kind { image, output, archive };

    explicit GuideExportError(Kind kind);

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

namespace GuideExport {

QString title(GuideFormat format);
// The embed format makes a folder; its value is never used as an extension.
QString fileExtension(GuideFormat format);
// The two demo formats get images without marker and badge.
bool isInteractive(GuideFormat format);

// A step image is one PNG of a screen; larger files are refused.
inline constexpr qint64 pictureLimit = qint64(256) << 20;

// What every writer receives for one part of the guide.
struct Part {
    QString text;
    // Absent for a heading, which never has a picture.
    std::optional<int> number;
    // The step image in the work folder, read up to `pictureLimit`.
    std::optional<QString> picture;
    // Pixels; (0, 0) without a picture.
    QSizeF size;
    std::optional<GuideHotspot> hotspot;

    bool operator==(const Part&) const = default;
};

// "step-007.png"; four and more digits as they come.
QString stepImageName(int number);
// Line feed, vertical tab, form feed, carriage return, next line and the
// line and paragraph separators.
bool isLineBreak(char32_t c);
// Safe for XML and HTML content and attribute values: characters XML does
// not allow, lone surrogates among them, are dropped.
QString xmlEscaped(const QString& text);
// The logo upright, at most 600 pixels on its longer side and never
// enlarged, as PNG; nothing for data that is no image.
std::optional<QByteArray> logoPNG(const std::optional<QByteArray>& data);

} // namespace GuideExport

} // namespace vido
