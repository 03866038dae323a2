#include "base/JsonReader.h"

#include "base/JsonWriter.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <rapidjson/document.h>
#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace vido::json {

using RValue = rapidjson::Value;
using Kind = DecodingError::Kind;

struct Document::Impl {
    rapidjson::Document dom;
};

namespace {

const RValue& rv(const void* value) { return *static_cast<const RValue*>(value); }

// Rejects nesting deeper than maxDepth without recursion.
bool nestingWithin(const QByteArray& json, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Depth-first search for the path of `target` below `value`; only on failure.
bool findPath(const RValue& value, const RValue* target, QString& path)
{
    if (&value == target)
        return true;
    const qsizetype mark = path.size();
    if (value.IsObject()) {
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            if (mark > 0)
                path += QLatin1Char('.');
            path += QString::fromUtf8(it->name.GetString(), it->name.GetStringLength());
            if (findPath(it->value, target, path))
                return true;
            path.truncate(mark);
        }
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            path += QStringLiteral("[%1]").arg(i);
            if (findPath(value[i], target, path))
                return true;
            path.truncate(mark);
        }
    }
    return false;
}

void writeValue(Writer& writer, const RValue& value)
{
    switch (value.GetType()) {
    case rapidjson::kNullType:
        writer.null();
        break;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        writer.value(value.GetBool());
        break;
    case rapidjson::kStringType:
        writer.value(std::string_view(value.GetString(), value.GetStringLength()));
        break;
    case rapidjson::kNumberType:
        if (value.IsInt64())
            writer.value(static_cast<int64_t>(value.GetInt64()));
        else if (value.IsUint64())
            writer.value(static_cast<uint64_t>(value.GetUint64()));
        else
            writer.value(value.GetDouble());
        break;
    case rapidjson::kObjectType:
        writer.beginObject();
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            writer.key(std::string_view(it->name.GetString(), it->name.GetStringLength()));
            writeValue(writer, it->value);
        }
        writer.endObject();
        break;
    case rapidjson::kArrayType:
        writer.beginArray();
        for (const auto& element : value.GetArray())
            writeValue(writer, element);
        writer.endArray();
        break;
    }
}

QString tr(const char* text) { return QCoreApplication::translate("Json", text); }

QString parseProblem(rapidjson::ParseErrorCode code)
{
    switch (code) {
    case rapidjson::kParseErrorDocumentEmpty: return tr("Das Dokument ist leer.");
    case rapidjson::kParseErrorDocumentRootNotSingular: return tr("Nach dem Dokument folgt noch etwas.");
    case rapidjson::kParseErrorValueInvalid: return tr("Dort steht kein gültiger Wert.");
    case rapidjson::kParseErrorObjectMissName: return tr("Einem Eintrag fehlt sein Name.");
    case rapidjson::kParseErrorObjectMissColon: return tr("Nach einem Namen fehlt der Doppelpunkt.");
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        return tr("Es fehlt ein Komma oder eine schließende geschweifte Klammer.");
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        return tr("Es fehlt ein Komma oder eine schließende eckige Klammer.");
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
    case rapidjson::kParseErrorStringEscapeInvalid: return tr("Ein Text enthält eine ungültige Escape-Folge.");
    case rapidjson::kParseErrorStringMissQuotationMark:
        return tr("Einem Text fehlt das schließende Anführungszeichen.");
    case rapidjson::kParseErrorStringInvalidEncoding: return tr("Ein Text ist kein gültiges UTF-8.");
    case rapidjson::kParseErrorNumberTooBig: return tr("Eine Zahl ist zu groß.");
    case rapidjson::kParseErrorNumberMissFraction: return tr("Einer Zahl fehlen die Nachkommastellen.");
    case rapidjson::kParseErrorNumberMissExponent: return tr("Einer Zahl fehlt der Exponent.");
    default: return tr("Der Aufbau ist fehlerhaft.");
    }
}

