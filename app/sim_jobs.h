#pragma once
// `brondix sim --seeds A..B --jobs N`: one visit per seed, each in a worker process of its own
// (the engine's singletons make a process the unit of a visit), at most N at a time. The lines
// come out in seed order, byte for byte as the visits would print them one after the other.
// Each visit keeps its progress in memory unless a store file is given; then every worker writes
// to that file, and the store makes each read-modify-write of coins atomic across processes.
#include <cstdio>

namespace brondix {

struct SimOptions;

// Exit status: 0 when every visit ended; else the first failing visit's status in seed order.
int RunSeeds(const SimOptions& options, std::FILE* out);

}  // namespace brondix
