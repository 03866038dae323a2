#include "input/types/InputRecording.h"

#include "base/Background.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "base/ParallelRows.h"
#include "input/types/WrittenSamples.h"
#include "platform/fs/HugePages.h"

#include <QScopeGuard>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <mutex>
#include <simdjson.h>
#include <string>
#include <unordered_map>

namespace vido {

namespace {

namespace ondemand = simdjson::ondemand;
using Value = ondemand::value;

// Anything the fast reading does not take as it is: the codec reads the
// bytes again and decides, so both readings agree on every value and error.
struct NotAccepted { };

[[noreturn]] void refuse() { throw NotAccepted{}; }

template <class T> T got(simdjson::simdjson_result<T>&& result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        refuse();
    return value;
}

// On-Demand reading checks only what it reads: every value is read or
// walked in full, and nesting is counted like the codec counts it.
constexpr int maxDepth = json::Document::defaultMaxDepth;

// The codec refuses control characters inside a text, the parser does not:
// such texts go to the codec. `raw` points behind the opening quote.
void checkRawText(const char* raw)
{
    for (; *raw != '"'; ++raw) {
        if (static_cast<unsigned char>(*raw) < 0x20)
            refuse();
        if (*raw == '\\')
            ++raw; // the escaped character
    }
}

bool takeNull(Value& value) { return got(value.is_null()); }

// A number, but never a negative zero: how the codec takes "-0" is its own
// affair; nor a zero from digits that are not all zero, which the codec
// refuses as out of range.
ondemand::number numberOf(Value& value)
{
    const std::string_view token = value.raw_json_token();
    ondemand::number number = got(value.get_number());
    const bool zero = number.is_double() ? number.get_double() == 0 : number.is_int64() && number.get_int64() == 0;
    if (zero
        && (token.starts_with('-')
            || token.substr(0, token.find_first_of("eE")).find_first_of("123456789") != std::string_view::npos))
        refuse();
    return number;
}

double number(Value value)
{
    ondemand::number number = numberOf(value);
    switch (number.get_number_type()) {
    case ondemand::number_type::floating_point_number: return number.get_double();
    case ondemand::number_type::signed_integer: return static_cast<double>(number.get_int64());
    case ondemand::number_type::unsigned_integer: return static_cast<double>(number.get_uint64());
    }
    refuse();
}

// Integers only as plain literals; "2.0" and the like go to the codec.
int64_t integer(Value value)
{
    ondemand::number number = numberOf(value);
    if (number.get_number_type() != ondemand::number_type::signed_integer)
        refuse();
    return number.get_int64();
}

uint64_t unsignedInteger(Value value)
{
    ondemand::number number = numberOf(value);
    if (number.get_number_type() == ondemand::number_type::unsigned_integer)
        return number.get_uint64();
    if (number.get_number_type() != ondemand::number_type::signed_integer || number.get_int64() < 0)
        refuse();
    return static_cast<uint64_t>(number.get_int64());
}

bool boolean(Value value) { return got(value.get_bool()); }

std::string_view text(Value value)
{
    const std::string_view token = value.raw_json_token();
    const std::string_view read = got(value.get_string());
    checkRawText(token.data() + 1);
    return read;
}

QString string(Value value)
{
    const std::string_view utf8 = text(value);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <class E> E enumeration(Value value)
{
    const std::optional<E> read = enumFromRaw<E>(text(value));
    if (!read)
        refuse();
    return *read;
}

Uuid uuid(Value value)
{
    const std::optional<Uuid> read = Uuid::fromString(text(value));
    if (!read)
        refuse();
    return *read;
}

// A member name as it stands in the text; names with escapes go to the codec.
std::string_view nameOf(ondemand::field& member)
{
    const char* start = member.key().raw();
    const char* end = start;
    for (; *end != '"'; ++end) {
        if (*end == '\\' || static_cast<unsigned char>(*end) < 0x20)
            refuse();
    }
    return {start, static_cast<size_t>(end - start)};
}

// Each member of an object at `depth` (1 for the root) as name and value.
template <class F> void members(Value value, int depth, F&& read)
{
    if (depth > maxDepth)
        refuse();
    ondemand::object object = got(value.get_object());
    for (auto field : object) {
        ondemand::field member = got(std::move(field));
        read(nameOf(member), member.value());
    }
}

// Records take each known member once: a repeated one goes to the codec,
// which takes the first.
bool once(unsigned& seen, unsigned member)
{
    if (seen & member)
        refuse();
    seen |= member;
    return true;
}

template <class F> void elements(Value value, int depth, F&& read)
{
    if (depth > maxDepth)
        refuse();
    ondemand::array array = got(value.get_array());
    for (auto element : array)
        read(got(std::move(element)));
}

// Writes a value the codec keeps as compact JSON text; with no writer, only
// walks it. Either way every part of it is checked.
void copyValue(Value value, int depth, json::Writer* writer)
{
    switch (got(value.type())) {
    case ondemand::json_type::object: {
        if (depth > maxDepth)
            refuse();
        if (writer)
            writer->beginObject();
        for (auto field : got(value.get_object())) {
            ondemand::field member = got(std::move(field));
            checkRawText(member.key().raw());
            const std::string_view key = got(member.unescaped_key());
            if (writer)
                writer->key(key);
            copyValue(member.value(), depth + 1, writer);
        }
        if (writer)
            writer->endObject();
        break;
    }
    case ondemand::json_type::array:
        if (writer)
            writer->beginArray();
        elements(value, depth, [&](Value element) { copyValue(element, depth + 1, writer); });
        if (writer)
            writer->endArray();
        break;
    case ondemand::json_type::number: {
        ondemand::number number = numberOf(value);
        if (!writer)
            break;
        if (number.is_int64())
            writer->value(number.get_int64());
        else if (number.is_uint64())
            writer->value(number.get_uint64());
        else
            writer->value(number.get_double());
        break;
    }
    case ondemand::json_type::string:
        if (writer)
            writer->value(text(value));
        else
            (void)text(value);
        break;
    case ondemand::json_type::boolean:
        if (writer)
            writer->value(boolean(value));
        else
            (void)boolean(value);
        break;
    case ondemand::json_type::null:
        if (!takeNull(value))
            refuse();
        if (writer)
            writer->null();
        break;
    }
}

// A member no record knows: read past, checked all the same.
void skip(Value value, int depth) { copyValue(value, depth, nullptr); }

StepTarget stepTarget(Value value, int depth)
{
    json::Writer writer;
    copyValue(value, depth, &writer);
    // Step targets are rare: read by their own decoder; anything it refuses
    // goes back to the codec, which reports it with its path.
    try {
        return json::Document::parse(writer.takeBytes()).root().as<StepTarget>();
    } catch (const json::DecodingError&) {
        refuse();
    }
}

// One shared text per distinct cursor identifier, shared by the parts of a
// file read side by side; runs of samples share the last one without a lock.
class CursorIDs {
public:
    struct Shared {
        std::mutex mutex;
        std::unordered_map<std::string, QString> ids;
    };

    explicit CursorIDs(Shared& shared)
        : shared_(shared)
    {
    }

    QString operator()(Value value)
    {
        // Compared as they stand in the text; identifiers with escapes go to the codec.
        std::string_view utf8 = value.raw_json_token();
        (void)got(value.get_raw_json_string());
        while (!utf8.empty() && utf8.back() != '"')
            utf8.remove_suffix(1);
        utf8 = utf8.substr(1, utf8.size() - 2);
        for (const char c : utf8) {
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
                refuse();
        }
        return (*this)(utf8);
    }

    // An identifier without escapes, as it stands in the text.
    QString operator()(std::string_view utf8)
    {
        if (utf8 == last_)
            return lastID_;
        {
            const std::lock_guard lock(shared_.mutex);
            auto found = shared_.ids.find(std::string(utf8));
            if (found == shared_.ids.end())
                found = shared_.ids.emplace(utf8, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))).first;
            lastID_ = found->second;
        }
        last_ = utf8;
        return lastID_;
    }

private:
    Shared& shared_;
    std::string last_;
    QString lastID_;
};

// Reads optional members: null counts as missing.
template <class T, class F> void setOptional(std::optional<T>& field, Value value, F read)
{
    if (!takeNull(value))
        field = read(value);
}

// Reads required members: null and absence go to the codec.
template <class T, class F> void setRequired(std::optional<T>& field, Value value, F read)
{
    if (takeNull(value))
        refuse();
    field = read(value);
}

template <class T> T present(const std::optional<T>& value)
{
    if (!value)
        refuse();
    return *value;
}

PointerSample pointerSample(Value value, int depth, CursorIDs& cursorIDs)
{
    std::optional<double> seconds, x, y;
    PointerSample sample;
    std::optional<bool> visible;
    members(value, depth, [&, seen = 0u](std::string_view key, Value member) mutable {
        const auto is = [&](std::string_view name, unsigned bit) { return key == name && once(seen, bit); };
        if (is("seconds", 1))
            setRequired(seconds, member, number);
        else if (is("x", 2))
            setRequired(x, member, number);
        else if (is("y", 4))
            setRequired(y, member, number);
        else if (is("visible", 8))
            setOptional(visible, member, boolean);
        else if (is("cursorID", 16))
            setOptional(sample.cursorID, member, [&](Value id) { return cursorIDs(id); });
        else if (is("interpolated", 32))
            setOptional(sample.interpolated, member, boolean);
        else
            skip(member, depth + 1);
    });
    sample.seconds = present(seconds);
    sample.x = present(x);
    sample.y = present(y);
    sample.visible = visible.value_or(true);
    return sample;
}

RecordedInputEvent inputEvent(Value value, int depth)
{
    RecordedInputEvent event;
    std::optional<double> seconds;
    std::optional<RecordedInputEvent::Kind> kind;
    std::optional<uint64_t> modifiers;
    members(value, depth, [&, seen = 0u](std::string_view key, Value member) mutable {
        const auto is = [&](std::string_view name, unsigned bit) { return key == name && once(seen, bit); };
        if (is("seconds", 1))
            setRequired(seconds, member, number);
        else if (is("kind", 2))
            setRequired(kind, member, enumeration<RecordedInputEvent::Kind>);
        else if (is("code", 4))
            setOptional(event.code, member, integer);
        else if (is("modifiers", 8))
            setRequired(modifiers, member, unsignedInteger);
        else if (is("x", 16))
            setOptional(event.x, member, number);
        else if (is("y", 32))
            setOptional(event.y, member, number);
        else if (is("scrollX", 64))
            setOptional(event.scrollX, member, number);
        else if (is("scrollY", 128))
            setOptional(event.scrollY, member, number);
        else if (is("layoutID", 256))
            setOptional(event.layoutID, member, string);
        else if (is("id", 512))
            setOptional(event.id, member, uuid);
        else if (is("clickCount", 1024))
            setOptional(event.clickCount, member, integer);
        else if (is("stepTarget", 2048))
            setOptional(event.stepTarget, member, [&](Value target) { return stepTarget(target, depth + 1); });
        else if (is("stepSuppressed", 4096))
            setOptional(event.stepSuppressed, member, boolean);
        else if (is("stepMayDecodeText", 8192))
            setOptional(event.stepMayDecodeText, member, boolean);
        else
            skip(member, depth + 1);
    });
    event.seconds = present(seconds);
    event.kind = present(kind);
    event.modifiers = present(modifiers);
    return event;
}

TypingFocus typingFocus(Value value, int depth)
{
    TypingFocus focus;
    std::optional<double> seconds, x, y, width;
    members(value, depth, [&, seen = 0u](std::string_view key, Value member) mutable {
        const auto is = [&](std::string_view name, unsigned bit) { return key == name && once(seen, bit); };
        if (is("seconds", 1))
            setRequired(seconds, member, number);
        else if (is("x", 2))
            setRequired(x, member, number);
        else if (is("y", 4))
            setRequired(y, member, number);
        else if (is("width", 8))
            setRequired(width, member, number);
        else if (is("height", 16))
            setOptional(focus.height, member, number);
        else if (is("protected", 32))
            setOptional(focus.isProtected, member, boolean);
        else
            skip(member, depth + 1);
    });
    focus.seconds = present(seconds);
    focus.x = present(x);
    focus.y = present(y);
    focus.width = present(width);
    return focus;
}

CursorSprite cursorSprite(Value value, int depth)
{
    std::optional<double> width, height, hotX, hotY;
    members(value, depth, [&, seen = 0u](std::string_view key, Value member) mutable {
        const auto is = [&](std::string_view name, unsigned bit) { return key == name && once(seen, bit); };
        if (is("width", 1))
            setRequired(width, member, number);
        else if (is("height", 2))
            setRequired(height, member, number);
        else if (is("hotX", 4))
            setRequired(hotX, member, number);
        else if (is("hotY", 8))
            setRequired(hotY, member, number);
        else if (is("png", 16)) {
            // Images inside the file are rare: their Base64 is left to the codec.
            if (!takeNull(member))
                refuse();
        } else
            skip(member, depth + 1);
    });
    return {.png = std::nullopt, .width = present(width), .height = present(height), .hotX = present(hotX),
            .hotY = present(hotY)};
}

template <class T, class F> QList<T> list(Value value, int depth, F read)
{
    if (depth > maxDepth)
        refuse();
    ondemand::array array = got(value.get_array());
    QList<T> values;
    const auto count = static_cast<qsizetype>(got(array.count_elements()));
    values.reserve(count);
    preferHugePages(values.data(), static_cast<size_t>(count) * sizeof(T));
    for (auto element : array)
        values.append(read(got(std::move(element)), depth + 1));
    return values;
}

QList<PointerSample> pointerSamples(Value samples, CursorIDs& cursorIDs)
{
    return list<PointerSample>(samples, 2, [&](Value sample, int depth) { return pointerSample(sample, depth, cursorIDs); });
}

// `pointer` reads the value of the member "pointer".
InputRecording recording(Value root, const std::function<QList<PointerSample>(Value)>& pointerOf)
{
    InputRecording recording;
    std::optional<int64_t> schemaVersion;
    std::optional<QList<PointerSample>> pointer;
    std::optional<QList<RecordedInputEvent>> events;
    std::optional<QMap<QString, CursorSprite>> cursors;
    members(root, 1, [&, seen = 0u](std::string_view key, Value member) mutable {
        const auto is = [&](std::string_view name, unsigned bit) { return key == name && once(seen, bit); };
        if (is("schemaVersion", 1))
            setRequired(schemaVersion, member, integer);
        else if (is("recordsSteps", 2))
            setOptional(recording.recordsSteps, member, boolean);
        else if (is("stepTypedText", 4))
            setOptional(recording.stepTypedText, member, boolean);
        else if (is("keyboardMode", 8))
            setOptional(recording.keyboardMode, member, enumeration<KeyboardRecordingMode>);
        else if (is("focusSamples", 16))
            setOptional(recording.focusSamples, member, [](Value focus) { return list<TypingFocus>(focus, 2, typingFocus); });
        else if (is("keyboardPermission", 32))
            setOptional(recording.keyboardPermission, member, boolean);
        else if (is("focusPermission", 64))
            setOptional(recording.focusPermission, member, boolean);
        else if (is("pointer", 128))
            setRequired(pointer, member, pointerOf);
        else if (is("events", 256))
            setRequired(events, member, [](Value list_) { return list<RecordedInputEvent>(list_, 2, inputEvent); });
        else if (is("cursors", 512))
            setRequired(cursors, member, [](Value sprites) {
                QMap<QString, CursorSprite> read;
                members(sprites, 2, [&](std::string_view id, Value sprite) {
                    read.insert(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())), cursorSprite(sprite, 3));
                });
                return read;
            });
        else
            skip(member, 2);
    });
    recording.schemaVersion = present(schemaVersion);
    recording.pointer = present(pointer);
    recording.events = present(events);
    recording.cursors = present(cursors);
    return recording;
}

