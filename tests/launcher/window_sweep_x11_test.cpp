// The window sweep against real X11 windows on a private Xvfb server: with a window manager's
// EWMH client list, and with bare top-level windows when there is none.
#include <xcb/xcb.h>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cstring>
#include <set>

#include "launcher_support.h"
#include "uMain.h"

namespace {

// The real platform, but a launcher named Orvane and a screen of known size.
class X11Desktop : public platform::Platform {
public:
    std::string ExecutablePath() const override { return "/opt/radio/Orvane"; }
    launcher::Size PrimaryScreenSize() const override { return {1024, 768}; }
};

// A window's long title: 95 characters before the PDF name, so the name lies past the 99th.
const QString kLongTitle = QString(95, 'x') + "a.pdf";

}  // namespace

class WindowSweepX11Test : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void withoutWindowManager();
    void withEwmhClientList();

private:
    xcb_atom_t Atom(const char* name);
    xcb_window_t MakeWindow(const QString& latin1Title, const QString& utf8Title = {}, bool takesDelete = true);
    void SetRootWindows(const char* property, const std::vector<xcb_atom_t>& values, xcb_atom_t type);
    // The windows that were asked to close (by the given message type) within a short while.
    std::set<xcb_window_t> CloseRequests(xcb_atom_t type, bool toRoot);
    void SweepFromAToB();

    QProcess xvfb_;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
};

void WindowSweepX11Test::init() {
    QString server = QStandardPaths::findExecutable("Xvfb");
    if (server.isEmpty()) QSKIP("Xvfb is not installed");
    // The server picks a free display number itself and reports it on our standard output.
    xvfb_.start(server, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QVERIFY(xvfb_.waitForStarted());
    QString display;
    QTRY_VERIFY_WITH_TIMEOUT((display += QString::fromLatin1(xvfb_.readAllStandardOutput())).contains('\n'), 20000);
    qputenv("DISPLAY", (":" + display.trimmed()).toLatin1());
    conn_ = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(conn_));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
}

void WindowSweepX11Test::cleanup() {
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        xvfb_.waitForFinished();
    }
}

xcb_atom_t WindowSweepX11Test::Atom(const char* name) {
    auto reply = xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t WindowSweepX11Test::MakeWindow(const QString& latin1Title, const QString& utf8Title, bool takesDelete) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
    xcb_window_t w = xcb_generate_id(conn_);
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 100, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    if (!latin1Title.isNull()) {
        QByteArray t = latin1Title.toLatin1();
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, t.size(), t.data());
    }
    if (!utf8Title.isNull()) {
        QByteArray t = utf8Title.toUtf8();
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, t.size(),
                            t.data());
    }
    if (takesDelete) {
        xcb_atom_t del = Atom("WM_DELETE_WINDOW");
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1, &del);
    }
    xcb_map_window(conn_, w);
    xcb_flush(conn_);
    return w;
}

void WindowSweepX11Test::SetRootWindows(const char* property, const std::vector<xcb_atom_t>& values, xcb_atom_t type) {
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, root_, Atom(property), type, 32, uint32_t(values.size()),
                        values.data());
    xcb_flush(conn_);
}

std::set<xcb_window_t> WindowSweepX11Test::CloseRequests(xcb_atom_t type, bool toRoot) {
    std::set<xcb_window_t> asked;
    xcb_atom_t del = Atom("WM_DELETE_WINDOW");
    // The requests were flushed before the sweep returned; a busy server may still take a while to
    // pass them on, so wait until they have stopped coming for a moment.
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    while (total.elapsed() < 5000 && (asked.empty() || quiet.elapsed() < 500)) {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(conn_)) {
            if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* cm = reinterpret_cast<xcb_client_message_event_t*>(ev);
                if (cm->type == type && (toRoot || cm->data.data32[0] == del)) {
                    asked.insert(cm->window);
                    quiet.restart();
                }
            }
            std::free(ev);
        }
        QThread::msleep(10);
    }
    return asked;
}

void WindowSweepX11Test::SweepFromAToB() {
    X11Desktop desk;
    MessageCapture messages;
    TempCwd cwd;
    TfrmMain frm(desk, launcher::Language::English);
    frm.SetDFileName("/data/a.zip");
    frm.SetDFileName("/data/b.zip");  // a.pdf becomes the previous PDF
    frm.WindowSweep();
}

void WindowSweepX11Test::withoutWindowManager() {
    xcb_window_t viewer = MakeWindow("a.pdf - Viewer");
    xcb_window_t japanese = MakeWindow("a.pdf", "申請書 a.pdf — 表示");
    xcb_window_t ours = MakeWindow("Orvane - a.pdf");
    xcb_window_t otherCase = MakeWindow("A.PDF - Viewer");
    xcb_window_t longTitle = MakeWindow(kLongTitle);
    xcb_window_t noDelete = MakeWindow("a.pdf - old tool", {}, false);
    xcb_window_t other = MakeWindow("b.pdf - Viewer");
    Q_UNUSED(ours);
    Q_UNUSED(otherCase);
    Q_UNUSED(longTitle);
    Q_UNUSED(noDelete);
    Q_UNUSED(other);
    SweepFromAToB();
    QCOMPARE(CloseRequests(Atom("WM_PROTOCOLS"), false), (std::set<xcb_window_t>{viewer, japanese}));
}

void WindowSweepX11Test::withEwmhClientList() {
    xcb_window_t viewer = MakeWindow({}, "a.pdf – 文書ビューア");  // a UTF-8 title only
    xcb_window_t ours = MakeWindow({}, "Orvane - a.pdf");
    xcb_window_t otherCase = MakeWindow({}, "A.pdf");
    xcb_window_t longTitle = MakeWindow({}, kLongTitle);
    xcb_window_t unlisted = MakeWindow("a.pdf - not a client");
    Q_UNUSED(unlisted);
    // Play the window manager: announce the client list and take the requests sent to the root.
    SetRootWindows("_NET_SUPPORTED", {Atom("_NET_CLIENT_LIST"), Atom("_NET_WM_NAME"), Atom("_NET_CLOSE_WINDOW")},
                   XCB_ATOM_ATOM);
    SetRootWindows("_NET_CLIENT_LIST", {viewer, ours, otherCase, longTitle}, XCB_ATOM_WINDOW);
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn_);
    SweepFromAToB();
    QCOMPARE(CloseRequests(Atom("_NET_CLOSE_WINDOW"), true), (std::set<xcb_window_t>{viewer}));
}

QTEST_MAIN(WindowSweepX11Test)
#include "window_sweep_x11_test.moc"
