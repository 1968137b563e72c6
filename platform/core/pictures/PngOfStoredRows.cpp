/*
 * Rewrites a PNG read forward from a device so its image data becomes one zlib stream of stored
 * blocks. Next drives the stages: the signature and the chunks before the image data are passed on
 * as they are. Rows then inflates just the rows' bytes and wraps each piece in a new IDAT chunk.
 * Rest skips the unread image data and passes everything after it. Feed, Step and Inflate share
 * the z_stream, the current IDAT chunk's remaining bytes and its CRC, while left_ bounds every
 * read to the PNG's length.
 */
#include "platform/core/pictures/PngOfStoredRows.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <libdeflate.h>

#include "platform/core/pictures/PngJudge.h"

namespace platform::pictures {

// A failed init sets ended_, so Inflate yields nothing: Rows emits no IDAT and moves straight to
// Rest.
PngOfStoredRows::PngOfStoredRows(QIODevice& source, qint64 offset, qint64 length, qint64 rows)
    : source_(source), offset_(offset), length_(length), rows_(rows), bytes_(source, offset), left_(length),
      rowsLeft_(rows) {
  // The largest window, whatever the stream's header names, as Qt has libpng take it; the sum
  // is left to libpng, which checks it on the rows it is handed.
  ended_ = inflateInit(&stream_) != Z_OK || inflateValidate(&stream_, 0) != Z_OK;
  // Read straight into the decoder's buffer.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

PngOfStoredRows::~PngOfStoredRows() { inflateEnd(&stream_); }

// Returns -1 only when Next has nothing more and no byte was copied, which QIODevice takes as the
// end.
qint64 PngOfStoredRows::readData(char* data, qint64 most) {
  qint64 given = 0;
  while (given < most && (at_ < served_.size() || Next())) {
    const qint64 span = std::min(most - given, served_.size() - at_);
    std::memcpy(data + given, served_.data() + at_, span);
    at_ += span;
    given += span;
  }
  return given > 0 ? given : -1;
}

bool PngOfStoredRows::Next() {
  served_ = {};
  at_ = 0;
  // A pass already under way (the signature, a chunk's data and checksum, or the tail) goes on
  // before the stage is looked at.
  if (passLeft_ > 0) return Pass();
  switch (stage_) {
    case Stage::Signature:
      stage_ = Stage::Chunks;
      passLeft_ = kPngSignature.size();
      return Pass();
    case Stage::Chunks:  // up to the image data
      if (!Take(head_, 8)) return false;
      if (IsImageData(head_)) {
        StartChunk();
        stage_ = Stage::Rows;
        return Rows();
      }
      // The chunk's data and checksum follow its 8-byte head unchanged; a length up to 2^32 - 1
      // plus 4 fits in qint64.
      passLeft_ = qint64(qFromBigEndian<quint32>(head_)) + 4;
      served_ = QByteArrayView(head_, 8);
      return true;
    case Stage::Rows:
      return Rows();
    case Stage::Rest:  // past the image data left, everything after it as it is
      while (!runOver_) {
        // Each remaining IDAT chunk of the run is skipped and its CRC checked in EndChunk; a short
        // source ends the run with nothing left to pass.
        if (idatLeft_ > left_ || !bytes_.Skip(idatLeft_)) {
          runOver_ = true;
          left_ = 0;
          break;
        }
        left_ -= idatLeft_;
        idatLeft_ = 0;
        EndChunk();
      }
      stage_ = Stage::Passing;
      passLeft_ = left_;
      // EndChunk already took the head of the chunk after the run from the source, so it is served
      // before the rest.
      if (!held_) return Pass();
      served_ = QByteArrayView(head_, 8);
      return true;
    case Stage::Passing:
      return false;
  }
  return false;
}

bool PngOfStoredRows::Pass() {
  served_ = bytes_.Piece(std::min({passLeft_, left_, kPieceBytes}));
  passLeft_ = served_.isEmpty() ? 0 : passLeft_ - served_.size();
  left_ -= served_.size();
  return !served_.isEmpty();
}

bool PngOfStoredRows::Take(char* out, qint64 count) {
  // On a short source left_ drops to zero, so every later read stops too.
  if (count > left_ || !bytes_.Read(reinterpret_cast<uchar*>(out), count)) {
    left_ = 0;
    return false;
  }
  left_ -= count;
  return true;
}

bool PngOfStoredRows::IsImageData(const char* head) { return std::memcmp(head + 4, "IDAT", 4) == 0; }

// libdeflate's CRC-32 folds with the processor's carry-less multiply: over the rows it is a sixth
// of zlib's (on our 1000 x 1000 photo 0.7 ms, a twentieth of the decode, against 0.1 ms).
quint32 PngOfStoredRows::Crc(quint32 sum, const char* data, qint64 size) {
  return libdeflate_crc32(sum, data, static_cast<size_t>(size));
}

void PngOfStoredRows::StartChunk() {
  idatLeft_ = qFromBigEndian<quint32>(head_);
  idatSum_ = Crc(0, head_ + 4, 4);
}

void PngOfStoredRows::EndChunk() {
  char sum[4];
  if (!Take(sum, 4)) {
    runOver_ = true;
    return;
  }
  broken_ = broken_ || qFromBigEndian<quint32>(sum) != idatSum_;
  if (!Take(head_, 8)) {
    runOver_ = true;
    return;
  }
  // When the next head is not IDAT, held_ tells the Rest stage to serve it first.
  held_ = runOver_ = !IsImageData(head_);
  if (!runOver_) StartChunk();
}

bool PngOfStoredRows::Feed() {
  while (idatLeft_ == 0 && !runOver_ && !broken_) EndChunk();
  if (runOver_ || broken_) return false;
  // Input is bounded by both the chunk and the PNG, so inflate never sees a checksum or a later
  // chunk as data.
  const QByteArrayView piece = bytes_.Piece(std::min(idatLeft_, left_));
  if (piece.isEmpty()) {
    runOver_ = true;
    left_ = 0;
    return false;
  }
  idatLeft_ -= piece.size();
  left_ -= piece.size();
  idatSum_ = Crc(idatSum_, piece.data(), piece.size());
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
  stream_.avail_in = static_cast<uInt>(piece.size());
  return true;
}

void PngOfStoredRows::Step() {
  const Bytef* from = stream_.next_in;
  const int result = inflate(&stream_, Z_NO_FLUSH);
  const qint64 took = stream_.next_in - from;
  // Example: took = 10 shifts in bytes 6 to 9; took = 2 shifts in two, keeping the two newest
  // before them.
  for (qint64 i = std::max<qint64>(0, took - 4); i < took; ++i) tail_ = tail_ << 8 | from[i];
  complete_ = result == Z_STREAM_END;
  ended_ = result != Z_OK && result != Z_BUF_ERROR;  // the end, or a fault
}

qint64 PngOfStoredRows::Inflate(char* out, qint64 want) {
  stream_.next_out = reinterpret_cast<Bytef*>(out);
  stream_.avail_out = static_cast<uInt>(want);
  while (stream_.avail_out > 0 && !ended_ && (stream_.avail_in > 0 || Feed())) Step();
  return want - stream_.avail_out;
}

std::optional<quint32> PngOfStoredRows::SumAfterRows() {
  Bytef probe;
  // One byte is asked for beyond the rows: getting it means the stream goes on past them, and an
  // end instead leaves complete_ set.
  while (!ended_) {
    if (stream_.avail_in == 0 && !Feed()) return std::nullopt;
    stream_.next_out = &probe;
    stream_.avail_out = 1;
    Step();
    if (stream_.avail_out == 0) break;
  }
  if (complete_) {
    // Its chunk read to the end and checked, as libpng does.
    while (idatLeft_ > 0 && !runOver_) {
      const QByteArrayView rest = bytes_.Piece(std::min(idatLeft_, left_));
      runOver_ = rest.isEmpty();
      idatLeft_ -= rest.size();
      left_ -= rest.size();
      idatSum_ = Crc(idatSum_, rest.data(), rest.size());
    }
    if (!runOver_) EndChunk();
    return broken_ ? std::nullopt : std::optional<quint32>(tail_);
  }
  // The stream went on or broke: a second reader over the same bytes, with summing_ set so it
  // never comes back here, sums the rows alone.
  PngOfStoredRows again(source_, offset_, length_, rows_);
  again.summing_ = true;
  while (again.rowsLeft_ > 0 && again.Next()) {
  }
  return static_cast<quint32>(again.sum_);
}

bool PngOfStoredRows::Rows() {
  char* out = chunk_.get();
  qint64 at = 8;
  if (!started_) {
    out[at++] = 0x78;  // deflate, a window of 32 KiB
    out[at++] = 0x01;  // no dictionary, the header's check
  }
  const qint64 block = at;
  at += 5;
  // Example: 200000 bytes of rows make chunks of 65535, 65535, 65535 and 3395, and only the last
  // can carry the final bit and the sum.
  const qint64 want = std::min(kStoredBlockBytes, rowsLeft_);
  const qint64 got = Inflate(out + at, want);
  if (summing_) sum_ = adler32(sum_, reinterpret_cast<const Bytef*>(out + at), static_cast<uInt>(got));
  at += got;
  rowsLeft_ -= got;
  const std::optional<quint32> sum = rowsLeft_ == 0 && !summing_ ? SumAfterRows() : std::nullopt;
  if (got < want || rowsLeft_ == 0) stage_ = Stage::Rest;
  // A short read means the stream or its data ended first; with nothing read, no chunk is made and
  // Next goes on to Rest.
  if (got == 0) return Next();
  started_ = true;
  // The final bit comes only with the sum, so a stream that ends or breaks before the rows reaches
  // the decoder unfinished.
  out[block] = sum ? 1 : 0;
  qToLittleEndian<quint16>(static_cast<quint16>(got), out + block + 1);
  qToLittleEndian<quint16>(static_cast<quint16>(~got), out + block + 3);
  if (sum) {
    qToBigEndian<quint32>(*sum, out + at);
    at += 4;
  }
  qToBigEndian<quint32>(static_cast<quint32>(at - 8), out);
  std::memcpy(out + 4, "IDAT", 4);
  qToBigEndian<quint32>(Crc(0, out + 4, at - 4), out + at);
  served_ = QByteArrayView(out, at + 4);
  return true;
}

}  // namespace platform::pictures
