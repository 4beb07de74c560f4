#pragma once

#include <string>

// The part of a release-lookup reply the library reads: the release's web page.
struct ReleaseData {
  std::string html_url;
};
