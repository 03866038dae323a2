#include "base/JsonWriter.h"

#include "base/JsonReader.h"
#include "base/ParallelRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

namespace vido::json {

Writer::Writer()
{
    out_.reserve(256);
}

Writer::Writer(std::function<void(std::string_view)> sink)
    : Writer()
{
    sink_ = std::move(sink);
}

Writer Writer::checkingNumbers()
{
    Writer writer;
    writer.checkingOnly_ = true;
    return writer;
}

void Writer::separate()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        out_.push_back(',');
    level.empty = false;
    if (!level.isObject)
        ++level.index;
}

void Writer::beginObject()
{
    separate();
    out_.push_back('{');
    levels_.push_back({true, true, {}, -1});
}

void Writer::endObject()
{
    out_.push_back('}');
    levels_.pop_back();
}

void Writer::beginArray()
{
    separate();
    out_.push_back('[');
    levels_.push_back({false, true, {}, -1});
}

void Writer::endArray()
{
    out_.push_back(']');
    levels_.pop_back();
}

void Writer::key(std::string_view name)
{
    separate();
    levels_.back().key.assign(name);
    string(name);
    out_.push_back(':');
    afterKey_ = true;
}

void Writer::failNonFinite() const
{
    QString path;
    for (const Level& level : levels_) {
        if (level.isObject) {
            if (!path.isEmpty())
                path += QLatin1Char('.');
            path += QString::fromStdString(level.key);
        } else {
            path += QStringLiteral("[%1]").arg(level.index);
        }
    }
    throw EncodingError(path);
}

void Writer::number(double number, bool isFloat)
{
    if (!std::isfinite(number))
        failNonFinite();
    separate();
    if (checkingOnly_)
        return;
    char buffer[32];
    const auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(number))
                                : std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, result.ptr);
    if (number == 0 && std::signbit(number))
        out_.append(".0"); // "-0" alone would read back as the integer 0
}

void Writer::value(double number) { this->number(number, false); }
void Writer::value(float number) { this->number(number, true); }

template <class Integer> void Writer::integer(Integer number)
{
    separate();
    if (checkingOnly_)
        return;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, result.ptr);
}

void Writer::value(int64_t number) { integer(number); }
void Writer::value(uint64_t number) { integer(number); }

void Writer::value(bool flag)
{
    separate();
    out_.append(flag ? "true" : "false");
}

