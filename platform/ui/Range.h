#pragma once

namespace platform {

// A run of characters (UTF-16 code units) of a text: where it starts and how long it is.
struct Range {
  int location = 0;
  int length = 0;
  bool operator==(const Range& other) const { return location == other.location && length == other.length; }
};

}  // namespace platform
