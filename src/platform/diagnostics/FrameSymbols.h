#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vido::FrameSymbols {

// What a crashed or stalled process left of its stack: raw addresses, the
// lines of its /proc/self/maps, and its executable with that build's id.
struct RawStack {
    QList<quintptr> frames; // the first is where it stopped; the rest are return addresses
    QList<QByteArray> maps;
    QString executable;
    QByteArray buildId;
};

// Names every frame by function, source line and object ("function
// (file:line) object+0xoffset") with addr2line, from the files on disk now.
// Frames of the executable are named only when this process runs the same
// build; a frame that cannot be named keeps its object and offset, or its
// address.
QStringList describe(const RawStack& stack);

} // namespace vido::FrameSymbols
