#include "platform/input/GlobalHotKeys.h"

#include "platform/input/KeyCodes.h"
#include "platform/input/XcbConnection.h"

#include <QSet>
#include <QSocketNotifier>
#include <cstdlib>
#include <map>
// xcb's XKB header names a member "explicit", which C++ reserves.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

namespace vido {

namespace {

constexpr uint32_t numLockKeysym = 0xff7f;

struct Grab {
    xcb_keycode_t keycode = 0;
    uint16_t modifiers = 0;
};

class X11GlobalHotKeys final : public GlobalHotKeys {
public:
    X11GlobalHotKeys()
    {
        if (!x_.ok())
            return;
        xcb_connection_t* c = x_.get();
        // Held keys then repeat as presses only, so a press can be told from a repeat.
        std::free(xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr));
        const uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        std::free(xcb_xkb_per_client_flags_reply(
            c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0), nullptr));
        numLock_ = numLockMask();
    }

    bool registerKey(uint32_t signature, int id, int64_t code, uint64_t flags) override
    {
        const auto keycode = KeyCodes::toX11(code);
        if (!x_.ok() || !keycode)
            return false;
        const Grab grab{ xcb_keycode_t(*keycode), modifiersOf(flags) };
        xcb_connection_t* c = x_.get();
        std::vector<xcb_void_cookie_t> cookies;
        for (const uint16_t variant : variants())
            cookies.push_back(xcb_grab_key_checked(c, 1, x_.root(), grab.modifiers | variant, grab.keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool held = false;
        for (const xcb_void_cookie_t cookie : cookies) {
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                held = true;
                std::free(error);
            }
        }
        if (held) {
            ungrab(grab);
            return false;
        }
        grabs_[{ signature, id }] = grab;
        return true;
    }

    void unregisterKey(uint32_t signature, int id) override
    {
        const auto it = grabs_.find({ signature, id });
        if (it == grabs_.end())
            return;
        ungrab(it->second);
        grabs_.erase(it);
    }

    void listen(Pressed pressed) override
    {
        pressed_ = std::move(pressed);
        if (!pressed_) {
            notifier_.reset();
            return;
        }
        if (notifier_ || !x_.ok())
            return;
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_.get()), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
        readEvents();
    }

private:
    std::vector<uint16_t> variants() const
    {
        return { 0, XCB_MOD_MASK_LOCK, numLock_, uint16_t(XCB_MOD_MASK_LOCK | numLock_) };
    }

    static uint16_t modifiersOf(uint64_t flags)
    {
        uint16_t modifiers = 0;
        if (flags & ModifierFlag::shift)
            modifiers |= XCB_MOD_MASK_SHIFT;
        if (flags & (ModifierFlag::control | ModifierFlag::command))
            modifiers |= XCB_MOD_MASK_CONTROL;
        if (flags & ModifierFlag::option)
            modifiers |= XCB_MOD_MASK_1;
        return modifiers;
    }

    void ungrab(const Grab& grab)
    {
        for (const uint16_t variant : variants())
            xcb_ungrab_key(x_.get(), grab.keycode, x_.root(), grab.modifiers | variant);
        xcb_flush(x_.get());
    }

    // The modifier bit that the server's map gives Num Lock (Mod2 on most systems).
    uint16_t numLockMask()
    {
        xcb_connection_t* c = x_.get();
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_get_modifier_mapping_reply_t* modifiers
            = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
        uint16_t mask = XCB_MOD_MASK_2;
        if (mapping && modifiers) {
            QSet<xcb_keycode_t> numLockKeys;
            const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
            for (int key = 0; key < count; ++key) {
                for (int level = 0; level < mapping->keysyms_per_keycode; ++level) {
                    if (keysyms[key * mapping->keysyms_per_keycode + level] == numLockKeysym)
                        numLockKeys.insert(xcb_keycode_t(setup->min_keycode + key));
                }
            }
            const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers);
            for (int modifier = 0; modifier < 8; ++modifier) {
                for (int i = 0; i < modifiers->keycodes_per_modifier; ++i) {
                    if (numLockKeys.contains(codes[modifier * modifiers->keycodes_per_modifier + i]))
                        mask = uint16_t(1u << modifier);
                }
            }
        }
        std::free(mapping);
        std::free(modifiers);
        return mask;
    }

    void readEvents()
    {
        std::vector<std::pair<uint32_t, int>> fired;
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
                const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
                const uint16_t modifiers = key->state & ~(XCB_MOD_MASK_LOCK | numLock_) & 0xff;
                if (type == XCB_KEY_RELEASE) {
                    held_.remove(key->detail);
                } else if (!held_.contains(key->detail)) {
                    held_.insert(key->detail);
                    for (const auto& [owner, grab] : grabs_) {
                        if (grab.keycode == key->detail && grab.modifiers == modifiers)
                            fired.push_back(owner);
                    }
                }
            }
            std::free(event);
        }
        // After reading: an action may register or unregister keys.
        for (const auto& [signature, id] : fired) {
            if (pressed_)
                pressed_(signature, id);
        }
    }

    XcbConnection x_;
    uint16_t numLock_ = XCB_MOD_MASK_2;
    std::map<std::pair<uint32_t, int>, Grab> grabs_;
    QSet<xcb_keycode_t> held_;
    Pressed pressed_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

std::unique_ptr<GlobalHotKeys> makeX11GlobalHotKeys() { return std::make_unique<X11GlobalHotKeys>(); }

} // namespace vido
