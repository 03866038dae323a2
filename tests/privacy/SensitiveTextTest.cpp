#include "privacy/SensitiveText.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

struct Expected {
    SensitiveKind kind;
    QString text;
};

QList<Expected> found(const QString& text, const SensitiveText& detector = SensitiveText({}, {}))
{
    QList<Expected> out;
    for (const SensitiveText::Hit& hit : detector.hits(text))
        out.append({hit.kind, text.mid(hit.start, hit.length)});
    return out;
}

std::string describe(const QList<Expected>& hits)
{
    std::string out;
    for (const Expected& hit : hits)
        out += std::string(rawValue(hit.kind)) + ":'" + hit.text.toStdString() + "' ";
    return out;
}

struct Case {
    QString text;
    QList<Expected> hits;
};

template <size_t n> void expectHits(const Case (&cases)[n], const SensitiveText& detector)
{
    for (const Case& c : cases) {
        const auto hits = found(c.text, detector);
        ASSERT_EQ(hits.size(), c.hits.size()) << c.text.toStdString() << " → " << describe(hits);
        for (qsizetype i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].kind, c.hits[i].kind) << c.text.toStdString();
            EXPECT_EQ(hits[i].text, c.hits[i].text) << c.text.toStdString();
        }
    }
}

} // namespace

TEST(SensitiveText, BuiltInRulesFindWhatTheyCheck)
{
    const QString iban = u"DE89 3704 0044 0532 0130 00"_qs;
    const Case cases[] = {
        {u"Kontakt: max.mustermann@example.de"_qs, {{SensitiveKind::email, u"max.mustermann@example.de"_qs}}},
        {u"IBAN "_qs + iban, {{SensitiveKind::iban, iban}}},
        {u"IBAN DE89 3704 0044 0532 0130 02"_qs, {}},                 // wrong check digits
        {u"IBAN DE89 3704 0044 0532 0130 001"_qs, {}},                // runs on past its length
        {iban + u" 1234"_qs, {{SensitiveKind::iban, iban}}},          // a further group is not covered
        {u"XX89 3704 0044 0532 0130 00"_qs, {}},                      // no such country
        {u"DE\u200989 3704 0044 0532 0130 00"_qs, {{SensitiveKind::iban, u"DE\u200989 3704 0044 0532 0130 00"_qs}}},
        {u"Karte 4111 1111 1111 1111"_qs, {{SensitiveKind::card, u"4111 1111 1111 1111"_qs}}},
        {u"Karte 4111 1111 1111 1112"_qs, {}},
        {u"0000 0000 0000 0000"_qs, {}},
        {u"4111 1111 1111"_qs, {}},
        {u"https://example.com/cb?token=abc123&mail=max@example.de"_qs,
         {{SensitiveKind::secretURL, u"https://example.com/cb?token=abc123&mail=max@example.de"_qs}}},
        {u"https://example.com/cb?token=&x=1"_qs, {}},
        // Cut by the picture's edge, the last letter read as a sign no link holds.
        {u"Link: https://example.com/reset?token=8f3kQ9zLx2Pm\\"_qs,
         {{SensitiveKind::secretURL, u"https://example.com/reset?token=8f3kQ9zLx2Pm\\"_qs}}},
        {u"https://example.com/reset|token=8f3kQ9zLx2Pm"_qs, {}},
        {u"https://example.com/einstellungen"_qs, {}},
        {u"key AKIAIOSFODNN7EXAMPLE"_qs, {{SensitiveKind::credential, u"AKIAIOSFODNN7EXAMPLE"_qs}}},
        {u"ghp_0123456789abcdefABCDEFxyz"_qs, {{SensitiveKind::credential, u"ghp_0123456789abcdefABCDEFxyz"_qs}}},
        {u"Anruf +49 30 1234567"_qs, {{SensitiveKind::phone, u"+49 30 1234567"_qs}}},
        {u"Grüße, +49 30 1234567"_qs, {{SensitiveKind::phone, u"+49 30 1234567"_qs}}},
        {u"Code 123456"_qs, {}},
        {u"Einstellungen"_qs, {}},
        {u"Settings"_qs, {}},
    };
    expectHits(cases, SensitiveText({}, {}));
}

