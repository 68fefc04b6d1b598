// Allocations counted across the whole program, to tell the ones a measured step makes.
#pragma once

namespace sl::bench {

// How many times operator new has run so far.
long allocationsSoFar();

}  // namespace sl::bench
