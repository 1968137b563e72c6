#pragma once

namespace platform {

// A row of a table: its section and its row within the section.
struct IndexPath {
  int section = 0;
  int row = 0;

  bool operator==(const IndexPath& o) const { return section == o.section && row == o.row; }
  bool operator!=(const IndexPath& o) const { return !(*this == o); }
  bool operator<(const IndexPath& o) const { return section != o.section ? section < o.section : row < o.row; }
};

}  // namespace platform
