#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardLayouts.h"

#include <QSet>
#include <clocale>
#include <cstdlib>
#include <mutex>
#include <xcb/xcb.h>
// xcb's XKB header names a member "explicit", which C++ reserves.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace vido {

namespace {

template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<xkb_context, Deleter<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap, xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, Deleter<xkb_state, xkb_state_unref>>;
using ComposeTable = std::unique_ptr<xkb_compose_table, Deleter<xkb_compose_table, xkb_compose_table_unref>>;
using ComposeState = std::unique_ptr<xkb_compose_state, Deleter<xkb_compose_state, xkb_compose_state_unref>>;

QString utf8Text(const char* text) { return QString::fromUtf8(text); }

ComposeTable composeTable(xkb_context* context)
{
    // The C locale has hardly any dead-key sequences; fall back to UTF-8 English.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string locale = current ? current : "";
    if (locale.empty() || locale == "C" || locale == "POSIX")
        locale = "en_US.UTF-8";
    ComposeTable table(xkb_compose_table_new_from_locale(context, locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
    if (!table)
        table.reset(xkb_compose_table_new_from_locale(context, "en_US.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS));
    return table;
}

// Feeds keysyms into a fresh compose state; the final status and text.
KeyboardLayout::Composed compose(xkb_compose_table* table, std::initializer_list<uint32_t> keysyms,
                                 xkb_compose_status& status)
{
    ComposeState state(xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS));
    for (const uint32_t keysym : keysyms)
        xkb_compose_state_feed(state.get(), keysym);
    status = xkb_compose_state_get_status(state.get());
    KeyboardLayout::Composed result;
    result.pending = status == XKB_COMPOSE_COMPOSING;
    if (status == XKB_COMPOSE_COMPOSED) {
        char text[64] = {};
        xkb_compose_state_get_utf8(state.get(), text, sizeof text);
        result.text = utf8Text(text);
    }
    return result;
}

std::shared_ptr<const KeyboardLayout::Table> buildTable(xkb_keymap* keymap, xkb_compose_table* sequences)
{
    auto table = std::make_shared<KeyboardLayout::Table>();
    const xkb_mod_index_t shift = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    const xkb_mod_index_t altGraph = xkb_keymap_mod_get_index(keymap, "Mod5");
    QSet<uint32_t> keysyms;
    for (int level = 0; level < KeyboardLayout::levelCount; ++level) {
        xkb_mod_mask_t mods = 0;
        if ((level & 1) && shift != XKB_MOD_INVALID)
            mods |= 1u << shift;
        if ((level & 2) && altGraph != XKB_MOD_INVALID)
            mods |= 1u << altGraph;
        State state(xkb_state_new(keymap));
        xkb_state_update_mask(state.get(), mods, 0, 0, 0, 0, 0);
        for (int code = 0; code < KeyboardLayout::codeCount; ++code) {
            const auto x11 = KeyCodes::toX11(code);
            if (!x11)
                continue;
            KeyboardLayout::Key& key = table->keys[code][level];
            key.keysym = xkb_state_key_get_one_sym(state.get(), static_cast<xkb_keycode_t>(*x11));
            if (key.keysym == XKB_KEY_NoSymbol)
                continue;
            char text[64] = {};
            xkb_state_key_get_utf8(state.get(), static_cast<xkb_keycode_t>(*x11), text, sizeof text);
            key.text = utf8Text(text);
            keysyms.insert(key.keysym);
        }
    }
    if (!sequences)
        return table;

    QSet<uint32_t> starters;
    for (const uint32_t keysym : keysyms) {
        xkb_compose_status status;
        compose(sequences, { keysym }, status);
        if (status == XKB_COMPOSE_COMPOSING)
            starters.insert(keysym);
    }
    for (auto& levels : table->keys) {
        for (KeyboardLayout::Key& key : levels)
            key.dead = key.keysym != 0 && starters.contains(key.keysym);
    }
    for (const uint32_t dead : starters) {
        xkb_compose_status status;
        const KeyboardLayout::Composed alone = compose(sequences, { dead, XKB_KEY_space }, status);
        if (status == XKB_COMPOSE_COMPOSED)
            table->spacing.insert(dead, alone.text);
        for (const uint32_t keysym : keysyms) {
            KeyboardLayout::Composed pair = compose(sequences, { dead, keysym }, status);
            if (status == XKB_COMPOSE_COMPOSED || status == XKB_COMPOSE_COMPOSING)
                table->compose.insert(KeyboardLayout::pairKey(dead, keysym), pair);
        }
    }
    return table;
}

class LinuxKeyboardLayouts final : public KeyboardLayouts {
public:
    ~LinuxKeyboardLayouts() override
    {
        if (connection_)
            xcb_disconnect(connection_);
    }

    std::optional<QString> currentLayoutID() override
    {
        std::lock_guard lock(mutex_);
        if (!connect())
            return std::nullopt;
        xcb_xkb_get_state_reply_t* state = xcb_xkb_get_state_reply(
            connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr);
        if (!state)
            return std::nullopt;
        const int group = state->group;
        std::free(state);
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, rulesNames_, XCB_ATOM_STRING, 0, 1024), nullptr);
        if (!property)
            return std::nullopt;
        const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(property)),
                               xcb_get_property_value_length(property));
        std::free(property);
        return KeyboardLayoutIDs::fromRulesNames(bytes, group);
    }

    QHash<QString, KeyboardLayout> layouts(const QSet<QString>& ids) override
    {
        QHash<QString, KeyboardLayout> result;
        if (ids.isEmpty())
            return result;
        // No environment names: an identifier must never fall back to the
        // user's default layout.
        Context context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        if (!context)
            return result;
        xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
        const ComposeTable sequences = composeTable(context.get());
        for (const QString& id : ids) {
            const auto names = KeyboardLayoutIDs::xkbNames(id);
            if (!names)
                continue;
            const QByteArray layout = names->layout.toLatin1();
            const QByteArray variant = names->variant.toLatin1();
            const xkb_rule_names rules{ "evdev", "pc105", layout.constData(), variant.constData(), "" };
            Keymap keymap(xkb_keymap_new_from_names(context.get(), &rules, XKB_KEYMAP_COMPILE_NO_FLAGS));
            if (!keymap)
                continue;
            result.insert(id, KeyboardLayout(buildTable(keymap.get(), sequences.get())));
        }
        return result;
    }

private:
    bool connect()
    {
        if (connection_)
            return true;
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return false;
        }
        xcb_xkb_use_extension_reply_t* xkb = xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
        const bool supported = xkb && xkb->supported;
        std::free(xkb);
        static constexpr char name[] = "_XKB_RULES_NAMES";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
        if (!supported || !atom || atom->atom == XCB_ATOM_NONE) {
            std::free(atom);
            xcb_disconnect(connection);
            return false;
        }
        rulesNames_ = atom->atom;
        std::free(atom);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        connection_ = connection;
        return true;
    }

    std::mutex mutex_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t rulesNames_ = XCB_ATOM_NONE;
};

} // namespace

KeyboardLayouts& KeyboardLayouts::real()
{
    static LinuxKeyboardLayouts layouts;
    return layouts;
}

} // namespace vido