void Writer::value(const QString& text)
{
    if (checkingOnly_) {
        separate();
        return;
    }
    // Short ASCII texts, the usual kind, need no UTF-8 copy on the heap.
    char ascii[128];
    if (text.size() <= qsizetype(sizeof ascii)) {
        qsizetype i = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                break;
            ascii[i++] = static_cast<char>(c.unicode());
        }
        if (i == text.size()) {
            value(std::string_view(ascii, static_cast<size_t>(i)));
            return;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    value(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void Writer::value(std::string_view utf8)
{
    separate();
    string(utf8);
}

void Writer::string(std::string_view utf8)
{
    if (checkingOnly_)
        return;
    static constexpr char hex[] = "0123456789abcdef";
    out_.push_back('"');
    // Runs of characters that need no escape, nearly all of them, go in at once.
    size_t plain = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && c != '"' && c != '\\')
            continue;
        out_.append(utf8.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out_.append("\\\""); break;
        case '\\': out_.append("\\\\"); break;
        case '\n': out_.append("\\n"); break;
        case '\r': out_.append("\\r"); break;
        case '\t': out_.append("\\t"); break;
        case '\b': out_.append("\\b"); break;
        case '\f': out_.append("\\f"); break;
        default:
            out_.append("\\u00");
            out_.push_back(hex[u >> 4]);
            out_.push_back(hex[u & 15]);
        }
    }
    out_.append(utf8.data() + plain, utf8.size() - plain);
    out_.push_back('"');
}

void Writer::null()
{
    separate();
    out_.append("null");
}

void Writer::raw(const QByteArray& json)
{
    separate();
    out_.append(json.constData(), static_cast<size_t>(json.size()));
}

bool Writer::writeSideBySide(qsizetype count,
                             const std::function<void(Writer&, qsizetype, qsizetype)>& elements)
{
    if (checkingOnly_)
        return false; // nothing to gain from parts: the list is checked in turn
    constexpr qsizetype perPart = 4096;
    const auto parts = static_cast<int>((count + perPart - 1) / perPart);
    std::vector<std::string> encoded(static_cast<size_t>(parts));
    // With a sink, finished parts go out in order by whichever thread finds
    // the next one done, while the others go on encoding.
    std::mutex sinking;
    std::vector<bool> done(static_cast<size_t>(parts));
    int sunk = 0;
    bool inSink = false;
    const std::vector<Level> levelsBefore = levels_;
    const bool afterKeyBefore = afterKey_;
    const auto sinkDone = [&](int finished) {
        std::unique_lock lock(sinking);
        done[static_cast<size_t>(finished)] = true;
        if (inSink)
            return;
        inSink = true;
        while (sunk < parts && done[static_cast<size_t>(sunk)]) {
            const int first = sunk;
            while (sunk < parts && done[static_cast<size_t>(sunk)])
                ++sunk;
            const int last = sunk;
            lock.unlock();
            for (int i = first; i < last; ++i) {
                if (i == 0) {
                    beginArray();
                    sink_(out_);
                    out_.clear();
                } else {
                    sink_(",");
                }
                std::string& text = encoded[static_cast<size_t>(i)];
                sink_(text);
                std::string().swap(text); // its memory serves the parts still to come
            }
            lock.lock();
        }
        inSink = false;
    };
    try {
        parallelRows(parts, [&](int begin, int end) {
            size_t expected = 0; // parts of one list are alike: room for a little more than the last
            for (int i = begin; i < end; ++i) {
                Writer part;
                part.out_.reserve(expected + expected / 8);
                part.levels_.push_back({false, true, {}, -1}); // inside the array: elements are separated
                elements(part, i * perPart, std::min(count, (i + 1) * perPart));
                std::string& text = encoded[static_cast<size_t>(i)];
                if (part.pieces_.empty()) {
                    text = std::move(part.out_);
                } else {
                    for (const std::string& piece : part.pieces_) // a long list inside an element
                        text += piece;
                    text += part.out_;
                }
                expected = text.size();
                if (sink_)
                    sinkDone(i);
            }
        }, 1);
    } catch (const EncodingError&) {
        // The caller writes the list again, in turn, to fail with its path.
        levels_ = levelsBefore;
        afterKey_ = afterKeyBefore;
        return false;
    }
    if (sink_) {
        endArray();
        return true;
    }
    // The parts stay apart until the bytes are taken: one copy, side by side.
    beginArray();
    for (std::string& part : encoded) {
        if (&part != &encoded.front())
            out_.push_back(',');
        pieces_.push_back(std::move(out_));
        out_ = std::move(part);
    }
    endArray();
    return true;
}

QByteArray Writer::takeBytes()
{
    QByteArray bytes;
    if (pieces_.empty()) {
        bytes = QByteArray(out_.data(), static_cast<qsizetype>(out_.size()));
    } else {
        pieces_.push_back(std::move(out_));
        std::vector<size_t> offsets;
        size_t size = 0;
        for (const std::string& piece : pieces_) {
            offsets.push_back(size);
            size += piece.size();
        }
        bytes = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
        char* const target = bytes.data();
        parallelRows(static_cast<int>(pieces_.size()), [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const std::string& piece = pieces_[static_cast<size_t>(i)];
                std::copy(piece.begin(), piece.end(), target + offsets[static_cast<size_t>(i)]);
            }
        }, 1);
        pieces_.clear();
    }
    out_.clear();
    levels_.clear();
    afterKey_ = false;
    return bytes;
}

void Writer::flush()
{
    sink_(out_);
    out_.clear();
}

namespace {

void writeSorted(Writer& writer, const Node& node)
{
    if (node.isObject()) {
        auto members = node.members();
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        writer.beginObject();
        for (const auto& [name, child] : members) {
            writer.key(name);
            writeSorted(writer, child);
        }
        writer.endObject();
    } else if (node.isArray()) {
        writer.beginArray();
        for (qsizetype i = 0; i < node.size(); ++i)
            writeSorted(writer, node.at(i));
        writer.endArray();
    } else {
        writer.raw(node.toJson());
    }
}

void writePretty(QByteArray& out, const Node& node, int depth)
{
    const auto newline = [&out](int level) {
        out.append('\n');
        out.append(QByteArray(2 * level, ' '));
    };
    if (node.isObject()) {
        auto members = node.members();
        if (members.empty()) {
            out.append("{}");
            return;
        }
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        out.append('{');
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0)
                out.append(',');
            newline(depth + 1);
            Writer name;
            name.value(members[i].first);
            out.append(name.takeBytes());
            out.append(": ");
            writePretty(out, members[i].second, depth + 1);
        }
        newline(depth);
        out.append('}');
    } else if (node.isArray()) {
        if (node.size() == 0) {
            out.append("[]");
            return;
        }
        out.append('[');
        for (qsizetype i = 0; i < node.size(); ++i) {
            if (i > 0)
                out.append(',');
            newline(depth + 1);
            writePretty(out, node.at(i), depth + 1);
        }
        newline(depth);
        out.append(']');
    } else {
        out.append(node.toJson());
    }
}

} // namespace

QByteArray writeSortedPretty(const QByteArray& json)
{
    const Document document = Document::parse(json);
    QByteArray out;
    writePretty(out, document.root(), 0);
    out.append('\n');
    return out;
}

QByteArray sortedKeys(const QByteArray& json)
{
    const Document document = Document::parse(json);
    Writer writer;
    writeSorted(writer, document.root());
    return writer.takeBytes();
}

} // namespace vido::json
