#include "tools/pc/serve/server.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "tools/pc/json/json_string.h"
#include "tools/pc/serve/beast.h"
#include "tools/pc/serve/outbox.h"
#include "tools/pc/serve/page_files.h"
#include "tools/pc/serve/pty_machine.h"
#include "tools/pc/serve/screen_model.h"
#include "tools/pc/serve/token.h"

namespace pc_serve {

namespace {

using namespace std::chrono_literals;

// What one viewer may cost: its input message, the stream waiting for it
// (past that it is drawn afresh when it catches up), and how many viewers
// one machine has.
constexpr std::size_t kMaxInputMessage = 64 * 1024;
constexpr std::size_t kOutboxBudget = 64 * 1024;
constexpr std::size_t kMaxViewers = 32;
// Seats only typing viewers take: watchers who fill the rest do not keep
// out the one who works the machine.
constexpr std::size_t kTypingSeats = 8;
constexpr int kSendBuffer = 16 * 1024;
// Typed input the machine has not read yet, from all viewers.
constexpr std::size_t kMaxPendingInput = 64 * 1024;
// Connections still on their HTTP request: past that the oldest goes, so
// connections that never finish theirs (no token needed for that) cannot
// use up the file descriptors and keep everyone out.
constexpr std::size_t kMaxRequests = 64;
// The sizes a machine may ask its terminal for.
constexpr int kMaxColumns = 200, kMaxRows = 60;

// Scripts, style sheets and the socket of this server only; the terminal
// widget also sets the sizes and colours of its cells in styles of its own.
constexpr const char* kSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'self'; "
    "img-src 'self'; font-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

class Viewer;

// The machine and its viewers: the shared stream goes to every viewer,
// typing viewers' input to the machine.
class Hub {
 public:
  Hub(net::io_context& io, const ServeOptions& options, std::unique_ptr<PtyMachine> machine)
      : io_(io),
        options_(options),
        machine_(std::move(machine)),
        model_(machine_->size()),
        pty_(io, ::dup(machine_->fd())),
        end_timer_(io) {
    pty_.non_blocking(true);
  }

  void Start() { Read(); }
  int exit_code() const { return exit_code_; }
  const ServeOptions& options() const { return options_; }
  bool ended() const { return ended_; }

  bool Join(const std::shared_ptr<Viewer>& v);
  void Leave(const std::shared_ptr<Viewer>& v) {
    viewers_.erase(v);
    if (ended_ && viewers_.empty()) io_.stop();
  }
  bool Full(bool typing) const {
    return viewers_.size() >= kMaxViewers + (typing ? kTypingSeats : 0);
  }

  // What a viewer typed; false when the machine is too far behind taking
  // input.
  bool Type(std::string_view bytes) {
    if (ended_) return true;
    if (pending_input_.size() + bytes.size() > kMaxPendingInput) return false;
    pending_input_ += bytes;
    WriteInput();
    return true;
  }

  Message Status(bool typing) const {
    TerminalSize s = machine_->size();
    std::string json =
        "{\"machine\":" + pc_tool::JsonString(options_.name) + ",\"state\":\"" +
        (ended_ ? "ended" : "running") + "\",\"columns\":" + std::to_string(s.columns) +
        ",\"rows\":" + std::to_string(s.rows) + ",\"typing\":" + (typing ? "true" : "false");
    if (ended_) json += ",\"exit\":" + std::to_string(exit_code_);
    return {true, json + "}"};
  }
  Message Screen() const { return {false, model_.Snapshot()}; }

  // Asks the machine to end (a signal to pc serve).
  void End() {
    if (!ended_) machine_->End();
  }

 private:
  void Read() {
    pty_.async_read_some(net::buffer(buf_), [this](beast::error_code ec, std::size_t n) {
      if (n > 0) Output(std::string_view(buf_.data(), n));
      if (!ec) {
        Read();
        return;
      }
      // EIO: every program on the terminal has closed it.
      Ended();
    });
  }

  void Output(std::string_view bytes);
  void Broadcast(const Message& m);
  void BroadcastStatus();
  void Ended();

