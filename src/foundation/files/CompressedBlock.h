// Compressed blocks: a run of bytes packed with zlib behind a small header, so
// a reader learns both sizes before it unpacks. File streams use them for
// whole compressed files (level 6), the frame and sequence caches for their
// pixel layers (level 9).
//
// Block layout at the stream's position, little-endian:
//   u8 flag 1 (any other value: no block), u32 packed length p,
//   u32 unpacked length n, then p bytes of zlib stream (header and trailer).
//
// Blocks come from files on disk and may be damaged: lengths are checked
// against what the source holds and against zlib's largest possible ratio
// before anything is allocated.
#pragma once

#include <atomic>
#include <cstdint>

class CFile;

// Largest unpacked length a block may claim. zlib cannot expand by more than
// about 1032:1, and nothing the engine packs comes near this size.
constexpr uint32_t kMaxCompressedBlockUnpackedSize = 256u * 1024 * 1024;

// True when a stream of packedSize bytes could possibly unpack to
// unpackedSize bytes (zlib's maximum ratio plus slack, and the absolute cap).
bool IsPlausibleCompressedBlockSize(uint32_t packedSize, uint32_t unpackedSize);

// Allocates the destination from the C heap and packs the data at the zlib
// level; returns the packed length, 0 on failure. *out is set in both cases
// (possibly null); the caller frees it with free().
uint32_t CompressMemoryBlock(uint8_t** out, const void* data, uint32_t size, int level);

// Allocates unpackedSize bytes as *out and unpacks into them. False when the
// stream is damaged, does not fit, or the sizes are implausible; *out is then
// null.
bool UncompressMemoryBlock(uint8_t** out, uint32_t unpackedSize, const void* packed, uint32_t packedSize);

// Writes one block at the file's position. True when the data was packed and
// written. A failed pack writes nothing (a header with length 0 would only
// give a reader a block it cannot use).
bool WriteCompressedBlock(CFile& file, const void* data, uint32_t size, int level);
// For a caller that only wants the block while its zlib stream is at most
// *maxPackedSize bytes (a limit another thread may lower meanwhile): packs
// as CompressMemoryBlock does, but stops as soon as the stream is sure to be
// longer, answering 0 with *tooLong set. Thread-safe: it touches nothing but
// its arguments.
uint32_t CompressMemoryBlockWithin(uint8_t** out, const void* data, uint32_t size, int level,
                                   const std::atomic<uint32_t>& maxPackedSize, bool* tooLong);
// Writes one block from a stream packed above, for size unpacked bytes.
bool WritePackedBlock(CFile& file, const uint8_t* packed, uint32_t packedSize, uint32_t size);

// Reads one block at the file's position: a new C-heap block holding the
// unpacked data (the caller frees it) and its size through unpackedSize, or
// null. The flag byte stays consumed even when the answer is null, so a
// caller that falls back to plain reading rewinds first.
uint8_t* ReadCompressedBlock(CFile& file, uint32_t* unpackedSize);

// The same over bytes already in memory: on success *consumed is the block's
// whole length (header and stream); on failure it is what was consumed
// (0 for an empty input, 1 after a flag byte that is not 1, or more).
uint8_t* ReadCompressedBlockFromMemory(const uint8_t* data, uint32_t size, uint32_t* unpackedSize,
                                       uint32_t* consumed);
