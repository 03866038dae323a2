#include "platform/translate/ApertiumTranslation.h"

#include "base/Cancelled.h"
#include "base/Error.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <unicode/locid.h>
#include <unistd.h>

namespace vido {

namespace {

constexpr int stopCheckMilliseconds = 50;

// ISO 639-2 codes (as Apertium names its pairs) to the two-letter ones.
const QHash<QString, QString>& twoLetterCodes()
{
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> map;
        for (const char* const* code = icu::Locale::getISOLanguages(); *code; ++code)
            map.insert(QString::fromLatin1(icu::Locale(*code).getISO3Language()), QString::fromLatin1(*code));
        return map;
    }();
    return codes;
}

// "eng" and "en" give "en"; nothing for a code ICU does not know.
QString twoLetter(const QString& code)
{
    if (code.size() == 2)
        return code;
    return twoLetterCodes().value(code);
}

// The language part of an identifier such as "en-US".
QString languageOf(const QString& identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(identifier.toUtf8().constData(), status);
    return U_SUCCESS(status) ? twoLetter(QString::fromLatin1(locale.getLanguage())) : QString();
}

struct Pair {
    QString mode;
    QString source;
    QString target;
};

// Variants such as "spa-eng_US" are left out.
QList<Pair> installedPairs(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^([a-z]{2,3})-([a-z]{2,3})\\.mode$"));
    QList<Pair> pairs;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.mode")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            continue;
        const QString source = twoLetter(match.captured(1));
        const QString target = twoLetter(match.captured(2));
        if (!source.isEmpty() && !target.isEmpty())
            pairs.append({file.chopped(5), source, target});
    }
    return pairs;
}

QString unescaped(QString html)
{
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*<br\\s*/?>[ \\t]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    html.replace(lineBreak, QStringLiteral("\n"));
    QString text;
    qsizetype from = 0;
    for (auto it = numeric.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        text += QStringView(html).mid(from, m.capturedStart() - from);
        bool ok = false;
        const char32_t code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        text += ok ? QString::fromUcs4(&code, 1) : m.captured();
        from = m.capturedEnd();
    }
    text += QStringView(html).mid(from);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

class ApertiumSession final : public TranslationSession {
public:
    ApertiumSession(QString mode, QString source, QString target)
        : mode_(std::move(mode))
        , source_(std::move(source))
        , target_(std::move(target))
    {
    }

    QString sourceLanguage() const override { return source_; }
    QString targetLanguage() const override { return target_; }
    void prepareTranslation(std::stop_token) override { }

    QList<TranslationResponse> translations(const QList<TranslationRequest>& requests, std::stop_token stop) override
    {
        throwIfStopped(stop);
        if (requests.isEmpty())
            return {};
        // One element a request, keyed by its place; "-u" leaves unknown words unmarked.
        QString input;
        for (qsizetype i = 0; i < requests.size(); ++i) {
            QString text = requests[i].sourceText.toHtmlEscaped();
            text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
            input += QStringLiteral("<p id=\"%1\">%2</p>\n").arg(i).arg(text);
        }
        QProcess process;
        // "apertium" is a script running a pipeline: a stop ends the whole group.
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        process.start(QStringLiteral("apertium"), {QStringLiteral("-u"), QStringLiteral("-f"), QStringLiteral("html"), mode_});
        if (!process.waitForStarted())
            throw Error(QStringLiteral("Apertium konnte nicht gestartet werden."));
        process.write(input.toUtf8());
        process.closeWriteChannel();
        while (process.state() != QProcess::NotRunning) {
            if (stop.stop_requested()) {
                ::kill(-pid_t(process.processId()), SIGKILL);
                process.waitForFinished();
                throw Cancelled();
            }
            process.waitForFinished(stopCheckMilliseconds);
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw Error(QStringLiteral("Apertium konnte den Text nicht übersetzen: %1")
                            .arg(QString::fromUtf8(process.readAllStandardError()).trimmed()));
        return responses(QString::fromUtf8(process.readAllStandardOutput()), requests);
    }

private:
    static QList<TranslationResponse> responses(const QString& output, const QList<TranslationRequest>& requests)
    {
        static const QRegularExpression element(QStringLiteral("<p id=\"(\\d+)\">(.*?)</p>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        QList<TranslationResponse> answers;
        for (auto it = element.globalMatch(output); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype index = m.captured(1).toLongLong();
            if (index < requests.size())
                answers.append({requests[index].clientIdentifier, unescaped(m.captured(2))});
        }
        return answers;
    }

    QString mode_;
    QString source_;
    QString target_;
};

} // namespace

ApertiumTranslation::ApertiumTranslation(QString modesFolder)
    : modesFolder_(std::move(modesFolder))
{
}

QStringList ApertiumTranslation::supportedLanguages() const
{
    QStringList languages;
    for (const Pair& pair : installedPairs(modesFolder_))
        languages << pair.source << pair.target;
    languages.removeDuplicates();
    languages.sort();
    return languages;
}

QString ApertiumTranslation::mode(const QString& source, const QString& target) const
{
    const QString from = languageOf(source);
    const QString to = languageOf(target);
    for (const Pair& pair : installedPairs(modesFolder_)) {
        if (pair.source == from && pair.target == to)
            return pair.mode;
    }
    return {};
}

TranslationBackend::Status ApertiumTranslation::status(const QString& source, const QString& target) const
{
    return mode(source, target).isEmpty() ? Status::unsupported : Status::installed;
}

std::unique_ptr<TranslationSession> ApertiumTranslation::session(const QString& source, const QString& target) const
{
    const QString name = mode(source, target);
    if (name.isEmpty())
        throw Error(QStringLiteral("Für dieses Sprachpaar ist auf diesem Computer kein Übersetzungspaket installiert."));
    return std::make_unique<ApertiumSession>(name, languageOf(source), languageOf(target));
}

} // namespace vido