  void WriteInput() {
    while (!pending_input_.empty()) {
      ssize_t n = ::write(pty_.native_handle(), pending_input_.data(), pending_input_.size());
      if (n > 0) {
        pending_input_.erase(0, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN && !waiting_to_write_) {
        waiting_to_write_ = true;
        pty_.async_wait(net::posix::stream_descriptor::wait_write, [this](beast::error_code ec) {
          waiting_to_write_ = false;
          if (!ec) WriteInput();
        });
      }
      return;
    }
  }

  net::io_context& io_;
  const ServeOptions& options_;
  std::unique_ptr<PtyMachine> machine_;
  ScreenModel model_;
  net::posix::stream_descriptor pty_;
  net::steady_timer end_timer_;
  std::array<char, 65536> buf_{};
  std::set<std::shared_ptr<Viewer>> viewers_;
  std::string pending_input_;
  bool waiting_to_write_ = false;
  bool ended_ = false;
  int exit_code_ = 0;
};

// One WebSocket: the stream out, input in (a text message is typed bytes;
// a binary one ends the connection).
class Viewer : public std::enable_shared_from_this<Viewer> {
 public:
  Viewer(tcp::socket socket, Hub& hub, bool typing)
      : ws_(std::move(socket)), hub_(hub), typing_(typing), outbox_(kOutboxBudget) {}

  void Accept(http::request<http::empty_body> request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMaxInputMessage);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& r) { r.set(http::field::server, "pc serve"); }));
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
      if (ec || !self->hub_.Join(self)) return;
      self->ReadInput();
      self->Pump();
    });
  }

  void Send(const Message& m) {
    outbox_.Add(m);
    Pump();
  }

  bool typing() const { return typing_; }

  // Sends what waits; a viewer that lost the stream gets the whole screen.
  void Pump() {
    if (writing_ || closing_) return;
    if (outbox_.stale()) outbox_.Refresh(hub_.Status(typing_), hub_.Screen());
    if (outbox_.empty()) {
      if (hub_.ended()) Close(websocket::close_code::normal);
      return;
    }
    current_ = outbox_.Take();
    writing_ = true;
    ws_.text(current_.text);
    ws_.async_write(net::buffer(current_.data),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                      self->writing_ = false;
                      if (ec) {
                        self->Drop();
                        return;
                      }
                      self->Pump();
                    });
  }

 private:
  void ReadInput() {
    ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        self->Drop();
        return;
      }
      if (!self->ws_.got_text()) {
        self->Close(websocket::close_code::bad_payload);
        return;
      }
      std::string bytes = beast::buffers_to_string(self->in_.data());
      self->in_.consume(self->in_.size());
      // A viewer that only watches types nothing.
      if (self->typing_ && !self->hub_.Type(bytes)) {
        self->Close(websocket::close_code::try_again_later);
        return;
      }
      self->ReadInput();
    });
  }

  void Close(websocket::close_code code) {
    if (closing_) return;
    closing_ = true;
    ws_.async_close(code,
                    [self = shared_from_this()](beast::error_code) { self->hub_.Leave(self); });
  }

  void Drop() {
    closing_ = true;
    hub_.Leave(shared_from_this());
  }

  websocket::stream<beast::tcp_stream> ws_;
  Hub& hub_;
  bool typing_;
  Outbox outbox_;
  Message current_;
  beast::flat_buffer in_;
  bool writing_ = false;
  bool closing_ = false;
};

bool Hub::Join(const std::shared_ptr<Viewer>& v) {
  if (Full(v->typing())) return false;
  viewers_.insert(v);
  return true;
}

void Hub::Output(std::string_view bytes) {
  if (auto asked = model_.Feed(bytes)) {
    // The resize request of the front end (a machine of 33 rows): this
    // terminal takes it, as xterm with allowWindowOps does.
    TerminalSize s{std::clamp(asked->columns, 1, kMaxColumns),
                   std::clamp(asked->rows, 1, kMaxRows)};
    Broadcast({false, std::string(bytes)});
    if (s != machine_->size()) {
      machine_->Resize(s);
      model_.Resize(s);
      BroadcastStatus();
    }
    return;
  }
  Broadcast({false, std::string(bytes)});
}

void Hub::Broadcast(const Message& m) {
  // A viewer may leave while sent to.
  auto viewers = viewers_;
  for (const auto& v : viewers) v->Send(m);
}

void Hub::BroadcastStatus() {
  auto viewers = viewers_;
  for (const auto& v : viewers) v->Send(Status(v->typing()));
}

