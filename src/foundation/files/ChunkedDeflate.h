// One zlib stream (header, deflate data, Adler-32 trailer) packed as
// independent slices on several threads. Each slice is primed with the 32 KB
// of input before it, so matches reach across slice ends and the ratio stays
// close to a single pass; a slice ends on a byte boundary (a sync flush), so
// the slices join into one stream that any inflater reads.
//
// The slicing depends only on the input size, never on the thread count:
// the same input always packs to the same bytes.
#pragma once

#include <atomic>
#include <cstdint>

// Input of this size or less is one slice; larger input is cut into slices
// of this size.
constexpr uint32_t kDeflateSliceSize = 32u * 1024;

// Packs size bytes at the zlib level with up to threads threads (the calling
// thread among them). *out is a C-heap block (free it with free()) holding
// the stream; returns its length, 0 on failure (*out then null). Input of one
// slice packs to exactly what compress2 makes of it.
//
// With a limit, packing stops as soon as the stream is sure to be longer
// than *limit bytes (a caller that only wants the stream when it is small
// enough saves the rest of the work); the answer is then 0 and *overLimit
// true. Another thread may lower the limit while the packing runs. The
// stream itself does not depend on the limit.
uint32_t DeflateInSlices(uint8_t** out, const void* data, uint32_t size, int level, uint32_t threads,
                         const std::atomic<uint32_t>* limit = nullptr, bool* overLimit = nullptr);
