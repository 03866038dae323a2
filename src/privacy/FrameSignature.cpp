#include "privacy/FrameSignature.h"

#include <QCryptographicHash>
#include <cstdlib>

namespace vido::FrameSignature {

namespace {

constexpr int rows = 18;
constexpr int columns = 24;

} // namespace

QByteArray sample(const ocr::LumaView& picture)
{
    if (picture.isEmpty())
        return {};
    QByteArray out(rows * columns, Qt::Uninitialized);
    int at = 0;
    for (int i = 0; i < rows; ++i) {
        const int y = std::min(picture.height * (2 * i + 1) / (2 * rows), picture.height - 1);
        const uint8_t* row = picture.row(y);
        for (int j = 1; j < 2 * columns; j += 2) {
            const int x = std::min(picture.width * j / (2 * columns), picture.width - 1);
            out[at++] = char(row[x]);
        }
    }
    return out;
}

bool differs(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return true;
    int large = 0;
    qint64 sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const int difference = std::abs(int(uchar(a[i])) - int(uchar(b[i])));
        large += difference >= 32;
        sum += difference;
    }
    return large > 4 || sum >= 9 * a.size();
}

QByteArray digest(const ocr::LumaView& picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < picture.height; ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.row(y)), picture.width));
    return hash.result();
}

} // namespace vido::FrameSignature
