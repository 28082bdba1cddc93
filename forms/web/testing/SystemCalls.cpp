// The system calls GoogleTest's code reaches beyond the few the program makes
// (forms/web/page/tajnovec.js gives those): the page has no clock, no input
// and no files. Defined here, they answer as a system without them does, so
// that the tests run on the program's own page script.
#include <cstdint>

using i32 = std::int32_t;
using i64 = std::int64_t;

namespace {
constexpr i32 BadDescriptor = 8;  // EBADF: also the end of the list of folders given to the program
constexpr i32 NotSupported = 58;  // ENOTSUP
}  // namespace

extern "C" {

// Every clock stands at zero: GoogleTest reports each case as taking 0 ms.
i32 __imported_wasi_snapshot_preview1_clock_time_get(i32, i64, i32 time) {
  *reinterpret_cast<std::uint64_t*>(static_cast<std::uintptr_t>(time)) = 0;
  return 0;
}

i32 __imported_wasi_snapshot_preview1_fd_read(i32, i32, i32, i32) { return BadDescriptor; }
i32 __imported_wasi_snapshot_preview1_fd_fdstat_set_flags(i32, i32) { return BadDescriptor; }
i32 __imported_wasi_snapshot_preview1_fd_prestat_get(i32, i32) { return BadDescriptor; }
i32 __imported_wasi_snapshot_preview1_fd_prestat_dir_name(i32, i32, i32) { return BadDescriptor; }
i32 __imported_wasi_snapshot_preview1_path_open(i32, i32, i32, i32, i32, i64, i64, i32, i32) {
  return NotSupported;
}
i32 __imported_wasi_snapshot_preview1_path_filestat_get(i32, i32, i32, i32, i32) { return NotSupported; }
i32 __imported_wasi_snapshot_preview1_path_create_directory(i32, i32, i32) { return NotSupported; }
i32 __imported_wasi_snapshot_preview1_path_remove_directory(i32, i32, i32) { return NotSupported; }
i32 __imported_wasi_snapshot_preview1_path_unlink_file(i32, i32, i32) { return NotSupported; }

}  // extern "C"
