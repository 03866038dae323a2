#include "platform/speech/ScriptLanguageModel.h"

#include <QMap>

#include <cmath>

namespace vido::speech {

namespace {

constexpr double discount = 0.1;
const QString sentenceStart = QStringLiteral("<s>");
const QString sentenceEnd = QStringLiteral("</s>");

QByteArray log10Text(double p)
{
    return QByteArray::number(p > 0 ? std::log10(p) : -99.0, 'f', 6);
}

// Counts of the words following each history, and the history's total.
struct Followers {
    QMap<QString, int> counts;
    int total = 0;

    void add(const QString& word)
    {
        ++counts[word];
        ++total;
    }
    double probability(const QString& word) const { return (counts.value(word) - discount) / total; }
    // The weight that makes the lower order fill the mass set aside, given
    // the lower order's probability of the words seen here.
    template <class Lower> double backoff(Lower lower) const
    {
        const double left = discount * double(counts.size()) / total;
        double seen = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            seen += lower(it.key());
        return seen < 1 - 1e-9 ? left / (1 - seen) : 1.0;
    }
};

} // namespace

QByteArray scriptLanguageModel(const QStringList& words)
{
    if (words.isEmpty())
        return {};
    QStringList sentence{sentenceStart};
    sentence += words;
    sentence.append(sentenceEnd);

    QMap<QString, int> unigrams;
    for (qsizetype i = 1; i < sentence.size(); ++i)
        ++unigrams[sentence[i]];
    const double total = double(sentence.size() - 1);
    const auto p1 = [&](const QString& w) { return unigrams.value(w) / total; };

    QMap<QString, Followers> bigrams;
    QMap<QPair<QString, QString>, Followers> trigrams;
    for (qsizetype i = 1; i < sentence.size(); ++i) {
        bigrams[sentence[i - 1]].add(sentence[i]);
        if (i >= 2)
            trigrams[{sentence[i - 2], sentence[i - 1]}].add(sentence[i]);
    }
    qsizetype bigramCount = 0;
    for (const Followers& f : bigrams)
        bigramCount += f.counts.size();
    qsizetype trigramCount = 0;
    for (const Followers& f : trigrams)
        trigramCount += f.counts.size();

    QByteArray arpa = "\\data\\\n";
    arpa += "ngram 1=" + QByteArray::number(unigrams.size() + 1) + '\n';
    arpa += "ngram 2=" + QByteArray::number(bigramCount) + '\n';
    arpa += "ngram 3=" + QByteArray::number(trigramCount) + "\n\n\\1-grams:\n";
    const auto unigramLine = [&](const QString& w, double p) {
        arpa += log10Text(p) + ' ' + w.toUtf8();
        if (bigrams.contains(w))
            arpa += ' ' + log10Text(bigrams[w].backoff(p1));
        arpa += '\n';
    };
    unigramLine(sentenceStart, 0);
    for (auto it = unigrams.begin(); it != unigrams.end(); ++it)
        unigramLine(it.key(), p1(it.key()));

    arpa += "\n\\2-grams:\n";
    for (auto h = bigrams.begin(); h != bigrams.end(); ++h) {
        for (auto w = h->counts.begin(); w != h->counts.end(); ++w) {
            arpa += log10Text(h->probability(w.key())) + ' ' + h.key().toUtf8() + ' ' + w.key().toUtf8();
            const auto longer = trigrams.constFind({h.key(), w.key()});
            if (longer != trigrams.constEnd()) {
                const Followers& after = bigrams[w.key()];
                arpa += ' ' + log10Text(longer->backoff([&](const QString& x) { return after.probability(x); }));
            }
            arpa += '\n';
        }
    }
    arpa += "\n\\3-grams:\n";
    for (auto h = trigrams.begin(); h != trigrams.end(); ++h)
        for (auto w = h->counts.begin(); w != h->counts.end(); ++w)
            arpa += log10Text(h->probability(w.key())) + ' ' + h.key().first.toUtf8() + ' '
                    + h.key().second.toUtf8() + ' ' + w.key().toUtf8() + '\n';
    arpa += "\n\\end\\\n";
    return arpa;
}

} // namespace vido::speech