// The one value of `json`, `size` bytes with room for the parser's padding behind them.
template <class F> auto readDocument(ondemand::parser& parser, const char* json, size_t size, size_t room, F read)
{
    ondemand::document document = got(parser.iterate(json, size, room));
    auto value = read(got(document.get_value()));
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        refuse(); // more after the value
    return value;
}

InputRecording readWhole(const QByteArray& json)
{
    ondemand::parser parser;
    CursorIDs::Shared shared;
    CursorIDs cursorIDs(shared);
    const auto read = [&](Value root) {
        return recording(root, [&](Value samples) { return pointerSamples(samples, cursorIDs); });
    };
    // The bytes are read in place when their buffer has room for the parser's padding.
    const auto size = static_cast<size_t>(json.size());
    const auto room = static_cast<size_t>(json.capacity());
    if (room >= size + simdjson::SIMDJSON_PADDING)
        return readDocument(parser, json.constData(), size, room, read);
    const simdjson::padded_string copy(json.constData(), size);
    return readDocument(parser, copy.data(), size, copy.size() + simdjson::SIMDJSON_PADDING, read);
}

// The pointer samples are nearly all of a long recording: their list is cut
// between samples into parts read side by side, and the rest of the text is
// read with the list left empty. Valid elements joined by commas make a valid
// list, so reading every part and the rest in full checks the whole text.
struct PointerParts {
    size_t open = 0;  // the list's "["
    size_t close = 0; // its "]"
    std::vector<std::string_view> parts;
};

