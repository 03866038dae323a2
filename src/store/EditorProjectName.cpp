#include "store/EditorProjectName.h"

#include "model/ProjectPackage.h"
#include "platform/fs/PackageLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <memory>

namespace vido::EditorProjectName {

namespace {

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QString baseName(const QString& url)
{
    const QString file = QFileInfo(QDir::cleanPath(url)).fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? file.left(dot) : file;
}

QString displayName(const QString& url, const QTimeZone& zone, const QLocale& locale)
{
    const QString base = baseName(url);
    static const QRegularExpression machineMade(QStringLiteral(
        R"(^BRISKTALLOW-(\d{4})-(\d{2})-(\d{2})T(\d{2})[-:](\d{2})[-:]\d{2}(?:\.\d+)?Z?(?:-[a-fA-F0-9]+)?$)"));
    const QRegularExpressionMatch match = machineMade.match(base);
    if (!match.hasMatch())
        return base;
    int parts[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        parts[i] = match.captured(i + 1).toInt(&ok);
        if (!ok)
            return base;
    }
    const QDateTime date(QDate(parts[0], parts[1], parts[2]), QTime(parts[3], parts[4]), Qt::UTC);
    if (!date.isValid())
        return base;

    const char* dateSkeleton = locale.language() == QLocale::German ? "yMd" : "yMMMd";
    return QCoreApplication::translate("EditorProjectName", "Aufnahme ") + formatted(date, dateSkeleton, zone, locale)
           + QStringLiteral(", ") + formatted(date, "jmm", zone, locale);
}

QString formatted(const QDateTime& when, const char* skeleton, const QTimeZone& zone, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    icu::SimpleDateFormat format(pattern, icuLocale, status);
    if (U_FAILURE(status))
        return {};
    const QByteArray zoneId = zone.id();
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
    icu::UnicodeString text;
    format.format(static_cast<UDate>(when.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

std::optional<QString> targetURL(const QString& package, const QString& typed)
{
    if (!ProjectPackage::isPackage(package))
        return std::nullopt;
    QString name = typed.trimmed();
    const QString suffix = QLatin1Char('.') + QLatin1String(ProjectPackage::fileExtension);
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        name.chop(suffix.size());
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > 248
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')) || control)
        return std::nullopt;
    return QFileInfo(QDir::cleanPath(package)).path() + QLatin1Char('/') + name + suffix;
}

void movePackage(const QString& from, const QString& to, FileSystem& fs, const std::function<void()>& whileLocked)
{
    ProjectMetadata::withPackageLock(
        from, ProjectMetadata::LockMode::Exclusive,
        [&](bool) {
            ProjectPackage::moveIntoPlace(from, to, fs);
            if (whileLocked)
                whileLocked();
        },
        fs);
}

} // namespace vido::EditorProjectName
