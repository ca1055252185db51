// Campaign builds only (tools/fuzz.sh): g++'s own coverage hook,
// -fsanitize-coverage=trace-pc, feeds AFL++'s edge map, so AFL++ drives
// code compiled exactly as the project compiles it (code page 932
// literals) by any g++, without a compiler plugin. Each call marks the edge
// from the previous block to this one, as AFL's classic instrumentation
// does. This file itself is compiled without the hook.

#include <cstdint>

extern "C" unsigned char* __afl_area_ptr;  // AFL++'s runtime: the shared map

namespace {
thread_local std::uintptr_t previous = 0;
}

extern "C" void __sanitizer_cov_trace_pc() {
    const std::uintptr_t pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const std::uintptr_t current = (pc ^ (pc >> 16)) & 0xFFFF;
    __afl_area_ptr[current ^ previous]++;
    previous = current >> 1;
}
