// Top-level windows on X11. With a window manager that keeps the EWMH client list, its list,
// the UTF-8 titles and its close request are used; without one, the root's children with their
// WM_NAME titles, asked to close through WM_DELETE_WINDOW.
#include "platform.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// Owns an xcb reply and releases it with `std::free` when it goes out of scope. It cannot be
// copied, so two copies never free the same pointer. A null reply is allowed: `std::free(nullptr)`
// does nothing, and the bool test tells the caller that the request failed.
template <typename T>
struct Freed {  // xcb replies are malloc'ed
    T* p;
    explicit Freed(T* p) : p(p) {}
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Opens its own xcb connection the first time it is used and reuses it until it breaks. Atoms are
// interned anew on each connection.
class X11WindowList : public WindowList {
public:
    ~X11WindowList() override {
        if (conn_) xcb_disconnect(conn_);
    }

    std::vector<TopWindow> TopLevelWindows() override {
        std::vector<TopWindow> out;
        if (!Connect()) return out;
        if (UsesEwmh()) {
            // The manager's client list holds its managed windows, so frames and override-redirect
            // windows stay out.
            for (xcb_window_t w : WindowProperty(root_, netClientList_)) out.push_back({w, Title(w)});
            return out;
        }
        // Without EWMH, each direct child of the root counts if it has a WM_NAME; otherwise its
        // children are searched one level down, never deeper.
        for (xcb_window_t w : Children(root_)) {
            if (HasName(w)) {
                out.push_back({w, Title(w)});
                continue;
            }
            // A reparenting manager without EWMH: the title sits on the client inside the frame.
            for (xcb_window_t c : Children(w))
                if (HasName(c)) out.push_back({c, Title(c)});
        }
        return out;
    }

    // An id that is not a window on this display is sent an event all the same; nothing checks it
    // here.
    void AskToClose(WindowId id) override {
        if (!Connect()) return;
        auto w = static_cast<xcb_window_t>(id);
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        // The manager's own close request is preferred only when it lists both the client list and
        // `_NET_CLOSE_WINDOW` in `_NET_SUPPORTED`.
        if (UsesEwmh() && Supports(netCloseWindow_)) {
            ev.window = w;
            ev.type = netCloseWindow_;
            ev.data.data32[0] = XCB_CURRENT_TIME;
            ev.data.data32[1] = 2;  // source: a pager-like tool acting for the user
            // Sent to the root with the substructure masks, where the window manager listens; the
            // target window goes in the event's window field.
            xcb_send_event(conn_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&ev));
        } else {
            // A window that does not take part in WM_DELETE_WINDOW is left alone: the only other
            // way would kill its client outright.
            if (!ListsProtocol(w, wmDeleteWindow_)) return;
            ev.window = w;
            ev.type = wmProtocols_;
            ev.data.data32[0] = wmDeleteWindow_;
            ev.data.data32[1] = XCB_CURRENT_TIME;
            // With an empty event mask, the X server delivers the event to the client that created
            // the window, which is the one that must answer WM_DELETE_WINDOW.
            xcb_send_event(conn_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        }
        // xcb buffers requests; without a flush, the close could stay unsent until the next round
        // trip.
        xcb_flush(conn_);
    }

private:
    bool Connect() {
        // A live connection is reused; one that has failed is dropped and opened again.
        if (conn_ && !xcb_connection_has_error(conn_)) return true;
        if (conn_) xcb_disconnect(conn_);
        conn_ = nullptr;
        // Without `DISPLAY` there is no X server to reach, and the list stays empty.
        if (!std::getenv("DISPLAY")) return false;
        int screenNo = 0;
        conn_ = xcb_connect(nullptr, &screenNo);
        if (xcb_connection_has_error(conn_)) return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
        // Steps the root iterator to the screen that `xcb_connect` chose.
        for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
        root_ = it.data->root;
        // Atom numbers belong to a server, so they are interned again after every reconnect.
        netSupported_ = Atom("_NET_SUPPORTED");
        netClientList_ = Atom("_NET_CLIENT_LIST");
        netWmName_ = Atom("_NET_WM_NAME");
        netCloseWindow_ = Atom("_NET_CLOSE_WINDOW");
        utf8String_ = Atom("UTF8_STRING");
        wmProtocols_ = Atom("WM_PROTOCOLS");
        wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
        return true;
    }