void Hub::Ended() {
  if (ended_) return;
  int status = 0;
  while (::waitpid(machine_->pid(), &status, 0) < 0 && errno == EINTR) {
  }
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ended_ = true;
  BroadcastStatus();
  // Viewers close once they have it all; one that does not read is not
  // waited for long.
  end_timer_.expires_after(2s);
  end_timer_.async_wait([this](beast::error_code) { io_.stop(); });
  if (viewers_.empty()) io_.stop();
}

// Splits "/TOKEN/REST?QUERY" into the token and REST.
bool SplitTarget(std::string_view target, std::string_view& token, std::string_view& rest) {
  target = target.substr(0, target.find('?'));
  if (target.size() < 2 || target[0] != '/') return false;
  std::size_t slash = target.find('/', 1);
  if (slash == std::string_view::npos) return false;
  token = target.substr(1, slash - 1);
  rest = target.substr(slash + 1);
  return true;
}

struct Access {
  std::string use_token;  // empty with --view-only
  std::string watch_token;
  // Whether `token` lets in, and whether it lets type.
  bool Admits(std::string_view token, bool& typing) const {
    typing = !use_token.empty() && SameToken(token, use_token);
    return typing || SameToken(token, watch_token);
  }
};

// One HTTP connection: the page's files, or the upgrade to a viewer's
// socket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, Hub& hub, const Access& access, const PageFiles& files)
      : stream_(std::move(socket)), hub_(hub), access_(access), files_(files) {}

  void Start() { Read(); }
  void Stop() {
    beast::error_code ec;
    stream_.socket().close(ec);
  }

 private:
  void Read() {
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(1024);
    stream_.expires_after(30s);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (ec) return;
                       self->Handle(self->parser_->release());
                     });
  }

  void Handle(http::request<http::empty_body> req) {
    std::string_view token, rest;
    bool typing = false;
    bool admitted =
        SplitTarget(std::string_view(req.target().data(), req.target().size()), token, rest) &&
        access_.Admits(token, typing);
    if (!admitted) return Respond(req, http::status::forbidden, "text/plain", "forbidden\n");
    if (websocket::is_upgrade(req)) {
      if (rest != "socket")
        return Respond(req, http::status::not_found, "text/plain", "no such socket\n");
      // Only the page this server gave: a page of another site that knows
      // the address cannot open the socket in its visitor's browser.
      std::string origin(req[http::field::origin]);
      std::string host(req[http::field::host]);
      if (host.empty() || origin != "http://" + host)
        return Respond(req, http::status::forbidden, "text/plain", "wrong origin\n");
      if (hub_.Full(typing) || hub_.ended())
        return Respond(req, http::status::service_unavailable, "text/plain", "no room\n");
      stream_.expires_never();
      // The kernel's share of what waits for a slow viewer stays small too.
      stream_.socket().set_option(net::socket_base::send_buffer_size(kSendBuffer), ec_);
      // A key's echo goes out at once, not after the last packet's answer.
      stream_.socket().set_option(tcp::no_delay(true), ec_);
      std::make_shared<Viewer>(stream_.release_socket(), hub_, typing)->Accept(std::move(req));
      return;
    }
    if (req.method() != http::verb::get && req.method() != http::verb::head)
      return Respond(req, http::status::method_not_allowed, "text/plain", "GET only\n");
    const PageFile* file = files_.Find(rest.empty() ? "index.html" : rest);
    if (!file) return Respond(req, http::status::not_found, "text/plain", "not found\n");
    Respond(req, http::status::ok, file->type, file->body);
  }

  void Respond(const http::request<http::empty_body>& req, http::status status,
               std::string_view type, std::string_view body) {
    auto res = std::make_shared<http::response<http::string_body>>(status, req.version());
    res->set(http::field::server, "pc serve");
    res->set(http::field::content_type, beast::string_view(type.data(), type.size()));
    res->set("Content-Security-Policy", kSecurityPolicy);
    res->set("X-Content-Type-Options", "nosniff");
    res->set("X-Frame-Options", "DENY");
    res->set("Referrer-Policy", "no-referrer");
    res->set(http::field::cache_control, "no-store");
    if (req.method() != http::verb::head) res->body() = body;
    res->prepare_payload();
    if (req.method() == http::verb::head) res->content_length(body.size());
    res->keep_alive(req.keep_alive() && status == http::status::ok);
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                        if (ec) return;
                        if (res->keep_alive())
                          self->Read();
                        else
                          self->stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
                      });
  }

  beast::tcp_stream stream_;
  beast::error_code ec_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
  Hub& hub_;
  const Access& access_;
  const PageFiles& files_;
};

