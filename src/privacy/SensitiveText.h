#pragma once

#include "base/Error.h"
#include "privacy/types/SensitiveKind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace vido {

// Finds what should not be seen in one line of recognised screen text:
// built-in rules with their checks (IBAN check digits, Luhn, secret query
// parameters, random-looking tokens), phone numbers, and the user's own
// terms and patterns. Immutable once built; usable from any thread.
class SensitiveText {
public:
    struct Hit {
        SensitiveKind kind;
        // UTF-16 units of the text given to `hits`.
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Hit&) const = default;
    };

    // A user pattern that does not compile, or is too long.
    class RuleError : public Error {
    public:
        explicit RuleError(int line);
        int line() const { return line_; }

    private:
        int line_;
    };

    // Terms match literally, in any case; patterns are ICU regular
    // expressions. Throws RuleError for the first bad pattern (1-based among
    // the given lines).
    SensitiveText(const QStringList& terms, const QStringList& patterns);
    ~SensitiveText();
    SensitiveText(SensitiveText&&) noexcept;
    SensitiveText& operator=(SensitiveText&&) noexcept;

    // Non-overlapping hits within the first 512 characters, the first rule
    // to claim a stretch keeping it.
    QList<Hit> hits(const QString& text) const;

    static bool isValidIBAN(const QString& text);
    static bool isCardNumber(const QString& text);
    static bool looksLikeSecret(const QString& text);

private:
    struct Rule;
    std::vector<std::shared_ptr<const Rule>> custom_;
};

// The non-empty, trimmed lines of a settings text.
QStringList privacyRuleLines(const QString& text);

} // namespace vido
