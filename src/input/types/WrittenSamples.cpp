#include "input/types/WrittenSamples.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vido {

// Named, not anonymous: the library is compiled in unity batches.
namespace writtenSamples {

// Moves through the text; each read takes its value and what stands behind it
// only when it is there in full.
class Text {
public:
    Text(const char* at, const char* end)
        : at_(at)
        , end_(end)
    {
    }

    bool atEnd() const { return at_ == end_; }

    bool literal(std::string_view text)
    {
        if (static_cast<size_t>(end_ - at_) < text.size() || std::memcmp(at_, text.data(), text.size()) != 0)
            return false;
        at_ += text.size();
        return true;
    }

    bool boolean(bool& value)
    {
        value = literal("true");
        return value || literal("false");
    }

    // A number in JSON's grammar. Left to the general reading: a negative
    // zero, a value out of range, and integers too long to be sure that both
    // readings round them alike.
    bool number(double& value)
    {
        const char* const start = at_;
        const char* p = at_;
        const auto digits = [&] {
            const char* const from = p;
            while (p != end_ && static_cast<unsigned>(*p - '0') < 10)
                ++p;
            return p != from;
        };
        if (p != end_ && *p == '-')
            ++p;
        if (p != end_ && *p == '0')
            ++p;
        else if (!digits())
            return false;
        bool integral = true;
        if (p != end_ && *p == '.') {
            ++p;
            if (!digits())
                return false;
            integral = false;
        }
        const char* const mantissaEnd = p;
        if (p != end_ && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != end_ && (*p == '+' || *p == '-'))
                ++p;
            if (!digits())
                return false;
            integral = false;
        }
        if (integral && p - start > 18)
            return false;
        const std::from_chars_result read = std::from_chars(start, p, value);
        if (read.ec != std::errc() || read.ptr != p)
            return false;
        // A zero from digits that are not all zero has underflowed.
        const auto nonZero = [](char c) { return c >= '1' && c <= '9'; };
        if (value == 0 && (*start == '-' || std::any_of(start, mantissaEnd, nonZero)))
            return false;
        at_ = p;
        return true;
    }

    // The text up to the closing quote, which is passed: printable ASCII
    // without escapes. `known` is taken without a look at its bytes.
    bool plainText(std::string_view known, std::string_view& text)
    {
        if (!known.empty() && static_cast<size_t>(end_ - at_) > known.size()
            && std::memcmp(at_, known.data(), known.size()) == 0 && at_[known.size()] == '"') {
            text = {at_, known.size()};
            at_ += known.size() + 1;
            return true;
        }
        for (const char* p = at_; p != end_; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (byte == '"') {
                text = {at_, static_cast<size_t>(p - at_)};
                at_ = p + 1;
                return true;
            }
            if (byte < 0x20 || byte >= 0x80 || byte == '\\')
                return false;
        }
        return false;
    }

private:
    const char* at_;
    const char* end_;
};

} // namespace writtenSamples

bool readWrittenSamples(std::string_view part, PointerSample* first, PointerSample* stop,
                        const std::function<QString(std::string_view)>& cursorID)
{
    writtenSamples::Text text(part.data(), part.data() + part.size());
    std::string_view lastUtf8;
    QString lastID;
    for (PointerSample* sample = first;; ++sample) {
        if (sample == stop)
            return false;
        bool visible = true;
        if (!text.literal(R"({"seconds":)") || !text.number(sample->seconds) || !text.literal(R"(,"x":)")
            || !text.number(sample->x) || !text.literal(R"(,"y":)") || !text.number(sample->y)
            || !text.literal(R"(,"visible":)") || !text.boolean(visible))
            return false;
        sample->visible = visible;
        sample->cursorID.reset();
        if (text.literal(R"(,"cursorID":")")) {
            std::string_view utf8;
            if (!text.plainText(lastUtf8, utf8))
                return false;
            if (utf8 != lastUtf8 || lastUtf8.empty()) {
                lastID = cursorID(utf8);
                lastUtf8 = utf8;
            }
            sample->cursorID = lastID;
        }
        sample->interpolated.reset();
        if (text.literal(R"(,"interpolated":)")) {
            bool interpolated = false;
            if (!text.boolean(interpolated))
                return false;
            sample->interpolated = interpolated;
        }
        if (!text.literal("}"))
            return false;
        if (text.atEnd())
            return sample + 1 == stop;
        if (!text.literal(","))
            return false;
    }
}

} // namespace vido
