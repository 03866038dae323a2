#include "platform/diagnostics/FrameSymbols.h"

#include "platform/diagnostics/CrashSignals.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <cstddef>
#include <cstring>
#include <elf.h>
#include <optional>

namespace vido::FrameSymbols {

namespace {

// One line of /proc/self/maps that maps code from a file.
struct CodeMapping {
    quintptr start = 0;
    quintptr end = 0;
    quintptr offset = 0;
    QString path;
};

std::optional<CodeMapping> parseMapping(const QByteArray& line)
{
    // "start-end perms offset dev inode path"
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields[1].size() < 3 || fields[1][2] != 'x' || !fields[5].startsWith('/'))
        return std::nullopt;
    const QList<QByteArray> range = fields[0].split('-');
    bool ok[3] = {};
    CodeMapping mapping;
    mapping.start = range.value(0).toULongLong(&ok[0], 16);
    mapping.end = range.value(1).toULongLong(&ok[1], 16);
    mapping.offset = fields[2].toULongLong(&ok[2], 16);
    // A path may hold spaces: it is the rest of the line.
    mapping.path = QFile::decodeName(line.mid(line.indexOf(fields[5])).trimmed());
    if (!ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    return mapping;
}

// Where an object file's loaded segments lie: addr2line wants link-time
// addresses, and a linker may place code at an address other than its file
// offset (lld does). A position-dependent executable is linked at its
// run-time addresses.
struct ObjectLayout {
    bool linkedAtRunAddress = false;
    QList<Elf64_Phdr> loads;
};

ObjectLayout readLayout(const QString& path)
{
    ObjectLayout layout;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return layout;
    Elf64_Ehdr header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return layout;
    layout.linkedAtRunAddress = header.e_type == ET_EXEC;
    if (header.e_phentsize != sizeof(Elf64_Phdr) || !file.seek(qint64(header.e_phoff)))
        return layout;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != qint64(sizeof segment))
            break;
        if (segment.p_type == PT_LOAD)
            layout.loads.append(segment);
    }
    return layout;
}

// The link-time address of a file offset; the offset itself where no loaded
// segment holds it.
quintptr linkAddress(const ObjectLayout& layout, quintptr offset)
{
    for (const Elf64_Phdr& segment : layout.loads)
        if (offset >= segment.p_offset && offset - segment.p_offset < segment.p_filesz)
            return offset - segment.p_offset + segment.p_vaddr;
    return offset;
}

// Asks addr2line for the function and source line of each address of one
// object; answers one pair per address, empty when it cannot run.
QList<std::pair<QString, QString>> askAddr2line(const QString& object, const QList<quintptr>& addresses)
{
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("-C"), QStringLiteral("-e"), object};
    for (quintptr address : addresses)
        arguments.append(QStringLiteral("0x") + QString::number(address, 16));
    QProcess addr2line;
    addr2line.start(QStringLiteral("addr2line"), arguments);
    if (!addr2line.waitForFinished(15000) || addr2line.exitStatus() != QProcess::NormalExit || addr2line.exitCode() != 0)
        return {};
    const QStringList lines = QString::fromLocal8Bit(addr2line.readAllStandardOutput()).split(u'\n');
    QList<std::pair<QString, QString>> named;
    for (qsizetype i = 0; i + 1 < lines.size() && named.size() < addresses.size(); i += 2)
        named.append({lines[i], lines[i + 1]});
    return named.size() == addresses.size() ? named : QList<std::pair<QString, QString>>();
}

} // namespace

QStringList describe(const RawStack& stack)
{
    QList<CodeMapping> code;
    for (const QByteArray& line : stack.maps)
        if (std::optional<CodeMapping> mapping = parseMapping(line))
            code.append(*mapping);
    const auto find = [&code](quintptr address) -> const CodeMapping* {
        for (const CodeMapping& mapping : code)
            if (address >= mapping.start && address < mapping.end)
                return &mapping;
        return nullptr;
    };

    const QList<quintptr>& frames = stack.frames;
    const bool sameBuild = !stack.buildId.isEmpty() && stack.buildId == CrashSignals::buildId();
    QStringList described;
    // Per object file: the frames in it and their addresses as addr2line wants them.
    QMap<QString, QList<std::pair<qsizetype, quintptr>>> byObject;
    QMap<QString, ObjectLayout> layouts;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const quintptr address = frames[i];
        described.append(QStringLiteral("0x") + QString::number(address, 16));
        const CodeMapping* mapping = find(address);
        if (!mapping)
            continue;
        const quintptr offset = address - (mapping->start - mapping->offset);
        described.last() = QFileInfo(mapping->path).fileName() + QStringLiteral("+0x") + QString::number(offset, 16);
        const bool current = mapping->path != stack.executable || sameBuild;
        if (!current || !QFileInfo::exists(mapping->path))
            continue;
        // A return address points after its call, which may be the next
        // function's first byte.
        const quintptr inCall = i == 0 ? 0 : 1;
        if (!layouts.contains(mapping->path))
            layouts.insert(mapping->path, readLayout(mapping->path));
        const ObjectLayout& layout = layouts[mapping->path];
        byObject[mapping->path].append({i, (layout.linkedAtRunAddress ? address : linkAddress(layout, offset)) - inCall});
    }

    for (auto object = byObject.cbegin(); object != byObject.cend(); ++object) {
        QList<quintptr> addresses;
        for (const auto& entry : object.value())
            addresses.append(entry.second);
        const QList<std::pair<QString, QString>> named = askAddr2line(object.key(), addresses);
        for (qsizetype k = 0; k < named.size(); ++k) {
            const auto& [function, source] = named[k];
            if (function.isEmpty() || function == QLatin1String("??"))
                continue;
            QString& text = described[object.value()[k].first];
            const bool knownSource = !source.startsWith(QLatin1String("??"));
            text = function + (knownSource ? QStringLiteral(" (") + QFileInfo(source).fileName() + u')' : QString())
                + u' ' + text;
        }
    }
    return described;
}

} // namespace vido::FrameSymbols
