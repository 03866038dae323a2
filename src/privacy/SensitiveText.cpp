#include "privacy/SensitiveText.h"

#include "base/Graphemes.h"
#include "privacy/LookAlikes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace vido {

namespace {

constexpr qsizetype examinedCharacters = 512;
constexpr qsizetype ruleLimit = 64;
constexpr qsizetype ruleLength = 256;
// ICU's own units (about a millisecond each): a pattern that backtracks
// without end simply matches nothing.
constexpr int32_t matchTimeLimit = 200;
constexpr int32_t matchStackLimit = 1 << 20;

icu::UnicodeString aliasOf(const QString& text)
{
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

std::unique_ptr<icu::RegexPattern> compile(const QString& pattern, uint32_t flags)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(aliasOf(pattern), flags, parse, status));
    if (U_FAILURE(status))
        return nullptr;
    return compiled;
}

// Every match of `pattern` in `text`, in order, as (start, length) in UTF-16 units.
template <class Visit> void forEachMatch(const icu::RegexPattern& pattern, const icu::UnicodeString& text, Visit visit)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status))
        return;
    matcher->setTimeLimit(matchTimeLimit, status);
    matcher->setStackLimit(matchStackLimit, status);
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status))
            return;
        visit(qsizetype(start), qsizetype(end - start));
    }
}

const std::map<QString, int>& ibanLengths()
{
    static const std::map<QString, int> table = [] {
        const std::pair<int, const char*> rows[] = {
            {15, "NO"}, {16, "BE"}, {18, "DK FI FO GL NL"}, {19, "MK SI"}, {20, "AT BA EE KZ LT LU XK"},
            {21, "CH HR LI LV"}, {22, "BG BH CR DE GB GE IE ME RS VA"}, {23, "AE GI IL IQ OM TL"},
            {24, "AD CZ ES MD PK RO SA SE SK TN VG"}, {25, "PT ST"}, {26, "IS TR"}, {27, "FR GR IT MC MR SM"},
            {28, "AL AZ BY CY DO GT HU LB PL SV"}, {29, "BR EG PS QA UA"}, {30, "JO KW MU"}, {31, "MT SC"},
            {32, "LC"},
        };
        std::map<QString, int> lengths;
        for (const auto& [length, codes] : rows) {
            for (const QString& code : QString::fromLatin1(codes).split(u' '))
                lengths[code] = length;
        }
        return lengths;
    }();
    return table;
}

