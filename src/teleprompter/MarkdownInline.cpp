#include "teleprompter/MarkdownInline.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <map>
#include <tuple>

namespace vido::MarkdownInline {

namespace {

bool isAsciiPunctuation(char32_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

bool isPunctuation(char32_t c)
{
    if (isAsciiPunctuation(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

// Start and end of text count as white space.
bool isWhitespace(char32_t c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == '\f' || QChar::category(c) == QChar::Separator_Space;
}

struct Node {
    QString text;
    // Emphasis delimiter run: its character, what is left of it, how long it was.
    char16_t delimiter = 0;
    int count = 0;
    int original = 0;
    bool canOpen = false;
    bool canClose = false;
    // A bracket's own node: later text never joins it.
    bool bracket = false;
};

struct Bracket {
    qsizetype node;
    bool image;
    bool active = true;
};

class Parser {
public:
    explicit Parser(const QString& source)
        : s_(source)
    {
    }

    QString run()
    {
        while (at_ < s_.size()) {
            const QChar c = s_[at_];
            switch (c.unicode()) {
            case '\\':
                escape();
                break;
            case '`':
                codeSpan();
                break;
            case '&':
                entity();
                break;
            case '<':
                autolink();
                break;
            case '*':
            case '_':
                delimiterRun();
                break;
            case '[':
                openBracket(false, 1);
                break;
            case '!':
                if (at_ + 1 < s_.size() && s_[at_ + 1] == u'[')
                    openBracket(true, 2);
                else
                    literal(1);
                break;
            case ']':
                closeBracket();
                break;
            default:
                literal(1);
            }
        }
        processEmphasis(0);
        QString out;
        for (const Node& node : nodes_)
            out += node.delimiter ? QString(node.count, QChar(node.delimiter)) : node.text;
        return out;
    }

private:
    void text(const QString& t)
    {
        if (nodes_.isEmpty() || nodes_.last().delimiter || nodes_.last().bracket)
            nodes_.append(Node{.text = t});
        else
            nodes_.last().text += t;
    }

    void literal(qsizetype length)
    {
        text(s_.mid(at_, length));
        at_ += length;
    }

    char32_t codePointBefore(qsizetype i) const
    {
        if (i <= 0)
            return 0;
        if (i >= 2 && s_[i - 1].isLowSurrogate() && s_[i - 2].isHighSurrogate())
            return QChar::surrogateToUcs4(s_[i - 2], s_[i - 1]);
        return s_[i - 1].unicode();
    }

    char32_t codePointAt(qsizetype i) const
    {
        if (i >= s_.size())
            return 0;
        if (i + 1 < s_.size() && s_[i].isHighSurrogate() && s_[i + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(s_[i], s_[i + 1]);
        return s_[i].unicode();
    }

    void escape()
    {
        if (at_ + 1 < s_.size() && isAsciiPunctuation(s_[at_ + 1].unicode())) {
            text(QString(s_[at_ + 1]));
            at_ += 2;
        } else if (at_ + 1 < s_.size() && s_[at_ + 1] == u'\n') {
            // A hard line break: the break stays, the backslash goes.
            ++at_;
        } else {
            literal(1);
        }
    }

    void codeSpan()
    {
        qsizetype run = 0;
        while (at_ + run < s_.size() && s_[at_ + run] == u'`')
            ++run;
        for (qsizetype i = at_ + run; i < s_.size();) {
            if (s_[i] != u'`') {
                ++i;
                continue;
            }
            qsizetype closing = 0;
            while (i + closing < s_.size() && s_[i + closing] == u'`')
                ++closing;
            if (closing == run) {
                QString content = s_.mid(at_ + run, i - at_ - run);
                content.replace(u'\n', u' ');
                if (content.size() >= 2 && content.front() == u' ' && content.back() == u' '
                    && content.trimmed().size() > 0)
                    content = content.mid(1, content.size() - 2);
                text(content);
                at_ = i + closing;
                return;
            }
            i += closing;
        }
        literal(run);
    }

    void entity()
    {
        static const QHash<QString, QString> named{
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", QString(QChar(0xA0))},
            {"copy", "©"}, {"reg", "®"}, {"auml", "ä"}, {"ouml", "ö"}, {"uuml", "ü"}, {"Auml", "Ä"},
            {"Ouml", "Ö"}, {"Uuml", "Ü"}, {"szlig", "ß"}, {"euro", "€"}, {"hellip", "…"}, {"mdash", "—"},
            {"ndash", "–"}, {"laquo", "«"}, {"raquo", "»"}, {"bdquo", "„"}, {"ldquo", "“"}, {"rdquo", "”"},
        };
        const qsizetype end = s_.indexOf(u';', at_);
        if (end < 0 || end - at_ > 33) {
            literal(1);
            return;
        }
        const QString body = s_.mid(at_ + 1, end - at_ - 1);
        std::optional<QString> value;
        if (body.startsWith(u'#')) {
            const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
            const QString digits = body.mid(hex ? 2 : 1);
            bool ok = !digits.isEmpty() && digits.size() <= (hex ? 6 : 7);
            for (const QChar d : digits)
                ok = ok && (hex ? std::isxdigit(d.unicode()) : d.isDigit()) && d.unicode() < 0x80;
            if (ok) {
                uint code = digits.toUInt(&ok, hex ? 16 : 10);
                if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    code = 0xFFFD;
                const char32_t c = code;
                value = QString::fromUcs4(&c, 1);
            }
        } else if (const auto found = named.constFind(body); found != named.constEnd()) {
            value = *found;
        }
        if (!value) {
            literal(1);
            return;
        }
        text(*value);
        at_ = end + 1;
    }

    void autolink()
    {
        const qsizetype end = s_.indexOf(u'>', at_);
        if (end < 0) {
            literal(1);
            return;
        }
        const QString inner = s_.mid(at_ + 1, end - at_ - 1);
        const bool blank = std::any_of(inner.begin(), inner.end(), [](QChar c) { return c.isSpace() || c == u'<'; });
        const qsizetype colon = inner.indexOf(u':');
        bool uri = !blank && colon >= 2 && colon <= 32 && inner[0].isLetter() && inner[0].unicode() < 0x80;
        for (qsizetype i = 1; uri && i < colon; ++i)
            uri = inner[i].unicode() < 0x80 && (inner[i].isLetterOrNumber() || inner[i] == u'+' || inner[i] == u'.' || inner[i] == u'-');
        const bool email = !blank && !uri && inner.contains(u'@') && !inner.startsWith(u'@') && !inner.endsWith(u'@')
                           && !inner.contains(u'\\');
        if (!uri && !email) {
            literal(1);
            return;
        }
        text(inner);
        at_ = end + 1;
    }

    void delimiterRun()
    {
        const QChar c = s_[at_];
        qsizetype run = 0;
        while (at_ + run < s_.size() && s_[at_ + run] == c)
            ++run;
        const char32_t before = codePointBefore(at_);
        const char32_t after = codePointAt(at_ + run);
        const bool left = !isWhitespace(after) && (!isPunctuation(after) || isWhitespace(before) || isPunctuation(before));
        const bool right = !isWhitespace(before) && (!isPunctuation(before) || isWhitespace(after) || isPunctuation(after));
        Node node{.text = {}, .delimiter = c.unicode(), .count = int(run), .original = int(run)};
        if (c == u'*') {
            node.canOpen = left;
            node.canClose = right;
        } else {
            node.canOpen = left && (!right || isPunctuation(before));
            node.canClose = right && (!left || isPunctuation(after));
        }
        nodes_.append(node);
        at_ += run;
    }

    void openBracket(bool image, qsizetype length)
    {
        nodes_.append(Node{.text = s_.mid(at_, length), .bracket = true});
        brackets_.append(Bracket{nodes_.size() - 1, image});
        at_ += length;
    }

    // An inline link's tail "(destination "title")" from `from`; its end or none.
    std::optional<qsizetype> linkTail(qsizetype from) const
    {
        qsizetype i = from;
        if (i >= s_.size() || s_[i] != u'(')
            return std::nullopt;
        ++i;
        const auto skipSpace = [&] {
            while (i < s_.size() && (s_[i] == u' ' || s_[i] == u'\t' || s_[i] == u'\n'))
                ++i;
        };
        skipSpace();
        if (i < s_.size() && s_[i] == u'<') {
            ++i;
            while (i < s_.size() && s_[i] != u'>' && s_[i] != u'\n' && s_[i] != u'<')
                i += s_[i] == u'\\' ? 2 : 1;
            if (i >= s_.size() || s_[i] != u'>')
                return std::nullopt;
            ++i;
        } else {
            int depth = 0;
            while (i < s_.size() && !s_[i].isSpace() && s_[i].unicode() >= 0x20) {
                if (s_[i] == u'\\' && i + 1 < s_.size()) {
                    i += 2;
                    continue;
                }
                if (s_[i] == u'(')
                    ++depth;
                else if (s_[i] == u')' && depth-- == 0)
                    break;
                ++i;
            }
            if (depth > 0)
                return std::nullopt;
        }
        const qsizetype beforeSpace = i;
        skipSpace();
        if (i < s_.size() && i > beforeSpace && (s_[i] == u'"' || s_[i] == u'\'' || s_[i] == u'(')) {
            const QChar close = s_[i] == u'(' ? u')' : s_[i];
            ++i;
            while (i < s_.size() && s_[i] != close)
                i += s_[i] == u'\\' ? 2 : 1;
            if (i >= s_.size())
                return std::nullopt;
            ++i;
            skipSpace();
        }
        if (i >= s_.size() || s_[i] != u')')
            return std::nullopt;
        return i + 1;
    }

    void closeBracket()
    {
        if (brackets_.isEmpty()) {
            literal(1);
            return;
        }
        const Bracket opener = brackets_.last();
        const auto tail = opener.active ? linkTail(at_ + 1) : std::nullopt;
        if (!tail) {
            brackets_.removeLast();
            literal(1);
            return;
        }
        processEmphasis(opener.node + 1);
        nodes_[opener.node].text.clear();
        brackets_.removeLast();
        if (!opener.image)
            for (Bracket& earlier : brackets_)
                if (!earlier.image)
                    earlier.active = false;
        at_ = *tail;
    }

    // CommonMark's emphasis pass over the delimiters from `bottom` on.
    void processEmphasis(qsizetype bottom)
    {
        std::map<std::tuple<char16_t, int, bool>, qsizetype> openersBottom;
        for (qsizetype closer = bottom; closer < nodes_.size(); ++closer) {
            Node& close = nodes_[closer];
            if (!close.delimiter || !close.canClose || close.count == 0)
                continue;
            const auto key = std::tuple(close.delimiter, close.original % 3, close.canOpen);
            const qsizetype floor = std::max(bottom, openersBottom.count(key) ? openersBottom[key] : bottom);
            qsizetype opener = closer - 1;
            for (; opener >= floor; --opener) {
                const Node& open = nodes_[opener];
                if (!open.delimiter || !open.canOpen || open.count == 0 || open.delimiter != close.delimiter)
                    continue;
                const bool oddMatch = (open.canClose || close.canOpen) && (open.original + close.original) % 3 == 0
                                      && !(open.original % 3 == 0 && close.original % 3 == 0);
                if (!oddMatch)
                    break;
            }
            if (opener < floor) {
                openersBottom[key] = closer;
                continue;
            }
            Node& open = nodes_[opener];
            const int used = open.count >= 2 && close.count >= 2 ? 2 : 1;
            open.count -= used;
            close.count -= used;
            for (qsizetype between = opener + 1; between < closer; ++between)
                if (nodes_[between].delimiter)
                    nodes_[between].canOpen = nodes_[between].canClose = false;
            if (close.count > 0)
                --closer; // the same closer again
        }
        for (qsizetype i = bottom; i < nodes_.size(); ++i)
            if (nodes_[i].delimiter)
                nodes_[i].canOpen = nodes_[i].canClose = false;
    }

    const QString& s_;
    qsizetype at_ = 0;
    QList<Node> nodes_;
    QList<Bracket> brackets_;
};

} // namespace

QString plainText(const QString& markdown)
{
    return Parser(markdown).run();
}

} // namespace vido::MarkdownInline
