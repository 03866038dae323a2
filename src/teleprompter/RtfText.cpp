#include "teleprompter/RtfText.h"

#include "base/Error.h"
#include "teleprompter/Windows1252.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QStringDecoder>

namespace vido::RtfText {

namespace {

constexpr int deepest = 256;

Error damaged()
{
    return Error(QCoreApplication::translate("ScriptImport", "Die RTF-Datei ist beschädigt."));
}

// Groups whose text is never shown.
const QSet<QByteArray>& skippedDestinations()
{
    static const QSet<QByteArray> names{
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "object", "fldinst", "themedata",
        "colorschememapping", "datastore", "latentstyles", "listtable", "listoverridetable", "rsidtbl",
        "generator", "xmlnstbl", "pgdsctbl", "filetbl", "revtbl", "operator", "author", "title", "subject",
        "keywords", "comment", "doccomm", "company", "nonshppict", "shppict", "blipuid", "bkmkstart", "bkmkend",
    };
    return names;
}

struct Group {
    bool skip = false;
    int unicodeSkip = 1;
};

class Reader {
public:
    explicit Reader(const QByteArray& rtf)
        : rtf_(rtf)
    {
    }

    QString read()
    {
        qsizetype start = 0;
        while (start < rtf_.size() && QByteArrayView(" \t\r\n").contains(rtf_[start]))
            ++start;
        if (!QByteArrayView(rtf_).sliced(start).startsWith("{\\rtf"))
            throw damaged();
        at_ = start;
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_++];
            if (c == '{') {
                if (groups_.size() >= deepest)
                    throw damaged();
                groups_.append(groups_.isEmpty() ? Group{} : groups_.last());
                firstInGroup_ = true;
                continue;
            }
            if (groups_.isEmpty())
                throw damaged();
            if (c == '}') {
                flushBytes();
                groups_.removeLast();
                if (groups_.isEmpty())
                    return text_;
                continue;
            }
            const bool first = std::exchange(firstInGroup_, false);
            if (c == '\\')
                control(first);
            else if (c != '\r' && c != '\n')
                byte(c);
        }
        throw damaged();
    }

private:
    bool skipping() const { return groups_.last().skip; }

    void byte(char c)
    {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!skipping())
            bytes_.append(c);
    }

    void put(const QString& text)
    {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (skipping())
            return;
        flushBytes();
        text_ += text;
    }

    void flushBytes()
    {
        if (bytes_.isEmpty())
            return;
        text_ += decode(bytes_);
        bytes_.clear();
    }

    // One decoder per code page: a document of many small groups flushes often.
    QString decode(const QByteArray& bytes)
    {
        if (codePage_ != 1252 && codePage_ > 0) {
            if (decoderPage_ != codePage_) {
                decoderPage_ = codePage_;
                decoder_ = QStringDecoder(QByteArray("windows-" + QByteArray::number(codePage_)).constData(),
                                          QStringConverter::Flag::Stateless);
            }
            if (decoder_.isValid())
                return decoder_.decode(bytes);
        }
        return windows1252Text(bytes);
    }

    void control(bool firstInGroup)
    {
        if (at_ >= rtf_.size())
            throw damaged();
        const char c = rtf_[at_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            symbol(c);
            return;
        }
        const qsizetype nameStart = at_;
        while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_])) && at_ - nameStart < 32)
            ++at_;
        const QByteArray name = rtf_.mid(nameStart, at_ - nameStart);
        std::optional<long long> parameter;
        const qsizetype numberStart = at_;
        if (at_ < rtf_.size() && rtf_[at_] == '-')
            ++at_;
        while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_])) && at_ - numberStart < 11)
            ++at_;
        if (at_ > numberStart && rtf_[at_ - 1] != '-')
            parameter = rtf_.mid(numberStart, at_ - numberStart).toLongLong();
        else
            at_ = numberStart;
        if (at_ < rtf_.size() && rtf_[at_] == ' ')
            ++at_;
        word(name, parameter, firstInGroup);
    }

    void symbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            put(QString(QLatin1Char(c)));
            break;
        case '\'': {
            if (at_ + 2 > rtf_.size())
                throw damaged();
            bool ok = false;
            const int value = rtf_.mid(at_, 2).toInt(&ok, 16);
            if (!ok)
                throw damaged();
            at_ += 2;
            byte(char(value));
            break;
        }
        case '~':
            put(QString(QChar(0x00A0)));
            break;
        case '_':
            put(QString(QChar(0x2011)));
            break;
        case '*':
            groups_.last().skip = true;
            break;
        case '\r':
        case '\n':
            put(QStringLiteral("\n"));
            break;
        default:
            break;
        }
    }

    void word(const QByteArray& name, std::optional<long long> parameter, bool firstInGroup)
    {
        if (firstInGroup && skippedDestinations().contains(name)) {
            groups_.last().skip = true;
            return;
        }
        if (name == "bin") {
            const long long length = parameter.value_or(0);
            if (length < 0 || length > rtf_.size() - at_)
                throw damaged();
            at_ += qsizetype(length);
            return;
        }
        if (name == "uc") {
            groups_.last().unicodeSkip = int(std::clamp(parameter.value_or(1), 0LL, 16LL));
            return;
        }
        if (name == "ansicpg") {
            codePage_ = int(parameter.value_or(1252));
            return;
        }
        if (name == "u" && parameter) {
            long long unit = *parameter;
            if (unit < 0)
                unit += 65536;
            if (unit >= 0 && unit <= 0xFFFF && unit != 0)
                put(QString(QChar(char16_t(unit))));
            pendingSkip_ = groups_.last().unicodeSkip;
            return;
        }
        static const QHash<QByteArray, QString> texts{
            {"par", "\n"}, {"line", "\n"}, {"sect", "\n"}, {"page", "\n"}, {"row", "\n"}, {"tab", "\t"},
            {"cell", "\t"}, {"emdash", QString(QChar(0x2014))}, {"endash", QString(QChar(0x2013))},
            {"bullet", QString(QChar(0x2022))}, {"lquote", QString(QChar(0x2018))}, {"rquote", QString(QChar(0x2019))},
            {"ldblquote", QString(QChar(0x201C))}, {"rdblquote", QString(QChar(0x201D))},
            {"emspace", QString(QChar(0x2003))}, {"enspace", QString(QChar(0x2002))},
        };
        if (const auto found = texts.constFind(name); found != texts.constEnd())
            put(*found);
    }

    const QByteArray& rtf_;
    qsizetype at_ = 0;
    QList<Group> groups_;
    bool firstInGroup_ = false;
    int pendingSkip_ = 0;
    int codePage_ = 1252;
    int decoderPage_ = 0;
    QStringDecoder decoder_;
    QByteArray bytes_;
    QString text_;
};

} // namespace

QString plainText(const QByteArray& rtf)
{
    return Reader(rtf).read();
}

} // namespace vido::RtfText
