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

// Apertium's stream format: plain text with its reserved characters escaped;
// "[…]" blocks pass through untranslated. Each request opens with a block
// naming its place and ends with ".[]", the sentence end the format tools
// add; a line feed is a block of its own.
QByteArray toStream(const QList<TranslationRequest>& requests)
{
    static const QString reserved = QStringLiteral("\\[]^$/@<>{}");
    QString stream;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        stream += QStringLiteral("[<%1>]").arg(i);
        for (const QChar c : requests[i].sourceText) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('~'))
                // A "~" in the text would join words in the last step.
                stream += QLatin1Char('[') + c + QLatin1Char(']');
            else if (reserved.contains(c))
                stream += QLatin1Char('\\') + c;
            // A NUL would end the chunk early.
            else if (c != QChar(0))
                stream += c;
        }
        stream += QStringLiteral(".[]");
    }
    return stream.toUtf8();
}

// The answers of toStream's requests by place.
QHash<qsizetype, QString> fromStream(const QByteArray& output)
{
    static const QRegularExpression opening(QStringLiteral("^<(\\d+)>$"));
    const QString stream = QString::fromUtf8(output);
    QHash<qsizetype, QString> answers;
    QString* answer = nullptr;
    QString discarded;
    for (qsizetype i = 0; i < stream.size(); ++i) {
        QString& text = answer ? *answer : discarded;
        if (stream[i] == QLatin1Char('\\') && i + 1 < stream.size()) {
            text += stream[++i];
            continue;
        }
        if (stream[i] != QLatin1Char('[')) {
            text += stream[i];
            continue;
        }
        QString block;
        for (++i; i < stream.size() && stream[i] != QLatin1Char(']'); ++i)
            block += stream[i] == QLatin1Char('\\') && i + 1 < stream.size() ? stream[++i] : stream[i];
        if (const QRegularExpressionMatch m = opening.match(block); m.hasMatch())
            answer = &answers[m.captured(1).toLongLong()];
        else if (block.isEmpty() && text.endsWith(QLatin1Char('.')))
            text.chop(1);
        else
            text += block;
    }
    // Apertium puts blanks around the blocks it passes through.
    static const QRegularExpression lineFeed(QStringLiteral("[ \\t]*\\n[ \\t]*"));
    for (QString& text : answers)
        text = text.replace(lineFeed, QStringLiteral("\n")).trimmed();
    return answers;
}

// Kills the process group `process` leads ("apertium" tools run as pipelines) and reaps it.
void killGroup(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(process.processId()), SIGKILL);
    process.waitForFinished(-1);
}

void startInOwnGroup(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    // The tools read their input as UTF-8 only under a UTF-8 locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Error(QStringLiteral("Apertium konnte nicht gestartet werden."));
}

// The tools explain themselves in English: the user reads German only.
Error failure()
{
    return Error(QStringLiteral("Apertium konnte den Text nicht übersetzen."));
}

// Runs a short tool over `input` and gives its whole output.
QByteArray filtered(const QString& program, const QStringList& arguments, const QByteArray& input,
                    std::stop_token stop)
{
    QProcess process;
    startInOwnGroup(process, program, arguments);
    process.write(input);
    process.closeWriteChannel();
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        if (stop.stop_requested()) {
            killGroup(process);
            throw Cancelled();
        }
        process.waitForFinished(stopCheckMilliseconds);
        output += process.readAllStandardOutput();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw failure();
    return output + process.readAllStandardOutput();
}

// Loading a pair's data costs more than translating hundreds of sentences,
// so one pipeline stays open for the session: its tools run in null-flush
// mode and answer each chunk ended by a NUL byte at once. The stream format
// is written and read here, as starting Apertium's format tools for each
// call would cost about as much again.
class ApertiumSession final : public TranslationSession {
public:
    ApertiumSession(QString modeFile, QString source, QString target)
        : modeFile_(std::move(modeFile))
        , source_(std::move(source))
        , target_(std::move(target))
    {
    }

    ~ApertiumSession() override { close(); }

    QString sourceLanguage() const override { return source_; }
    QString targetLanguage() const override { return target_; }
    void prepareTranslation(std::stop_token) override { }

    QList<TranslationResponse> translations(const QList<TranslationRequest>& requests, std::stop_token stop) override
    {
        throwIfStopped(stop);
        if (requests.isEmpty())
            return {};
        const QHash<qsizetype, QString> texts = fromStream(chunk(toStream(requests), stop));
        QList<TranslationResponse> answers;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            if (it.key() < requests.size())
                answers.append({requests[it.key()].clientIdentifier, it.value()});
        return answers;
    }

private:
    // The pipeline's answer to one chunk of Apertium's stream format.
    QByteArray chunk(const QByteArray& stream, std::stop_token stop)
    {
        QProcess& process = pipeline(stop);
        process.write(stream + '\0');
        QByteArray answer;
        while (!answer.endsWith('\0')) {
            if (stop.stop_requested()) {
                // Half a chunk may still be under way: the next call starts afresh.
                close();
                throw Cancelled();
            }
            if (process.waitForReadyRead(stopCheckMilliseconds))
                answer += process.readAllStandardOutput();
            else if (process.state() == QProcess::NotRunning) {
                const Error error = failure();
                close();
                throw error;
            }
        }
        answer.chop(1);
        return answer;
    }

    QProcess& pipeline(std::stop_token stop)
    {
        if (pipeline_ && pipeline_->state() == QProcess::Running)
            return *pipeline_;
        close();
        // The mode's commands with each tool switched to null-flush mode.
        const QByteArray script =
            filtered(QStringLiteral("apertium-wblank-mode"), {QStringLiteral("-z"), modeFile_}, {}, stop);
        pipeline_ = std::make_unique<QProcess>();
        // "$1" "-n" leaves unknown words unmarked, as "apertium -u" does; "$2" adds no tagger option.
        startInOwnGroup(*pipeline_, QStringLiteral("bash"),
                        {QStringLiteral("-c"), QString::fromUtf8(script), QStringLiteral("apertium"), QStringLiteral("-n"),
                         QString()});
        return *pipeline_;
    }

    void close()
    {
        if (pipeline_)
            killGroup(*pipeline_);
        pipeline_.reset();
    }

    QString modeFile_;
    QString source_;
    QString target_;
    std::unique_ptr<QProcess> pipeline_;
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
    return std::make_unique<ApertiumSession>(QDir(modesFolder_).filePath(name + QStringLiteral(".mode")), languageOf(source), languageOf(target));
}

} // namespace vido