TEST(SensitiveText, RandomLookingTokensNeedMixAndEntropy)
{
    struct Case {
        QString token;
        bool secret;
    };
    const Case cases[] = {
        {QString(12, u'a') + QString(12, u'1'), false},
        {u"aB3dE5fG7hJ9kL1mN2pQ4rS6tU8vW0xY"_qs, true},
        {u"abcdefghijklmnopqrstuvwxyzabcd"_qs, false},
        {u"abcdefghijklmno-pqrstuvwxyzabcd"_qs, true},
        {u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_qs, true},
        {u"0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"_qs, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SensitiveText::looksLikeSecret(c.token), c.secret) << c.token.toStdString();

    const auto hits = found(u"api_key=aB3dE5fG7hJ9kL1mN2pQ4rS6tU8vW0xY"_qs);
    ASSERT_EQ(hits.size(), 1) << describe(hits);
    EXPECT_EQ(hits[0].kind, SensitiveKind::credential);
    EXPECT_EQ(hits[0].text, u"aB3dE5fG7hJ9kL1mN2pQ4rS6tU8vW0xY"_qs);
}

TEST(SensitiveText, UserTermsAndPatternsFillWhatBuiltInRulesLeave)
{
    const SensitiveText detector({u"  geheim\t"_qs, u"a.b"_qs, u""_qs}, {u"Projekt-[0-9]+"_qs, u"x*"_qs});
    const auto hits = found(u"Streng-GEHEIM: axb a.b Projekt-42 x max@example.de"_qs, detector);
    const QList<Expected> wanted = {
        {SensitiveKind::email, u"max@example.de"_qs},
        {SensitiveKind::term, u"GEHEIM"_qs},
        {SensitiveKind::term, u"a.b"_qs},
        {SensitiveKind::pattern, u"Projekt-42"_qs},
        {SensitiveKind::pattern, u"x"_qs},
        {SensitiveKind::pattern, u"x"_qs},
    };
    ASSERT_EQ(hits.size(), wanted.size()) << describe(hits);
    for (qsizetype i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].kind, wanted[i].kind) << i;
        EXPECT_EQ(hits[i].text, wanted[i].text) << i;
    }
}

// Text recognition reads 0 as O, 1 as l or I, 5 as S, 8 as B: terms,
// patterns and the kinds made of digits match through that, and the checks
// run on the digits the letters stand for.
TEST(SensitiveText, LettersReadForDigitsStillMatch)
{
    const SensitiveText detector({u"Tr0ub4dor&3"_qs}, {u"Kunde-\\d{5}"_qs, u"Projekt-0815"_qs});
    const Case cases[] = {
        {u"Passwort: TrOub4dor&3"_qs, {{SensitiveKind::term, u"TrOub4dor&3"_qs}}},
        {u"Passwort: Tr0ub4dor&3"_qs, {{SensitiveKind::term, u"Tr0ub4dor&3"_qs}}},
        {u"Passwort: Tr0ub4dor&4"_qs, {}},
        {u"Karte 51O5 1O51 O51O 51OO"_qs, {{SensitiveKind::card, u"51O5 1O51 O51O 51OO"_qs}}},
        {u"Karte 4lll 1111 IIII 1111"_qs, {{SensitiveKind::card, u"4lll 1111 IIII 1111"_qs}}},
        {u"Karte 51O5 1O51 O51O 51O1"_qs, {}}, // Luhn fails on the digits
        {u"IBAN DE89 37O4 OO44 O532 O13O OO"_qs, {{SensitiveKind::iban, u"DE89 37O4 OO44 O532 O13O OO"_qs}}},
        {u"IBAN DE89 37O4 OO44 O532 O13O O2"_qs, {}}, // check digits fail
        {u"SI56 1910 0000 0123 438"_qs, {{SensitiveKind::iban, u"SI56 1910 0000 0123 438"_qs}}},
        {u"Anruf +49 3O 1234S67"_qs, {{SensitiveKind::phone, u"+49 3O 1234S67"_qs}}},
        {u"Kundennummer Kunde-1O2B4"_qs, {{SensitiveKind::pattern, u"Kunde-1O2B4"_qs}}},
        {u"Projekt-O8l5 läuft"_qs, {{SensitiveKind::pattern, u"Projekt-O8l5"_qs}}},
        // Words stay words.
        {u"SOS BIS 2024 IBAN Bob lila ISBN OSLO 1100"_qs, {}},
        {u"Lieferung 10 Stück, Bestellung 0815-B"_qs, {}},
    };
    expectHits(cases, detector);
}

TEST(SensitiveText, BadPatternsNameTheirLineAndRunawayPatternsEnd)
{
    const QStringList lines = privacyRuleLines(u"\n[0-9]+\r\n\n  ok  \u2028(unclosed\n"_qs);
    EXPECT_EQ(lines, (QStringList{u"[0-9]+"_qs, u"ok"_qs, u"(unclosed"_qs}));
    try {
        SensitiveText({}, lines);
        FAIL() << "no error";
    } catch (const SensitiveText::RuleError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.message(), u"Ungültiger regulärer Ausdruck in Zeile 3."_qs);
    }
    EXPECT_THROW(SensitiveText({}, {QString(257, u'a')}), SensitiveText::RuleError);

    // Backtracking without end stops at the time limit: no hit, no hang.
    const SensitiveText runaway({}, {u"(a+)+$"_qs});
    EXPECT_TRUE(found(QString(40, u'a') + u"!"_qs, runaway).isEmpty());
}

TEST(SensitiveText, OnlyTheFirst512CharactersAreExamined)
{
    EXPECT_EQ(found(QString(505, u' ') + u"max@example.de"_qs).size(), 0);
    EXPECT_EQ(found(QString(490, u' ') + u"max@example.de"_qs).size(), 1);
}
