#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <memory>
#include <optional>
#include <zlib.h>

#include "platform/core/pictures/ForwardBytes.h"

namespace platform::pictures {

// A PNG as its decoder is handed it: every chunk as it comes, but the image data inflated here,
// once, only as far as the rows reach, and handed on in stored blocks (which zlib only copies)
// under new chunk checksums. What lies past the rows is never inflated (libpng would inflate it
// all, however far past the rows it goes: a stream of zeros behind them costs three seconds for
// every megabyte). Otherwise the decoder meets what it would have met: the rows, then the
// stream's own sum; nothing more where the data ends, breaks or fails a chunk's checksum before
// the rows do, or where its end is missing. Data going on past the rows (or broken there), of
// which libpng only warns, ends with them, under the sum of the rows read again for it. Costs the
// checksums of the rows' chunks, libpng's and ours (see Crc), the rows copied twice more, and three
// pieces of 64 KiB: a tenth or less of decoding a photo.
class PngOfStoredRows final : public QIODevice {
 public:
  // The PNG of `length` bytes at `offset` of `source`, whose rows take `rows` bytes.
  PngOfStoredRows(QIODevice& source, qint64 offset, qint64 length, qint64 rows);
  ~PngOfStoredRows() override;
  PngOfStoredRows(const PngOfStoredRows&) = delete;
  PngOfStoredRows& operator=(const PngOfStoredRows&) = delete;
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 most) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qint64 kPieceBytes = 64 * 1024;
  static constexpr qint64 kStoredBlockBytes = 0xffff;
  // A chunk of stored rows: length, type, the stream's header (the first chunk), a block's header
  // (final or not, length and its complement), the rows, the stream's sum (the last), checksum.
  static constexpr qint64 kRowChunkBytes = 8 + 2 + 5 + kStoredBlockBytes + 4 + 4;
  enum class Stage { Signature, Chunks, Rows, Rest, Passing };

  // The next piece handed on; false at the end.
  bool Next();
  // The next piece of the `passLeft_` bytes handed on as they are.
  bool Pass();
  // `count` bytes of the source; false when it ends first.
  bool Take(char* out, qint64 count);
  static bool IsImageData(const char* head);
  // A chunk's checksum, `sum` carried on over `size` more bytes.
  static quint32 Crc(quint32 sum, const char* data, qint64 size);
  void StartChunk();
  // Past the checksum of the IDAT chunk read to its end (`broken_` when it fails) and the next
  // chunk's head: the run goes on when that is image data too, else it is over, the head held.
  void EndChunk();
  // The next bytes of image data as the stream's input; false when there are none (the run of
  // IDAT chunks over, the source ended or a chunk's checksum failed).
  bool Feed();
  // One call of inflate, keeping the last four bytes of input it took (at the stream's end, its sum).
  void Step();
  // Up to `want` bytes of rows into `out`; fewer when the stream ends, breaks or its data does.
  qint64 Inflate(char* out, qint64 want);
  // How the stream goes on after the rows: its own sum when it ends there; the sum of the rows
  // when it goes on or breaks; nothing when its data ends first.
  std::optional<quint32> SumAfterRows();
  // The next chunk of stored rows; when no rows come any more, what follows the image data.
  bool Rows();

  QIODevice& source_;
  const qint64 offset_;
  const qint64 length_;
  const qint64 rows_;
  ForwardBytes bytes_;
  qint64 left_;  // of the source PNG
  qint64 rowsLeft_;
  Stage stage_ = Stage::Signature;
  qint64 passLeft_ = 0;
  char head_[8] = {};
  qint64 idatLeft_ = 0;  // of the IDAT chunk being read
  quint32 idatSum_ = 0;
  bool runOver_ = false;  // the IDAT chunks in a row behind
  bool held_ = false;     // the head of the chunk after them read, not yet handed on
  bool broken_ = false;   // a checksum failed
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;     // the stream ended or broke
  bool complete_ = false;  // it ended
  quint32 tail_ = 0;
  bool summing_ = false;  // read again for the sum of the rows alone
  uLong sum_ = adler32(0, nullptr, 0);
  std::unique_ptr<char[]> chunk_ = std::make_unique_for_overwrite<char[]>(kRowChunkBytes);
  QByteArrayView served_;
  qint64 at_ = 0;
};

}  // namespace platform::pictures