// Where `text` stands last in `json`, looked for from the end by its first
// character, which is rare in the events behind the samples.
size_t lastOf(std::string_view json, std::string_view text)
{
    for (size_t end = json.size();;) {
        const void* found = ::memrchr(json.data(), text.front(), end);
        if (!found)
            return std::string_view::npos;
        end = static_cast<size_t>(static_cast<const char*>(found) - json.data());
        if (json.substr(end).starts_with(text))
            return end;
    }
}

// Where the writer's layout puts the list: right after its key, right before
// the events. Anything else is read whole; a wrong guess fails to read.
std::optional<PointerParts> pointerParts(std::string_view json, size_t partBytes)
{
    constexpr std::string_view opening = R"("pointer":[)";
    constexpr std::string_view closing = R"(],"events":[)";
    constexpr std::string_view between = "},{";
    const size_t key = json.find(opening);
    const size_t close = lastOf(json, closing);
    if (key == std::string_view::npos || close == std::string_view::npos || close < key + opening.size())
        return std::nullopt;
    PointerParts split{.open = key + opening.size() - 1, .close = close, .parts = {}};
    size_t begin = split.open + 1;
    while (close - begin > partBytes) {
        const size_t cut = json.find(between, begin + partBytes);
        if (cut >= close)
            break;
        split.parts.push_back(json.substr(begin, cut + 1 - begin));
        begin = cut + 2;
    }
    if (split.parts.empty())
        return std::nullopt;
    split.parts.push_back(json.substr(begin, close - begin));
    return split;
}