// Takes connections; one it cannot take (no file descriptor left) is tried
// again a little later, not at once in a loop.
class Listener {
 public:
  Listener(tcp::acceptor& acceptor, Hub& hub, const Access& access, const PageFiles& files)
      : acceptor_(acceptor),
        retry_(acceptor.get_executor()),
        hub_(hub),
        access_(access),
        files_(files) {}

  void Accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) {
        retry_.expires_after(100ms);
        retry_.async_wait([this](beast::error_code) { Accept(); });
        return;
      }
      ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
      std::erase_if(requests_, [](const auto& r) { return r.expired(); });
      if (requests_.size() >= kMaxRequests) {
        if (auto oldest = requests_.front().lock()) oldest->Stop();
        requests_.pop_front();
      }
      auto session = std::make_shared<HttpSession>(std::move(socket), hub_, access_, files_);
      requests_.push_back(session);
      session->Start();
      Accept();
    });
  }

 private:
  tcp::acceptor& acceptor_;
  net::steady_timer retry_;
  std::deque<std::weak_ptr<HttpSession>> requests_;
  Hub& hub_;
  const Access& access_;
  const PageFiles& files_;
};

// "ADDR:PORT" or "[ADDR]:PORT".
std::optional<tcp::endpoint> ParseListen(const std::string& text) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = text.substr(0, colon), port = text.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  unsigned long number = std::stoul(port);
  beast::error_code ec;
  auto address = net::ip::make_address(host, ec);
  if (ec || number > 65535) return std::nullopt;
  return tcp::endpoint(address, static_cast<unsigned short>(number));
}

// On every address (0.0.0.0, [::]) the URL names this host: a browser
// elsewhere cannot open 0.0.0.0.
std::string UrlOf(const tcp::endpoint& at, const std::string& token) {
  beast::error_code ec;
  std::string host = at.address().is_unspecified() ? net::ip::host_name(ec) : "";
  if (ec || host.empty()) {
    host = at.address().to_string();
    if (at.address().is_v6()) host = "[" + host + "]";
  }
  return "http://" + host + ":" + std::to_string(at.port()) + "/" + token + "/";
}

}  // namespace

int Serve(const ServeOptions& options) {
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "pc: %s\n", why.c_str());
    return 2;
  };
  auto endpoint = ParseListen(options.listen);
  if (!endpoint) return fail("--listen takes ADDRESS:PORT (127.0.0.1:8080, [::1]:8080)");
  std::string error;
  auto files = PageFiles::Load(options.web_dir, error);
  if (!files) return fail(error);
  Access access;
  access.watch_token = RandomToken();
  if (!options.view_only) access.use_token = RandomToken();
  if (access.watch_token.empty() || (!options.view_only && access.use_token.empty()))
    return fail("no random numbers from the operating system for the access token");

  net::io_context io(1);
  tcp::acceptor acceptor(io);
  beast::error_code ec;
  acceptor.open(endpoint->protocol(), ec);
  if (!ec) ::fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(*endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return fail("cannot listen on " + options.listen + ": " + ec.message());

  auto machine = PtyMachine::Start(options.argv,
                                   {{"TERM", "xterm-256color"},
                                    {"COLORTERM", "truecolor"},
                                    {"LC_ALL", "C.UTF-8"},
                                    {"TMUX", ""},
                                    {"STY", ""},
                                    {"XTERM_VERSION", ""}},
                                   TerminalSize{80, 25}, error);
  if (!machine) return fail(error);
  Hub hub(io, options, std::move(machine));
  hub.Start();

  tcp::endpoint at = acceptor.local_endpoint();
  if (!access.use_token.empty()) std::printf("use:   %s\n", UrlOf(at, access.use_token).c_str());
  std::printf("watch: %s\n", UrlOf(at, access.watch_token).c_str());
  std::fflush(stdout);

  net::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
  std::function<void()> wait_signal = [&] {
    signals.async_wait([&](beast::error_code e, int) {
      if (e) return;
      hub.End();
      wait_signal();
    });
  };
  wait_signal();
  Listener listener(acceptor, hub, access, *files);
  listener.Accept();
  io.run();
  return hub.exit_code();
}

}  // namespace pc_serve
