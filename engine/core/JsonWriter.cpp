/*
 * Appends JSON text to one string as calls arrive. Values and keys first pass through Separate,
 * which uses a stack of flags, one per open container, to decide on a comma. Each Begin call needs
 * its matching End, since End pops that stack.
 */
#include "engine/core/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

void JsonWriter::Separate() {
  // A value right after its key takes no comma: key a, 1, key b, 2 gives {"a":1,"b":2}.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  out_ += '"' + Escape(key) + "\":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  Separate();
  out_ += '"' + Escape(value) + '"';
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  Separate();
  if (!std::isfinite(value)) {
    out_ += "null";  // JSON has no NaN or infinity
    return *this;
  }
  char buf[32];
  // Nine significant digits bring any float back exactly; a double may be rounded, so 1/3 becomes
  // 0.333333333.
  std::snprintf(buf, sizeof buf, "%.9g", value);
  out_ += buf;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}

std::string JsonWriter::Escape(std::string_view s) {
  std::string o;
  o.reserve(s.size());
  for (const char ch : s) {
    // Unsigned, because where char is signed, UTF-8 bytes from 0x80 up would be negative and pass
    // the control character test below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        o += "\\\"";
        break;
      case '\\':
        o += "\\\\";
        break;
      case '\n':
        o += "\\n";
        break;
      case '\r':
        o += "\\r";
        break;
      case '\t':
        o += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          o += buf;
        } else {
          o += ch;  // UTF-8 passes through unchanged
        }
    }
  }
  return o;
}

}  // namespace engine
