/*
 * Turns the command line into HostOptions in one pass from left to right. Each option overwrites
 * its field, so a repeated option takes its last value, and withDemoDefaults relies on that by
 * placing the demo's options in front. Parsing ends at the first bad option with a message in
 * error.
 */
#include "host/HostOptions.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

// An empty folder stays empty, because empty means "use the default" or "none"; a slash would turn
// it into the root folder.
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string usage() {
  return "usage: gamehost [--demo] [--server HOST:PORT] [--content URL] [--slots URL] [--data DIR]\n"
         "                [--assets DIR] [--script FILE] [--seconds S] [--frames N] [--size WxH]\n"
         "                [--snapshots DIR] [--pictures DIR]\n";
}

std::vector<std::string> withDemoDefaults(const std::vector<std::string>& args,
                                          const std::vector<std::string>& demoOptions) {
  std::vector<std::string> all = demoOptions;
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

// On failure the fields read before the bad option keep their new values, so the caller should use
// the options only after true.
bool parseOptions(const std::vector<std::string>& args, HostOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current option and moves i onto it, so that the loop does not
    // read the value as an option of its own.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--demo") {
      continue;  // the launcher's: it starts the stand-in servers and passes --server
    } else if (a == "--server") {
      if (!value(v)) return false;
      // Splitting at the last colon leaves earlier colons in the host: "::1:9000" gives host "::1"
      // and port 9000.
      size_t colon = v.rfind(':');
      long port = colon == std::string::npos ? 0 : std::strtol(v.c_str() + colon + 1, nullptr, 10);
      // A port that does not start with a number reads as 0 and is refused here, as is an empty
      // host. The range check also makes the cast to 16 bits lossless.
      if (colon == std::string::npos || colon == 0 || port <= 0 || port > 65535) {
        error = "--server wants HOST:PORT";
        return false;
      }
      o.logonHost = v.substr(0, colon);
      o.logonPort = static_cast<uint16_t>(port);
    } else if (a == "--content") {
      if (!value(v)) return false;
      o.content = withSlash(v);
    } else if (a == "--slots") {
      if (!value(v)) return false;
      o.slots = withSlash(v);
    } else if (a == "--data") {
      if (!value(v)) return false;
      o.data = withSlash(v);
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.assets = withSlash(v);
    } else if (a == "--snapshots") {
      if (!value(v)) return false;
      o.snapshots = withSlash(v);
    } else if (a == "--pictures") {
      if (!value(v)) return false;
      o.pictures = withSlash(v);
    } else if (a == "--script") {
      // A file, not a folder, so it gets no closing slash.
      if (!value(o.script)) return false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      o.seconds = std::strtod(v.c_str(), nullptr);
      // strtod gives 0 for text that is no number, so this test refuses it too; 0 is kept for "no
      // limit", which is had by leaving the option out.
      if (o.seconds <= 0) {
        error = "--seconds wants a positive number";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      long long n = std::strtoll(v.c_str(), nullptr, 10);
      // Checked while still signed; a negative count would become a huge one in the unsigned
      // field.
      if (n <= 0) {
        error = "--frames wants a positive number";
        return false;
      }
      o.frames = static_cast<uint64_t>(n);
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      // Both numbers must be read, so "1280" alone is refused, and each side must lie in 1 to
      // 16384.
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        error = "--size wants WxH";
        return false;
      }
      o.width = w;
      o.height = h;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace host
