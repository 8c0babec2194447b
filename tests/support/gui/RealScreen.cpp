#include "support/gui/RealScreen.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyPtr<Reply> Own(Reply* reply) { return {reply, &std::free}; }

// The connection Qt talks to the server through, with a window of the test's own that nobody
// shows: the property notices on it mark how far the server and the window manager have got.
class Server : public QAbstractNativeEventFilter {
public:
  static Server& Instance() {
    static Server server;
    return server;
  }

  xcb_connection_t* connection() const { return m_connection; }
  xcb_window_t root() const { return m_root; }
  bool hasWindowManager() const { return m_windowManager; }

  xcb_atom_t Atom(const char* name) const {
    const auto reply = Own(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // A request behind everything sent so far, whose answer arrives as a notice on the marker
  // window: the window manager answers a request for frame extents once it has dealt with the
  // requests before it; without one the server answers a property change itself.
  bool Sync() {
    const int before = m_notices;
    if (m_windowManager) {
      xcb_client_message_event_t request{};
      request.response_type = XCB_CLIENT_MESSAGE;
      request.format = 32;
      request.window = m_marker;
      request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
      xcb_send_event(m_connection, 0, m_root,
                     XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                     reinterpret_cast<const char*>(&request));
    } else {
      const uint32_t value = static_cast<uint32_t>(before);
      xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_marker, Atom("TAVIK_TEST_SYNC"),
                          XCB_ATOM_CARDINAL, 32, 1, &value);
    }
    xcb_flush(m_connection);
    const bool answered =
        QTest::qWaitFor([&] { return m_notices > before; }, RealScreen::kHangGuardMs);
    // The window system events read with the notice reach the windows.
    QCoreApplication::processEvents();
    return answered;
  }

  // The server's time now: the time it stamps on a property change of the marker, asked for
  // behind everything sent so far.
  xcb_timestamp_t Now() {
    const int before = m_clockNotices;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_marker, m_clockAtom,
                        XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(m_connection);
    if (!QTest::qWaitFor([&] { return m_clockNotices > before; }, RealScreen::kHangGuardMs))
      ADD_FAILURE() << "keine Zeit vom Server";
    return m_clockTime;
  }

  // The newest input time of a key or button the program has read (the keys Type sent before
  // have all been read once Now has answered).
  xcb_timestamp_t LastInput() const { return m_lastInput; }

  bool nativeEventFilter(const QByteArray& /*type*/, void* message, qintptr* /*result*/) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notice->window != m_marker) break;
        if (notice->atom == m_clockAtom) {
          m_clockTime = notice->time;
          ++m_clockNotices;
        } else {
          ++m_notices;
        }
        break;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE: {
        // The four share the layout of a key press.
        const xcb_timestamp_t time = reinterpret_cast<const xcb_key_press_event_t*>(event)->time;
        if (time > m_lastInput) m_lastInput = time;
        break;
      }
      default:
        break;
    }
    return false;
  }

private:
  Server() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    m_connection = x11->connection();
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto check = Own(xcb_get_property_reply(m_connection,
                                                  xcb_get_property(m_connection, 0, m_root,
                                                                   Atom("_NET_SUPPORTING_WM_CHECK"),
                                                                   XCB_ATOM_WINDOW, 0, 1),
                                                  nullptr));
    m_windowManager = check && xcb_get_property_value_length(check.get()) == 4;
    m_marker = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_marker, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    m_clockAtom = Atom("TAVIK_TEST_CLOCK");
    xcb_flush(m_connection);
    qGuiApp->installNativeEventFilter(this);
  }

  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_root = XCB_WINDOW_NONE;
  xcb_window_t m_marker = XCB_WINDOW_NONE;
  bool m_windowManager = false;
  int m_notices = 0;
  xcb_atom_t m_clockAtom = XCB_ATOM_NONE;
  int m_clockNotices = 0;
  xcb_timestamp_t m_clockTime = 0;
  xcb_timestamp_t m_lastInput = 0;
};

xcb_window_t WindowOf(QWidget& widget) {
  return static_cast<xcb_window_t>(widget.window()->winId());
}

// Where the top left corner of a window's client area lies on the screen.
QPoint ClientOrigin(QWidget& window) {
  Server& server = Server::Instance();
  const auto reply = Own(xcb_translate_coordinates_reply(
      server.connection(),
      xcb_translate_coordinates(server.connection(), WindowOf(window), server.root(), 0, 0),
      nullptr));
  return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
}

