// Our own windows' frames on X11, through Qt's connection to the server. Qt's window flags give
// the fixed-size main window a resize function and the model table a close box under managers
// that read the Motif hints, so the hints are set here as they are meant. The frame's size is
// asked for before the window is mapped, so that the first placement can use the outer size.
#include <xcb/xcb.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform.h"

namespace platform {
namespace {

// Motif window-manager hints, as the managers read them.
constexpr uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
constexpr uint32_t kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
constexpr uint32_t kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;
constexpr int kExtentsWaitMs = 300;  // a manager that answers at all answers within a few ms

class X11WindowFrame : public WindowFrame {
public:
    void SetTitleButtons(QWidget* window, TitleButtons buttons) override {
        xcb_connection_t* conn = Connection();
        if (!conn) return;
        uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, 0, 0, 0, 0};
        if (buttons == TitleButtons::MinimizeClose) {
            hints[1] = kFuncMove | kFuncMinimize | kFuncClose;
            hints[2] = kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize;
        } else {
            hints[1] = kFuncMove | kFuncResize;
            hints[2] = kDecorBorder | kDecorResizeHandle | kDecorTitle;
        }
        xcb_atom_t motif = Atom(conn, "_MOTIF_WM_HINTS");
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motif, motif, 32,
                            5, hints);
        xcb_flush(conn);
    }

    QMargins FrameExtents(QWidget* window) override {
        xcb_connection_t* conn = Connection();
        if (!conn) return {};
        auto w = static_cast<xcb_window_t>(window->winId());
        xcb_window_t root = Root(conn);
        xcb_atom_t extents = Atom(conn, "_NET_FRAME_EXTENTS");
        if (!Supports(conn, root, Atom(conn, "_NET_REQUEST_FRAME_EXTENTS"))) return Read(conn, w, extents);
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = Atom(conn, "_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(conn);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool found = false;
            QMargins m = Read(conn, w, extents, &found);
            if (found || clock.elapsed() > kExtentsWaitMs) return m;
            QThread::msleep(5);
        }
    }

private:
    static xcb_connection_t* Connection() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    static xcb_window_t Root(xcb_connection_t* conn) {
        return xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;  // Qt runs on the first screen
    }

    static xcb_atom_t Atom(xcb_connection_t* conn, const char* name) {
        auto cookie = xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn, cookie, nullptr);
        xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    static bool Supports(xcb_connection_t* conn, xcb_window_t root, xcb_atom_t atom) {
        auto cookie = xcb_get_property(conn, 0, root, Atom(conn, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(conn, cookie, nullptr);
        bool found = false;
        if (reply && reply->format == 32) {
            auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            int n = xcb_get_property_value_length(reply) / 4;
            for (int i = 0; i < n && !found; ++i) found = atoms[i] == atom;
        }
        std::free(reply);
        return found;
    }

    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    static QMargins Read(xcb_connection_t* conn, xcb_window_t w, xcb_atom_t extents, bool* found = nullptr) {
        auto cookie = xcb_get_property(conn, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(conn, cookie, nullptr);
        QMargins m;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
            auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            auto side = [](uint32_t x) { return int(std::min<uint32_t>(x, 1000)); };  // no frame is that wide
            m = QMargins(side(v[0]), side(v[2]), side(v[1]), side(v[3]));
            if (found) *found = true;
        }
        std::free(reply);
        return m;
    }
};

}  // namespace

std::unique_ptr<WindowFrame> CreateWindowFrame() { return std::make_unique<X11WindowFrame>(); }

}  // namespace platform
