#include "platform/input/KeyboardLayout.h"

#include "platform/input/KeyCodes.h"

namespace vido {

namespace {

constexpr qsizetype maxCodeUnits = 8;

QString limited(QString text)
{
    if (text.size() > maxCodeUnits)
        text.truncate(maxCodeUnits);
    return text;
}

} // namespace

std::optional<QString> KeyboardLayout::translate(int64_t code, uint64_t flags, uint32_t& deadKeyState) const
{
    if (!table_ || code < 0 || code >= codeCount)
        return std::nullopt;
    const int level = ((flags & ModifierFlag::shift) ? 1 : 0) | ((flags & ModifierFlag::altGraph) ? 2 : 0);
    const Key& key = table_->keys[code][level];
    if (key.keysym == 0)
        return std::nullopt;

    QString prefix;
    if (deadKeyState != 0) {
        const auto composed = table_->compose.constFind(pairKey(deadKeyState, key.keysym));
        if (composed != table_->compose.constEnd()) {
            if (composed->pending) {
                deadKeyState = key.keysym;
                return QString();
            }
            deadKeyState = 0;
            return limited(composed->text);
        }
        // A modifier between the dead key and its letter leaves it waiting.
        if (key.text.isEmpty() && !key.dead)
            return QString();
        prefix = table_->spacing.value(deadKeyState);
        deadKeyState = 0;
    }
    if (key.dead) {
        deadKeyState = key.keysym;
        return prefix;
    }
    return limited(prefix + key.text);
}

} // namespace vido