// Samples in a part as the writer lays them out: one object each, joined by
// "},{". A sample holding that text itself makes the guess too high, and its
// part then refuses to read.
size_t guessedSamples(std::string_view part)
{
    constexpr std::string_view between = "},{";
    size_t count = part.empty() ? 0 : 1;
    for (size_t at = part.find(between); at != std::string_view::npos; at = part.find(between, at + 3))
        ++count;
    return count;
}

InputRecording readInParts(std::string_view json, const PointerParts& split)
{
    // The rest: the text before and after the list's elements. Its buffer,
    // like each thread's parser and part below, is kept for the next load:
    // fresh memory costs more to fill than the reading does.
    thread_local std::string keptRest;
    std::string& rest = keptRest; // the other threads read the caller's
    rest.clear();
    rest.reserve(json.size() - (split.close - split.open) + 1 + simdjson::SIMDJSON_PADDING);
    rest.append(json.substr(0, split.open + 1)).append(json.substr(split.close));
    const size_t restSize = rest.size();
    rest.append(simdjson::SIMDJSON_PADDING, ' ');

    // The rest, the events above all, is read on a thread of its own while
    // the samples are counted, placed and read.
    InputRecording read;
    std::exception_ptr restError;
    QFuture<void> restRead = startInBackground([&] {
        thread_local ondemand::parser parser;
        try {
            read = readDocument(parser, rest.data(), restSize, rest.size(), [&](Value root) {
                return recording(root, [&](Value empty) {
                    // The list the rest holds must be the one that was cut out.
                    if (empty.raw_json_token().data() != rest.data() + split.open)
                        refuse();
                    elements(empty, 2, [](Value) { refuse(); });
                    return QList<PointerSample>();
                });
            });
        } catch (...) {
            restError = std::current_exception();
        }
    });
    // It reads this function's buffers: waited for however the samples end.
    const auto waitForRest = qScopeGuard([&] { restRead.waitForFinished(); });

    // Each part is read straight into its place in the one list of samples,
    // so the samples are never copied and their memory is one allocation.
    const int parts = static_cast<int>(split.parts.size());
    std::vector<size_t> firsts(split.parts.size() + 1, 0);
    parallelRows(parts, [&](int begin, int end) {
        for (int part = begin; part < end; ++part)
            firsts[static_cast<size_t>(part) + 1] = guessedSamples(split.parts[static_cast<size_t>(part)]);
    }, std::max(1, parts / parallelThreadCount()));
    for (size_t part = 1; part < firsts.size(); ++part)
        firsts[part] += firsts[part - 1];
    // One allocation for all samples. Each part's samples are made by the
    // thread that reads them: an hour's 30 MB of fresh memory are faulted in
    // among the reading, not by one thread or in a phase of their own.
    const auto count = static_cast<qsizetype>(firsts.back());
    QArrayDataPointer<PointerSample> list(QTypedArrayData<PointerSample>::allocate(count));
    if (count > 0 && !list.data())
        throw std::bad_alloc();
    PointerSample* const samples = list.data();
    preferHugePages(samples, static_cast<size_t>(count) * sizeof(PointerSample));
    std::vector<char> made(split.parts.size(), 0);
    // Until every part is read the list holds none: what was made is undone here.
    auto unmake = qScopeGuard([&] {
        for (size_t part = 0; part < made.size(); ++part) {
            if (made[part])
                std::destroy(samples + firsts[part], samples + firsts[part + 1]);
        }
    });

    CursorIDs::Shared shared;
    // Parts are taken one by one, so threads that got less time take more of them.
    parallelRows(parts, [&](int begin, int end) {
        thread_local ondemand::parser parser;
        thread_local std::string part;
        CursorIDs cursorIDs(shared);
        for (int index = begin; index < end; ++index) {
            PointerSample* const first = samples + firsts[static_cast<size_t>(index)];
            PointerSample* const stop = samples + firsts[static_cast<size_t>(index) + 1];
            std::uninitialized_value_construct(first, stop);
            made[static_cast<size_t>(index)] = 1;
            const std::string_view text = split.parts[static_cast<size_t>(index)];
            if (readWrittenSamples(text, first, stop, [&](std::string_view id) { return cursorIDs(id); }))
                continue;
            part.assign(1, '[').append(text).append(1, ']');
            const size_t size = part.size();
            part.append(simdjson::SIMDJSON_PADDING, ' ');
            readDocument(parser, part.data(), size, part.size(), [&](Value list) {
                PointerSample* next = first;
                elements(list, 2, [&](Value sample) {
                    if (next == stop)
                        refuse();
                    *next++ = pointerSample(sample, 3, cursorIDs);
                });
                if (next != stop)
                    refuse();
                return true;
            });
        }
    }, 1);
    restRead.waitForFinished();
    if (restError)
        std::rethrow_exception(restError);
    unmake.dismiss();
    list.size = count; // every sample now stands
    read.pointer = QList<PointerSample>(std::move(list));
    return read;
}

} // namespace

std::optional<InputRecording> InputRecording::readFast(const QByteArray& json, qsizetype partBytes)
{
    const std::string_view text(json.constData(), static_cast<size_t>(json.size()));
    if (const std::optional<PointerParts> split = pointerParts(text, static_cast<size_t>(partBytes))) {
        try {
            return readInParts(text, *split);
        } catch (const NotAccepted&) {
            // Perhaps cut where the guess was wrong: read whole.
        }
    }
    try {
        return readWhole(json);
    } catch (const NotAccepted&) {
        return std::nullopt;
    }
}

} // namespace vido
