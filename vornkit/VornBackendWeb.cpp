// The release lookup of VornBackend: one blocking web request through libcurl.

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "vornkit/ReleaseData.h"
#include "vornkit/VornBackend.h"

namespace {

// GitHub's API refuses requests that carry no user agent.
constexpr const char* kClientName = "VornMart-release-check";

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// libcurl may call this several times for one reply, with pieces that have no terminating zero, so
// each is appended by length. Returning any other count than the one received would abort the
// transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// A path segment as the URL must carry it: "a/b" stays one segment.
std::string Escaped(CURL* curl, const std::string& segment) {
  // The escaped text is allocated by libcurl and must go back through curl_free; the return below
  // copies it into a string before that happens.
  const std::unique_ptr<char, decltype(&curl_free)> out(
      curl_easy_escape(curl, segment.c_str(), static_cast<int>(segment.size())), &curl_free);
  if (!out) throw std::runtime_error("cannot escape " + segment);
  return out.get();
}

void Check(CURLcode code) {
  if (code != CURLE_OK) throw std::runtime_error(curl_easy_strerror(code));
}

// The reply body of a GET of url, which must answer with a success status.
std::string Get(CURL* curl, const std::string& url, std::chrono::milliseconds timeout) {
  std::string body;
  // libcurl keeps only the pointer to this list, so it has to live until the request has been
  // performed.
  const Headers headers(curl_slist_append(nullptr, "Accept: application/vnd.github+json"), &curl_slist_free_all);
  Check(curl_easy_setopt(curl, CURLOPT_URL, url.c_str()));
  // Only the web: a host such as file:// or ftp:// is refused, redirects included.
  Check(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https"));
  Check(curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  Check(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L));
  Check(curl_easy_setopt(curl, CURLOPT_USERAGENT, kClientName));
  Check(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get()));
  // The limit covers the whole transfer, not just connecting; libcurl takes 0 as no limit.
  Check(curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count())));
  // Keeps libcurl from using signals for its timeouts, which would be risky in a program with
  // several threads.
  Check(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
  Check(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append));
  Check(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body));
  Check(curl_easy_perform(curl));
  // A completed transfer counts as success for libcurl even when the server answers 404, so the
  // status is checked separately. With redirects followed, it is the status of the last answer.
  long status = 0;
  Check(curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status));
  if (status < 200 || status >= 300) throw std::runtime_error("HTTP status " + std::to_string(status));
  return body;
}

// Text that is not JSON, a missing "html_url" or one that is not a string each throw, and
// GetLastVersionUrl catches it.
ReleaseData ParseRelease(const std::string& body) {
  const nlohmann::json reply = nlohmann::json::parse(body);
  return ReleaseData{reply.at("html_url").get<std::string>()};
}

}  // namespace

std::string VornBackend::GetLastVersionUrl(engine::Log& log, const std::string& owner, const std::string& repo,
                                           const std::string& host, std::chrono::milliseconds timeout) {
  // Failures thrown in here end as a log line and an empty string, so callers test for empty
  // instead of catching. The call blocks its thread until the reply or the timeout.
  try {
    const Easy curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw std::runtime_error("cannot start a web request");
    const std::string url =
        host + "/repos/" + Escaped(curl.get(), owner) + "/" + Escaped(curl.get(), repo) + "/releases/latest";
    return ParseRelease(Get(curl.get(), url, timeout)).html_url;
  } catch (const std::exception& e) {
    log.Error(std::string("Failed to fetch latest release. Error: ") + e.what());
    return "";
  }
}
