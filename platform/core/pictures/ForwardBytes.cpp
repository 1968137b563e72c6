/*
 * Reads a device forward from an offset through a 64 KB buffer and puts the device's position back
 * when done. `next_` is the device offset just past the buffer, so the logical position is always
 * `next_ - (size_ - at_)`. ReadAt does the same for a single read.
 */
#include "platform/core/pictures/ForwardBytes.h"

#include <QScopeGuard>

namespace platform::pictures {

QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 length) {
  if (device.isSequential()) return {};
  const qint64 position = device.pos();
  const auto restore = qScopeGuard([&] { device.seek(position); });
  if (!device.seek(offset)) return {};
  return device.read(length);
}

ForwardBytes::ForwardBytes(QIODevice& device, qint64 offset) : device_(device), restore_(device.pos()), next_(offset) {
  ended_ = !device_.seek(offset);
}

ForwardBytes::~ForwardBytes() { device_.seek(restore_); }

bool ForwardBytes::Skip(qint64 count) {
  if (count <= size_ - at_) {
    at_ += count;
    return true;
  }
  // Example: `next_` 65536, `size_` 65536, `at_` 65000 leaves 536 unread, so Skip(1000) lands at
  // 65536 - 536 + 1000 = 66000.
  const qint64 target = next_ - (size_ - at_) + count;
  size_ = at_ = 0;
  next_ = target;
  // Once ended, it stays ended; a target past the device's size ends without seeking.
  ended_ = ended_ || target > device_.size() || !device_.seek(target);
  return !ended_;
}

bool ForwardBytes::Refill() {
  // A read error's -1 becomes 0, which ends the bytes.
  size_ = ended_ ? 0 : std::max<qint64>(0, device_.read(piece_.get(), kPieceBytes));
  at_ = 0;
  next_ += size_;
  ended_ = size_ == 0;
  return !ended_;
}

}  // namespace platform::pictures
