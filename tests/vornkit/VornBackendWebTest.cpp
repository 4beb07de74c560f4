/*
 * Runs VornBackend::GetLastVersionUrl against a real socket on the loopback address, so the
 * lookups need no outside service. A test passes a server's host, or a host that cannot work, to
 * the lookup and then checks the returned text and the log, and sometimes the request as the
 * server received it. The server works on its own thread while the lookup runs on the test's
 * thread. A failed lookup has to return an empty text and leave exactly one error line.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "vornkit/VornBackend.h"

namespace {

// A web server on 127.0.0.1 that takes one request, keeps its text and
// answers with a fixed reply, or with nothing at all while the test runs.
class OneReplyServer {
 public:
  // The socket is already listening when the thread starts, so a client can connect as soon as the
  // constructor returns, even before Serve reaches accept.
  explicit OneReplyServer(std::string reply, bool answers = true) : reply_(std::move(reply)), answers_(answers) {
    // The destructor closes the pipe's writing end to end the wait of the server thread.
    if (pipe(stop_) != 0) ADD_FAILURE() << "no pipe";
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero at bind, which lets the system pick a free one; getsockname then
    // writes the chosen port back into address.
    socklen_t size = sizeof address;
    if (bind(listener_, Address(address), size) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, Address(address), &size) != 0)
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters. The pipe's writing end closes before the join, since that wakes a thread
  // still waiting in poll; the reading end and the listener close after it, since the thread may
  // use them until it ends.
  ~OneReplyServer() {
    shutdown(listener_, SHUT_RDWR);
    close(stop_[1]);
    thread_.join();
    close(stop_[0]);
    close(listener_);
  }
  OneReplyServer(const OneReplyServer&) = delete;

  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request as it arrived; read it once the lookup has returned.
  const std::string& request() const { return request_; }

 private:
  static sockaddr* Address(sockaddr_in& a) { return reinterpret_cast<sockaddr*>(&a); }

  // Waits for fd or the end of the test; false at the end of the test.
  bool WaitFor(int fd) const {
    pollfd fds[] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    // Closing the pipe's writing end reports a hang-up, which need not come with POLLIN, so any
    // event on the pipe counts as the end. Ten seconds without an event also gives false.
    return poll(fds, 2, 10000) > 0 && (fds[0].revents & POLLIN) && fds[1].revents == 0;
  }

  void Serve() {
    if (!WaitFor(listener_)) return;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    char buffer[4096];
    // The request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers. A GET has no body to wait for after that.
    while (request_.find("\r\n\r\n") == std::string::npos && WaitFor(client)) {
      const ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      request_.append(buffer, static_cast<std::size_t>(n));
    }
    if (answers_) {
      [[maybe_unused]] const ssize_t sent = write(client, reply_.data(), reply_.size());
    } else {
      // Keeps the connection open without a reply until the destructor closes the pipe, or for ten
      // seconds at most.
      pollfd end{stop_[0], POLLIN, 0};
      poll(&end, 1, 10000);
    }
    close(client);
  }

  std::string reply_;
  bool answers_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

// Content-Length is the body's size in bytes, so an empty body is announced as 0 and the client
// knows where the reply ends.
std::string Reply(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

struct VornBackendWebTest : ::testing::Test {
  engine::Log log;
  void SetUp() override { log.SetEcho(false); }
  std::string Lookup(const std::string& host, const std::string& owner = "vorn", const std::string& repo = "mart") {
    return VornBackend::GetLastVersionUrl(log, owner, repo, host, std::chrono::milliseconds(3000));
  }
  void ExpectFailure(const std::string& error) {
    // Expects exactly one line, so a test that makes several lookups has to clear the log before
    // each. A failed assertion here leaves only this helper, not the calling test.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(log.lines()[0].text.rfind("Failed to fetch latest release. Error: ", 0), 0u) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(error), std::string::npos) << log.lines()[0].text;
  }
};

}  // namespace

TEST_F(VornBackendWebTest, AsksForTheLatestReleaseAndGivesItsPage) {
  OneReplyServer server(Reply("200 OK", R"({"html_url": "https://example.org/vorn/mart/releases/v1.2", "id": 7})"));
  EXPECT_EQ(Lookup(server.host()), "https://example.org/vorn/mart/releases/v1.2");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(server.request().rfind("GET /repos/vorn/mart/releases/latest HTTP/1.1\r\n", 0), 0u) << server.request();
  EXPECT_NE(server.request().find("\r\nUser-Agent: VornMart-release-check\r\n"), std::string::npos);
}

TEST_F(VornBackendWebTest, OwnerAndRepositoryStayOnePathSegmentEach) {
  OneReplyServer server(Reply("200 OK", R"({"html_url": "x"})"));
  EXPECT_EQ(Lookup(server.host(), "a/../b", "c?d"), "x");
  // The slash becomes %2F and the question mark %3F, so "a/../b" cannot climb in the path and
  // "c?d" cannot start a query.
  EXPECT_EQ(server.request().rfind("GET /repos/a%2F..%2Fb/c%3Fd/releases/latest ", 0), 0u) << server.request();
}

TEST_F(VornBackendWebTest, ABadReplyIsLoggedAndGivesNothing) {
  struct Case {
    const char* status;
    const char* body;
    const char* error;
  };
  // The first two cases fail on the status, the third because the body is not JSON. The last three
  // are valid JSON without a usable address: a missing key, a number in place of a string, and an
  // array in place of an object.
  const Case cases[] = {{"404 Not Found", R"({"message": "Not Found"})", "HTTP status 404"},
                        {"500 Internal Server Error", "", "HTTP status 500"},
                        {"200 OK", "<html>rate limited</html>", "parse error"},
                        {"200 OK", R"({"name": "v1"})", "html_url"},
                        {"200 OK", R"({"html_url": 5})", "string"},
                        {"200 OK", "[]", "array"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status + std::string(" ") + c.body);
    log.Clear();
    OneReplyServer server(Reply(c.status, c.body));
    EXPECT_EQ(Lookup(server.host()), "");
    ExpectFailure(c.error);
  }
}

TEST_F(VornBackendWebTest, OnlyWebAddressesAreAsked) {
  // No server is started for these, since the lookup has to refuse the scheme itself.
  for (const char* host : {"file:///etc", "ftp://127.0.0.1:1", "gopher://127.0.0.1:1", "dict://127.0.0.1:1"}) {
    SCOPED_TRACE(host);
    log.Clear();
    EXPECT_EQ(Lookup(host), "");
    ExpectFailure("Unsupported protocol");
  }
  log.Clear();
  // The first address is plain http and is accepted; the refusal has to come when the redirect
  // leads to a file address.
  OneReplyServer redirect("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(Lookup(redirect.host()), "");
  ExpectFailure("Unsupported protocol");
}

TEST_F(VornBackendWebTest, NoServerIsLoggedAndGivesNothing) {
  std::string host;
  {
    // The server is gone at the end of this block, so its port was valid a moment ago but nobody
    // listens on it during the lookup.
    OneReplyServer closed("");
    host = closed.host();
  }
  EXPECT_EQ(Lookup(host), "");
  ExpectFailure("Couldn't connect");
}

TEST_F(VornBackendWebTest, AServerThatNeverAnswersRunsOutOfTime) {
  OneReplyServer silent("", false);
  // The 200 milliseconds are far below the server's ten-second wait, so the client is the one to
  // give up first.
  EXPECT_EQ(VornBackend::GetLastVersionUrl(log, "vorn", "mart", silent.host(), std::chrono::milliseconds(200)), "");
  ExpectFailure("Timeout");
}

TEST(VornBackendWebDefaultsTest, TheDefaultServiceIsThePublicGitHubApiOverHttps) {
  EXPECT_EQ(VornBackend::ReleaseHost, "https://api.github.com");
  EXPECT_GT(VornBackend::ReleaseTimeout.count(), 0);
}
