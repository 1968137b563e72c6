#pragma once

namespace platform {

// Something drawn on a map's ground, under the markers. Shared (std::shared_ptr).
class Overlay {
 public:
  virtual ~Overlay() = default;
};

}  // namespace platform
