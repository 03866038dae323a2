#include "platform/fs/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <zip.h>

namespace vido {

namespace {

QStringList entries(const QString& folder, const QStringList& first)
{
    QStringList rest;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext())
        rest.append(root.relativeFilePath(it.next()));
    rest.sort();
    QStringList ordered;
    for (const QString& name : first) {
        if (rest.removeOne(name))
            ordered.append(name);
    }
    return ordered + rest;
}

} // namespace

bool zipFolder(const QString& folder, const QString& archive, const QStringList& first)
{
    int error = 0;
    const QByteArray path = QFile::encodeName(archive);
    zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip)
        return false;
    for (const QString& name : entries(folder, first)) {
        const QByteArray file = QFile::encodeName(folder + QLatin1Char('/') + name);
        zip_source_t* source = zip_source_file(zip, file.constData(), 0, -1);
        if (!source) {
            zip_discard(zip);
            return false;
        }
        if (zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        QFile::remove(archive);
        return false;
    }
    return true;
}

} // namespace vido