QString compacted(const QString& text)
{
    QString out;
    for (const QChar c : text.toUpper()) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

// The length in UTF-16 units of the IBAN at the start of `match`, or none.
std::optional<qsizetype> ibanLength(const QString& match)
{
    const QString compact = compacted(match);
    const auto found = ibanLengths().find(compact.left(2));
    if (found == ibanLengths().end() || compact.size() < found->second)
        return std::nullopt;
    const int wanted = found->second;
    // Skips exactly what compacting removed, so any space between groups is fine.
    qsizetype units = 0;
    int kept = 0;
    while (kept < wanted) {
        if (units >= match.size())
            return std::nullopt;
        if (!match[units].isSpace())
            ++kept;
        ++units;
    }
    if (units < match.size()) {
        const char16_t next = match[units].unicode();
        if ((next >= u'0' && next <= u'9') || (next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z'))
            return std::nullopt;
    }
    if (!SensitiveText::isValidIBAN(compact.left(wanted)))
        return std::nullopt;
    return units;
}

bool isSecretLink(const QString& match)
{
    static const QStringList secretNames = {
        u"token"_qs,       u"key"_qs,        u"secret"_qs,        u"access_token"_qs, u"api_key"_qs, u"apikey"_qs,
        u"client_secret"_qs, u"auth_token"_qs, u"refresh_token"_qs, u"signature"_qs,    u"sig"_qs,
    };
    const QUrl url(match, QUrl::StrictMode);
    if (!url.isValid() || !url.hasQuery())
        return false;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    return std::any_of(items.begin(), items.end(), [](const QPair<QString, QString>& item) {
        return !item.second.isEmpty() && secretNames.contains(item.first.toLower());
    });
}

// A link cut by the picture's edge, or read up to a smudge, ends in a sign
// no link holds ("…token=8f3kQ9zLx2Pm\" for a cut "V"): the link before it.
QString linkBeforeStraySign(const QString& match)
{
    static const QString signs = u"-._~:/?#[]@!$&'()*+,;=%"_qs;
    qsizetype length = 0;
    while (length < match.size() && match[length].unicode() < 0x80
           && (match[length].isLetterOrNumber() || signs.contains(match[length])))
        ++length;
    return match.left(length);
}

struct BuiltIn {
    SensitiveKind kind;
    std::unique_ptr<icu::RegexPattern> pattern;
};

const std::vector<BuiltIn>& builtInRules()
{
    static const std::vector<BuiltIn> rules = [] {
        const std::pair<SensitiveKind, QString> sources[] = {
            {SensitiveKind::secretURL, uR"((?i)https?://[^\s<>"']{3,2048})"_qs},
            {SensitiveKind::email, uR"((?i)\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,24}\b)"_qs},
            {SensitiveKind::iban, uR"((?i)\b[A-Z]{2}\s*[0-9]{2}(?:[ ]?[A-Z0-9]){11,30}\b)"_qs},
            {SensitiveKind::card, uR"((?<![\dA-Z])(?:\d[ -]?){12,18}\d(?![\dA-Z]))"_qs},
            // Published token forms: cloud access keys (long-term and
            // temporary), code-hosting tokens, fine-grained personal tokens,
            // team-chat tokens, and JSON Web Tokens (a header that opens an
            // object with a quoted name).
            {SensitiveKind::credential,
             uR"(\b(?:AKIA[A-Z0-9]{16}|ASIA[A-Z0-9]{16}|gh[pousr]_[A-Za-z0-9]{20,}|github_pat_[A-Za-z0-9_]{22,}|xox[baprs]-[A-Za-z0-9-]{10,}|eyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+)\b)"_qs},
        };
        std::vector<BuiltIn> compiled;
        for (const auto& [kind, source] : sources) {
            if (auto pattern = compile(source, 0))
                compiled.push_back({kind, std::move(pattern)});
        }
        return compiled;
    }();
    return rules;
}

const icu::RegexPattern* tokenCandidates()
{
    static const std::unique_ptr<icu::RegexPattern> pattern =
        compile(uR"((?<![A-Za-z0-9_])[A-Za-z0-9_+/-]{24,256}(?![A-Za-z0-9_]))"_qs, 0);
    return pattern.get();
}

QString phoneRegion()
{
    const QString code = QLocale::territoryToCode(QLocale().territory());
    return code.size() == 2 ? code : u"DE"_qs;
}

// Accepted ranges so far; a new one may not share a unit with any of them.
class Claims {
public:
    bool take(qsizetype start, qsizetype length)
    {
        if (length < 1)
            return false;
        for (const auto& [s, l] : taken_) {
            if (start < s + l && s < start + length)
                return false;
        }
        taken_.push_back({start, length});
        return true;
    }

private:
    std::vector<std::pair<qsizetype, qsizetype>> taken_;
};

} // namespace

struct SensitiveText::Rule {
    SensitiveKind kind;
    std::unique_ptr<icu::RegexPattern> pattern;
};

SensitiveText::RuleError::RuleError(int line)
    : Error(QCoreApplication::translate("SensitiveText", "Ungültiger regulärer Ausdruck in Zeile %1.").arg(line))
    , line_(line)
{
}

SensitiveText::SensitiveText(const QStringList& terms, const QStringList& patterns)
{
    for (const QString& entry : terms.mid(0, ruleLimit)) {
        QString term = entry;
        while (!term.isEmpty() && (term.front() == u' ' || term.front() == u'\t'))
            term.remove(0, 1);
        while (!term.isEmpty() && (term.back() == u' ' || term.back() == u'\t'))
            term.chop(1);
        if (term.isEmpty())
            continue;
        if (auto pattern = compile(LookAlikes::termPattern(firstGraphemes(term, ruleLength)), UREGEX_CASE_INSENSITIVE))
            custom_.push_back(std::make_shared<Rule>(Rule{SensitiveKind::term, std::move(pattern)}));
    }
    int line = 0;
    for (const QString& source : patterns.mid(0, ruleLimit)) {
        ++line;
        if (graphemeCount(source) > ruleLength)
            throw RuleError(line);
        auto pattern = compile(source, 0);
        if (!pattern)
            throw RuleError(line);
        if (auto tolerant = compile(LookAlikes::patternWithLookAlikes(source), 0))
            pattern = std::move(tolerant);
        custom_.push_back(std::make_shared<Rule>(Rule{SensitiveKind::pattern, std::move(pattern)}));
    }
}

SensitiveText::~SensitiveText() = default;
SensitiveText::SensitiveText(SensitiveText&&) noexcept = default;
SensitiveText& SensitiveText::operator=(SensitiveText&&) noexcept = default;

QList<SensitiveText::Hit> SensitiveText::hits(const QString& given) const
{
    const QString text = firstGraphemes(given, examinedCharacters);
    const icu::UnicodeString alias = aliasOf(text);
    QList<Hit> found;
    Claims claims;
    const auto accept = [&](SensitiveKind kind, qsizetype start, qsizetype length) {
        if (claims.take(start, length))
            found.append({kind, start, length});
    };

    // Digits read as letters: the kinds made of digits are looked for in
    // the text read as digits too, and checked on those digits.
    const QString reading = LookAlikes::digitReading(text);
    const bool misread = reading != text;
    const icu::UnicodeString readingAlias = aliasOf(reading);
    const auto rulePass = [&](SensitiveKind kind, const icu::RegexPattern& pattern, bool asDigits) {
        const QString& subject = asDigits ? reading : text;
        forEachMatch(pattern, asDigits ? readingAlias : alias, [&](qsizetype start, qsizetype length) {
            const QString match = subject.mid(start, length);
            switch (kind) {
            case SensitiveKind::iban:
                if (const auto units = ibanLength(match))
                    accept(kind, start, *units);
                return;
            case SensitiveKind::card:
                if (isCardNumber(match))
                    accept(kind, start, length);
                return;
            case SensitiveKind::secretURL:
                if (isSecretLink(match) || isSecretLink(linkBeforeStraySign(match)))
                    accept(kind, start, length);
                return;
            default: accept(kind, start, length);
            }
        });
    };
    const auto holdsDigits = [](SensitiveKind kind) {
        return kind == SensitiveKind::iban || kind == SensitiveKind::card || kind == SensitiveKind::pattern;
    };
    const auto passes = [&](SensitiveKind kind, const icu::RegexPattern& pattern) {
        rulePass(kind, pattern, false);
        if (misread && holdsDigits(kind))
            rulePass(kind, pattern, true);
    };
    for (const BuiltIn& rule : builtInRules())
        passes(rule.kind, *rule.pattern);
    for (const auto& rule : custom_)
        passes(rule->kind, *rule->pattern);

    // Phone numbers: the matcher works on UTF-8, our ranges are UTF-16.
    const QByteArray utf8 = text.toUtf8();
    std::vector<qsizetype> unitAtByte(size_t(utf8.size()) + 1, 0);
    {
        qsizetype byte = 0;
        for (qsizetype unit = 0; unit < text.size(); ++unit) {
            const char16_t c = text[unit].unicode();
            const int bytes = QChar::isHighSurrogate(c) ? 4 : QChar::isLowSurrogate(c) ? 0 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            for (int i = 0; i < bytes; ++i)
                unitAtByte[size_t(byte + i)] = unit;
            byte += bytes;
        }
        unitAtByte[size_t(utf8.size())] = text.size();
    }
    // The reading replaces ASCII by ASCII: its bytes stand where the text's do.
    const auto phonePass = [&](const QByteArray& subject) {
        using namespace i18n::phonenumbers;
        PhoneNumberMatcher phones(*PhoneNumberUtil::GetInstance(), subject.toStdString(), phoneRegion().toStdString(),
                                  PhoneNumberMatcher::VALID, 8);
        PhoneNumberMatch match;
        while (phones.HasNext() && phones.Next(&match)) {
            const QString number = QString::fromStdString(match.raw_string());
            const auto digits = std::count_if(number.begin(), number.end(), [](QChar c) { return c.isNumber(); });
            if (digits < 7 || digits > 15)
                continue;
            const qsizetype start = unitAtByte[size_t(match.start())];
            const qsizetype end = unitAtByte[size_t(match.start() + match.length())];
            accept(SensitiveKind::phone, start, end - start);
        }
    };
    phonePass(utf8);
    if (misread)
        phonePass(reading.toUtf8());

    if (const icu::RegexPattern* tokens = tokenCandidates()) {
        forEachMatch(*tokens, alias, [&](qsizetype start, qsizetype length) {
            if (looksLikeSecret(text.mid(start, length)))
                accept(SensitiveKind::credential, start, length);
        });
    }
    return found;
}

bool SensitiveText::isValidIBAN(const QString& text)
{
    const QByteArray bytes = compacted(text).toUtf8();
    if (bytes.size() <= 3)
        return false;
    const auto found = ibanLengths().find(QString::fromUtf8(bytes.left(2)));
    if (found == ibanLengths().end() || bytes.size() != found->second)
        return false;
    if (!std::isdigit(uchar(bytes[2])) || !std::isdigit(uchar(bytes[3])))
        return false;
    const QByteArray moved = bytes.mid(4) + bytes.left(4);
    int remainder = 0;
    for (const char c : moved) {
        if (c >= '0' && c <= '9')
            remainder = remainder * 10 + (c - '0');
        else if (c >= 'A' && c <= 'Z')
            remainder = remainder * 100 + (c - 'A' + 10);
        else
            return false;
        remainder %= 97;
    }
    return remainder == 1;
}

bool SensitiveText::isCardNumber(const QString& text)
{
    QByteArray digits = text.toUtf8();
    digits.removeIf([](char c) { return c == ' ' || c == '-'; });
    if (digits.size() < 13 || digits.size() > 19)
        return false;
    if (std::all_of(digits.begin(), digits.end(), [&](char c) { return c == digits[0]; }))
        return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int sum = 0;
    bool doubled = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int digit = *it - '0';
        if (doubled) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool SensitiveText::looksLikeSecret(const QString& text)
{
    bool digit = false, lower = false, upper = false, symbol = false;
    bool onlyHex = true;
    for (const QChar c : text) {
        digit = digit || c.isDigit();
        lower = lower || c.isLower();
        upper = upper || c.isUpper();
        symbol = symbol || c == u'_' || c == u'+' || c == u'/' || c == u'-';
        onlyHex = onlyHex && c.unicode() < 0x80 && std::isxdigit(c.unicode());
    }
    if (!lower && !upper)
        return false;
    if (!symbol && int(digit) + int(lower) + int(upper) == 1)
        return false;
    const double threshold = (!digit || onlyHex) ? 3.85 : 3.6;
    const QByteArray bytes = text.toUtf8();
    std::array<int, 256> counts{};
    for (const char c : bytes)
        ++counts[uchar(c)];
    double entropy = 0;
    for (const int count : counts) {
        if (count == 0)
            continue;
        const double p = double(count) / double(bytes.size());
        entropy -= p * std::log2(p);
    }
    return entropy >= threshold;
}

QStringList privacyRuleLines(const QString& text)
{
    static const QRegularExpression breaks(uR"(\r\n|[\n\v\f\r\x{0085}\x{2028}\x{2029}])"_qs);
    QStringList lines;
    for (const QString& part : text.split(breaks, Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

} // namespace vido