// Hands the parser's events to the document, numbers converted by
// std::from_chars: rapidjson's own exact conversion reads outside its tables
// for some tiny numbers ("0.05400000005002e-335"). Integers written without
// fraction or exponent stay integers; a number beyond a double's range ends
// the parse.
struct ExactNumbers {
    rapidjson::Document& dom;

    bool Null() { return dom.Null(); }
    bool Bool(bool b) { return dom.Bool(b); }
    bool Int(int i) { return dom.Int(i); }
    bool Uint(unsigned u) { return dom.Uint(u); }
    bool Int64(int64_t i) { return dom.Int64(i); }
    bool Uint64(uint64_t u) { return dom.Uint64(u); }
    bool Double(double d) { return dom.Double(d); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return dom.String(text, length, copy); }
    bool StartObject() { return dom.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return dom.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType count) { return dom.EndObject(count); }
    bool StartArray() { return dom.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return dom.EndArray(count); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const char* end = text + length;
        if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
            int64_t whole = 0;
            if (const auto [at, error] = std::from_chars(text, end, whole); error == std::errc() && at == end)
                return dom.Int64(whole);
            uint64_t unsignedWhole = 0;
            if (const auto [at, error] = std::from_chars(text, end, unsignedWhole); error == std::errc() && at == end)
                return dom.Uint64(unsignedWhole);
        }
        double number = 0;
        const auto [at, error] = std::from_chars(text, end, number);
        return error == std::errc() && at == end && dom.Double(number);
    }
};

} // namespace

// MARK: Document