    xcb_atom_t Atom(const char* name) {
        auto cookie = xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        Freed<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(conn_, cookie, nullptr));
        // A failed request gives `XCB_ATOM_NONE` rather than an error.
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The property's bytes, or nothing; type tells how a text is encoded.
    std::string Property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t& type) {
        // Any type, from offset 0, with a length counted in 32-bit units: up to 65536 units, which
        // is 256 KiB.
        auto cookie = xcb_get_property(conn_, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16);
        Freed<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn_, cookie, nullptr));
        // `type` is `NONE` both on a failed request and when the property is absent, which is how
        // `HasName` tests for presence.
        type = XCB_ATOM_NONE;
        if (!reply) return {};
        type = reply->type;
        int len = xcb_get_property_value_length(reply.p);
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.p)), static_cast<size_t>(len));
    }

    std::vector<xcb_window_t> WindowProperty(xcb_window_t w, xcb_atom_t prop) {
        xcb_atom_t type;
        std::string bytes = Property(w, prop, type);
        // The bytes are read as 32-bit ids without checking the property's type; 10 bytes give 2
        // ids, and the last 2 bytes are dropped.
        std::vector<xcb_window_t> out(bytes.size() / 4);
        if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 4);
        return out;
    }

    std::vector<xcb_window_t> Children(xcb_window_t w) {
        // A failed query, such as a window that has just vanished, gives no children.
        Freed<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, w), nullptr));
        if (!reply) return {};
        xcb_window_t* kids = xcb_query_tree_children(reply.p);
        return std::vector<xcb_window_t>(kids, kids + xcb_query_tree_children_length(reply.p));
    }

    // `_NET_SUPPORTED` is read again on each call, so a window manager started or replaced later
    // is noticed.
    bool Supports(xcb_atom_t atom) {
        for (xcb_window_t a : WindowProperty(root_, netSupported_))
            if (a == atom) return true;
        return false;
    }

    bool UsesEwmh() { return Supports(netClientList_); }

    bool ListsProtocol(xcb_window_t w, xcb_atom_t protocol) {
        for (xcb_atom_t a : WindowProperty(w, wmProtocols_))
            if (a == protocol) return true;
        return false;
    }

    // A WM_NAME that is present but empty still counts as a name.
    bool HasName(xcb_window_t w) {
        xcb_atom_t type;
        Property(w, XCB_ATOM_WM_NAME, type);
        return type != XCB_ATOM_NONE;
    }

    // The title as UTF-8; the launcher searches only its first characters.
    std::string Title(xcb_window_t w) {
        xcb_atom_t type;
        std::string net = Property(w, netWmName_, type);
        // `_NET_WM_NAME` is taken only when its type is `UTF8_STRING`; otherwise WM_NAME is tried,
        // which may also carry that type.
        if (type == utf8String_) return net;
        std::string old = Property(w, XCB_ATOM_WM_NAME, type);
        if (type == utf8String_) return old;
        std::string title;  // STRING is Latin-1
        for (char c : old) {
            auto b = static_cast<unsigned char>(c);
            // Latin-1 to UTF-8: ASCII bytes stay as they are, and a byte such as 0xE9 becomes 0xC3
            // 0xA9.
            if (b < 0x80) {
                title += c;
            } else {
                title += static_cast<char>(0xC0 | (b >> 6));
                title += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        return title;
    }

    // Null until the first `Connect`; the destructor closes it.
    xcb_connection_t* conn_ = nullptr;
    // The root window of the screen that `xcb_connect` reported.
    xcb_window_t root_ = 0;
    xcb_atom_t netSupported_ = 0, netClientList_ = 0, netWmName_ = 0, netCloseWindow_ = 0;
    xcb_atom_t utf8String_ = 0, wmProtocols_ = 0, wmDeleteWindow_ = 0;
};

}  // namespace

// No connection is made here; the first call that needs the display opens it.
std::unique_ptr<WindowList> CreateWindowList() { return std::make_unique<X11WindowList>(); }

}  // namespace platform
