#pragma once

namespace engine {

// Has the C library give large blocks (from this threshold up) their own pages, returned to the
// system when freed, for the rest of the process. glibc's default moves that threshold up to the
// size of each such block freed, after which blocks of that size come from the heap and leave
// its free space resident in pieces: a windowed run, whose GL driver takes and frees large
// blocks all the time, crept up in resident memory for many minutes. Nothing where the C
// library has no such setting.
void KeepLargeBlocksOutOfTheHeap();

// The threshold, in bytes: glibc's own starting value, kept from then on.
inline constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace engine
