// pc serve from outside, as an attacker's client would talk to it: plain
// HTTP and WebSocket (Boost.Beast's client) against the real pc serve.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pc/testing/test_machine.h"
#include "tools/pc/serve/beast.h"

namespace pc_serve {
namespace {

// Checks `done` every few milliseconds until it holds or `seconds` pass.
template <typename F>
bool Eventually(F done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition comes before the clock, so it is tried at least once, and once more after the
  // last sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// `pc serve DIR [--listen LISTEN]` running, with at most `files` file
// descriptors when given; its URLs' host and paths.
class Served {
 public:
  // Forks, runs pc serve with its standard output in a pipe and reads until the URLs are there, so
  // a test may connect as soon as this returns. The first line gives the URL for typing, the one
  // with "watch:" the URL for watching.
  explicit Served(const pc::testing::TestMachine& m, const char* listen = nullptr,
                  rlim_t files = 0) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      // Set in the child after the fork, so the limit binds pc serve and not the test itself; 0
      // leaves the inherited limit.
      rlimit limit{files, files};
      if (files) ::setrlimit(RLIMIT_NOFILE, &limit);
      std::string pc = (pc::testing::BinDir() / "pc").string();
      std::string dir = m.dir().string();
      ::execl(pc.c_str(), pc.c_str(), "serve", dir.c_str(), listen ? "--listen" : nullptr, listen,
              nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char buf[512];
    ssize_t n;
    // The pipe may hand over the lines in pieces, so this goes on until the watch line is there
    // and complete. The parent's write end is closed by now: if the child ends early, read gives 0
    // instead of blocking.
    while (printed.find("watch:") == std::string::npos || printed.back() != '\n') {
      if ((n = ::read(out[0], buf, sizeof buf)) <= 0) break;
      printed.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    std::smatch use, watch;
    // The groups are the host, the port and the path, which is a token of 32 hex digits between
    // two slashes.
    std::regex url("http://([^/]+):(\\d+)(/[0-9a-f]{32}/)");
    std::string use_line = printed.substr(0, printed.find('\n'));
    EXPECT_TRUE(std::regex_search(use_line, use, url)) << printed;
    std::string watch_line = printed.substr(printed.find("watch:"));
    EXPECT_TRUE(std::regex_search(watch_line, watch, url)) << printed;
    if (!use.empty()) {
      host = use[1];
      port = static_cast<unsigned short>(std::stoi(use[2]));
      use_path = use[3];
    }
    if (!watch.empty()) watch_path = watch[3];
  }
  // Asks pc serve to end and waits until it has. The tests declare their machine before the
  // server, so the server is gone before the machine is destroyed.
  ~Served() {
    ::kill(pid_, SIGTERM);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  // With WNOHANG waitpid gives 0 while the child still runs and its pid once it has ended.
  bool Running() const {
    int status;
    return ::waitpid(pid_, &status, WNOHANG) == 0;
  }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port); }

  std::string host;
  unsigned short port = 0;
  std::string use_path, watch_path;

 private:
  pid_t pid_;
};

// Shared by the sockets of these tests. They make blocking calls only, so nothing has to run it.
net::io_context io;

tcp::socket Connect(unsigned short port, int receive_buffer = 0) {
  tcp::socket s(io);
  s.open(tcp::v4());
  // Has to come before connect, since TCP settles its window scaling in the handshake. A small
  // buffer makes a client that does not read hold up the sender soon.
  if (receive_buffer) s.set_option(net::socket_base::receive_buffer_size(receive_buffer));
  s.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  return s;
}

// A GET; with `origin`, one that asks for a WebSocket from there.
http::response<http::string_body> Get(const Served& s, const std::string& target,
                                      const char* origin = nullptr) {
  beast::tcp_stream stream(Connect(s.port));
  // The target goes out just as given, so a path with "../" reaches the server unresolved.
  http::request<http::empty_body> req(http::verb::get, target, 11);
  req.set(http::field::host, "127.0.0.1:" + std::to_string(s.port));
  // The WebSocket handshake is written by hand here so that a refusal can be read as a plain
  // response with its status. An empty `origin` still asks for a socket but sends no Origin
  // header.
  if (origin) {
    req.set(http::field::connection, "Upgrade");
    req.set(http::field::upgrade, "websocket");
    req.set(http::field::sec_websocket_version, "13");
    req.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    if (*origin) req.set(http::field::origin, origin);
  }
  http::write(stream, req);
  beast::flat_buffer buf;
  http::response<http::string_body> res;
  http::read(stream, buf, res);
  return res;
}

using Socket = websocket::stream<tcp::socket>;

// A viewer's socket from the page's own origin; null when refused.
std::unique_ptr<Socket> Open(const Served& s, const std::string& target, int receive_buffer = 0) {
  auto ws = std::make_unique<Socket>(Connect(s.port, receive_buffer));
  std::string origin = s.Origin();
  // Beast's client sends no Origin of its own; the decorator adds it to the request before the
  // handshake goes out.
  ws->set_option(websocket::stream_base::decorator(
      [origin](websocket::request_type& r) { r.set(http::field::origin, origin); }));
  beast::error_code ec;
  ws->handshake("127.0.0.1:" + std::to_string(s.port), target, ec);
  return ec ? nullptr : std::move(ws);
}

// Reads messages until the stream so far holds `text`; false when the
// socket ends first.
bool ReadUntil(Socket& ws, std::string& stream, const std::string& text) {
  beast::flat_buffer buf;
  // Whole messages are appended, so what came after the text stays in `stream` for the next call.
  // Text that is there already is found without reading.
  while (stream.find(text) == std::string::npos) {
    beast::error_code ec;
    ws.read(buf, ec);
    if (ec) return false;
    stream += beast::buffers_to_string(buf.data());
    buf.consume(buf.size());
  }
  return true;
}

// Whether the server ended this socket (a close, or the connection gone)
// within a few seconds.
bool Ended(Socket& ws) {
  timeval limit{5, 0};
  ::setsockopt(ws.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  beast::flat_buffer buf;
  beast::error_code ec;
  while (!ec) ws.read(buf, ec);
  // These two errors say only that nothing came in time, so they do not count as an end; a close
  // or a lost connection gives another error.
  return ec != net::error::would_block && ec != net::error::try_again;
}

TEST(Serve, NothingWithoutTheTokenAndNoSocketFromAnotherSite) {
  pc::testing::TestMachine m;
  Served s(m);
  // Right in form, 32 hex digits, but not the token of this server.
  std::string wrong = "/0123456789abcdef0123456789abcdef/";
  for (std::string target : {std::string("/"), std::string("/index.html"), std::string("/xterm.js"),
                             std::string("/favicon.ico"), wrong, wrong + "xterm.js",
                             wrong + "icon.svg", wrong + "socket"})
    EXPECT_EQ(Get(s, target).result_int(), 403) << target;
  auto page = Get(s, s.use_path);
  EXPECT_EQ(page.result_int(), 200);
  EXPECT_NE(std::string(page[http::field::content_type]).find("text/html"), std::string::npos);
  std::string policy(page["Content-Security-Policy"]);
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
  EXPECT_NE(policy.find("script-src 'self'"), std::string::npos) << policy;
  EXPECT_EQ(Get(s, s.use_path + "xterm.js").result_int(), 200);
  EXPECT_EQ(Get(s, s.watch_path + "page.js").result_int(), 200);
  // The token is right here, so the answer is 404 for a file that is not served, where the wrong
  // tokens above got 403.
  EXPECT_EQ(Get(s, s.use_path + "../../etc/passwd").result_int(), 404);

  std::string own = s.Origin();
  EXPECT_EQ(Get(s, wrong + "socket", own.c_str()).result_int(), 403);
  EXPECT_EQ(Get(s, "/socket", own.c_str()).result_int(), 403);
  // A foreign host, the right host with another port, the "null" that browsers send for an opaque
  // origin, and no Origin header at all. The token is right each time, so the origin alone
  // decides.
  for (const char* origin : {"http://evil.example", "http://127.0.0.1:1", "null", ""})
    EXPECT_EQ(Get(s, s.use_path + "socket", origin).result_int(), 403) << origin;
  EXPECT_TRUE(Open(s, s.use_path + "socket"));
  EXPECT_TRUE(Open(s, s.watch_path + "socket"));
}

TEST(Serve, OnEveryAddressTheUrlNamesTheHost) {
  pc::testing::TestMachine defaults;
  // This server is a temporary: it has ended by the next statement, after its host was compared.
  EXPECT_EQ(Served(defaults).host, "127.0.0.1");
  pc::testing::TestMachine m;
  Served s(m, "0.0.0.0:0");
  EXPECT_EQ(s.host, net::ip::host_name());
  EXPECT_EQ(Get(s, s.use_path).result_int(), 200);
}

TEST(Serve, HostileViewersCostTheirOwnConnectionOnly) {
  pc::testing::TestMachine m;
  // Output enough to fill any socket's buffers many times over.
  std::string big, loop;
  for (int i = 0; big.size() < 500'000; ++i)
    big += "Zeile " + std::to_string(i) + std::string(60, '.') + "\r\n";
  // Forty times at least 500,000 bytes make 20 MB or more. The ver at the end of the batch file
  // prints the line that the test waits for.
  for (int i = 0; i < 40; ++i) loop += "type big.txt\r\n";
  m.WriteFile("C:\\BIG.TXT", big);
  m.WriteFile("C:\\LOOP.BAT", loop + "ver\r\n");
  Served s(m);
  auto good = Open(s, s.use_path + "socket");
  ASSERT_TRUE(good);
  std::string seen;
  ASSERT_TRUE(ReadUntil(*good, seen, "C:\\>"));

  // A message past the limit, and binary garbage.
  auto huge = Open(s, s.use_path + "socket");
  ASSERT_TRUE(huge);
  beast::error_code ec;
  // One message of 1 MiB. The server may close while it is still being sent, so the error of the
  // write is not checked; Ended decides.
  huge->write(net::buffer(std::string(1 << 20, 'x')), ec);
  EXPECT_TRUE(Ended(*huge));
  auto binary = Open(s, s.use_path + "socket");
  ASSERT_TRUE(binary);
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(1);
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(random());
  binary->binary(true);
  binary->write(net::buffer(garbage), ec);
  EXPECT_TRUE(Ended(*binary));

  // Ten thousand messages (mouse moves) as fast as they go.
  auto flood = Open(s, s.use_path + "socket");
  ASSERT_TRUE(flood);
  // The positions stay on the screen of 80 by 25, counted from 1: i = 85 gives column 6 and row
  // 11.
  for (int i = 0; i < 10000 && !ec; ++i)
    flood->write(net::buffer("\x1b[<35;" + std::to_string(1 + i % 80) + ";" +
                             std::to_string(1 + i % 25) + "M"),
                 ec);

  // A viewer that never reads while the machine writes megabytes.
  auto sleeper = Open(s, s.use_path + "socket", 4096);
  ASSERT_TRUE(sleeper);
  // The sleeper leaves its socket unread from here on while the batch file runs. `good` must still
  // get to the last line, so a viewer that stands still may hold up neither the machine nor the
  // others.
  good->write(net::buffer(std::string("loop\r")));
  ASSERT_TRUE(ReadUntil(*good, seen, "MS-DOS Version"));
  EXPECT_TRUE(s.Running());
  EXPECT_TRUE(Eventually([&] { return m.Row(25).rfind("C:\\>", 0) == 0; })) << m.ScreenDump();

  // When it reads at last, it is drawn the whole screen afresh: what was
  // queued for it went (the outbox's test holds the bound).
  std::string late;
  // ESC c, the terminal's full reset, marks a screen drawn afresh. The literal is in two parts
  // because \x1b takes in all hex digits that follow, and c is one.
  ASSERT_TRUE(ReadUntil(*sleeper, late,
                        "\x1b"
                        "c"));
  // Cut behind the first reset, which is 2 bytes long, so that the next search can find only a
  // second one: the screen drawn after the queue was dropped.
  std::string after_first = late.substr(late.find("\x1b"
                                                  "c") +
                                        2);
  EXPECT_TRUE(ReadUntil(*sleeper, after_first,
                        "\x1b"
                        "c"))
      << "no fresh screen after the first";
  EXPECT_TRUE(ReadUntil(*sleeper, after_first, "MS-DOS Version"));
}

TEST(Serve, HalfOpenRequestsDoNotKeepViewersOut) {
  pc::testing::TestMachine m;
  // Far more connections than pc serve has file descriptors, each with
  // half a request and no token.
  Served s(m, nullptr, 128);
  // Holds the sockets open; they would close at the end of each turn of the loop otherwise.
  std::vector<tcp::socket> half;
  for (int i = 0; i < 300; ++i) {
    half.push_back(Connect(s.port));
    // The empty line that ends the headers is left out, so the request never becomes complete.
    net::write(half.back(), net::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n")));
  }
  // The page within a few seconds, not when those time out.
  tcp::socket page = Connect(s.port);
  std::string request = "GET " + s.use_path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  net::write(page, net::buffer(request));
  // poll bounds the wait to 5 seconds, where a blocking read could wait without end.
  pollfd answer{page.native_handle(), POLLIN, 0};
  ASSERT_EQ(::poll(&answer, 1, 5000), 1) << "no answer";
  // Zeroed, and recv fills at most 63 bytes, so the text always ends in a NUL.
  char buf[64] = {};
  ASSERT_GT(::recv(page.native_handle(), buf, sizeof buf - 1, 0), 0);
  EXPECT_EQ(std::string(buf).rfind("HTTP/1.1 200", 0), 0u) << buf;
  EXPECT_TRUE(Open(s, s.use_path + "socket"));
  EXPECT_TRUE(s.Running());
}

TEST(Serve, WatchersLeaveRoomForTheOneWhoTypes) {
  pc::testing::TestMachine m;
  Served s(m);
  std::vector<std::unique_ptr<Socket>> watchers;
  // Open gives null for a refused watcher, so of 40 tries just the accepted ones are counted. The
  // vector keeps them connected while the one who types joins.
  for (int i = 0; i < 40; ++i)
    if (auto w = Open(s, s.watch_path + "socket")) watchers.push_back(std::move(w));
  EXPECT_EQ(watchers.size(), 32u);
  EXPECT_TRUE(Open(s, s.use_path + "socket"));
}

TEST(Serve, AWatcherTypesNothing) {
  pc::testing::TestMachine m;
  Served s(m);
  auto watcher = Open(s, s.watch_path + "socket");
  ASSERT_TRUE(watcher);
  std::string seen;
  ASSERT_TRUE(ReadUntil(*watcher, seen, "\"typing\":false"));
  ASSERT_TRUE(ReadUntil(*watcher, seen, "C:\\>"));
  // Sent before the user's line. When that later line shows, the screen is searched for this one.
  watcher->write(net::buffer(std::string("echo watched\r")));
  auto user = Open(s, s.use_path + "socket");
  ASSERT_TRUE(user);
  user->write(net::buffer(std::string("echo used\r")));
  EXPECT_TRUE(ReadUntil(*watcher, seen, "used"));
  // Looks at the machine's own screen and not at a viewer's stream, so it tells what really was
  // typed.
  auto shows = [&](const std::string& text) {
    for (const std::string& row : m.Screen())
      if (row.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(Eventually([&] { return shows("C:\\>echo used"); })) << m.ScreenDump();
  EXPECT_FALSE(shows("watched")) << m.ScreenDump();
}

TEST(Serve, AMachineShownAlreadyIsRefused) {
  pc::testing::TestMachine m;
  Served s(m);
  // The URLs are out before the machine runs. Without this wait the second pc serve could come
  // first and take the machine.
  EXPECT_TRUE(Eventually([&] { return m.state().terminal.attached != 0; }));
  pc::testing::RunResult second = m.Pc({"serve", m.dir().string()});
  EXPECT_EQ(second.exit_code, 2);
  EXPECT_NE(second.errors.find("is in use on /dev/pts/"), std::string::npos) << second.errors;
  EXPECT_TRUE(s.Running());
}

}  // namespace
}  // namespace pc_serve