// The key that types keysym in the server's keyboard map, and whether Shift goes with it.
struct MappedKey {
  xcb_keycode_t code;
  bool shift;
};

std::optional<MappedKey> KeyOf(xcb_keysym_t keysym) {
  xcb_connection_t* connection = Server::Instance().connection();
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const uint8_t count = setup->max_keycode - setup->min_keycode + 1;
  const auto map = Own(xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
  if (!map) return std::nullopt;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int code = 0; code < count; ++code) {
    for (int column = 0; column < map->keysyms_per_keycode; ++column) {
      // The second column of a key is its character with Shift.
      if (keysyms[code * map->keysyms_per_keycode + column] == keysym)
        return MappedKey{static_cast<xcb_keycode_t>(setup->min_keycode + code), column == 1};
    }
  }
  return std::nullopt;
}

// The server generates the key as it comes to the request, stamped with its time then.
void FakeKey(uint8_t type, xcb_keycode_t code) {
  xcb_test_fake_input(Server::Instance().connection(), type, code, XCB_CURRENT_TIME,
                      XCB_WINDOW_NONE, 0, 0, 0);
}

// The window the server gives the keyboard to now: the focus window, or the window under the
// pointer where the focus follows it; none where the keys go nowhere.
xcb_window_t KeyboardWindow() {
  Server& server = Server::Instance();
  xcb_connection_t* connection = server.connection();
  const auto focus =
      Own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  if (!focus || focus->focus == XCB_NONE) return XCB_WINDOW_NONE;
  if (focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT) return focus->focus;
  const auto pointer = Own(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, server.root()), nullptr));
  return pointer ? pointer->child : xcb_window_t{XCB_WINDOW_NONE};
}

// One key press or release of a text Type types, with the modifiers held at it.
struct StampedKey {
  uint8_t type;
  xcb_keycode_t code;
  uint16_t state;
};

} // namespace

bool RealScreen::Active() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

bool RealScreen::HasWindowManager() { return Active() && Server::Instance().hasWindowManager(); }

bool RealScreen::Settle(QWidget& window) {
  if (!Active()) return true;
  QWidget& top = *window.window();
  const bool shown = QTest::qWaitFor(
      [&] { return top.windowHandle() != nullptr && top.windowHandle()->isExposed(); },
      kHangGuardMs);
  // What the window did on being shown (a fit to its frame) is asked of the server before the
  // marker's request, so the answer to that comes after it is done.
  return Server::Instance().Sync() && shown;
}

QRect RealScreen::Frame(QWidget& window) {
  Server& server = Server::Instance();
  xcb_connection_t* connection = server.connection();
  // A window manager puts the window into a frame window of its own, a child of the root.
  xcb_window_t outer = WindowOf(window);
  for (;;) {
    const auto tree =
        Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, outer), nullptr));
    if (!tree || tree->parent == server.root() || tree->parent == XCB_WINDOW_NONE) break;
    outer = tree->parent;
  }
  const auto geometry =
      Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outer), nullptr));
  if (!geometry) return {};
  const int border = geometry->border_width;
  return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

