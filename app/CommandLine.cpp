/*
 * Reads the arguments once from left to right. A flag is set through the pointer Flag returns;
 * another known option takes its value after '=' or from the next argument, and SetValue checks
 * and stores it by name. The first bad argument ends the walk with false and a reason, and by then
 * out may hold earlier options, so its contents count after true alone. The word prefs ends the
 * walk too, with the rest passed on unparsed.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "app/GameTimeLimit.h"
#include "engine/core/InputExcerpt.h"

namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do a leading space, a plus
// sign and a value too large for T.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The general format also takes exponents, so "1e3" is 1000. from_chars reads "inf" and "nan" as
// numbers too, which is why isfinite is asked.
bool ParseSeconds(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
         out <= kLongestGameSeconds;
}

std::string Quoted(std::string_view text) { return "\"" + InputExcerpt(text) + "\""; }

// One option's value into out; false with the reason in error.
bool SetValue(const std::string& name, const std::string& value, CommandLine& out, std::string& error) {
  if (name == "--frames") {
    long n = 0;
    // Zero passes and is not the same as leaving the option out, which keeps frames empty.
    if (!ParseWhole(value, n) || n < 0) {
      error = "--frames needs a whole number of frames, not " + Quoted(value);
      return false;
    }
    out.frames = n;
  } else if (name == "--seconds") {
    double s = 0;
    if (!ParseSeconds(value, s)) {
      error = "--seconds needs a number of seconds from 0 to 86400 such as 2.5, not " + Quoted(value);
      return false;
    }
    out.seconds = s;
  } else if (name == "--seed") {
    // The unsigned 32-bit type sets the range: a minus sign or 4294967296 fails in the parse
    // itself.
    if (!ParseWhole(value, out.seed)) {
      error = "--seed needs a whole number from 0 to 4294967295, not " + Quoted(value);
      return false;
    }
  } else if (name == "--markup") {
    float m = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), m, std::chars_format::fixed);
    // Written as "not within the range" because NaN fails every comparison and is refused this
    // way. The fixed format stops at an exponent, so "1e0" is refused by the end test.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !(m >= 1.0f && m <= 1.7f)) {
      error = "--markup needs the bot's price factor from 1.0 to 1.7 such as 1.4, not " + Quoted(value);
      return false;
    }
    out.markup = m;
  } else if (name == "--size") {
    const auto x = value.find('x');
    // Splits at the first x: "800x1280" gives 800 and 1280, while "800x12x80" leaves "12x80",
    // which doesn't parse as a whole. The search result is tested first, since without an x there
    // are no two parts to read.
    if (x == std::string::npos || !ParseWhole(std::string_view(value).substr(0, x), out.width) ||
        !ParseWhole(std::string_view(value).substr(x + 1), out.height) || out.width < 160 || out.height < 160 ||
        out.width > 8192 || out.height > 8192) {
      error = "--size needs WIDTHxHEIGHT in pixels from 160 to 8192 such as 800x1280, not " + Quoted(value);
      return false;
    }
  } else if (name == "--scene") {
    if (value.empty()) {
      error = "--scene needs a build index or a scene name";
      return false;
    }
    // Kept as text even when it is a number; whether such a scene exists isn't checked here.
    out.scene = value;
  } else if (value.empty()) {
    // The names still left all take a path, so one test for an empty value serves them together.
    error = name + " needs a non-empty path";
    return false;
  } else if (name == "--data-dir") {
    out.dataDir = value;
  } else if (name == "--screenshot") {
    out.screenshot = value;
  } else if (name == "--script") {
    out.script = value;
  } else {
    // This is --dump-scene, as Parse lets no other name through to here. A new option added to the
    // known names needs its own branch above, or its value would land in this path.
    out.dumpScene = value;
  }
  return true;
}

// The option that is a flag, or null.
bool* Flag(const std::string& name, CommandLine& out) {
  // The pointer leads into out, so it is valid as long as out is.
  if (name == "--headless") return &out.headless;
  if (name == "--help") return &out.help;
  if (name == "--bot") return &out.bot;
  return nullptr;
}

}  // namespace

const char* CommandLine::Usage() {
  // The defaults and limits in this text are written by hand and must be changed along with the
  // fields and checks they describe.
  return "usage: vornmart [options]\n"
         "       vornmart [--data-dir DIR] prefs dump | get KEY | set KEY text|float|int VALUE\n"
         "\n"
         "  --headless        run without a window (fixed 1/60 s frames)\n"
         "  --frames N        quit after N frames\n"
         "  --seconds S       quit after S seconds of game time (at most 86400, a day)\n"
         "  --seed N          seed of the random numbers (default 12345)\n"
         "  --data-dir DIR    folder of the save (default $XDG_DATA_HOME/vornmart or ~/.local/share/vornmart)\n"
         "  --scene N|NAME    first scene, by build index or name (default 0; see the list below)\n"
         "  --dump-scene FILE write the scene tree as JSON at exit\n"
         "  --screenshot FILE write the last frame as PNG at exit (needs a window)\n"
         "  --script FILE     drive the game from a script (see README.md)\n"
         "  --bot             a bot plays the store, checks the world's rules and prints a summary\n"
         "  --markup X        the bot's prices: X times the market price, 1.0 to 1.7 (default: the best found)\n"
         "  --size WxH        window size, e.g. 800x1280 (default 1280x720)\n"
         "  --help            this text\n"
         "\n"
         "Without --frames or --seconds a headless run keeps real time until Ctrl-C;\n"
         "with --script it runs as fast as it can until the script ends.\n"
         "Exit codes: 0 done; 1 the game could not run, its script failed, the bot found\n"
         "a rule broken or its save could not be written; 2 bad command line.";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  // Starts from the defaults, so nothing of an earlier parse remains.
  out = CommandLine{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name == "prefs") {
      out.prefsCommand = true;
      // With "--data-dir D prefs get K" the folder is already stored and prefsArgs becomes get, K.
      out.prefsArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      return true;
    }
    if (name.rfind("--", 0) != 0) {
      error = "unexpected argument " + Quoted(name);
      return false;
    }
    // Cut at the first '=', so a value may hold more of them: "--script=a=b" names the file a=b.
    if (const auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    if (bool* flag = Flag(name, out)) {
      // Tests whether there was a '=', not what followed, so "--bot=" is refused as well.
      if (inlineValue) {
        error = name + " takes no value";
        return false;
      }
      *flag = true;
      continue;
    }
    const bool known = name == "--frames" || name == "--seconds" || name == "--seed" || name == "--data-dir" ||
                       name == "--scene" || name == "--dump-scene" || name == "--screenshot" || name == "--script" ||
                       name == "--size" || name == "--markup";
    if (!known) {
      error = "unknown option " + InputExcerpt(name);
      return false;
    }
    if (!inlineValue && i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // The next argument is taken as it is, even if it starts with dashes, and the increment keeps
    // the loop from reading it again as an option. When an option is repeated, the last value
    // stays.
    const std::string value = inlineValue ? *inlineValue : args[++i];
    if (!SetValue(name, value, out, error)) return false;
  }
  return true;
}
