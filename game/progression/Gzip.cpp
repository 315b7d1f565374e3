/*
 * Packs a byte string into gzip form and unpacks it again, wholly in memory, through zlib.
 * Compress can bound its output beforehand and finishes in one deflate call; Decompress cannot
 * know the size, so it inflates chunk by chunk up to the caller's limit. Both keep their stream in
 * a StreamGuard, which ends it on return and on a throw alike, and report failures as SaveError.
 */
#include "game/progression/Gzip.h"

#include <zlib.h>

#include <array>
#include <climits>

#include "game/progression/SaveError.h"

namespace game {

namespace {
constexpr int GZIP_WINDOW_BITS = 15 + 16;  // the largest window, with a gzip header and trailer

// Ends the zlib stream however the function leaves.
template <int (*End)(z_streamp)>
struct StreamGuard {
  // Zeroed fields make zlib use its own allocator, and let End run harmlessly on a stream whose
  // initialisation failed.
  z_stream stream{};
  ~StreamGuard() { End(&stream); }
};
}  // namespace

std::string Gzip::Compress(std::string_view bytes) {
  if (bytes.size() > UINT_MAX) throw SaveError("gzip: the document is too large to compress");
  StreamGuard<deflateEnd> guard;
  z_stream& stream = guard.stream;
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw SaveError("gzip: cannot start the compressor");
  }
  // deflateBound depends on the settings made by deflateInit2, so it must come after it. Room for
  // the worst case lets a single Z_FINISH call complete.
  std::string output(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw SaveError("gzip: cannot compress the document");
  // Cuts the worst-case buffer down to the bytes really written.
  output.resize(stream.total_out);
  return output;
}

std::string Gzip::Decompress(std::string_view gzipBytes, std::size_t maxBytes) {
  if (gzipBytes.size() > UINT_MAX) throw SaveError("gzip: the file is too large");
  StreamGuard<inflateEnd> guard;
  z_stream& stream = guard.stream;
  if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) throw SaveError("gzip: cannot start the decompressor");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipBytes.data()));
  stream.avail_in = static_cast<uInt>(gzipBytes.size());

  std::string output;
  std::array<char, 16 * 1024> chunk{};
  int status = Z_OK;
  // Content of 40,000 bytes arrives as chunks of 16,384, 16,384 and 7,232. The loop ends normally
  // only at a stream end with no input left.
  for (;;) {
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      // RFC 1952 allows several members one after the other: their contents are concatenated.
      if (stream.avail_in < 2 || stream.next_in[0] != 0x1F || stream.next_in[1] != 0x8B) {
        throw SaveError("gzip: unexpected bytes after the end of the stream");
      }
      // The reset keeps next_in and avail_in, so inflating goes on at the next member's header.
      if (inflateReset(&stream) != Z_OK) throw SaveError("gzip: cannot restart the decompressor");
    }
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
      throw SaveError(std::string("gzip: not a valid gzip stream") + (stream.msg ? std::string(": ") + stream.msg : ""));
    }
    const std::size_t produced = chunk.size() - stream.avail_out;
    // Checked before appending, so the output never exceeds maxBytes, counted over all members
    // together. With a limit of 20,000, a second full chunk would make 32,768 and throws.
    if (output.size() + produced > maxBytes) {
      throw SaveError("gzip: the content is larger than " + std::to_string(maxBytes) + " bytes");
    }
    output.append(chunk.data(), produced);
    // Fresh output room and still no progress: the input ran out before the end of the stream.
    if (status == Z_BUF_ERROR) {
      throw SaveError("gzip: the stream ends before its end");
    }
  }
  return output;
}

}  // namespace game
