// The AddressSanitizer settings of every fuzz target (ASAN_OPTIONS still overrides them).
// A freed block waits in a quarantine of 16 MB instead of 256 MB before it is used again:
// far more than one input allocates, so a use after free within an input, or in the next
// inputs, is still caught; and the memory stays mapped instead of being given back to the
// system every few seconds. With the large quarantine every input wrote to fresh pages, and
// the page faults took more time than the targets' own work.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1";
}