Document::Document(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::parse(const QByteArray& json, int maxDepth, qsizetype maxBytes)
{
    if (json.size() > maxBytes)
        throw DecodingError(Kind::DataCorrupted, {}, tr("Die Daten sind zu groß."));
    if (!nestingWithin(json, maxDepth))
        throw DecodingError(Kind::DataCorrupted, {}, tr("Die Daten sind zu tief verschachtelt."));
    auto impl = std::make_unique<Impl>();
    rapidjson::ParseResult result;
    const auto parseInto = [&](rapidjson::Document& dom) {
        rapidjson::MemoryStream stream(json.constData(), static_cast<size_t>(json.size()));
        ExactNumbers handler{dom};
        result = rapidjson::Reader().Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(
            stream, handler);
        return !result.IsError();
    };
    impl->dom.Populate(parseInto);
    if (result.IsError()) {
        throw DecodingError(Kind::DataCorrupted, {},
                            tr("Kein gültiges JSON (Zeichen %1: %2).")
                                .arg(result.Offset())
                                .arg(parseProblem(result.Code())));
    }
    return Document(std::move(impl));
}

Node Document::root() const { return Node(&impl_->dom, this); }

// MARK: Node

QString Node::path() const
{
    QString path;
    findPath(document_->impl_->dom, &rv(value_), path);
    return path;
}

void Node::fail(DecodingError::Kind kind, const QString& detail) const
{
    throw DecodingError(kind, path(), detail);
}

void Node::failMember(DecodingError::Kind kind, std::string_view key) const
{
    QString path = this->path();
    if (!path.isEmpty())
        path += QLatin1Char('.');
    path += QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    throw DecodingError(kind, path);
}

bool Node::isNull() const { return rv(value_).IsNull(); }
bool Node::isObject() const { return rv(value_).IsObject(); }
bool Node::isArray() const { return rv(value_).IsArray(); }
bool Node::isString() const { return rv(value_).IsString(); }
bool Node::isBool() const { return rv(value_).IsBool(); }
bool Node::isNumber() const { return rv(value_).IsNumber(); }
std::optional<int64_t> Node::integerLiteral() const
{
    const RValue& v = rv(value_);
    return v.IsInt64() ? std::optional(static_cast<int64_t>(v.GetInt64())) : std::nullopt;
}

double Node::toDouble() const
{
    const RValue& v = rv(value_);
    if (!v.IsNumber())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    return v.GetDouble();
}

float Node::toFloat() const
{
    const double d = toDouble();
    // Halfway between the largest float and the next power of two: beyond it
    // the value no longer rounds to a finite float.
    if (std::abs(d) >= 3.4028235677973366e38)
        fail(Kind::DataCorrupted, tr("Die Zahl passt nicht in den Wertebereich."));
    return static_cast<float>(d);
}

int64_t Node::toInt64() const
{
    const RValue& v = rv(value_);
    if (v.IsInt64())
        return v.GetInt64();
    const double d = toDouble();
    // 2^63 itself is out of range; every double below it converts exactly.
    if (d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        fail(Kind::DataCorrupted, tr("Die Zahl ist keine ganze Zahl im Wertebereich."));
    return static_cast<int64_t>(d);
}

uint64_t Node::toUint64() const
{
    const RValue& v = rv(value_);
    if (v.IsUint64())
        return v.GetUint64();
    const double d = toDouble();
    // 2^64 itself is out of range; every double below it converts exactly.
    if (d != std::trunc(d) || d < 0 || d >= 18446744073709551616.0)
        fail(Kind::DataCorrupted, tr("Die Zahl ist keine ganze Zahl im Wertebereich."));
    return static_cast<uint64_t>(d);
}

int Node::toInt() const
{
    const int64_t value = toInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(Kind::DataCorrupted, tr("Die Zahl ist keine ganze Zahl im Wertebereich."));
    return static_cast<int>(value);
}

bool Node::toBool() const
{
    const RValue& v = rv(value_);
    if (!v.IsBool())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    return v.GetBool();
}

std::string_view Node::toUtf8() const
{
    const RValue& v = rv(value_);
    if (!v.IsString())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    return {v.GetString(), v.GetStringLength()};
}

QString Node::toString() const
{
    const std::string_view utf8 = toUtf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Node Node::operator[](std::string_view key) const
{
    const RValue& v = rv(value_);
    if (!v.IsObject())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    const auto it = v.FindMember(RValue(rapidjson::StringRef(key.data(), key.size())));
    if (it == v.MemberEnd())
        failMember(Kind::KeyNotFound, key);
    if (it->value.IsNull())
        failMember(Kind::ValueNotFound, key);
    return Node(&it->value, document_);
}

std::optional<Node> Node::find(std::string_view key) const
{
    const RValue& v = rv(value_);
    if (!v.IsObject())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    const auto it = v.FindMember(RValue(rapidjson::StringRef(key.data(), key.size())));
    if (it == v.MemberEnd() || it->value.IsNull())
        return std::nullopt;
    return Node(&it->value, document_);
}

bool Node::contains(std::string_view key) const { return find(key).has_value(); }

std::vector<std::pair<std::string_view, Node>> Node::members() const
{
    const RValue& v = rv(value_);
    if (!v.IsObject())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    std::vector<std::pair<std::string_view, Node>> result;
    result.reserve(v.MemberCount());
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
        result.emplace_back(std::string_view(it->name.GetString(), it->name.GetStringLength()),
                            Node(&it->value, document_));
    return result;
}

qsizetype Node::size() const
{
    const RValue& v = rv(value_);
    if (!v.IsArray())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    return v.Size();
}

Node Node::at(qsizetype index) const
{
    const RValue& v = rv(value_);
    if (!v.IsArray())
        fail(v.IsNull() ? Kind::ValueNotFound : Kind::TypeMismatch);
    if (index < 0 || index >= static_cast<qsizetype>(v.Size()))
        fail(Kind::ValueNotFound, tr("Element %1 fehlt.").arg(index));
    return Node(&v[static_cast<rapidjson::SizeType>(index)], document_);
}

QByteArray Node::toJson() const
{
    Writer writer;
    writeValue(writer, rv(value_));
    return writer.takeBytes();
}

} // namespace vido::json
