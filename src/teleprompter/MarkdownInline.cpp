#include "teleprompter/MarkdownInline.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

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
                literal(plainRun());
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
        if (nodes_.empty() || nodes_.back().delimiter || nodes_.back().bracket)
            nodes_.push_back(Node{.text = t});
        else
            nodes_.back().text += t;
    }

    // The characters from here up to the next one with a meaning.
    qsizetype plainRun() const
    {
        qsizetype end = at_ + 1;
        while (end < s_.size() && !QStringView(u"\\`&<*_[!]").contains(s_[end]))
            ++end;
        return end - at_;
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
        // The closer: the next run of backticks just as long.
        const auto& runs = backtickRuns();
        const auto same = runs.constFind(run);
        const auto closer = same == runs.constEnd() ? std::vector<qsizetype>::const_iterator()
                                                    : std::lower_bound(same->begin(), same->end(), at_ + run);
        if (same == runs.constEnd() || closer == same->end()) {
            literal(run);
            return;
        }
        const qsizetype i = *closer;
        QString content = s_.mid(at_ + run, i - at_ - run);
        content.replace(u'\n', u' ');
        if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' && content.trimmed().size() > 0)
            content = content.mid(1, content.size() - 2);
        text(content);
        at_ = i + run;
    }

    // The starts of the text's backtick runs by their length, in order: a
    // text of many unclosed code spans is read in linear time.
    const QHash<qsizetype, std::vector<qsizetype>>& backtickRuns()
    {
        if (backtickRuns_)
            return *backtickRuns_;
        QHash<qsizetype, std::vector<qsizetype>> runs;
        for (qsizetype i = 0; i < s_.size();) {
            if (s_[i] != u'`') {
                ++i;
                continue;
            }
            qsizetype length = 0;
            while (i + length < s_.size() && s_[i + length] == u'`')
                ++length;
            runs[length].push_back(i);
            i += length;
        }
        backtickRuns_ = std::move(runs);
        return *backtickRuns_;
    }

    void entity()
    {
        static const QHash<QString, QString> named{
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", QString(QChar(0xA0))},
            {"copy", "©"}, {"reg", "®"}, {"auml", "ä"}, {"ouml", "ö"}, {"uuml", "ü"}, {"Auml", "Ä"},
            {"Ouml", "Ö"}, {"Uuml", "Ü"}, {"szlig", "ß"}, {"euro", "€"}, {"hellip", "…"}, {"mdash", "—"},
            {"ndash", "–"}, {"laquo", "«"}, {"raquo", "»"}, {"bdquo", "„"}, {"ldquo", "“"}, {"rdquo", "”"},
        };
        // No entity is longer: the search for its end stops there.
        qsizetype end = QStringView(s_).mid(at_, 34).indexOf(u';');
        if (end < 0) {
            literal(1);
            return;
        }
        end += at_;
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
        // Space or a second '<' ends the search: an autolink holds neither.
        qsizetype end = at_ + 1;
        while (end < s_.size() && s_[end] != u'>' && !s_[end].isSpace() && s_[end] != u'<')
            ++end;
        if (end >= s_.size() || s_[end] != u'>') {
            literal(1);
            return;
        }
        const QString inner = s_.mid(at_ + 1, end - at_ - 1);
        const qsizetype colon = inner.indexOf(u':');
        bool uri = colon >= 2 && colon <= 32 && inner[0].isLetter() && inner[0].unicode() < 0x80;
        for (qsizetype i = 1; uri && i < colon; ++i)
            uri = inner[i].unicode() < 0x80 && (inner[i].isLetterOrNumber() || inner[i] == u'+' || inner[i] == u'.' || inner[i] == u'-');
        const bool email = !uri && inner.contains(u'@') && !inner.startsWith(u'@') && !inner.endsWith(u'@')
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
        nodes_.push_back(node);
        if (node.canOpen || node.canClose)
            delimiters_.push_back(qsizetype(nodes_.size()) - 1);
        at_ += run;
    }

    void openBracket(bool image, qsizetype length)
    {
        nodes_.push_back(Node{.text = s_.mid(at_, length), .bracket = true});
        brackets_.append(Bracket{qsizetype(nodes_.size()) - 1, image});
        at_ += length;
    }

    // An inline link's tail "(destination "title")" from `from`; its end or none.
    std::optional<qsizetype> linkTail(qsizetype from)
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
            // Ends at the next '<', '>' or line end: never beyond the next tail's start.
            ++i;
            while (i < s_.size() && s_[i] != u'>' && s_[i] != u'\n' && s_[i] != u'<')
                i += s_[i] == u'\\' ? 2 : 1;
            if (i >= s_.size() || s_[i] != u'>')
                return std::nullopt;
            ++i;
        } else {
            const Reach& reach = this->reach();
            const qsizetype close = reach.balancedClose[i];
            const qsizetype blank = reach.blank[i];
            if (blank < close && reach.depth[blank] > reach.depth[i])
                return std::nullopt; // a parenthesis left open
            i = std::min(close, blank);
        }
        const qsizetype beforeSpace = i;
        skipSpace();
        if (i < s_.size() && i > beforeSpace && (s_[i] == u'"' || s_[i] == u'\'' || s_[i] == u'(')) {
            const char16_t close = s_[i] == u'(' ? u')' : s_[i].unicode();
            const Reach& reach = this->reach();
            i = (close == u'"' ? reach.quote : close == u'\'' ? reach.apostrophe : reach.paren)[i + 1];
            if (i >= s_.size())
                return std::nullopt;
            ++i;
            skipSpace();
        }
        if (i >= s_.size() || s_[i] != u')')
            return std::nullopt;
        return i + 1;
    }

    // Where the scans of link tails end, from every place of the text, so
    // that a text of many unfinished links is read in linear time. A
    // backslash hides the character after it; a tail starts after '(' or
    // space, never inside such a pair.
    struct Reach {
        std::vector<int> depth; // open parentheses before each place
        std::vector<int> balancedClose; // the first ')' back at the place's depth
        std::vector<int> blank; // the first space or control character
        std::vector<int> quote, apostrophe, paren; // the first '"', '\'' and ')'
    };

    const Reach& reach()
    {
        if (reach_)
            return *reach_;
        const auto n = int(s_.size());
        Reach r;
        std::vector<bool> hidden(size_t(n) + 1, false);
        r.depth.assign(size_t(n) + 1, 0);
        for (int k = 0; k < n; ++k) {
            const QChar c = s_[k];
            int change = 0;
            if (!hidden[k]) {
                if (c == u'\\' && k + 1 < n)
                    hidden[k + 1] = true;
                change = c == u'(' ? 1 : c == u')' ? -1 : 0;
            }
            r.depth[k + 1] = r.depth[k] + change;
        }
        for (auto* next : {&r.balancedClose, &r.blank, &r.quote, &r.apostrophe, &r.paren})
            next->assign(size_t(n) + 1, n);
        QHash<int, int> closeAtDepth;
        for (int k = n - 1; k >= 0; --k) {
            const QChar c = s_[k];
            const bool shown = !hidden[k];
            if (shown && c == u')')
                closeAtDepth.insert(r.depth[k], k);
            r.balancedClose[k] = closeAtDepth.value(r.depth[k], n);
            r.blank[k] = shown && (c.isSpace() || c.unicode() < 0x20) ? k : r.blank[k + 1];
            r.quote[k] = shown && c == u'"' ? k : r.quote[k + 1];
            r.apostrophe[k] = shown && c == u'\'' ? k : r.apostrophe[k + 1];
            r.paren[k] = shown && c == u')' ? k : r.paren[k + 1];
        }
        reach_ = std::move(r);
        return *reach_;
    }

    void closeBracket()
    {
        if (brackets_.isEmpty()) {
            literal(1);
            return;
        }
        const Bracket opener = brackets_.last();
        const bool active = opener.image || brackets_.size() > inactiveBelow_;
        const auto tail = active ? linkTail(at_ + 1) : std::nullopt;
        brackets_.removeLast();
        inactiveBelow_ = std::min(inactiveBelow_, brackets_.size());
        if (!tail) {
            literal(1);
            return;
        }
        processEmphasis(opener.node + 1);
        nodes_[opener.node].text.clear();
        // No link inside a link: every link bracket still open is inactive now.
        if (!opener.image)
            inactiveBelow_ = brackets_.size();
        at_ = *tail;
    }

    // CommonMark's emphasis pass over the delimiters from node `bottom` on.
    // Matched, spent and passed delimiters leave the list, so each is looked
    // at a bounded number of times; afterwards none of them is left.
    void processEmphasis(qsizetype bottom)
    {
        const auto first = std::lower_bound(delimiters_.begin(), delimiters_.end(), bottom);
        const std::vector<qsizetype> list(first, delimiters_.end());
        delimiters_.erase(first, delimiters_.end());
        const auto count = qsizetype(list.size());
        std::vector<qsizetype> previous(list.size()), next(list.size());
        for (qsizetype i = 0; i < count; ++i) {
            previous[i] = i - 1;
            next[i] = i + 1;
        }
        const auto unlink = [&](qsizetype i) {
            if (previous[i] >= 0)
                next[previous[i]] = next[i];
            if (next[i] < count)
                previous[next[i]] = previous[i];
        };
        std::map<std::tuple<char16_t, int, bool>, qsizetype> openersBottom;
        for (qsizetype closer = 0; closer < count;) {
            Node& close = nodes_[list[closer]];
            if (!close.canClose || close.count == 0) {
                closer = next[closer];
                continue;
            }
            const auto key = std::tuple(close.delimiter, close.original % 3, close.canOpen);
            const auto floorAt = openersBottom.find(key);
            const qsizetype floor = floorAt == openersBottom.end() ? 0 : floorAt->second;
            qsizetype opener = previous[closer];
            for (; opener >= floor; opener = previous[opener]) {
                const Node& open = nodes_[list[opener]];
                if (!open.canOpen || open.count == 0 || open.delimiter != close.delimiter)
                    continue;
                const bool oddMatch = (open.canClose || close.canOpen) && (open.original + close.original) % 3 == 0
                                      && !(open.original % 3 == 0 && close.original % 3 == 0);
                if (!oddMatch)
                    break;
            }
            if (opener < floor) {
                openersBottom[key] = closer;
                const qsizetype after = next[closer];
                if (!close.canOpen)
                    unlink(closer);
                closer = after;
                continue;
            }
            Node& open = nodes_[list[opener]];
            const int used = open.count >= 2 && close.count >= 2 ? 2 : 1;
            open.count -= used;
            close.count -= used;
            // The delimiters between can no longer open or close anything.
            next[opener] = closer;
            previous[closer] = opener;
            if (open.count == 0)
                unlink(opener);
            if (close.count == 0) {
                const qsizetype after = next[closer];
                unlink(closer);
                closer = after;
            }
        }
    }

    const QString& s_;
    qsizetype at_ = 0;
    std::vector<Node> nodes_;
    QList<Bracket> brackets_;
    qsizetype inactiveBelow_ = 0; // link brackets below this index of `brackets_` are inactive
    std::vector<qsizetype> delimiters_; // nodes of emphasis delimiters not yet passed, in order
    std::optional<QHash<qsizetype, std::vector<qsizetype>>> backtickRuns_;
    std::optional<Reach> reach_;
};

} // namespace

QString plainText(const QString& markdown)
{
    return Parser(markdown).run();
}

} // namespace vido::MarkdownInline
