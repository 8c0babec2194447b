#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What one of callgrind's dumps (its file format, events "Ir") counts: the instructions in all
// (its summary) and those run inside named shared libraries, from the instructions it gives each
// function of those libraries itself.
namespace CallgrindDump {

// The instructions run inside a shared library whose file name holds object ("libz.so."),
// reported as counter ("zlib_instructions").
struct Part {
  std::string counter;
  std::string object;
};

struct Counts {
  int64_t all = 0;
  std::vector<int64_t> parts; // one for each part asked for, in their order
};

namespace detail {
// The name of an object line's object ("(3) /usr/lib/libz.so.1", or "(3)" named before).
inline std::string ObjectName(const std::string& text, std::map<std::string, std::string>& names) {
  if (text.empty() || text[0] != '(') return text;
  const size_t close = text.find(')');
  if (close == std::string::npos) return text;
  const std::string number = text.substr(0, close + 1);
  if (close + 2 < text.size()) names[number] = text.substr(close + 2);
  return names[number];
}
} // namespace detail

// The counts of the dump read from in; nothing when it has no summary.
inline std::optional<Counts> Read(std::istream& in, const std::vector<Part>& parts) {
  Counts counts;
  counts.parts.assign(parts.size(), 0);
  bool summary = false;
  // The part the lines' function lives in (-1: none), the objects' names by their numbers
  // (callgrind names each once, as a function's or a callee's object, then by its number), and
  // whether the next cost line is a call's (the callee's whole cost, which its own lines count).
  int part = -1;
  std::map<std::string, std::string> objects;
  bool callCost = false;
  const auto partOf = [&parts](const std::string& object) {
    for (size_t each = 0; each < parts.size(); ++each)
      if (object.find(parts[each].object) != std::string::npos) return static_cast<int>(each);
    return -1;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("summary: ", 0) == 0) {
      counts.all = std::strtoll(line.c_str() + 9, nullptr, 10);
      summary = true;
    } else if (line.rfind("ob=", 0) == 0) {
      part = partOf(detail::ObjectName(line.substr(3), objects));
    } else if (line.rfind("cob=", 0) == 0) {
      detail::ObjectName(line.substr(4), objects);
    } else if (line.rfind("calls=", 0) == 0) {
      callCost = true;
    } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) ||
                                 line[0] == '+' || line[0] == '-' || line[0] == '*')) {
      // A cost line: its position, then the instructions (none when there were none).
      if (!callCost && part >= 0) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
          counts.parts[size_t(part)] += std::strtoll(line.c_str() + space + 1, nullptr, 10);
      }
      callCost = false;
    }
  }
  if (!summary) return std::nullopt;
  return counts;
}

} // namespace CallgrindDump
