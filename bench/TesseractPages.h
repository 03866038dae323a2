// The tesseract command line reading many pictures in one run, as the
// privacy benchmarks compare with what the review left readable.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace vido::bench {

// The text of each picture in `pictures`, in their order (sparse text);
// `folder` takes the list file the command line reads them from.
inline QStringList tesseractPages(const QStringList& pictures, const QString& folder)
{
    QFile list(QDir(folder).filePath(QStringLiteral("pictures.txt")));
    if (!list.open(QIODevice::WriteOnly))
        return {};
    list.write((pictures.join('\n') + '\n').toUtf8());
    list.close();
    QProcess tesseract;
    tesseract.start("tesseract", {list.fileName(), "-", "--psm", "11"});
    tesseract.waitForFinished(-1);
    return QString::fromUtf8(tesseract.readAllStandardOutput()).split('\f');
}

// Whether a page's text holds `words`, spaces aside, in any case.
inline bool pageHolds(const QString& page, const QString& words)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    return QString(page).remove(space).contains(words, Qt::CaseInsensitive);
}

} // namespace vido::bench
