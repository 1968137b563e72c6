#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::pictures {

// `length` bytes of `device` from `offset`, its position left as it was; none from a device that
// cannot seek.
QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 length);

// A device's bytes read forward in pieces from `offset`, its position put back as it was after.
// The judges read every byte of a picture through it, so the reads of a byte or a span are here,
// to be inlined.
class ForwardBytes {
 public:
  ForwardBytes(QIODevice& device, qint64 offset);
  ~ForwardBytes();
  ForwardBytes(const ForwardBytes&) = delete;
  ForwardBytes& operator=(const ForwardBytes&) = delete;

  // The next byte; false at the end.
  bool Next(uchar& byte) {
    if (at_ == size_ && !Refill()) return false;
    byte = static_cast<uchar>(piece_[at_++]);
    return true;
  }
  // `count` bytes into `out`; false when the bytes end first.
  bool Read(uchar* out, qint64 count) {
    for (qint64 i = 0; i < count; ++i) {
      if (!Next(out[i])) return false;
    }
    return true;
  }
  // Just past the next `byte`; false when the bytes end first.
  bool PastNext(uchar byte) {
    for (;;) {
      const void* found = std::memchr(piece_.get() + at_, byte, size_ - at_);
      if (found) {
        at_ = static_cast<const char*>(found) - piece_.get() + 1;
        return true;
      }
      at_ = size_;
      if (!Refill()) return false;
    }
  }
  // The next `count` bytes handed to `take` in spans for as long as it answers true (the rest are
  // passed over); false when the bytes end first.
  template <typename Take>
  bool Through(qint64 count, Take&& take) {
    bool taking = true;
    while (count > 0) {
      const QByteArrayView span = Piece(count);
      if (span.isEmpty()) return false;
      if (taking) taking = take(reinterpret_cast<const uchar*>(span.data()), span.size());
      count -= span.size();
    }
    return true;
  }
  // Past as many of the next `most` bytes as are at hand, which it gives (none at the end).
  QByteArrayView Piece(qint64 most) {
    if (most <= 0 || (at_ == size_ && !Refill())) return {};
    const qint64 span = std::min(most, size_ - at_);
    const QByteArrayView piece(piece_.get() + at_, span);
    at_ += span;
    return piece;
  }
  // Past the next `count` bytes, unread; false when the bytes end first.
  bool Skip(qint64 count);

 private:
  static constexpr qint64 kPieceBytes = 64 * 1024;
  bool Refill();
  QIODevice& device_;
  const qint64 restore_;
  std::unique_ptr<char[]> piece_ = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  qint64 next_;  // where on the device the next piece starts
  qint64 size_ = 0;
  qint64 at_ = 0;
  bool ended_ = false;
};

}  // namespace platform::pictures
