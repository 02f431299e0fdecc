// The sanitizers' settings the fuzz targets start with, also when an input
// is replayed by hand. Options given in ASAN_OPTIONS and UBSAN_OPTIONS come
// after these and win.
//
// AddressSanitizer's quarantine (256 MiB by default) holds freed blocks back
// before their memory is used again; every input frees far less than 32 MiB,
// so a block stays poisoned for many inputs after its free all the same,
// while the process touches an eighth of the memory (new pages are slow to
// fault in on this kind of machine, and the pages it keeps stay in cache).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32:detect_leaks=1"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