QRect RealScreen::OnScreen(QWidget& widget) {
  QWidget& window = *widget.window();
  return {ClientOrigin(window) + widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

bool RealScreen::HasKeyboard(QWidget& window) {
  xcb_connection_t* connection = Server::Instance().connection();
  const auto focus =
      Own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return focus && focus->focus == WindowOf(window);
}

void RealScreen::TypeAltKey(char key) {
  constexpr xcb_keysym_t kAltLeft = 0xffe9;
  const std::optional<MappedKey> alt = KeyOf(kAltLeft);
  const std::optional<MappedKey> code = KeyOf(static_cast<xcb_keysym_t>(key));
  if (!alt || !code) return;
  FakeKey(XCB_KEY_PRESS, alt->code);
  FakeKey(XCB_KEY_PRESS, code->code);
  FakeKey(XCB_KEY_RELEASE, code->code);
  FakeKey(XCB_KEY_RELEASE, alt->code);
  xcb_flush(Server::Instance().connection());
}

void RealScreen::Type(const QString& text, unsigned delayMs) {
  constexpr xcb_keysym_t kShiftLeft = 0xffe1;
  constexpr xcb_keysym_t kReturn = 0xff0d;
  constexpr xcb_keysym_t kTab = 0xff09;
  constexpr xcb_keysym_t kBackSpace = 0xff08;
  constexpr xcb_keysym_t kEscape = 0xff1b;
  const std::optional<MappedKey> shift = KeyOf(kShiftLeft);
  std::vector<StampedKey> keys;
  for (const QChar c : text) {
    // The keysyms of Latin-1 characters are their codes.
    std::optional<MappedKey> key = KeyOf(c == u'\r'                    ? kReturn
                                         : c == u'\t' || c == kBacktab ? kTab
                                         : c == u'\b'                  ? kBackSpace
                                         : c == u'\x1b'                ? kEscape
                                                                       : c.unicode());
    if (key && c == kBacktab) key->shift = true;
    if (!key || (key->shift && !shift)) {
      ADD_FAILURE() << "keine Taste für '" << QString(c).toStdString() << "'";
      return;
    }
    // The state is that of the modifiers held before the key, as the server gives it.
    const uint16_t held = key->shift ? XCB_MOD_MASK_SHIFT : 0;
    if (key->shift) keys.push_back({XCB_KEY_PRESS, shift->code, 0});
    keys.push_back({XCB_KEY_PRESS, key->code, held});
    keys.push_back({XCB_KEY_RELEASE, key->code, held});
    if (key->shift) keys.push_back({XCB_KEY_RELEASE, shift->code, held});
  }
  if (keys.empty()) return;
  // The server stamps a key it generates itself with the time it gets to it, which on a busy
  // machine may come long after the key before it, even where both were asked for at once: a
  // scan would be read as keys typed by hand, keys typed by hand further apart than meant. The
  // keys are stamped here instead, a millisecond apart: the first delayMs after the input before
  // it, or now where that time has passed already. They are sent once the server's clock has
  // reached the last one, so that no key is stamped later than the server's time (the program
  // asks for the keyboard with the time of the last key) and the pause passes in real time too.
  Server& server = Server::Instance();
  const auto span = static_cast<xcb_timestamp_t>(keys.size() - 1);
  xcb_timestamp_t first = 0;
  for (bool waited = false;; waited = true) {
    // The keys typed before, clicks too, have reached the program with the server's answer.
    const xcb_timestamp_t now = server.Now();
    const xcb_timestamp_t asked = server.LastInput() + std::max(delayMs, 1U);
    if (now >= asked + span) {
      first = waited ? asked : now - span;
      break;
    }
    QTest::qWait(static_cast<int>(asked + span - now));
  }
  const xcb_window_t window = KeyboardWindow();
  if (window == XCB_WINDOW_NONE) return;
  xcb_timestamp_t time = first;
  for (const StampedKey& key : keys) {
    xcb_key_press_event_t event{};
    event.response_type = key.type;
    event.detail = key.code;
    event.time = time++;
    event.root = server.root();
    event.event = window;
    event.child = XCB_WINDOW_NONE;
    event.state = key.state;
    event.same_screen = 1;
    // No event mask: to the program that made the window, as the server sends its keys.
    xcb_send_event(server.connection(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_flush(server.connection());
}

void RealScreen::Click(QWidget& widget, QPoint at, Qt::MouseButton button) {
  Server& server = Server::Instance();
  const QRect place = OnScreen(widget);
  const QPoint point =
      place.topLeft() + (at.isNull() ? QPoint(place.width() / 2, place.height() / 2) : at);
  // Detail 0 of a motion: to the point on the root window given.
  xcb_test_fake_input(server.connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, server.root(),
                      static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y()), 0);
  // The server's buttons: 1 the left, 3 the right.
  const uint8_t serverButton = button == Qt::RightButton ? 3 : 1;
  xcb_test_fake_input(server.connection(), XCB_BUTTON_PRESS, serverButton, XCB_CURRENT_TIME,
                      XCB_WINDOW_NONE, 0, 0, 0);
  xcb_test_fake_input(server.connection(), XCB_BUTTON_RELEASE, serverButton, XCB_CURRENT_TIME,
                      XCB_WINDOW_NONE, 0, 0, 0);
  xcb_flush(server.connection());
}

QImage RealScreen::Picture() {
  // What is waiting to be painted is painted and on the server first.
  QCoreApplication::processEvents();
  Server::Instance().Sync();
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->grabWindow(0).toImage() : QImage();
}
